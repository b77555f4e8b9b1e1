#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/reflect/describe.hpp"

namespace jigsaw::inline engine {
struct TypeInfo;
}

namespace jigsaw::inline app {

/// A class chosen by configuration. An asset writes just its name: `condition: ConditionIsTablet`.
struct InfoType {
    std::string typeFullName;

    static const InfoType Empty;

    bool IsEmpty() const { return typeFullName.empty(); }
    bool operator==(const InfoType&) const = default;

    static void Describe(Fields<InfoType>& fields);
};

/// Searches the types that are registered with `JIGSAW_TYPE`.
struct ToolsTypeSearch {
    struct Choice {
        std::string text;
        InfoType value;
    };

    /// Null when there is none. Throws std::invalid_argument for an empty name.
    static const TypeInfo* FindType(const InfoType& infoType);
    static bool TypeExists(const InfoType& infoType) { return FindType(infoType) != nullptr; }
    /// No choice is a valid choice.
    static bool ValidateInput(const InfoType& infoType) { return infoType.IsEmpty() || TypeExists(infoType); }

    /// "None", then every `Base` that is neither abstract nor a template, by name.
    template <class Base>
    static std::vector<Choice> GetTypes() {
        return Choices(typeid(Base), 1);
    }

    /// The same after one more "None".
    template <class Base>
    static std::vector<Choice> GetTypesWithEmpty() {
        return Choices(typeid(Base), 2);
    }

private:
    static std::vector<Choice> Choices(const std::type_info& base, int emptyChoices);
};

}  // namespace jigsaw::inline app
