#include "engine/reflect/refused_values.hpp"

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
    if (Innermost->_count++ == 0) Innermost->_firstKind = kind;
    return true;
}

}  // namespace jigsaw::inline engine
