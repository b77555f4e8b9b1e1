// Stories: puzzle pictures in profiles, drawn from the content pools at every content update and kept until
// the next. The daily profile holds the day's puzzle; a category profile holds a few free puzzles of one tag.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/container_order.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct KeyProfileType {
    static constexpr auto Regular = "regular";
    static constexpr auto Daily = "daily";
};

struct KeyProfileStories {
    static constexpr auto Daily = "daily";
};

/// The kind of puzzle of one story of a category profile.
struct KeyStoriesPuzzleType {
    static constexpr auto Free = "free";
    static constexpr auto Locked = "locked";
    static constexpr auto Random = "random";
};

struct KeyContentPoolStories {
    static constexpr auto PoolLevelsFreeNoStateStories = "PoolLevelsFreeNoStateStories";
    static constexpr auto PoolLevelsFallbackStories = "PoolLevelsFallbackStories";
};

struct HelperConvertPuzzleTypesToPool {
    /// The pool that a kind of puzzle is drawn from first; none for a kind that only the fallback serves.
    static std::optional<std::string_view> TryGetKeyPool(std::string_view puzzleType);
};

/// "vq_stories_settings"
struct ConfigContentStoriesRaw {
    /// How long a story shows before the next follows.
    int storiesShowTimeSec = 5;
    /// Category profiles to draw.
    int categoriesCount = 3;
    /// A level visible for fewer days is kept out of the first choice.
    int daysDuringExcludePuzzles = 0;
    /// The kind of puzzle of each story of a category profile: "free", "locked" or "random".
    std::vector<std::string> puzzlesTypeInStories;
    /// The tags that may become profiles.
    std::vector<std::string> storiesCategoryList;
    /// The order of the profile types.
    std::vector<std::string> profilesTypesOrder;
    bool storiesCooldownAfterTap = false;
    float storiesCooldownAfterTapSec = 0;

    static void Describe(Fields<ConfigContentStoriesRaw>& fields);
};

struct StateStory {
    int order = 0;
    bool seen = false;

    static void Describe(Fields<StateStory>& fields);
};

struct StateProfileStories {
    int order = 0;
    /// By level id; none reads as no stories.
    std::optional<OrderedMap<std::string, StateStory>> states;

    /// Also for none; not when the map is absent.
    bool IsSeen() const;
    int GetCountStoriesSeen() const;
    int GetCountStories() const;
    StateStory GetState(std::string_view levelId) const;
    void SetState(std::string_view levelId, StateStory story);

    static void Describe(Fields<StateProfileStories>& fields);
};

/// Saved under "ContentStories" in a file of its own.
struct StateContentStoriesGenerated {
    std::optional<OrderedMap<std::string, StateProfileStories>> states;

    int Count() const { return states ? static_cast<int>(states->size()) : 0; }
    /// None when the profile is not saved.
    std::optional<StateProfileStories> GetState(std::string_view profileId) const;
    void SetState(std::string_view profileId, StateProfileStories profile);
    void Clear();
    /// Each profile and its levels, for the log.
    std::string ToString() const;

    static void Describe(Fields<StateContentStoriesGenerated>& fields);
};

struct ModelProfileStories {
    std::string ProfileId;
    /// Empty for a profile that nothing claims.
    std::string ProfileType;
};

class IServiceLevelContentStories {
public:
    virtual ~IServiceLevelContentStories() = default;

    /// None before the first generation.
    virtual std::optional<OrderedMap<std::string, StateProfileStories>> GetStatesProfiles() const = 0;
    /// Kept until the stories are drawn anew.
    virtual ModelProfileStories GetModelProfile(const std::string& profileId) = 0;
    virtual std::optional<StateProfileStories> GetState(std::string_view profileId) const = 0;
    virtual void SetState(std::string_view profileId, StateProfileStories profile) = 0;
};

/// The order of the profile types: the configured one, saved at each generation so that a change of the
/// configuration shows the saved stories to be out of date.
class IServiceOrderStories {
public:
    virtual ~IServiceOrderStories() = default;

    /// Takes the configured order and saves it.
    virtual void UpdateOrder() = 0;
    /// The saved order until the next `UpdateOrder`.
    virtual const ContainerOrder& GetContainerOrder() = 0;
    /// Whether the saved order begins with the configured one.
    virtual bool IsOrderValid() = 0;
};

class IProviderOrderStoriesProfiles {
public:
    virtual ~IProviderOrderStoriesProfiles() = default;

    /// Brings the content up to date first. Profiles with an unseen story come first, each group in
    /// generation order.
    virtual std::vector<std::string> GetOrderProfiles() = 0;
};

/// Into the project's container, after the content update and the categories.
struct InstallerLevelsContentStories : FeatureInstaller<InstallerLevelsContentStories> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
