// The types by which the parts of the stories screen meet in its window's world: the profiles, the stories of
// the one shown, the navigation, and the names that analytics hears.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/entity/entity.hpp"
#include "features/content/stories/stories_content.hpp"
#include "levels/model_level.hpp"

namespace jigsaw::inline features {

struct KeyMethodSelectStory {
    static constexpr auto Initial = "initial";
    static constexpr auto FromInput = "from_input";
    static constexpr auto Auto = "auto";
};

struct KeyEventStories {
    static constexpr std::string_view EventScreenInvokedSelectStory = "EventScreenInvokedSelectStory";
};

struct KeyEventStoriesTags {
    static constexpr std::string_view EventScreenInvokedBackOnNoNextStory =
        "EventScreenInvokedBackOnNoNextStory";
};

/// On the stories window's own bus.
struct EventScreenInvokedSelectStory {
    static constexpr std::string_view Key = KeyEventStories::EventScreenInvokedSelectStory;

    std::string Method;
};
struct EventScreenInvokedBackOnNoNextStory {
    static constexpr std::string_view Key = KeyEventStoriesTags::EventScreenInvokedBackOnNoNextStory;

    std::string Method;
};

// The profiles: the order taken when the screen opened, and the one shown.
struct MarkerConfigStories {};
struct ComponentOrderTags {
    std::vector<std::string> OrderTags;
};
struct MarkerProfileSelected {
    std::string ProfileId;
    ModelProfileStories ModelProfileStories;
};
struct SignalProfileChanged {
    std::string keyMethod;
};
struct RequestSelectProfileId {
    std::string ProfileId;
    std::string KeyMethod;
};
struct RequestSelectNextTag {
    std::string KeyMethod;
};
struct RequestSelectPreviousTag {
    std::string KeyMethod;
};

// The stories of the profile shown, in display order.
struct MarkerStory {
    EcsEntity StoryPrevious;
    EcsEntity StoryNext;
};
struct ComponentStoryProfileId {
    std::string ProfileId;
};
struct ComponentStoryOrder {
    int Order = 0;
};
struct ComponentStoryLevel {
    jigsaw::ModelLevel ModelLevel;
    const std::string& LevelId() const { return ModelLevel.id; }
};
struct ComponentStorySeen {};
struct ComponentStorySelected {};
struct SignalStorySelected {};
/// A story of an earlier profile, gone in the next frame.
struct ComponentStoryDestroyed {};
/// Raised in the frame after the stories were built anew.
struct EventStoriesReset {};

struct RequestResetStories {
    std::string Tag;
    std::string KeyMethod;
};
struct RequestSelectStory {
    EcsEntity Entity;
    std::string KeyMethod;
};
struct RequestSelectNextStory {
    std::string KeyMethod;
};
struct RequestSelectPreviousStory {
    std::string KeyMethod;
};

// The navigation: two buttons, and a zone that takes swipes.
struct MarkerButtonStoriesNext {};
struct MarkerButtonStoriesPrevious {};
struct MarkerZoneStoriesNavigation {};
/// On the zone after a hold of the full second, until the next press: the buttons do not step meanwhile.
struct ComponentZoneNavigationPauseAimed {};
/// On the zone after a release that swiped, until the next press: the lift that ends a swipe over a button
/// is no tap on it.
struct ComponentZoneNavigationSwiped {};
/// Measures a hold of the zone.
struct MarkerZonePauseTimerPauseAimed {};
/// Runs from the release of the zone until the story shown goes on.
struct MarkerZonePauseTimerUnpauseContent {};

/// The names of the stories screen's analytics and of the places that it reports.
struct KeyAnalyticScreenStories {
    static constexpr auto EventStories = "stories";
    static constexpr auto PuzzleStart = "puzzle_start";
    static constexpr auto PuzzleContinue = "puzzle_continue";
    static constexpr auto Type = "type";
    static constexpr auto Swipe = "swipe";

    using Map = std::array<std::pair<std::string_view, std::string_view>, 2>;

    /// Profile type to the type that analytics reports.
    static constexpr Map MapPlacement{{
        {KeyProfileType::Regular, "regular_category"},
        {KeyProfileType::Daily, "daily"},
    }};
    /// Selection method to the method that analytics reports.
    static constexpr Map MapMethod{{
        {KeyMethodSelectStory::Auto, "automatically"},
        {KeyMethodSelectStory::FromInput, "by_tap"},
    }};

    /// None for a type that the map lacks.
    static std::optional<std::string> GetProfileType(std::string_view profileType) {
        return Find(MapPlacement, profileType);
    }
    /// None for a method that the map lacks.
    static std::optional<std::string> GetKeyMethod(std::string_view method) {
        return Find(MapMethod, method);
    }

private:
    static std::optional<std::string> Find(const Map& map, std::string_view key) {
        for (const auto& [from, to] : map)
            if (from == key) return std::string(to);
        return std::nullopt;
    }
};

}  // namespace jigsaw::inline features
