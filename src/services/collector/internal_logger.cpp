/*
 * Hands log lines and exceptions to two replaceable callbacks, dropping both what has no callback
 * and whatever a callback throws.
 */
#include "services/collector/internal_logger.hpp"

namespace jigsaw::inline services::collector {

IInternalLogger& FuncInternalLogger::SetupLog(FuncLog funcLog) {
    _funcLog = std::move(funcLog);
    // Comes after the move, so the new callback gets this line, not the one it replaces; an empty
    // function drops it.
    Log(LogTag::System, "Log function set");
    return *this;
}

IInternalLogger& FuncInternalLogger::SetupException(FuncLogException funcLogException) {
    _funcLogException = std::move(funcLogException);
    Log(LogTag::System, "Log exception function set");
    return *this;
}

void FuncInternalLogger::Log(LogTag tag, std::string_view message) {
    if (!_funcLog) return;
    // A logger that fails would take the client's failure handling with it.
    try {
        _funcLog(tag, message);
    } catch (...) {
    }
}

void FuncInternalLogger::LogException(const std::exception_ptr& exception) {
    if (!_funcLogException) return;
    try {
        _funcLogException(LogTag::Exception, exception);
    } catch (...) {
    }
}

}  // namespace jigsaw::inline services::collector
