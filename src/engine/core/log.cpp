#include "engine/core/log.hpp"

#include <fmt/format.h>

#include <array>
#include <cstdio>
#include <list>
#include <mutex>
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
    if (!dynamic_cast<const OperationCanceled*>(&error)) Exception(error.what());
}

void Log::Exception(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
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
