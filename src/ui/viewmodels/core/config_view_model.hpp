// What a screen, a page or a list item shows and does, as an asset. docs/screens.md tells how it is written.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/support/value_text_dropdown.hpp"
#include "app/values/info_type.hpp"
#include "engine/reflect/codec.hpp"
#include "engine/resources/resource.hpp"
#include "ui/viewmodels/core/owner_modifiers.hpp"
#include "ui/viewmodels/core/view_model_fwd.hpp"

namespace jigsaw::inline engine {
struct TypeInfo;
}

namespace jigsaw::inline ui {

/// The section of a configuration that belongs to one kind of widget, whatever its entries.
class IConfigSection {
public:
    virtual ~IConfigSection() = default;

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

/// A section of entries of the value `T`.
template <class T>
class IConfigViewModelAspect : public IConfigSection {
public:
    virtual const std::vector<ConfigItemViewModel<T>>& List() const = 0;
    virtual void SetList(std::vector<ConfigItemViewModel<T>> list) = 0;
};

/// The base of the sections. An asset writes one as a map: the described fields of the derived class are its
/// settings, and every other member is an entry.
template <class T>
class ConfigViewModelAspect : public IConfigViewModelAspect<T> {
public:
    using Value = T;

    std::vector<ConfigItemViewModel<T>> list;

    const std::vector<ConfigItemViewModel<T>>& List() const final { return list; }
    void SetList(std::vector<ConfigItemViewModel<T>> entries) final { list = std::move(entries); }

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

    /// The key under which the parent keeps the child.
    const std::string& Key() const { return key.value; }

    ValueTextDropdown key;
    InfoType condition;
    bool conditionValue = true;
    bool skipBuildOnConditionNotSatisfied = false;
};

/// An `ISubBuilderViewModel` that a configuration names, run after the sections are built. An asset may write
/// just its name.
struct ConfigCustomBuilder {
    static void Describe(Fields<ConfigCustomBuilder>& fields);

    InfoType infoType;
};

/// An `IBuilderContextViewModel` that a configuration names, run before the sections are built. An asset may
/// write just its name.
struct ConfigBuilderContext {
    static void Describe(Fields<ConfigBuilderContext>& fields);

    InfoType infoType;
};

struct ConfigViewModelActions;
struct ConfigViewModelCheckboxes;
struct ConfigViewModelGraphics;
struct ConfigViewModelLabels;
struct ConfigViewModelLinker;
struct ConfigViewModelLists;
struct ConfigViewModelDropdown;
struct ConfigViewModelPaging;
struct ConfigViewModelActiveView;
struct ConfigViewModelInput;

/// What the builder reads of a widget configuration. Each section reads null when the configuration has
/// none; its accessor is defined beside the kind of widget that owns it.
class IConfigViewModelWidget {
public:
    virtual ~IConfigViewModelWidget() = default;

    virtual const std::string& WidgetId() const = 0;
    /// An `IProviderWidgetId`, asked when `WidgetId` is empty.
    virtual const InfoType& ProviderWidgetId() const = 0;
    virtual const std::map<std::string, std::string>& ContextProperties() const = 0;
    /// Where it is written, for the log.
    virtual const std::string& Name() const = 0;
    virtual const std::optional<ConfigConditionalBuilding>& ConditionalBuilding() const = 0;
    /// Whether everything goes into a new child of the view model that is being built.
    virtual bool BuildAsSubViewModel() const = 0;
    /// Set exactly when `BuildAsSubViewModel` is.
    virtual const std::optional<ui::ConfigSubViewModel>& ConfigSubViewModel() const = 0;
    const ConfigViewModelActions* ConfigActions() const;
    const ConfigViewModelCheckboxes* ConfigCheckboxes() const;
    const ConfigViewModelGraphics* ConfigGraphics() const;
    const ConfigViewModelLabels* ConfigLabels() const;
    const ConfigViewModelLinker* ConfigLinker() const;
    const ConfigViewModelLists* ConfigLists() const;
    const ConfigViewModelDropdown* ConfigDropdowns() const;
    const ConfigViewModelPaging* ConfigPaging() const;
    /// Built into the same view model afterwards.
    virtual const std::vector<Resource>& ConfigsAdditional() const = 0;
    virtual const std::vector<ConfigCustomBuilder>& CustomBuilders() const = 0;
    virtual const std::vector<ConfigBuilderContext>& BuildersContext() const = 0;
    const ConfigViewModelActiveView* ConfigActiveView() const;
    const ui::ConfigViewModelInput* ConfigViewModelInput() const;
    virtual const ui::ConfigSectionModifiers& ConfigSectionModifiers() const = 0;

    /// Every section, in the order written.
    virtual const std::vector<std::shared_ptr<const IConfigSection>>& Sections() const = 0;

    /// Null when it has none of that class.
    template <class Section>
    const Section* GetSection() const {
        for (const auto& section : Sections()) {
            if (const auto* found = dynamic_cast<const Section*>(section.get())) return found;
        }
        return nullptr;
    }
};

/// A widget configuration as an asset.
struct ConfigViewModelWidgetAsset final : IConfigViewModelWidget {
    static void Describe(Fields<ConfigViewModelWidgetAsset>& fields);

    /// Where it is written, for the log.
    std::string name;

    /// The templates that show it, and the keys that code adds to it. With these a test finds the tags that
    /// have no entry; the game reads neither.
    std::vector<Resource> views;
    std::vector<std::string> keysViewModel;

    std::string widgetId;
    InfoType providerWidgetId;
    std::map<std::string, std::string> contextProperties;
    std::optional<ConfigConditionalBuilding> conditionalBuilding;
    /// With it, everything goes into a new child of the view model that is being built.
    std::optional<ui::ConfigSubViewModel> configSubViewModel;
    /// An asset names each, or writes it in place.
    std::vector<Resource> configsAdditional;
    std::vector<ConfigBuilderContext> buildersContext;
    std::vector<ConfigCustomBuilder> customBuilders;
    ui::ConfigSectionModifiers configSectionModifiers;

    std::vector<std::shared_ptr<const IConfigSection>> sections;

    const std::string& WidgetId() const override { return widgetId; }
    const InfoType& ProviderWidgetId() const override { return providerWidgetId; }
    const std::map<std::string, std::string>& ContextProperties() const override { return contextProperties; }
    const std::string& Name() const override { return name; }
    const std::optional<ConfigConditionalBuilding>& ConditionalBuilding() const override {
        return conditionalBuilding;
    }
    bool BuildAsSubViewModel() const override { return configSubViewModel.has_value(); }
    const std::optional<ui::ConfigSubViewModel>& ConfigSubViewModel() const override {
        return configSubViewModel;
    }
    const std::vector<Resource>& ConfigsAdditional() const override { return configsAdditional; }
    const std::vector<ConfigCustomBuilder>& CustomBuilders() const override { return customBuilders; }
    const std::vector<ConfigBuilderContext>& BuildersContext() const override { return buildersContext; }
    const ui::ConfigSectionModifiers& ConfigSectionModifiers() const override {
        return configSectionModifiers;
    }
    const std::vector<std::shared_ptr<const IConfigSection>>& Sections() const override { return sections; }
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
