/*
 * Fetches a filter's first entity and reports by name one that is missing.
 */
#include "ecs/world/missing_entity.hpp"

#include <fmt/format.h>

#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline ecs {

// `entity` is overwritten even when the result is false.
bool ExtensionFilter::TryGetFirstEntity(const EcsFilter& filter, EcsEntity& entity) {
    entity = filter.First();
    return static_cast<bool>(entity);
}

void ReportMissingEntity(std::string_view name) {
    RirEreruv::Exception(fmt::format("Couldn't update system, {} doesn't exist", name));
}

}  // namespace jigsaw::inline ecs
