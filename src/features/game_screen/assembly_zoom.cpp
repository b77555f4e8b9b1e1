/*
 * Sets up the board's zoom, lets a button switch it between its two limits, and reports finished
 * zooms. The initializer creates the marked board entity, and both systems find it by that marker.
 * The button system only publishes a request, and the analytics system reads the signal that marks
 * a zoom's end, so neither of them changes the scale itself. The analytics are installed apart
 * from the rest.
 */
#include "features/game_screen/assembly_zoom.hpp"

#include "ecs/world/bind_systems.hpp"
#include "engine/reflect/fields.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/play/config_screen_game.hpp"
#include "puzzle/play/level.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"

namespace jigsaw::inline features {
namespace {

class InitializerAssemblyZoom final : public IEcsInitializer {
public:
    InitializerAssemblyZoom(EcsWorld& world, IProviderValue<ConfigScreenGame>& config,
                            IProviderAssemblyZoom& provider)
        : _world(world), _config(config), _provider(provider) {}

    void OnAwake() override {
        const EcsEntity level = FindLevel(_world);
        // No entity is made without a level; the button system then finds no board from here, and
        // the analytics have nothing to report.
        if (!level) return;
        const ConfigScreenGame config = _config.Value();
        // The largest zoom depends on the number of pieces, so it is worked out per level rather
        // than read from the configuration as it is.
        const ConfigInputZoom limits{
            .zoomActive = config.zoomGesturesActive,
            .zoomMin = config.zoomMin,
            .zoomMax = config.GetZoomMax(level.Get<ComponentConfigLevel>().optionsSetupPuzzle.CountPieces()),
            .zoomInitial = config.zoomInitial};
        ExtensionsGestures::CreateEntityZoomAndSwipeTarget(_world, _provider.GetConfigInputZoom(), limits)
            .Set<MarkerZoomAssembly>();
    }

private:
    EcsWorld& _world;
    IProviderValue<ConfigScreenGame>& _config;
    IProviderAssemblyZoom& _provider;
};

/// A board nearer its smallest scale zooms all the way in; one nearer its largest, or half way, all the way
/// out.
class SystemZoomButton final : public IEcsSystem {
public:
    explicit SystemZoomButton(EcsWorld& world)
        : _pressed(world.Filter().With<MarkerButtonZoom, SignalButtonInvoked>()),
          _boards(world.Filter().With<MarkerZoomAssembly, MarkerInputTargetZoom, ComponentZoomScale>()),
          _world(world) {}

    void OnUpdate(float) override {
        for (int i = 0; i < _pressed.Count(); ++i) {
            const EcsEntity board = _boards.First();
            // The button can be pressed when no board entity matches; the press is then reported
            // and dropped.
            if (!board) {
                RirEreruv::Exception("Couldn't update system, entity doesn't exist");
                continue;
            }
            const ConfigInputZoom& limits = board.Get<MarkerInputTargetZoom>().ConfigInputZoom;
            const float scale = board.Get<ComponentZoomScale>().zoomScale;
            // With limits 1 and 3, a scale of 1.5 is 0.5 from the smallest and 1.5 from the
            // largest, so it goes to 3. At 2 the distances are equal, the strict comparison fails,
            // and it goes to 1.
            const float target =
                scale - limits.zoomMin < limits.zoomMax - scale ? limits.zoomMax : limits.zoomMin;
            _world.Publish(RequestZoomScale{.Entity = board, .ZoomScale = target});
        }
    }

private:
    EcsFilter _pressed;
    EcsFilter _boards;
    EcsWorld& _world;
};

struct EventAnalyticGameZoom {
    static constexpr auto EventId = KeyAnalyticGame::EventGame;
    static constexpr auto SubEventId = "zoom";

    // Fills the parameters at once, so the event keeps no reference to the level's data.
    EventAnalyticGameZoom(const std::string& modelLevelId, const OptionsSetupPuzzle& optionsPuzzle,
                          float zoomDelta)
        : _eventDictionary(ParamMap(
              {{KeyAnalyticGame::PuzzleID, modelLevelId},
               {KeyAnalyticGame::CountPieces, optionsPuzzle.CountPieces()},
               {KeyAnalyticGame::Rotation, ExtensionsEventAnalytic::GetKeyOnOff(optionsPuzzle.modeRotation)},
               {"type", zoomDelta > 0 ? "in" : "out"}})) {}

    Json _eventDictionary;

    void BuildEvent(IContainerEventParams& event) const { event.SetParam(SubEventId, _eventDictionary); }
};

/// Reports each zoom that changed the scale, by pinch, wheel or button alike.
class SystemZoomAnalytics final : public IEcsSystem {
public:
    SystemZoomAnalytics(EcsWorld& world, IServiceAnalyticEvents& serviceAnalyticEvents)
        : _world(world),
          _serviceAnalyticEvents(serviceAnalyticEvents),
          _ended(world.Filter().With<MarkerZoomAssembly, MarkerInputTargetZoom, SignalZoomEnd>()) {}

    void OnUpdate(float) override {
        const EcsEntity board = _ended.First();
        if (!board) return;
        const EcsEntity level = FindLevel(_world);
        if (!level) return;
        const float delta = board.Get<SignalZoomEnd>().ZoomDelta;
        // A zero delta would be reported as "out" by the event, since only a positive one counts
        // as "in".
        if (delta == 0) return;
        const auto& config = level.Get<ComponentConfigLevel>();
        _serviceAnalyticEvents.SendEvent(
            EventAnalyticGameZoom(config.levelId, config.optionsSetupPuzzle, delta));
    }

private:
    EcsWorld& _world;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    EcsFilter _ended;
};

}  // namespace

void InstallerViewAssemblyZoom::Describe(Fields<InstallerViewAssemblyZoom>& fields) {
    fields("configInputZoomTarget", &InstallerViewAssemblyZoom::_configInputZoomTarget);
}

void ConfigInputZoomTargetLayout::Describe(Fields<ConfigInputZoomTargetLayout>& fields) {
    using Self = ConfigInputZoomTargetLayout;
    fields("layerInput", &Self::layerInput);
    fields("rectNodeViewport", &Self::rectNodeViewport);
    fields("rectNodeZoom", &Self::rectNodeZoom);
    fields("rectNodeContent", &Self::rectNodeContent);
    fields("rectNodeContentBorder", &Self::rectNodeContentBorder);
}

// Turns the references of the layout into the actual objects of one container, while `layerInput`
// is passed on as it is.
ConfigInputZoomTarget ConfigInputZoomTargetLayout::Find(Container& container) const {
    return {.layerInput = layerInput,
            .rectNodeViewport = &rectNodeViewport.Find(container),
            .rectNodeZoom = &rectNodeZoom.Find(container),
            .rectNodeContent = &rectNodeContent.Find(container),
            .rectNodeContentBorder = &rectNodeContentBorder.Find(container)};
}

void InstallerViewAssemblyZoom::InstallBindings(Container& container) {
    container
        .BindMethod<ProviderAssemblyZoom>([config = _configInputZoomTarget](Container& from) {
            // The layout is captured by value, so the lambda does not depend on the installer, and
            // the objects are looked up in the container that it is given.
            return std::make_shared<ProviderAssemblyZoom>(config.Find(from));
        })
        .As<IProviderAssemblyZoom>();
}

JIGSAW_TYPE(InstallerViewAssemblyZoom);

void InstallerSystemsAssemblyZoom::InstallBindings(Container& container) {
    BindSystems<InitializerAssemblyZoom, SystemZoomButton>(container);
}

// Separate, so the zoom works without it: nothing in the other two systems waits for the report.
void InstallerSystemsAssemblyZoomAnalytics::InstallBindings(Container& container) {
    BindSystem<SystemZoomAnalytics>(container);
}

}  // namespace jigsaw::inline features
