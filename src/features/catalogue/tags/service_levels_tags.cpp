/*
 * Indexes level ids by tag as level definitions arrive, and hands out the set kept for a tag.
 */
#include "features/catalogue/tags/service_levels_tags.hpp"

#include "engine/di/container.hpp"

namespace jigsaw::inline features {

const OrderedSet<std::string>& ServiceLevelsTags::GetLevelsIdsByTag(std::string_view tag) const {
    const ContainerTag* container = _mapTags.TryGet(tag);
    // An unknown tag gets a shared empty member set, since a reference to a local one would
    // dangle.
    return container ? container->GetLevels() : _noLevels;
}

void ServiceLevelsTags::OnReceivedConfig(const std::shared_ptr<IConfigLevel>& configLevel) {
    for (const std::string& tag : configLevel->GetComponent<ComponentConfigLevelTags>().Tags) {
        // `try_emplace` creates the tag's container on first sight and otherwise returns the
        // present one with its ids.
        _mapTags.try_emplace(tag, tag).first->second.AddLevelId(configLevel->Id());
    }
}

void InstallerLevelsTags::InstallBindings(Container& container) {
    container.Bind<ServiceLevelsTags>().As<IServiceLevelsTags, IConsumerConfigLevel>();
}

}  // namespace jigsaw::inline features
