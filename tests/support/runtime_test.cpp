/*
 * Turns log errors that no test took into test failures, and steps an engine by hand on a manual
 * clock. Both waits, for a time and for a condition, come down to Frames().
 */
#include "support/runtime_test.hpp"

#include <cmath>

#include "engine/core/random.hpp"

namespace jigsaw {

LogCapture::LogCapture()
    : _redirect(Log::Redirect([this](const LogRecord& record) {
          _records.push_back(record);
          if (record.level >= LogLevel::Error) _errors.push_back(record.text);
      })) {}

LogCapture::~LogCapture() {
    for (const std::string& error : _errors) ADD_FAILURE() << "Unexpected error in the log: " << error;
}

std::vector<std::string> LogCapture::TakeErrors() {
    // The exchange leaves the list empty, so the destructor no longer reports these.
    return std::exchange(_errors, {});
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogRecord& record : _records) {
        if (record.level == level) texts.push_back(record.text);
    }
    return texts;
}

RuntimeTest::RuntimeTest() {
    EngineRandom() = RandomGenerator(1);
}

void RuntimeTest::Frames(int count) {
    while (count-- > 0) runtime->Step(clock);
}

void RuntimeTest::Seconds(double seconds) {
    // Rounds to the nearest frame: 0.01 s is 0.6 of one, so one runs.
    Frames(static_cast<int>(std::lround(seconds * 60)));
}

void RuntimeTest::RunUntil(const std::function<bool()>& condition, double limit) {
    for (const Stopwatch waited; !condition(); Frames()) {
        if (waited.ElapsedSeconds() > limit) throw std::runtime_error("What the test waits for never came");
    }
}

}  // namespace jigsaw
