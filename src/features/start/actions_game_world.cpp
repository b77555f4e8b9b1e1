/*
 * Supplies the steps by which the game scene's graph turns a blueprint into a running puzzle and
 * ends it again. The picture action completes the blueprint, the build action creates a world from
 * it and runs its first frames, and further actions switch that world on or off and destroy it.
 * They share the blueprint service and the world runner, so the picture must be in the blueprint
 * before the world is built. The functions at the end make the two blueprint entities and bind the
 * blueprint service and the screen's analytics.
 */
#include "features/start/actions_game_world.hpp"

#include "app/support/graph_states.hpp"
#include "ecs/world/bind_systems.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/entity/world.hpp"
#include "engine/graph/blackboard.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/time.hpp"
#include "engine/task/wait.hpp"
#include "levels/service_levels.hpp"
#include "puzzle/pictures/service_load_texture_level.hpp"
#include "puzzle/play/picture_level.hpp"
#include "services/analytics/core/event_analytic.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "textures/graphics/model_texture_source.hpp"

namespace jigsaw::inline features {
namespace {

/// Fails when there is no level to play, or no picture for it within a while.
class ActionLoadTextureIfNeeded final : public ActionTaskAsync {
public:
    void Inject(Injector& inject) override {
        inject(_serviceBlueprintWorld, _serviceLoadTexture, _serviceLevels);
    }

private:
    static constexpr double TimeoutSec = 20;
    // Attempts that fail at once are spaced by this pause, so 20 seconds leave room for about 40
    // of them; slower attempts mean fewer.
    static constexpr double PauseBetweenAttemptsSec = 0.5;

    Task<bool> Invoke() override {
        std::shared_ptr<IContainerBlueprintWorld> blueprint;
        if (!Guarded([&] { blueprint = _serviceBlueprintWorld->GetOreCreateBlueprintWorld(); }))
            co_return false;
        // A picture that came with the blueprint is used as it is, and nothing is loaded.
        if (blueprint->FindEntityWith<MarkerPictureLevel>()) co_return true;
        const IContainerBlueprintEntity* level = blueprint->FindEntityWith<ComponentConfigLevel>();
        if (!level) {
            Log::Error("The puzzle handed to the game names no level");
            co_return false;
        }

        // The blueprint names the level only by its id; the model that the picture request needs
        // comes from the level service.
        const std::shared_ptr<IContainerGraphics> graphics = co_await LoadTexturePuzzle(
            _serviceLevels->GetModelLevel(level->GetComponent<ComponentConfigLevel>().levelId));
        // The cast gives null both when the load brought nothing and when it brought graphics of
        // another kind.
        const SharedTexture picture = std::dynamic_pointer_cast<ContainerTexture>(graphics);
        if (!IsPresent(picture.get())) co_return false;
        // The new entity carries MarkerPictureLevel, so a later run on the same blueprint stops at
        // the check above instead of loading again.
        blueprint->AddEntity(CreateBlueprintTexture(picture));
        co_return true;
    }

    /// Asks again after each attempt that brings nothing, for a while.
    Task<std::shared_ptr<IContainerGraphics>> LoadTexturePuzzle(ModelLevel modelLevel) {
        const RequestTextureLevel request{modelLevel, KeyTextureQuality::High, KeyTextureLevelUsage::Game};
        // One timeout covers the whole loop. Its token goes to each load and each pause, so that
        // either can be cut short when the time is up.
        CancellationSource timeout;
        timeout.CancelAfter(TimeoutSec);
        std::shared_ptr<IContainerGraphics> graphics;
        while (!graphics && !timeout.IsCancellationRequested()) {
            // The blueprint service is passed along as the holder of the picture, the same one in
            // whose name CreateBlueprintTexture expects it to be held.
            graphics =
                co_await _serviceLoadTexture->LoadTexture(request, timeout.Token(), &*_serviceBlueprintWorld);
            // Pauses only after an attempt without a picture. A pause cut off by the timeout ends
            // the loop, and the null result makes the action fail.
            if (!graphics && co_await WasCanceled(Delay(PauseBetweenAttemptsSec, timeout.Token()))) break;
        }
        co_return graphics;
    }

    Dependency<IServiceBlueprintWorld> _serviceBlueprintWorld;
    Dependency<IServiceLoadTextureLevel> _serviceLoadTexture;
    Dependency<IServiceLevels> _serviceLevels;
};

/// A blueprint that cannot be built is logged and leaves the world without its level; the level's picture
/// action then finds none. An update that throws fails the action, so that the graph can go home.
class ActionGameBuildWorld final : public ActionTaskAsync {
public:
    void Inject(Injector& inject) override { inject(_runnerWorld, _serviceBlueprintWorld); }

private:
    /// The first sets the puzzle up and chooses a layout, and the second applies it.
    static constexpr int CountFramesUpdateManually = 2;

    Task<bool> Invoke() override {
        // Held by a handle because the loop below waits between frames, and the world may be
        // destroyed meanwhile; the handle is then empty and the action fails.
        const Handle<EcsWorld> world = &_runnerWorld->CreateWorld();
        Guarded([&] { _serviceBlueprintWorld->BuildWorld(*world); });

        for (int frame = 0; frame < CountFramesUpdateManually; ++frame) {
            // The updates are driven by hand here, each followed by its cleanup and a wait for the
            // next frame. The wait also follows the second update, so the action succeeds only a
            // frame after the layout has been applied.
            if (!world || !Guarded([&] { world->Update(Time::DeltaTime()); })) co_return false;
            world->CleanupUpdate();
            co_await NextFrame();
        }
        co_return true;
    }

    Dependency<IRunnerWorld> _runnerWorld;
    Dependency<IServiceBlueprintWorld> _serviceBlueprintWorld;
};

// Runs or halts the world according to the "active" parameter set in the graph. The value is read
// when the action is invoked, and the action ends at once.
class ActionGameSetActive final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionGameSetActive>& fields) {
        fields("active", &ActionGameSetActive::_active);
    }
    void Inject(Injector& inject) override { inject(_runnerWorld); }

private:
    Task<bool> Invoke() override {
        _runnerWorld->SetActive(_active.Value());
        co_return true;
    }

    GraphParameter<bool> _active;
    Dependency<IRunnerWorld> _runnerWorld;
};

// Ends the current world through the runner and succeeds at once. Initializers bound into that
// world are disposed with it, which is what sends the closing event of the game screen.
class ActionGameDestroyWorld final : public ActionTaskAsync {
public:
    void Inject(Injector& inject) override { inject(_runnerWorld); }

private:
    Task<bool> Invoke() override {
        _runnerWorld->DestroyWorld();
        co_return true;
    }

    Dependency<IRunnerWorld> _runnerWorld;
};

/// Lasts until the graph leaves its state.
class ActionWaiting : public ActionTask {
    void OnExecute() override {}
};

// Behaves just as ActionWaiting; the separate type gives graphs a name of its own for the playing
// state.
class ActionGamePlaying final : public ActionWaiting {};

JIGSAW_TYPE(ActionLoadTextureIfNeeded);
JIGSAW_TYPE(ActionGameBuildWorld);
JIGSAW_TYPE(ActionGameSetActive);
JIGSAW_TYPE(ActionGameDestroyWorld);
JIGSAW_TYPE(ActionWaiting);
JIGSAW_TYPE(ActionGamePlaying);

// Reports the game screen as shown when the state is true and as hidden when it is false, under
// the key "game".
struct EventAnalyticScreenGameShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventScreens;
    static constexpr auto SubEventId = "game";
    bool _state = false;
    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, SubEventId, _state);
    }
};

// Ties the two reports to the life of the world: OnAwake sends the opening and Dispose the
// closing, so a world built anew for a restart reports the screen again.
class InitializerAnalyticsScreenGame final : public IEcsInitializer {
public:
    explicit InitializerAnalyticsScreenGame(IServiceAnalyticEvents& serviceAnalyticEvents)
        : _serviceAnalyticEvents(serviceAnalyticEvents) {}

    void OnAwake() override { _serviceAnalyticEvents.SendEvent(EventAnalyticScreenGameShowHide{true}); }
    void Dispose() override { _serviceAnalyticEvents.SendEvent(EventAnalyticScreenGameShowHide{false}); }

private:
    IServiceAnalyticEvents& _serviceAnalyticEvents;
};

}  // namespace

// Puts the configuration and the starting placement on one entity. ActionLoadTextureIfNeeded finds
// it by ComponentConfigLevel and reads the levelId there, so a blueprint without this entity fails
// before any picture is asked for.
std::shared_ptr<IContainerBlueprintEntity> CreateBlueprintLevel(ComponentConfigLevel config,
                                                                PlacementStartPuzzle placement) {
    auto entity = std::make_shared<ContainerBlueprintEntity>();
    entity->SetComponent<MarkerLevel>()
        .SetComponent(ComponentLevelStartPlace{std::move(placement)})
        .SetComponent(std::move(config));
    return entity;
}

// Marks the entity with MarkerPictureLevel, by which ActionLoadTextureIfNeeded recognizes that the
// picture is already there. The texture is stored as given, without a check, so the caller has to
// make sure that it is present.
std::shared_ptr<IContainerBlueprintEntity> CreateBlueprintTexture(SharedTexture texturePuzzle) {
    auto entity = std::make_shared<ContainerBlueprintEntity>();
    entity->SetComponent<MarkerPictureLevel>().SetComponent(
        ComponentPictureLevelRaw{std::move(texturePuzzle)});
    return entity;
}

void InstallerScreenGameAnalytics::InstallBindings(Container& container) {
    BindSystem<InitializerAnalyticsScreenGame>(container);
}

void InstallerGameBlueprint::InstallBindings(Container& container) {
    container.Bind<ServiceBlueprintWorld>().As<IServiceBlueprintWorld>();
}

}  // namespace jigsaw::inline features
