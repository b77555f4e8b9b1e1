#include "ecs/world/missing_entity.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"

namespace jigsaw::inline ecs {

bool ExtensionFilter::TryGetFirstEntity(const EcsFilter& filter, EcsEntity& entity) {
    entity = filter.First();
    return static_cast<bool>(entity);
}

void ReportMissingEntity(std::string_view name) {
    Log::Exception(fmt::format("Couldn't update system, {} doesn't exist", name));
}

}  // namespace jigsaw::inline ecs
