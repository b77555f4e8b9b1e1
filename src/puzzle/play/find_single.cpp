/*
 * Takes the filter's first entity without looking for a second; a miss is reported and yields
 * none.
 */
#include "puzzle/play/find_single.hpp"

#include "ecs/world/missing_entity.hpp"

namespace jigsaw::inline puzzle {

EcsEntity FindSingle(const EcsFilter& filter, std::string_view name) {
    EcsEntity entity;
    if (!ExtensionFilter::TryGetFirstEntity(filter, entity)) ReportMissingEntity(name);
    return entity;
}

}  // namespace jigsaw::inline puzzle
