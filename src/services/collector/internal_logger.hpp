// The collector client's one logger. It writes nothing itself: lines and failures go to the two callbacks
// that the client's user sets, and without them they are dropped.
#pragma once

#include <exception>
#include <functional>
#include <string_view>

namespace jigsaw::inline services::collector {

enum class LogTag { System = 0, Event = 1, Exception = 2 };

class IInternalLogger {
public:
    using FuncLog = std::function<void(LogTag, std::string_view)>;
    using FuncLogException = std::function<void(LogTag, const std::exception_ptr&)>;

    virtual ~IInternalLogger() = default;

    virtual IInternalLogger& SetupLog(FuncLog funcLog) = 0;
    virtual IInternalLogger& SetupException(FuncLogException funcLogException) = 0;
    virtual void Log(LogTag tag, std::string_view message) = 0;
    /// Never throws, whatever the callback does.
    virtual void LogException(const std::exception_ptr& exception) = 0;
};

class FuncInternalLogger final : public IInternalLogger {
public:
    /// Says so through the new callback, when there is one.
    IInternalLogger& SetupLog(FuncLog funcLog) override;
    /// Says so through the log callback, when there is one.
    IInternalLogger& SetupException(FuncLogException funcLogException) override;
    void Log(LogTag tag, std::string_view message) override;
    void LogException(const std::exception_ptr& exception) override;

    /// Reports what is being thrown now; for catch blocks.
    void LogCurrentException() { LogException(std::current_exception()); }

private:
    FuncLog _funcLog;
    FuncLogException _funcLogException;
};

}  // namespace jigsaw::inline services::collector
