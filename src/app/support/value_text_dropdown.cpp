/*
 * Lists the choices for a configured key, and reads such a key from YAML in a short or a full
 * form.
 */
#include "app/support/value_text_dropdown.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline app {

JIGSAW_TYPE(ProviderTextKeysFromList);

void ProviderTextKeysFromList::Describe(Fields<ProviderTextKeysFromList>& fields) {
    fields("ids", &ProviderTextKeysFromList::ids);
}

void ValueTextDropdown::Describe(Fields<ValueTextDropdown>& fields) {
    fields("value", &ValueTextDropdown::value);
    fields("providerTextKeysAsset", &ValueTextDropdown::providerTextKeysAsset);
}

std::vector<ValueTextDropdown::Choice> ValueTextDropdown::GetKeys() {
    // The entry for no key carries an empty value, and is there even without a provider.
    std::vector<Choice> choices{{"None", ""}};
    // Must come before the check, since it may replace the provider with the asset.
    SetupProvider();
    if (_providerTextKeys) {
        for (const std::string& key : _providerTextKeys->GetKeys()) choices.push_back({key, key});
    }
    return choices;
}

}  // namespace jigsaw::inline app

void jigsaw::CodecFor<jigsaw::ValueTextDropdown>::FromYaml(const YamlNode& node, ValueTextDropdown& dropdown,
                                                           YamlReader& reader) {
    if (node.IsMap()) {
        reader.Read(node, FieldsOf<ValueTextDropdown>(), &dropdown);
    } else {
        // A bare scalar sets the key alone and leaves the asset as it was.
        reader.Read(node, dropdown.value);
    }
}
