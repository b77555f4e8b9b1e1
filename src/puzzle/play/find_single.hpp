#pragma once

#include <string_view>

#include "engine/entity/filter.hpp"

namespace jigsaw::inline puzzle {

/// The entity of which a puzzle's world should have one. Logs its absence under `name` and gives none.
EcsEntity FindSingle(const EcsFilter& filter, std::string_view name);

}  // namespace jigsaw::inline puzzle
