/*
 * Keeps a chain of open scopes for each thread, linked through `_outer` with `Innermost` at its
 * end. Scopes must therefore close on the thread that opened them, last one first.
 */
#include "engine/reflect/refused_values.hpp"

#include <fmt/format.h>

#include "engine/core/date_time.hpp"
#include "engine/core/log.hpp"

namespace jigsaw::inline engine {
namespace {

thread_local ScopeRefusedValues* Innermost = nullptr;

}  // namespace

ScopeRefusedValues::ScopeRefusedValues() : _outer(Innermost) {
    Innermost = this;
}

ScopeRefusedValues::~ScopeRefusedValues() {
    Innermost = _outer;
}

bool ScopeRefusedValues::Report(std::string_view kind) {
    if (!Innermost) return false;
    // The count is tested before it goes up, so the first refusal alone sets the kind.
    if (Innermost->_count++ == 0) Innermost->_firstKind = kind;
    return true;
}

std::int64_t SavedFileTime(std::int64_t fileTime, std::string_view kind) {
    // The span that `DateTime::FromFileTime` reads.
    static const std::int64_t Last = DateTime::MaxValue.WithKind(DateTimeKind::Utc).ToFileTime();
    if (fileTime >= 0 && fileTime <= Last) return fileTime;
    if (!ScopeRefusedValues::Report(kind)) Log::Error(fmt::format("Refused, and read as never: {}", kind));
    return 0;
}

}  // namespace jigsaw::inline engine
