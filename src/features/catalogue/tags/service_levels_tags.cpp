#include "features/catalogue/tags/service_levels_tags.hpp"

#include "engine/di/container.hpp"

namespace jigsaw::inline features {

const ContainerTag& ServiceLevelsTags::GetLevelsIdsByTag(std::string_view tag) const {
    const ContainerTag* levels = _mapTags.TryGet(tag);
    return levels ? *levels : _noLevels;
}

void ServiceLevelsTags::OnReceivedConfig(const std::shared_ptr<IConfigLevel>& configLevel) {
    for (const std::string& tag : configLevel->GetComponent<ComponentConfigLevelTags>().Tags) {
        _mapTags[tag].insert(configLevel->Id());
    }
}

void InstallerLevelsTags::Install(Container& container) {
    container.Bind<ServiceLevelsTags>().As<IServiceLevelsTags, IConsumerConfigLevel>();
}

}  // namespace jigsaw::inline features
