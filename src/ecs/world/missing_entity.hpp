// What a system does when the one entity of a kind that it works on is not in its world.
#pragma once

#include <string_view>

namespace jigsaw::inline ecs {

/// Logs, as a caught failure, that a system could not run for want of the entity `name`.
void ReportMissingEntity(std::string_view name);

}  // namespace jigsaw::inline ecs
