/*
 * Takes the first entity that a filter gives and reports the missing one by name when there is
 * none.
 */
#include "puzzle/level/find_single.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"

namespace jigsaw::inline puzzle {

EcsEntity FindSingle(const EcsFilter& filter, std::string_view name) {
    EcsEntity entity = filter.First();
    if (!entity) Log::Exception(fmt::format("Couldn't update system, {} doesn't exist", name));
    return entity;
}

}  // namespace jigsaw::inline puzzle
