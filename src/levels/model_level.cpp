#include "levels/model_level.hpp"

#include "app/lua/lua_value.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline levels {

std::string ConfigLevel::ToString() const {
    return "id: " + _id + ", components: " + ContainerComponentsStruct::ToString();
}

LuaValue ToLua(const ModelLevel& level) {
    LuaValue config;
    if (level.ConfigLevel) {
        config = LuaTable(level.ConfigLevel)
                     .Set("Id", level.ConfigLevel->Id())
                     .Method("ToString",
                             [config = level.ConfigLevel](LuaArguments) { return config->ToString(); });
    }
    return LuaTable(level)
        .Set("Id", level.id)
        .Set("ConfigLevel", config)
        .Method("Equals", [level](LuaArguments other) { return other[0].As<ModelLevel>() == level; })
        .Method("IsEmpty", [level](LuaArguments) { return level.IsEmpty(); })
        .Method("GetHashCode",
                [level](LuaArguments) { return static_cast<std::int64_t>(std::hash<ModelLevel>{}(level)); });
}

void ModelLevel::Describe(Fields<ModelLevel>& fields) {
    fields("id", &ModelLevel::id);
}

bool ModelLevel::IsOfType(std::string_view levelType) const {
    return GetComponent<ComponentConfigLevelType>().Type == levelType;
}

DateTime ModelLevel::DateTimeVisible() const {
    return GetComponent<ComponentConfigLevelDateVisible>().DateTimeVisible;
}

}  // namespace jigsaw::inline levels
