/*
 * Looks up registered types by the name held in an InfoType, and lists those that a configuration
 * may choose for a given base.
 */
#include "app/values/info_type.hpp"

#include "engine/core/strings.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline app {

const InfoType InfoType::Empty;

void InfoType::Describe(Fields<InfoType>& fields) {
    fields("typeFullName", &InfoType::typeFullName).ShortForm();
}

const TypeInfo* ToolsTypeSearch::FindType(const InfoType& infoType) {
    if (infoType.IsEmpty()) throw std::invalid_argument("No type is named");
    // The qualifier is needed: an unqualified call would find this member function instead.
    return engine::FindType(infoType.typeFullName);
}

std::vector<ToolsTypeSearch::Choice> ToolsTypeSearch::Choices(const std::type_info& base, int emptyChoices) {
    // These leading entries carry an empty InfoType, which ValidateInput accepts.
    std::vector<Choice> choices(emptyChoices, {"None"});
    for (const TypeInfo* type : RegisteredTypes()) {
        if (IsAssignable(type->type, base) && !type->isAbstract && !Contains(type->name, '<')) {
            choices.push_back({type->name, {type->name}});
        }
    }
    return choices;
}

}  // namespace jigsaw::inline app
