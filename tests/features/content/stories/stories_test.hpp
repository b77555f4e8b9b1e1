// The home page's stories row and the stories screen, as the player meets them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ecs/world/runner_world.hpp"
#include "engine/entity/world.hpp"
#include "engine/scene/context.hpp"
#include "features/content/stories/stories_feed.hpp"
#include "features/content/stories/stories_screen_world.hpp"
#include "features/shell/key_window.hpp"
#include "features/start/screen/start_screen_components.hpp"
#include "support/levels_test.hpp"
#include "ui/components/list_component.hpp"
#include "ui/components/progressbar_component.hpp"
#include "ui/components/text_component.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw {

class StoriesFeed : public LevelsTest {
protected:
    void Open() {
        Start();
        game.WaitWindow(KeyWindow::WindowScreenMain);
        game.Seconds(0.5);
    }

    std::vector<std::string> Order() {
        return game.Resolve<IProviderOrderStoriesProfiles>().GetOrderProfiles();
    }
    IServiceLevelContentStories& Stories() { return game.Resolve<IServiceLevelContentStories>(); }

    void SeeAll(const std::string& profileId) {
        StateProfileStories profile = Stories().GetState(profileId).value();
        for (auto& [level, story] : *profile.states) story.seen = true;
        Stories().SetState(profileId, profile);
    }

    /// The row's items, left to right.
    std::vector<std::string> Row(const std::vector<std::string>& candidates) {
        std::vector<std::pair<float, std::string>> shown;
        for (const std::string& id : candidates) {
            if (game.IsVisible(id + "_stories")) shown.emplace_back(game.AreaOf(id + "_stories").x, id);
        }
        std::sort(shown.begin(), shown.end());
        std::vector<std::string> ids;
        for (const auto& [x, id] : shown) ids.push_back(id);
        return ids;
    }
};

class StoriesScreen : public StoriesFeed {
protected:
    int Seen(const std::string& profileId) {
        return Stories().GetState(profileId).value().GetCountStoriesSeen();
    }
    int Count(const std::string& profileId) {
        return Stories().GetState(profileId).value().GetCountStories();
    }

    void OpenProfile(const std::string& profileId) {
        game.Tap(profileId + "_stories");
        game.WaitWindow(KeyWindow::WindowScreenStories);
        game.Frames(3);
    }
    /// The first category profile with more than one story.
    std::size_t Many(const std::vector<std::string>& order) {
        for (std::size_t i = 1; i < order.size(); ++i)
            if (Count(order[i]) >= 2) return i;
        return 0;
    }
    /// Opens the home page and finds the profiles' order, of `profiles` when given, and in it the first
    /// category profile with more than one story, which another profile follows. Its assertions stop the
    /// caller under ASSERT_NO_FATAL_FAILURE.
    void OpenAtProfileOfMany(std::vector<std::string>& order, std::size_t& at,
                             std::optional<std::size_t> profiles = std::nullopt) {
        Open();
        order = Order();
        if (profiles) ASSERT_EQ(order.size(), *profiles);
        at = Many(order);
        ASSERT_GT(at, 0u);
        ASSERT_LT(at + 1, order.size());
    }
    /// The fill of each bar at the top, left to right.
    std::vector<float> Bars() {
        std::vector<float> fills;
        game.Find("story_bars")
            .GetComponent<ListComponent>()
            ->ForEach<WindowComponent>([&](WindowComponent& item, DefaultParameters) {
                fills.push_back(item.Object().GetComponent<ProgressbarComponent>()->image->fillAmount);
            });
        return fills;
    }
    /// The counts of the menu's cuttings in order, with a bar for each splitter between them.
    std::string Menu() {
        std::string menu;
        for (const auto& item : game.Find("cuttings").RequireComponent<ListComponent>().items) {
            const auto* option = item->Object().GetComponent<ComponentItemOptions>();
            menu += option ? option->componentsLabelsCountPieces.at(0)->GetText() : "|";
        }
        return menu;
    }
    bool StoriesShown() {
        const std::vector<std::string> open = game.OpenWindows();
        return std::find(open.begin(), open.end(), KeyWindow::WindowScreenStories) != open.end();
    }
    static WindowWidgets& Window() {
        return dynamic_cast<WindowWidgets&>(*WindowSystem::FindOpened(KeyWindow::WindowScreenStories));
    }
    static EcsWorld& World() {
        return *Window()
                    .Object()
                    .RequireComponent<DiContext>()
                    .GetContainer()
                    .Resolve<IRunnerWorld>()
                    .World();
    }
    /// The stories of the profile shown, in display order.
    static std::vector<EcsEntity> StoryEntities(EcsWorld& world) {
        std::vector<EcsEntity> stories = world.Filter()
                                             .With<MarkerStory, ComponentStoryOrder>()
                                             .Without<ComponentStoryDestroyed>()
                                             .ToVector();
        std::ranges::sort(stories, {},
                          [](const EcsEntity& story) { return story.Get<ComponentStoryOrder>().Order; });
        return stories;
    }
};

}  // namespace jigsaw
