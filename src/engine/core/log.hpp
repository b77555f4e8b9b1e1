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

    /// Reports a failure that was caught and survived. A cancellation is none, and is not written, and a
    /// file system's error is written once for its cause.
    static void Exception(const std::exception& error);
    static void Exception(const std::exception_ptr& error);
    static void Exception(std::string_view message);

    /// Sends the records to `sink` in place of standard error, or of the sink that was set before.
    static Subscription Redirect(std::function<void(const LogRecord&)> sink);

    /// Whether `cause` is met for the first time in this run. A fault that lasts is met by every file and
    /// every pass that it touches, and is told at the first; `Exception` tells a file system's error so,
    /// by `CauseOf`. Any thread may ask.
    static bool IsFirstOf(std::string_view cause);
    /// Meets the cause anew, when it has gone: a disk that was full takes a file again.
    static void ForgetCause(std::string_view cause);
    /// Meets every cause anew: a new runtime is a new run.
    static void ForgetCauses();
};

/// Whether it is a file system's error that every file written there meets: a disk that is full or
/// read-only, or a folder that is not ours to write.
bool IsFaultOfTheDisk(const std::exception& error);

/// What makes two failures one: a file system's error by its reason and the path it names, or by its
/// reason alone for a fault of the disk; any other by its message.
std::string CauseOf(const std::exception& error);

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
