#include "app/support/value_text_dropdown.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline app {

JIGSAW_TYPE(ProviderTextKeysFromList);

void ProviderTextKeysFromList::Describe(Fields<ProviderTextKeysFromList>& fields) {
    fields("ids", &ProviderTextKeysFromList::_ids);
}

void ValueTextDropdown::Describe(Fields<ValueTextDropdown>& fields) {
    fields("value", &ValueTextDropdown::value);
    fields("providerTextKeysAsset", &ValueTextDropdown::providerTextKeysAsset);
}

std::vector<ValueTextDropdown::Choice> ValueTextDropdown::GetKeys() {
    std::vector<Choice> choices{{"None", ""}};
    SetupProvider();
    if (_provider) {
        for (const std::string& key : _provider->GetKeys()) choices.push_back({key, key});
    }
    return choices;
}

}  // namespace jigsaw::inline app

void jigsaw::CodecFor<jigsaw::ValueTextDropdown>::FromYaml(const YamlNode& node, ValueTextDropdown& dropdown,
                                                           YamlReader& reader) {
    if (node.IsMap()) {
        reader.Read(node, FieldsOf<ValueTextDropdown>(), &dropdown);
    } else {
        reader.Read(node, dropdown.value);
    }
    // Where the configuration gives the list, a key that is none of it could never be chosen from it.
    if (!dropdown.providerTextKeysAsset || dropdown.value.empty()) return;
    const std::vector<std::string>& keys = dropdown.providerTextKeysAsset->GetKeys();
    if (std::ranges::find(keys, dropdown.value) == keys.end())
        throw ExceptionNotFoundDropDownValue("The key is none of those of its list");
}
