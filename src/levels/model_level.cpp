/*
 * Answers questions about a level from the components of its definition, with default values
 * standing in where there are none.
 */
#include "levels/model_level.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline levels {

std::string ConfigLevel::ToString() const {
    return "id: " + _id + ", components: " + ContainerComponentsStruct::ToString();
}

void ModelLevel::Describe(Fields<ModelLevel>& fields) {
    fields("id", &ModelLevel::id);
}

// An empty model yields a default component with an empty Type, so asking for "daily" gives false.
bool ModelLevel::IsOfType(std::string_view levelType) const {
    return GetComponent<ComponentConfigLevelType>().Type == levelType;
}

DateTime ModelLevel::DateTimeVisible() const {
    return GetComponent<ComponentConfigLevelDateVisible>().DateTimeVisible;
}

}  // namespace jigsaw::inline levels
