/*
 * Answers questions about a level from its components, so the type and date queries need a level
 * that carries the component they read.
 */
#include "features/levels/core/model_level.hpp"

namespace jigsaw::inline features {

std::string ConfigLevel::ToString() const {
    return "id: " + _id + ", components: " + ContainerComponentsStruct::ToString();
}

bool ModelLevel::IsOfType(std::string_view levelType) const {
    return GetComponent<ComponentConfigLevelType>().Type == levelType;
}

DateTime ModelLevel::DateTimeVisible() const {
    return GetComponent<ComponentConfigLevelDateVisible>().DateTimeVisible;
}

}  // namespace jigsaw::inline features
