#include "engine/core/cast.hpp"

#include <cxxabi.h>

namespace jigsaw::inline engine {
namespace {

// This is the walk by which the Itanium ABI matches a thrown pointer with a catch clause, so it accepts null.
bool Adjust(void*& object, const std::type_info& from, const std::type_info& to) {
    if (from == to) return true;
    const auto* target = dynamic_cast<const abi::__class_type_info*>(&to);
    return target && from.__do_upcast(target, &object);
}

}  // namespace

void* Upcast(void* object, const std::type_info& from, const std::type_info& to) {
    return object && Adjust(object, from, to) ? object : nullptr;
}

bool IsAssignable(const std::type_info& from, const std::type_info& to) {
    void* none = nullptr;
    return Adjust(none, from, to);
}

}  // namespace jigsaw::inline engine
