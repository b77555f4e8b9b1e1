#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/subscription.hpp"

namespace jigsaw::inline engine {

enum class LogLevel { Info, Warning, Error, Exception };

struct LogRecord {
    LogLevel level;
    std::string text;
};

/// The game's one log. It writes to standard error, and may be called from any thread.
struct Log {
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    /// Reports a failure that was caught and survived. A cancellation is none, and is not written.
    static void Exception(const std::exception& error);
    static void Exception(const std::exception_ptr& error);
    static void Exception(std::string_view message);

    /// Writes information of any length: from 790 UTF-16 units on, in numbered parts between two rules.
    static void LogForce(std::string_view text);

    /// Sends the records to `sink` in place of standard error, or of the sink that was set before.
    static Subscription Redirect(std::function<void(const LogRecord&)> sink);
};

/// The message of whatever was thrown.
std::string MessageOf(const std::exception_ptr& error);

/// Runs the action and logs what it throws. Answers whether it ran to its end.
template <class Action>
bool Guarded(Action&& action) {
    try {
        action();
        return true;
    } catch (...) {
        Log::Exception(std::current_exception());
        return false;
    }
}

}  // namespace jigsaw::inline engine
