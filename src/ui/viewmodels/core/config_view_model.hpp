// What a screen, a page or a list item shows and does, as an asset. docs/screens.md tells how it is written.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/values/info_type.hpp"
#include "engine/reflect/codec.hpp"
#include "engine/resources/resource.hpp"
#include "ui/viewmodels/core/owner_modifiers.hpp"
#include "ui/viewmodels/core/view_model_fwd.hpp"

namespace jigsaw::inline engine {
struct TypeInfo;
}

namespace jigsaw::inline ui {

/// The section of a configuration that belongs to one kind of widget.
class IConfigViewModelAspect {
public:
    virtual ~IConfigViewModelAspect() = default;

    virtual std::vector<std::string> Keys() const = 0;
    /// The entries that are records of their own class.
    virtual std::vector<ObjectRef> Records() const = 0;
    virtual void ReadEntry(const YamlNode& entry, YamlReader& reader) = 0;
};

template <class T>
struct ConfigItemViewModel {
    /// The tag of the widgets that show it.
    std::string key;
    T value;
};

/// The base of the sections. An asset writes one as a map: the described fields of the derived class are its
/// settings, and every other member is an entry.
template <class T>
class ConfigViewModelAspect : public IConfigViewModelAspect {
public:
    using Value = T;

    std::vector<ConfigItemViewModel<T>> list;

    std::vector<std::string> Keys() const final {
        std::vector<std::string> keys;
        for (const auto& item : list) keys.push_back(item.key);
        return keys;
    }

    std::vector<ObjectRef> Records() const final {
        std::vector<ObjectRef> records;
        if constexpr (requires(T value) { value.get(); }) {
            for (const auto& item : list) records.push_back(ObjectRef::Of(item.value.get()));
        }
        return records;
    }

    void ReadEntry(const YamlNode& entry, YamlReader& reader) final {
        list.push_back({entry.key, reader.Read<T>(entry)});
    }
};

/// A section whose entries are of several classes, all derived from `Entry`.
template <class Entry>
using ConfigViewModelEntries = ConfigViewModelAspect<std::shared_ptr<const Entry>>;

/// The entry classes of a section by the short tags that stand for them. "" is for an entry without a tag.
using EntryForms = std::map<std::string, std::string>;

/// For `JIGSAW_WIDGET_SECTION`: before `main` only.
bool RegisterWidgetSection(std::string name, const TypeInfo& type, EntryForms forms);

/// A context condition and the answer that it must give. An asset may write just its name.
struct ConfigConditionalBuilding {
    static void Describe(Fields<ConfigConditionalBuilding>& fields);

    InfoType condition;
    bool conditionValue = true;
};

/// The key of a child view model, and the condition under which it is active. An asset may write just the
/// key.
struct ConfigSubViewModel {
    static void Describe(Fields<ConfigSubViewModel>& fields);

    std::string key;
    InfoType condition;
    bool conditionValue = true;
    bool skipBuildOnConditionNotSatisfied = false;
};

struct ConfigViewModelWidgetAsset {
    static void Describe(Fields<ConfigViewModelWidgetAsset>& fields);

    /// Where it is written, for the log.
    std::string Name;

    /// The templates that show it, and the keys that code adds to it. With these a test finds the tags that
    /// have no entry; the game reads neither.
    std::vector<Resource> views;
    std::vector<std::string> keysViewModel;

    std::string widgetId;
    /// An `IProviderWidgetId`, asked when `widgetId` is empty.
    InfoType providerWidgetId;
    std::map<std::string, std::string> contextProperties;
    std::optional<ConfigConditionalBuilding> conditionalBuilding;
    /// With it, everything goes into a new child of the view model that is being built.
    std::optional<ConfigSubViewModel> configSubViewModel;
    /// Built into the same view model afterwards. An asset names each, or writes it in place.
    std::vector<Resource> configsAdditional;
    /// `IBuilderContextViewModel`s, which run before the sections are built...
    std::vector<InfoType> buildersContext;
    /// ...and `ISubBuilderViewModel`s, which run after.
    std::vector<InfoType> customBuilders;
    ConfigSectionModifiers configSectionModifiers;

    std::vector<std::shared_ptr<const IConfigViewModelAspect>> sections;

    /// Null when it has none of that class.
    template <class Section>
    const Section* GetSection() const {
        for (const auto& section : sections) {
            if (const auto* found = dynamic_cast<const Section*>(section.get())) return found;
        }
        return nullptr;
    }
};

}  // namespace jigsaw::inline ui

template <>
struct jigsaw::CodecFor<jigsaw::ConfigViewModelWidgetAsset> {
    static void FromYaml(const YamlNode& node, ConfigViewModelWidgetAsset& config, YamlReader& reader);
    static void Copy(const ConfigViewModelWidgetAsset& from, ConfigViewModelWidgetAsset& to, ObjectRef) {
        to = from;
    }
};

/// In the source file of a kind of widget, which includes engine/reflect/fields.hpp:
///
///     JIGSAW_WIDGET_SECTION(ConfigViewModelLabels, "configLabels",
///                           {"", "ConfigLabelByProvider"}, {"text", "ConfigLabelByText"});
#define JIGSAW_WIDGET_SECTION(Section, name, ...)                                    \
    [[maybe_unused]] static const bool JIGSAW_JOIN(registeredSection, __COUNTER__) = \
        ::jigsaw::RegisterWidgetSection(name, ::jigsaw::TypeOf<Section>(), {__VA_ARGS__})
