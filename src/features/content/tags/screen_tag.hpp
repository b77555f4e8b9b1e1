// The categories page, a category's screen of puzzles, and the names and icons of tags.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/resources/resource.hpp"
#include "ui/widgets/label/provider_label_value.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline events {
template <class... Candidate>
class ICondition;
}

namespace jigsaw::inline levels {
struct ModelLevel;
}

namespace jigsaw::inline services {
class IServiceLocalization;
}

namespace jigsaw::inline features {

/// The icon of one tag.
struct ConfigTagResources {
    Resource resourceIcon;

    static void Describe(Fields<ConfigTagResources>& fields);
};

/// "config/tags": the icons of the tags, by tag, under its key "tags".
class ContainerConfigTagResources {
public:
    /// Null for a tag without an icon.
    const ConfigTagResources* GetConfigByTag(const std::string& tag) const;

    static void Describe(Fields<ContainerConfigTagResources>& fields);

private:
    OrderedMap<std::string, ConfigTagResources> _map;
};

struct KeyTags {
    /// The tag of every level, whose name is "Tags.all".
    static constexpr std::string_view TagAll = "all";
};

/// The name of the tag in a widget's context, in the current language.
class ProviderLabelTagName final : public IProviderLabelValueString {
public:
    /// The key of a tag's name in the language tables; a profile of stories is named by it too.
    static constexpr const char* TemplateLocalizationKey = "Tags.{0}";

    explicit ProviderLabelTagName(IServiceLocalization& serviceLocalization)
        : _serviceLocalization(serviceLocalization) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget& viewModel) override;

private:
    IServiceLocalization& _serviceLocalization;
};

/// The names and icons of the tags.
struct InstallerTagsResources : FeatureInstaller<InstallerTagsResources, const Resource&> {
    /// `containerConfigTagResources` is the asset of the icons.
    explicit InstallerTagsResources(const Resource& containerConfigTagResources)
        : containerConfigTagResources(containerConfigTagResources) {}

    void InstallBindings(Container& container);

    Resource containerConfigTagResources;
};

/// The list of categories and what its items do.
struct InstallerScreenCategories : FeatureInstaller<InstallerScreenCategories, const Resource&> {
    /// `configViewModelItemTag` configures one item of the list.
    explicit InstallerScreenCategories(const Resource& configViewModelItemTag)
        : configViewModelItemTag(configViewModelItemTag) {}

    void InstallBindings(Container& container);

    Resource configViewModelItemTag;
};

/// "WindowScreenTag", its list and the command that shows it.
struct InstallerScreenTag : FeatureInstaller<InstallerScreenTag, const Resource&, const Resource&> {
    /// `configViewModel` configures the screen, `configViewModelItemLevel` each of its level cards.
    InstallerScreenTag(const Resource& configViewModel, const Resource& configViewModelItemLevel)
        : configViewModel(configViewModel), configViewModelItemLevel(configViewModelItemLevel) {}

    void InstallBindings(Container& container);

    Resource configViewModel;
    Resource configViewModelItemLevel;

    /// The levels that a tag's screen may list: visible regular ones.
    static std::shared_ptr<ICondition<ModelLevel>> ConditionLevelInTag(Container& container);
};

}  // namespace jigsaw::inline features
