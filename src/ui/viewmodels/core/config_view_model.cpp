/*
 * Turns the YAML of a widget configuration into an asset. Kinds of widget register their sections
 * by name beforehand; on reading, a member goes by its key to a registered section, to the
 * additional configurations or to the described fields. A section splits its own members again,
 * into settings and entries.
 */
#include "ui/viewmodels/core/config_view_model.hpp"

#include "engine/reflect/assets.hpp"

namespace jigsaw::inline ui {
namespace {

struct SectionKind {
    const TypeInfo* type;
    EntryForms forms;
};

// Made at the first call. Registrations run from static initialisers of several source files,
// whose order is not fixed, so a plain global could be used before it was constructed.
std::map<std::string, SectionKind>& SectionKinds() {
    static std::map<std::string, SectionKind> kinds;
    return kinds;
}

YamlNode EmptyMapAt(const YamlNode& node) {
    return {.kind = YamlNode::Kind::Map, .file = node.file, .line = node.line};
}

// Swaps a short tag for its class. With the forms {"", "ConfigLabelByProvider"} and {"text",
// "ConfigLabelByText"}, an entry tagged `text` becomes `ConfigLabelByText` and an untagged one
// `ConfigLabelByProvider`. An untagged entry with a `type` member keeps its empty tag, and a tag
// that is not among the forms stays as it is.
YamlNode WithEntryClass(YamlNode entry, const EntryForms& forms) {
    // A tag alone is enough: only an entry with neither a value nor a tag fails.
    if (entry.IsNull() && entry.tag.empty()) entry.Fail("the entry '" + entry.key + "' is empty");
    const auto form = forms.find(entry.tag);
    const bool namesItsClass = entry.tag.empty() && entry.Find("type");
    if (form != forms.end() && !namesItsClass) entry.tag = form->second;
    return entry;
}

std::shared_ptr<IConfigSection> ReadSection(const YamlNode& node, const SectionKind& kind,
                                            YamlReader& reader) {
    const SharedObject object = kind.type->CreateShared();
    const auto section = object.As<IConfigSection>();
    YamlNode settings = EmptyMapAt(node);
    for (const YamlNode& member : node.Members()) {
        // Field names win, so an entry whose key equals the name of a setting is read as that
        // setting and never reaches the list.
        if (kind.type->HasField(member.key)) {
            settings.children.push_back(member);
        } else {
            section->ReadEntry(WithEntryClass(member, kind.forms), reader);
        }
    }
    reader.Read(settings, kind.type->fields(), object.Ref().address);
    return section;
}

Resource ReadAdditional(const YamlNode& node, YamlReader& reader) {
    // A map is a configuration written in place, wrapped as a direct resource; anything else is
    // read as an ordinary resource.
    if (!node.IsMap()) return reader.Read<Resource>(node);
    return Resource::Direct(reader.Read<std::shared_ptr<ConfigViewModelWidgetAsset>>(node),
                            Resource::ObjectType::DataAsset);
}

}  // namespace

JIGSAW_TYPE(ConfigViewModelWidgetAsset);

// False when the name is already taken; the first registration then stays.
bool RegisterWidgetSection(std::string name, const TypeInfo& type, EntryForms forms) {
    return SectionKinds().emplace(std::move(name), SectionKind{&type, std::move(forms)}).second;
}

void ConfigConditionalBuilding::Describe(Fields<ConfigConditionalBuilding>& fields) {
    fields("condition", &ConfigConditionalBuilding::condition).ShortForm().Required();
    fields("conditionValue", &ConfigConditionalBuilding::conditionValue);
}

void ConfigSubViewModel::Describe(Fields<ConfigSubViewModel>& fields) {
    fields("key", &ConfigSubViewModel::key).ShortForm().Required();
    fields("condition", &ConfigSubViewModel::condition);
    fields("conditionValue", &ConfigSubViewModel::conditionValue);
    fields("skipBuildOnConditionNotSatisfied", &ConfigSubViewModel::skipBuildOnConditionNotSatisfied);
}

void ConfigCustomBuilder::Describe(Fields<ConfigCustomBuilder>& fields) {
    fields("infoType", &ConfigCustomBuilder::infoType).ShortForm().Required();
}

void ConfigBuilderContext::Describe(Fields<ConfigBuilderContext>& fields) {
    fields("infoType", &ConfigBuilderContext::infoType).ShortForm().Required();
}

// `name`, `sections` and `configsAdditional` are left out here, because `FromYaml` below fills
// them itself.
void ConfigViewModelWidgetAsset::Describe(Fields<ConfigViewModelWidgetAsset>& fields) {
    using Config = ConfigViewModelWidgetAsset;
    fields("views", &Config::views);
    fields("keysViewModel", &Config::keysViewModel);
    fields("widgetId", &Config::widgetId);
    fields("providerWidgetId", &Config::providerWidgetId);
    fields("contextProperties", &Config::contextProperties);
    fields("conditionalBuilding", &Config::conditionalBuilding);
    fields("configSubViewModel", &Config::configSubViewModel);
    fields("buildersContext", &Config::buildersContext);
    fields("customBuilders", &Config::customBuilders);
    fields("configSectionModifiers", &Config::configSectionModifiers);
}

}  // namespace jigsaw::inline ui

void jigsaw::CodecFor<jigsaw::ConfigViewModelWidgetAsset>::FromYaml(const YamlNode& node,
                                                                    ConfigViewModelWidgetAsset& config,
                                                                    YamlReader& reader) {
    if (node.Find("use")) return FromYaml(Assets::ExpandUse(node), config, reader);

    config.name = node.Where();
    YamlNode ownFields = EmptyMapAt(node);
    for (const YamlNode& member : node.Members()) {
        // Sections are looked up first, so one registered under the name of a described field
        // would hide that field.
        if (const auto kind = SectionKinds().find(member.key); kind != SectionKinds().end()) {
            config.sections.push_back(ReadSection(member, kind->second, reader));
        } else if (member.key == "configsAdditional") {
            for (const YamlNode& item : member.Items())
                config.configsAdditional.push_back(ReadAdditional(item, reader));
        } else {
            ownFields.children.push_back(member);
        }
    }
    FieldsOf<ConfigViewModelWidgetAsset>().FromYaml(ownFields, &config, reader);
}
