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
#include <vector>

#include "engine/core/errors.hpp"

namespace jigsaw::inline engine {
namespace {

constexpr std::size_t LongestPart = 789;
constexpr std::size_t RuleLength = 49;

struct Sinks {
    std::recursive_mutex mutex;
    std::list<std::function<void(const LogRecord&)>> stack;
};

Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}

void Write(LogLevel level, std::string_view text) {
    static constexpr std::array Labels = {"info", "warning", "error", "exception"};
    Sinks& sinks = TheSinks();
    const std::scoped_lock lock(sinks.mutex);
    if (sinks.stack.empty()) {
        std::fputs(fmt::format("[{}] {}\n", Labels[static_cast<int>(level)], text).c_str(), stderr);
    } else {
        sinks.stack.back()({level, std::string(text)});
    }
}

/// How many UTF-16 units the character that starts at this byte takes; 0 in the middle of one.
std::size_t UnitsAt(unsigned char byte) {
    if ((byte & 0xC0) == 0x80) return 0;
    return byte >= 0xF0 ? 2 : 1;
}

std::vector<std::string_view> CutIntoParts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (units + UnitsAt(text[i]) > LongestPart) {
            parts.push_back(text.substr(start, i - start));
            start = i;
            units = 0;
        }
        units += UnitsAt(text[i]);
    }
    parts.push_back(text.substr(start));
    return parts;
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

void Log::Exception(const std::exception& error) {
    if (dynamic_cast<const OperationCanceled*>(&error)) return;
    // A folder that is a file, or a disk that takes nothing, fails every file that is written there.
    if (dynamic_cast<const std::filesystem::filesystem_error*>(&error) && !IsFirstOf(CauseOf(error))) return;
    Exception(error.what());
}

void Log::Exception(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        Exception(known);
    } catch (...) {
        Exception(MessageOf(error));
    }
}

void Log::LogForce(std::string_view text) {
    const auto parts = CutIntoParts(text);
    if (parts.size() == 1) return Info(text);

    const std::string rule(RuleLength, '=');
    Info(rule + '>');
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Info(fmt::format("Part {0}/{1}: {2}", i + 1, parts.size(), parts[i]));
    }
    Info('<' + rule);
}

Subscription Log::Redirect(std::function<void(const LogRecord&)> sink) {
    Sinks& sinks = TheSinks();
    const std::scoped_lock lock(sinks.mutex);
    return Subscription([&sinks, entry = sinks.stack.insert(sinks.stack.end(), std::move(sink))] {
        const std::scoped_lock lock(sinks.mutex);
        sinks.stack.erase(entry);
    });
}

bool Log::IsFirstOf(std::string_view cause) {
    Causes& causes = TheCauses();
    const std::scoped_lock lock(causes.mutex);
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
    return std::ranges::find(OfTheDisk, failure->code().default_error_condition()) != std::end(OfTheDisk);
}

std::string CauseOf(const std::exception& error) {
    const auto* failure = dynamic_cast<const std::filesystem::filesystem_error*>(&error);
    if (!failure) return error.what();
    const std::string reason = failure->code().message();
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
