// The stories row of the home page: one item for each profile, with its icon, its name and the share of its
// stories not yet seen, and the command that opens the stories screen on the profile tapped.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/resources/resource.hpp"
#include "engine/task/task.hpp"
#include "features/content/stories/stories_content.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline ui {
struct ConfigViewModelWidgetAsset;
}

namespace jigsaw::inline features {

/// In each item's context: the item's profile.
struct ComponentContextProfileStories : IComponentContextViewModel {
    ModelProfileStories ModelProfile;

    const std::string& ProfileId() const { return ModelProfile.ProfileId; }
};

/// In the row's context: the profiles of the row, in display order.
struct ComponentContextListOrderProfileStories : IComponentContextViewModel {
    std::vector<std::string> Order;
};

/// In each item's context and in the stories screen's: the order to move through.
struct ComponentContextOrderProfiles : IComponentContextViewModel {
    std::vector<std::string> OrderProfiles;
};

/// In the stories screen's context: the profile to show first.
struct ComponentContextProfileIdSelected : IComponentContextViewModel {
    std::string Tag;
};

/// "viewmodels/stories/feed": the item of any profile, and of some profiles one of their own.
struct ConfigViewModelProfileStories {
    std::shared_ptr<ConfigViewModelWidgetAsset> configDefault;
    std::optional<OrderedMap<std::string, std::shared_ptr<ConfigViewModelWidgetAsset>>> _items;

    std::shared_ptr<ConfigViewModelWidgetAsset> GetConfigViewModel(const std::string& profileId) const;

    static void Describe(Fields<ConfigViewModelProfileStories>& fields);
};

/// A profile's name, for the row and the screen's title.
class IProviderLabelProfileStoriesName {
public:
    virtual ~IProviderLabelProfileStoriesName() = default;

    /// None when no handler names the profile.
    virtual std::optional<std::string> GetLabel(const ModelProfileStories& model) = 0;
};

/// One source of profile icons. The provider asks each bound in turn, and takes the first icon given; the
/// empty resource passes the profile on.
class IHandlerIconProfileStories {
public:
    virtual ~IHandlerIconProfileStories() = default;
    virtual Task<Resource> GetIcon(ModelProfileStories model) = 0;
};

/// A profile's icon; the empty resource when none has one.
class IProviderIconProfileStories {
public:
    virtual ~IProviderIconProfileStories() = default;
    virtual Task<Resource> GetIcon(ModelProfileStories model) = 0;
};

class ICommandShowScreenStories {
public:
    virtual ~ICommandShowScreenStories() = default;

    /// Ends when "WindowScreenStories" is shown on that profile.
    virtual Task<> Invoke(std::string profileIdSelected, std::vector<std::string> orderProfiles) = 0;
};

struct ConfigResourcesDaily {
    Resource icon;
};

struct InstallerOptionsStoriesUiResources {
    ConfigResourcesDaily configResourcesDaily;
};

struct InstallerStoriesUiResources
    : FeatureInstaller<InstallerStoriesUiResources, const InstallerOptionsStoriesUiResources&> {
    void InstallBindings(Container& container, const InstallerOptionsStoriesUiResources& options);
};

struct InstallerOptionsStoriesFeed {
    Resource configViewModelProfileStories;
};

struct InstallerStoriesFeed : FeatureInstaller<InstallerStoriesFeed, const InstallerOptionsStoriesFeed&> {
    void InstallBindings(Container& container, const InstallerOptionsStoriesFeed& options);
};

struct InstallerOptionsScreenStories {
    Resource configViewModel;
};

class InstallerScreenStories
    : public FeatureInstaller<InstallerScreenStories, const InstallerOptionsScreenStories&> {
public:
    explicit InstallerScreenStories(const InstallerOptionsScreenStories& options) : _options(options) {}

    void InstallBindings(Container& container);

private:
    InstallerOptionsScreenStories _options;
};

struct InstallerOptionsLevelStories {
    InstallerOptionsScreenStories optionsScreenStories;
    InstallerOptionsStoriesFeed optionsStoriesFeed;
    InstallerOptionsStoriesUiResources optionsStoriesUiResources;
};

/// Into the project's container, after the content update and the categories: the stories' content, the
/// screen, the row, and the names and icons of the profiles.
struct InstallerLevelStories : FeatureInstaller<InstallerLevelStories, const InstallerOptionsLevelStories&> {
    explicit InstallerLevelStories(const InstallerOptionsLevelStories& options)
        : optionsScreenStories(options.optionsScreenStories),
          optionsStoriesFeed(options.optionsStoriesFeed),
          optionsStoriesUiResources(options.optionsStoriesUiResources) {}

    void InstallBindings(Container& container);

    InstallerOptionsScreenStories optionsScreenStories;
    InstallerOptionsStoriesFeed optionsStoriesFeed;
    InstallerOptionsStoriesUiResources optionsStoriesUiResources;
};

}  // namespace jigsaw::inline features
