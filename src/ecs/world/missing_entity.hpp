// The one entity of a kind that a system works on: reaching it, and what the system does when it is missing.
#pragma once

#include <string_view>

#include "engine/entity/filter.hpp"

namespace jigsaw::inline ecs {

struct ExtensionFilter {
    /// The first entity of `filter`, for a filter that matches one. False, with none in `entity`, when it
    /// matches nothing. Allocates nothing.
    static bool TryGetFirstEntity(const EcsFilter& filter, EcsEntity& entity);
};

/// Logs, as a caught failure, that a system could not run for want of the entity `name`.
void ReportMissingEntity(std::string_view name);

}  // namespace jigsaw::inline ecs
