/*
 * Adds the steps of this game to the engine driver: starting it, waiting for its windows, opening
 * puzzles and reading the analytics events it sends. Each start of the engine calls `StartRun`,
 * which boots the game and listens for events anew. The waits look at the window system or the
 * services between frames, so a step that never finishes ends in a `DriverError`. `OpenPuzzle`
 * goes straight to the board, while `OpenLevel` runs the command of a card and stops at the window
 * before it. `SetRemote` changes the settings, so it has to come before the start that is to see
 * it.
 */
#include "driver/game/game_driver.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "ecs/world/runner_world.hpp"
#include "engine/core/files.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/shell/key_window.hpp"
#include "features/start/actions_game_world.hpp"
#include "features/start/context_level.hpp"
#include "game/start_game.hpp"
#include "levels/service_levels.hpp"
#include "platform/analytics/mobile_suite_sdk.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/navigation/service_scene_load.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline driver {
namespace {

/// Lays a remote value over another, member by member. Unlike an asset's merge, a member named `type` or
/// `use` is data like any other.
void MergeValue(YamlNode& value, const YamlNode& overrides) {
    // Lists and single values are replaced whole; only two maps are merged. {a: 1, b: {c: 2, d:
    // 3}} under {b: {c: 5}, e: 6} becomes {a: 1, b: {c: 5, d: 3}, e: 6}.
    if (!value.IsMap() || !overrides.IsMap()) {
        // The assignment would bring the key of the override along, so the value's own is put
        // aside and set again.
        std::string key = std::move(value.key);
        value = overrides;
        value.key = std::move(key);
        return;
    }
    for (const YamlNode& member : overrides.Members()) {
        if (YamlNode* existing = value.Find(member.key)) {
            MergeValue(*existing, member);
        } else {
            value.Set(member.key, member);
        }
    }
}

}  // namespace

// The base class is built first, when this class has no members yet. That is fine because the
// callback is stored here and called in `Start`.
GameDriver::GameDriver() : EngineDriver([this] { StartRun(); }) {}

void GameDriver::StartRun() {
    StartGame(installProject, installProjectFirst);
    // Drops what the last run left. Recording begins after `StartGame`, so events sent during it
    // are not in the list.
    _events.clear();
    // If another kind of service is registered, the cast throws and the start fails. The
    // assignment replaces the subscription of the run before.
    _onEventSent = dynamic_cast<ServiceAnalyticEvents&>(Resolve<IServiceAnalyticEvents>())
                       .OnEventSent.Subscribe([this](const ContainerEventParams& event) {
                           const bool isBare = event.Params().Members().empty();
                           // The text is the id alone when there are no parameters, else the id, a
                           // space and the parameters.
                           _events.push_back({event.EventId(),
                                              event.EventId() + (isBare ? "" : " " + event.Params().Dump())});
                       });
}

void GameDriver::WaitProjectInitialized() {
    Await(Resolve<IServiceInitializeProject>().WaitInitialization());
}

WindowBase& GameDriver::WaitWindow(std::string_view key, double limit) {
    // Set by the check that ends the wait, and no frame runs after that check, so the window is as
    // it was found. Frames that the caller runs later may close it.
    WindowBase* ready = nullptr;
    const auto isReady = [&] {
        for (const WindowItem& item : WindowSystem::GetCurrentOpened()) {
            WindowBase& window = *item.instance;
            if (window.KeyWindow == key && window.GetState() == ObjectState::Shown && window.LayoutReady)
                ready = &window;
        }
        return ready != nullptr;
    };
    WaitUntil(isReady, fmt::format("the window '{}'", key), limit);
    return *ready;
}

WindowBase& GameDriver::TapToOpen(std::string_view id, std::string_view key, double settle) {
    // Throws at once when the id is not visible, instead of waiting for a window that cannot come.
    Tap(id);
    WindowBase& window = WaitWindow(key);
    Seconds(settle);
    return window;
}

void GameDriver::WaitWindowClosed(std::string_view key) {
    // The window has to be gone both from the window system and from the screen, where its key
    // serves as the id.
    WaitUntil([&] { return !WindowSystem::FindOpened(key) && !IsVisible(key); },
              fmt::format("the window '{}' to close", key));
}

std::vector<std::string> GameDriver::OpenWindows() const {
    std::vector<std::string> keys;
    // Includes windows that are still opening, which `WaitWindow` would not accept yet.
    for (const WindowItem& item : WindowSystem::GetCurrentOpened()) keys.push_back(item.instance->KeyWindow);
    return keys;
}

void GameDriver::FollowShownWindows(std::function<void(const WindowBase&)> shown) {
    // Takes the place of any `afterFrame` set before, so a second follower replaces the first.
    afterFrame = [this, shown = std::move(shown)] {
        std::vector<const WindowBase*> now;
        if (WindowSystem::HasInstance()) {
            for (const WindowItem& item : WindowSystem::GetCurrentOpened()) {
                const WindowBase* window = item.instance.Get();
                if (window && window->GetState() == ObjectState::Shown && window->LayoutReady)
                    now.push_back(window);
            }
        }
        for (const WindowBase* window : now) {
            // Reports a window in the first frame that finds it ready, and again if it was away in
            // between. With A, then A and B, then B, then A and B, the calls are A, B, none, A.
            // The pointers of the last frame are compared but not followed, as their windows may
            // be gone.
            if (std::ranges::find(_shownWindows, window) == _shownWindows.end()) shown(*window);
        }
        _shownWindows = std::move(now);
    };
}

void GameDriver::OpenPuzzle(PuzzleToOpen puzzle) {
    auto& scenes = Resolve<IServiceSceneLoad>();
    // The wait comes before the choice of options and level, so both are looked up once the
    // bootstrap scene has been left.
    WaitUntil([&] { return scenes.GetKeySceneActive() != KeyScene::SceneBootstrap; }, "the main scene");

    const auto& variants = Resolve<IProviderOptionsSetupPuzzle>().GetAllOptionsVariants();
    const auto options = std::ranges::find_if(variants, [&](const OptionsSetupPuzzle& variant) {
        return ExtensionsLevelConfiguration::IsWithConfiguration(variant, puzzle.pieces, puzzle.rotation);
    });
    if (options == variants.end()) throw DriverError(fmt::format("No cutting has {} pieces", puzzle.pieces));

    const auto& levels = Resolve<IServiceLevels>();
    // No id means the first level in the list, which must not be empty.
    if (puzzle.levelId.empty()) puzzle.levelId = levels.GetModelsAll()[0].id;
    // An unknown id fails here, before any window or scene has been touched.
    if (levels.GetModelLevel(puzzle.levelId).IsEmpty()) {
        throw DriverError(fmt::format("There is no level '{}'", puzzle.levelId));
    }

    const auto blueprint = std::make_shared<ContainerBlueprintWorld>();
    blueprint->AddEntity(CreateBlueprintLevel({*options, puzzle.levelId}, {.placement = "driver"}));
    // Has to be in place before the game scene is loaded below.
    Resolve<IServiceBlueprintWorld>().SetupContainerBlueprintWorld(blueprint);
    // As a start from a card does: the main screen is gone before the board comes.
    if (scenes.GetKeySceneActive() == KeyScene::SceneMain) WaitWindow(KeyWindow::WindowScreenMain);
    Await(Resolve<IServiceNavigation>().HideAllWindows());
    Await(scenes.LoadScene(KeyScene::SceneGame));

    // The scene may be left again while it loads, and its container with it.
    WaitUntil(
        [&] {
            // Looked up anew at each check. Until the scene has a runner the result is null, and
            // the wait goes on.
            const auto* runner = SceneContainer().TryResolve<IRunnerWorld>();
            return runner && runner->IsActive() && !IsVisible("splash");
        },
        "the puzzle");
    Frames();
}

void GameDriver::OpenLevel(std::string levelId) {
    // As a card of the main screen would: the level opens from that window.
    auto* main = dynamic_cast<WindowWidgets*>(&WaitWindow(KeyWindow::WindowScreenMain));
    const auto& levels = Resolve<IServiceLevels>();
    if (levelId.empty()) levelId = levels.GetModelsAll()[0].id;
    const ModelLevel level = levels.GetModelLevel(levelId);
    if (level.IsEmpty()) throw DriverError(fmt::format("There is no level '{}'", levelId));

    ComponentContextModelLevel ofCard;
    // The command gets its level from this context, as it is not passed by itself.
    ofCard.ModelLevel = level;
    auto* command = ProjectContainer().ResolveByName<ICommandActionWidget>("CommandActionOpenLevel");
    if (!command) throw DriverError("Nothing opens a level");
    Await(command->InvokeWidget(MakeContext(ofCard), nullptr, Handle(main), {}));
    // Returns once this window is shown and laid out. The puzzle itself has not been started.
    WaitWindow(KeyWindow::WindowScreenStartPuzzle);
}

void GameDriver::SetRemote(std::string_view keyText, std::string_view yaml) {
    const std::string key(keyText);
    const std::filesystem::path file = ShareFolder() / "assets/config/remote" / (key + ".yaml");
    // Read from the file at each call, so a second call for the same key starts from the default
    // again and not from the first call's result.
    YamlNode value = YamlNode::Parse(ReadFile(file), file).At("defaultValue");
    MergeValue(value, YamlNode::Parse(yaml, key));

    // Makes sure that both maps exist, so neither `Find` below gives null. Values set for other
    // keys stay.
    AddSettings("remoteConfig: {values: {}}");
    settings.Find("remoteConfig")->Find("values")->Set(key, std::move(value));
}

std::vector<std::string> GameDriver::TakeEvents(std::string_view eventId) {
    std::vector<std::string> taken;
    // The list is emptied first, so events of other ids can go back into it in their order. From
    // A, B, A, taking A returns two and leaves B; taking A again returns none.
    for (SentEvent& event : std::exchange(_events, {})) {
        if (eventId.empty() || event.id == eventId) {
            taken.push_back(std::move(event.text));
        } else {
            _events.push_back(std::move(event));
        }
    }
    return taken;
}

std::string GameDriver::UserProperty(std::string_view key) const {
    // A property that was not set gives the default and no error.
    return Resolve<MobileSuiteStandIn>().userProperties.GetOr(key, "");
}

}  // namespace jigsaw::inline driver
