// What the collector's tests share: a logger that keeps what it is told, and a run that can be restarted
// with the same data folder.
#pragma once

#include <exception>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "services/collector/internal_logger.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw::collector_test {

using services::collector::FuncInternalLogger;
using services::collector::LogTag;

struct RecordingLogger {
    RecordingLogger() {
        logger.SetupLog([this](LogTag, std::string_view text) { lines.emplace_back(text); });
        logger.SetupException(
            [this](LogTag, const std::exception_ptr& error) { failures.push_back(MessageOf(error)); });
        lines.clear();
    }

    FuncInternalLogger logger;
    std::vector<std::string> lines;
    std::vector<std::string> failures;
};

class CollectorTest : public RuntimeTest {
protected:
    /// A new process on the same data folder: the preferences are read again from the disk.
    void Restart() { runtime.emplace(clock); }
};

}  // namespace jigsaw::collector_test
