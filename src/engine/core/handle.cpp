/*
 * Throws the NullError for a handle followed without a live object, naming the type it is given.
 */
#include "engine/core/handle.hpp"

#include <fmt/format.h>

#include "engine/core/errors.hpp"
#include "engine/core/type_name.hpp"

namespace jigsaw::inline engine {

void ThrowEmptyHandle(const std::type_info& handleType) {
    throw NullError(fmt::format("Followed a {} that is unset or destroyed", TypeName(handleType)));
}

}  // namespace jigsaw::inline engine
