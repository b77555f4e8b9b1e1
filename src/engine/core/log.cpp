/*
 * Passes each record, under a lock, to the newest redirected sink, or to standard error when there
 * is none. Caught exceptions are filtered first: cancellations are dropped, and a file system's
 * error is written only while its cause is not in a shared set of those met. Sinks and causes have
 * a mutex each.
 */
#include "engine/core/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <list>
#include <mutex>
#include <set>

#include "engine/core/errors.hpp"

namespace jigsaw::inline engine {
namespace {

struct Sinks {
    // Held while a sink runs, so a sink that logs locks it again on the same thread.
    std::recursive_mutex mutex;
    // A list, since each subscription keeps an iterator to its own entry: redirections may end in
    // any order.
    std::list<std::function<void(const LogRecord&)>> stack;
};

Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}

void Write(LogLevel level, std::string_view text) {
    // Indexed by LogLevel, so the order must be that of the enum.
    static constexpr std::array Labels = {"info", "warning", "error", "exception"};
    Sinks& sinks = TheSinks();
    const std::scoped_lock lock(sinks.mutex);
    if (sinks.stack.empty()) {
        std::fputs(fmt::format("[{}] {}\n", Labels[static_cast<int>(level)], text).c_str(), stderr);
    } else {
        sinks.stack.back()({level, std::string(text)});
    }
}

struct Causes {
    std::mutex mutex;
    std::set<std::string, std::less<>> met;
};

Causes& TheCauses() {
    static Causes causes;
    return causes;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}

void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}

void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Exception(std::string_view message) {
    Write(LogLevel::Exception, message);
}

// IsFirstOf also records the cause, so the type is tested before it: other errors are neither
// recorded nor held back.
void Log::Exception(const std::exception& error) {
    if (dynamic_cast<const OperationCanceled*>(&error)) return;
    // A folder that is a file, or a disk that takes nothing, fails every file that is written there.
    if (dynamic_cast<const std::filesystem::filesystem_error*>(&error) && !IsFirstOf(CauseOf(error))) return;
    Exception(error.what());
}

void Log::Exception(const std::exception_ptr& error) {
    try {
        // Rethrown to find its type again. The pointer must hold an exception.
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        Exception(known);
    } catch (...) {
        Exception(MessageOf(error));
    }
}

Subscription Log::Redirect(std::function<void(const LogRecord&)> sink) {
    Sinks& sinks = TheSinks();
    const std::scoped_lock lock(sinks.mutex);
    // Undoing removes this entry alone. If it was the newest, the sink below it gets the records
    // again.
    return Subscription([&sinks, entry = sinks.stack.insert(sinks.stack.end(), std::move(sink))] {
        const std::scoped_lock lock(sinks.mutex);
        sinks.stack.erase(entry);
    });
}

bool Log::IsFirstOf(std::string_view cause) {
    Causes& causes = TheCauses();
    const std::scoped_lock lock(causes.mutex);
    // Asking and recording are one step under the lock: of two threads that meet a cause together,
    // one gets true.
    return causes.met.emplace(cause).second;
}

void Log::ForgetCause(std::string_view cause) {
    Causes& causes = TheCauses();
    const std::scoped_lock lock(causes.mutex);
    if (const auto met = causes.met.find(cause); met != causes.met.end()) causes.met.erase(met);
}

void Log::ForgetCauses() {
    Causes& causes = TheCauses();
    const std::scoped_lock lock(causes.mutex);
    causes.met.clear();
}

bool IsFaultOfTheDisk(const std::exception& error) {
    const auto* failure = dynamic_cast<const std::filesystem::filesystem_error*>(&error);
    if (!failure) return false;
    static const std::error_condition OfTheDisk[] = {
        std::errc::no_space_on_device, std::errc::read_only_file_system, std::errc::permission_denied,
        std::error_condition(EDQUOT, std::generic_category())};
    // Compared as portable conditions, since the code itself may carry the system's own category.
    return std::ranges::find(OfTheDisk, failure->code().default_error_condition()) != std::end(OfTheDisk);
}

std::string CauseOf(const std::exception& error) {
    const auto* failure = dynamic_cast<const std::filesystem::filesystem_error*>(&error);
    if (!failure) return error.what();
    const std::string reason = failure->code().message();
    // Without the path, ten files failing on a full disk share one cause. Ten missing files have
    // ten, one for each path.
    return IsFaultOfTheDisk(error) ? reason : fmt::format("{} [{}]", reason, failure->path1().string());
}

std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        return known.what();
    } catch (...) {
        return "Unknown exception";
    }
}

}  // namespace jigsaw::inline engine
