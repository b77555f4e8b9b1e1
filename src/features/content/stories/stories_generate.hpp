// The drawing of the stories at a content update, and the check that saved stories may still be shown. Each
// step is a chain of handlers, tried in binding order.
#pragma once

#include <string>
#include <vector>

#include "engine/di/installer.hpp"
#include "events/conditions/filter.hpp"
#include "features/content/stories/stories_content.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

class IContainerPools;

/// One request for the levels of one story of a category profile.
struct OptionsHandlerStories {
    std::string tag;
    std::string puzzleType;
    int countGenerateMax = 0;
};

/// One profile on its way into the saved stories: its levels in story order.
struct ContainerProfileGenInternal {
    std::string ProfileId;
    std::string ProfileType;
    std::vector<std::string> Levels;

    const std::vector<std::string>& GetLevels() const { return Levels; }
};

class IServiceGenerateStories {
public:
    virtual ~IServiceGenerateStories() = default;

    /// Empties the given stories and draws them anew from the pools, in the configured order of profile
    /// types; answers them, for the caller to save.
    virtual StateContentStoriesGenerated RegenerateModels(StateContentStoriesGenerated state) = 0;
};

/// The profiles of one type.
class IHandlerGenerateProfiles {
public:
    virtual ~IHandlerGenerateProfiles() = default;
    virtual const char* ProfileType() const = 0;
    /// Draws each profile only when the walk reaches it; the generator must outlive the result.
    virtual Candidates<ContainerProfileGenInternal> Generate() = 0;
};

/// The levels of one story.
class IHandlerGenerateStories {
public:
    virtual ~IHandlerGenerateStories() = default;
    /// Appends the levels drawn to `bufModels` and answers how many.
    virtual int Generate(const OptionsHandlerStories& options, std::vector<std::string>& bufModels,
                         IContainerPools& containerPools) = 0;
};

class IServiceValidateStories {
public:
    virtual ~IServiceValidateStories() = default;

    /// False for no stories, for a profile that no handler finds valid, and for an order of profile types
    /// that the configuration has changed since.
    virtual bool EnsureValidContent(const StateContentStoriesGenerated& state) = 0;
    /// Empty when no handler claims the profile.
    virtual std::string GetProfileType(const std::string& profileId) = 0;
};

/// Answers for the profiles of one type.
class IHandlerValidateProfiles {
public:
    virtual ~IHandlerValidateProfiles() = default;

    /// False when the profile is not this handler's; else `valid` tells whether it may still be shown.
    virtual bool TryValidateProfile(const std::string& profileId, const StateProfileStories& profile,
                                    bool& valid) = 0;
    /// Empty for a profile that is not this handler's.
    virtual std::string GetProfileType(const std::string& profileId) = 0;
};

/// The generator of the category profiles, given the categories that the stories may draw.
class HandlerGenerateProfilesFromTags;

/// The validation, the profile generators and the services over them, in the order in which they are tried.
struct InstallerStoriesGenerateValidate : FeatureInstaller<InstallerStoriesGenerateValidate> {
    void InstallBindings(Container& container);
};

/// The handlers of one story: from the first pool of its kind of puzzle, else from `keyPoolFallback`.
struct InstallerStoriesGenerateStories : FeatureInstaller<InstallerStoriesGenerateStories, std::string> {
    void InstallBindings(Container& container, std::string keyPoolFallback);
};

}  // namespace jigsaw::inline features
