#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/task/runtime.hpp"
#include "engine/task/task.hpp"
#include "support/temporary_data_folder.hpp"

namespace jigsaw {

/// Collects the log while it lives, and fails the test for every error that the test did not take.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// The errors and exceptions since the last call, which now count as expected.
    std::vector<std::string> TakeErrors();

    /// Everything written at that level.
    std::vector<std::string> Texts(LogLevel level) const;

private:
    std::vector<LogRecord> _records;
    std::vector<std::string> _errors;
    Subscription _redirect;
};

/// A fixture with a running engine on a manual clock, whose random draws are the same in every run. Members
/// of a derived fixture die before the engine.
class RuntimeTest : public testing::Test {
protected:
    RuntimeTest();

    void Frames(int count = 1);

    /// Runs that much time, at 60 frames a second.
    void Seconds(double seconds);

    /// Runs frames until the condition holds; throws after `limit` seconds of the clock.
    void RunUntil(const std::function<bool()>& condition, double limit = 60);

    /// Runs frames until the task ends, and answers its result.
    template <class T>
    T Await(const Task<T>& task) {
        RunUntil([&] { return task.IsCompleted(); });
        return task.Result();
    }

    LogCapture log;
    TemporaryDataFolder dataFolder;
    ManualClock clock;
    std::optional<Runtime> runtime{std::in_place, clock};
};

}  // namespace jigsaw
