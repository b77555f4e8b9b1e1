// The start screen's saved run of the shown set-up, its bar, and the start and continue layouts that it
// chooses between.

#include <algorithm>

#include "ecs/world/bind_systems.hpp"
#include "ecs/world/missing_entity.hpp"
#include "engine/core/number_format.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "events/bus/event_bus.hpp"
#include "features/catalogue/core/conditions_level_progress.hpp"
#include "features/catalogue/records/command_clear_level_progress.hpp"
#include "features/shell/loading/placement_event_key.hpp"
#include "features/start/screen/start_screen_components.hpp"
#include "features/start/screen/start_screen_lookup.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "levels/service_level_progress.hpp"
#include "ui/components/progressbar_component.hpp"
#include "ui/components/text_component.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/viewmodels/world/window_world.hpp"
#include "ui/windows/core/layout_window_type.hpp"
#include "ui/windows/core/window_layout.hpp"

namespace jigsaw::inline features {
namespace {

using start_screen_detail::FirstWith;

// Puts one entity with MarkerPuzzleProgress into the world. The state stored there is what the
// bar, the percentage and the choice between the start and continue layouts are worked out from,
// and SignalPuzzleProgressChanged on the same entity tells those systems to read it again.
class InitializerPuzzleProgress final : public IEcsInitializer {
public:
    explicit InitializerPuzzleProgress(EcsWorld& world) : _world(world) {}
    // Both progress systems look this entity up by its marker and report it missing otherwise, so
    // it has to exist before their first real work. It carries no signal yet, so the views wait
    // for the first change.
    void OnAwake() override { _world.CreateEntity(MarkerPuzzleProgress{}); }

private:
    EcsWorld& _world;
};

// Reads the saved state again when the shown set-up changes and hands it on through the progress
// entity. The trigger is SignalPuzzleOptionsChanged on the entity that holds the set-up; a change
// of level alone does not start it.
class SystemPuzzleProgressUpdate final : public IEcsSystem {
public:
    SystemPuzzleProgressUpdate(EcsWorld& world, IServiceLevelProgress& serviceLevelProgress)
        : _world(world), _serviceLevelProgress(serviceLevelProgress) {}

    void OnUpdate(float) override {
        // The filter asks for the marker and the signal together, so in a frame without a set-up
        // change it finds nothing and the service is not asked.
        const EcsEntity options =
            _world.Filter().With<MarkerOptionsSetupPuzzle, SignalPuzzleOptionsChanged>().First();
        if (!options) return;
        const EcsEntity progress = FirstWith<MarkerPuzzleProgress>(_world);
        if (!progress) return ReportMissingEntity("entityPuzzleProgress");
        const EcsEntity level = FirstWith<MarkerLevelSelected>(_world);
        if (!level) return ReportMissingEntity("entityLevel");
        // The lookup takes the level's id and the whole set-up, so the state stored here belongs
        // to that pair and goes out of date once another set-up is shown.
        progress.Get<MarkerPuzzleProgress>().stateLevelProgress = _serviceLevelProgress.GetStateProgress(
            level.Get<MarkerLevelSelected>().ModelLevel.id, options.Get<MarkerOptionsSetupPuzzle>().Options);
        progress.GetOrAdd<SignalPuzzleProgressChanged>();
    }

private:
    EcsWorld& _world;
    IServiceLevelProgress& _serviceLevelProgress;
};

// Answers RequestProgressClear: removes the saved run of the shown set-up, reads the state back,
// and tells the rest of the window through the signal and an event.
class SystemPuzzleProgressClear final : public IEcsSystem {
public:
    SystemPuzzleProgressClear(EcsWorld& world, IServiceLevelProgress& serviceLevelProgress,
                              WindowWidgets& window, ICommandClearLevelProgress& commandClearLevelProgress)
        : _world(world),
          _serviceLevelProgress(serviceLevelProgress),
          _window(window),
          _commandClearLevelProgress(commandClearLevelProgress) {}

    void OnUpdate(float) override {
        // A request carries nothing that is used here, hence the unused name; it clears whatever
        // set-up is shown at that moment. Two requests in one frame clear twice and raise two
        // events, but leave a single signal.
        for ([[maybe_unused]] RequestProgressClear& request : _world.Consume<RequestProgressClear>()) {
            if (!Clear()) {
                // The frame's other requests go with the one that could not be handled.
                _world.Requests<RequestProgressClear>().ConsumeAll();
                return;
            }
        }
    }

private:
    /// False, and logged, when an entity that it needs is missing.
    bool Clear() {
        // Found through the cutting marker, yet the set-up is read from it below, so this entity
        // must carry MarkerPuzzleCutting and MarkerOptionsSetupPuzzle together. All three lookups
        // come before the clear, so a missing entity leaves the saved run as it was.
        const EcsEntity options = FirstWith<MarkerPuzzleCutting>(_world);
        if (!options) return ReportMissing("entityOptions");
        const EcsEntity progress = FirstWith<MarkerPuzzleProgress>(_world);
        if (!progress) return ReportMissing("entityPuzzleProgress");
        const EcsEntity level = FirstWith<MarkerLevelSelected>(_world);
        if (!level) return ReportMissing("entityLevel");

        const std::string& levelId = level.Get<MarkerLevelSelected>().ModelLevel.id;
        // A copy, so that the clear and the read after it work with the same set-up even if the
        // entity's own value changes while the command runs.
        const OptionsSetupPuzzle setup = options.Get<MarkerOptionsSetupPuzzle>().Options;
        // The clear has to come before GetStateProgress. Read first, the marker would keep the
        // state of the run just removed, and the screen would go on offering to continue it.
        _commandClearLevelProgress.ClearStatePuzzleInProgress(levelId, setup);
        // GetOrAdd, because the signal may already be there: a set-up change handled earlier in
        // the frame, or an earlier request in the same loop, adds it too.
        progress.GetOrAdd<SignalPuzzleProgressChanged>();
        progress.Get<MarkerPuzzleProgress>().stateLevelProgress =
            _serviceLevelProgress.GetStateProgress(levelId, setup);
        // Raised last, when the marker holds the state read after the clear, so a listener that
        // looks at the progress entity does not find the old run.
        _window.EventBus.Raise(KeyEventPuzzleProgress::EventScreenPuzzleProgressClear,
                               EventScreenPuzzleProgressClear{});
        return true;
    }

    static bool ReportMissing(std::string_view entity) {
        ReportMissingEntity(entity);
        return false;
    }

    EcsWorld& _world;
    IServiceLevelProgress& _serviceLevelProgress;
    WindowWidgets& _window;
    ICommandClearLevelProgress& _commandClearLevelProgress;
};

struct InstallerPuzzleProgress final : Installer {
    static void Describe(Fields<InstallerPuzzleProgress>&) {}
    void InstallBindings(Container& container) override {
        // The cleanup is listed ahead of the two systems that add the signal, so last frame's
        // signal goes before a new one is set. Listed after them, it would take away the fresh
        // signal before the bar and the layouts could read it.
        BindSystems<InitializerPuzzleProgress, SystemCleanup<SignalPuzzleProgressChanged>,
                    SystemPuzzleProgressUpdate, SystemPuzzleProgressClear>(container);
    }
};

/// The bar, the share done and the count of pieces.
struct MarkerProgressbarPuzzleLabelCountPieces {};
struct MarkerProgressbarPuzzleLabelPercentage {};
struct MarkerProgressbarPuzzle {};

// Settings of the percentage label. The name given to Describe ties a stored value to the field,
// and the default pattern stands where none is given.
struct ConfigProgressbarView {
    static void Describe(Fields<ConfigProgressbarView>& fields) {
        fields("formatProgressPercentage", &ConfigProgressbarView::formatProgressPercentage);
    }
    /// A number pattern for the share itself, as the level cards use: "0%" writes 0.187 as 19%.
    std::string formatProgressPercentage = "0%";
};

/// A share of 0.996 is not done, and never reads 100.
constexpr float SpecialProgress = 0.99f;

// Makes the entities that the three bar systems write to, for the count, the percentage and the
// bar. Each gets its own marker, by which its system finds it.
class InitializerViewProgressbarPuzzle final : public IEcsInitializer {
public:
    InitializerViewProgressbarPuzzle(EcsWorld& world, LayoutWindowType& window,
                                     ConfigIdComponent configIdProgressbar)
        : _world(world), _window(window), _configIdProgressbar(configIdProgressbar) {}

    void OnAwake() override {
        // If the layout has no component with this id, none of the three entities is made.
        auto* view = _window.GetLayoutComponent<ComponentLevelProgressbar>(_configIdProgressbar.id);
        if (!view) return;
        // A part that the template leaves unset gets no entity: its system says so at each change.
        if (view->componentLabelCountPieces)
            ExtensionsEntityLabel::CreateEntityLabel(_world, *view->componentLabelCountPieces)
                .Set<MarkerProgressbarPuzzleLabelCountPieces>();
        if (view->componentLabelPercentage)
            ExtensionsEntityLabel::CreateEntityLabel(_world, *view->componentLabelPercentage)
                .Set<MarkerProgressbarPuzzleLabelPercentage>();
        if (view->componentProgressbar)
            ExtensionsEntityProgressbar::CreateEntityProgressbar(_world, *view->componentProgressbar)
                .Set<MarkerProgressbarPuzzle>();
    }

private:
    EcsWorld& _world;
    LayoutWindowType& _window;
    ConfigIdComponent _configIdProgressbar;
};

// Writes the share as a percentage when the progress signal is set, whether a new set-up or a
// clear brought it.
class SystemUpdateLabelPercentage final : public IEcsSystem {
public:
    SystemUpdateLabelPercentage(EcsWorld& world, ConfigProgressbarView config)
        : _world(world), _config(std::move(config)) {}

    void OnUpdate(float) override {
        const EcsEntity progress =
            _world.Filter().With<MarkerPuzzleProgress, SignalPuzzleProgressChanged>().First();
        if (!progress) return;
        const EcsEntity label = FirstWith<MarkerProgressbarPuzzleLabelPercentage>(_world);
        if (!label) return ReportMissingEntity("entityLabel");
        // The cap comes before the formatting because the pattern rounds: 0.996 would be written
        // as 100%, but capped at 0.99 it reads 99%. A share of 1 is capped as well, so with the
        // default pattern the label runs from 0% to 99%.
        const float shown = std::clamp(progress.Get<MarkerPuzzleProgress>().stateLevelProgress.progress, 0.f,
                                       SpecialProgress);
        _world.Publish(RequestLabelUpdate{label, FormatNumber(shown, _config.formatProgressPercentage)});
    }

private:
    EcsWorld& _world;
    ConfigProgressbarView _config;
};

/// Follows the cutting shown, not the saved run.
class SystemUpdateLabelCountPieces final : public IEcsSystem {
public:
    explicit SystemUpdateLabelCountPieces(EcsWorld& world) : _world(world) {}

    // Listens for the cutting's signal rather than the progress one, so clearing a run does not by
    // itself rewrite the count.
    void OnUpdate(float) override {
        const EcsEntity options =
            _world.Filter().With<MarkerPuzzleCutting, SignalPuzzleCuttingChanged>().First();
        if (!options) return;
        const EcsEntity label = FirstWith<MarkerProgressbarPuzzleLabelCountPieces>(_world);
        if (!label) return ReportMissingEntity("entityLabel");
        _world.Publish(RequestLabelUpdate{
            label, std::to_string(options.Get<MarkerPuzzleCutting>().Cutting.CountPieces())});
    }

private:
    EcsWorld& _world;
};

// Moves the bar on the same signal as the percentage label, so the two change in step.
class SystemUpdateProgressbarView final : public IEcsSystem {
public:
    explicit SystemUpdateProgressbarView(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        const EcsEntity progress =
            _world.Filter().With<MarkerPuzzleProgress, SignalPuzzleProgressChanged>().First();
        if (!progress) return;
        const EcsEntity bar = FirstWith<MarkerProgressbarPuzzle>(_world);
        if (!bar) return ReportMissingEntity("entityProgressbar");
        // The share goes in as stored, without the cap that the label uses: at 0.996 the bar is
        // given 0.996 while the text reads 99%.
        _world.Publish(
            RequestProgressbarUpdate{bar, progress.Get<MarkerPuzzleProgress>().stateLevelProgress.progress});
    }

private:
    EcsWorld& _world;
};

struct InstallerProgressbarView final : Installer {
    static void Describe(Fields<InstallerProgressbarView>& fields) {
        fields("configIdProgressbar", &InstallerProgressbarView::configIdProgressbar);
        fields("configProgressbarView", &InstallerProgressbarView::configProgressbarView);
    }
    void InstallBindings(Container& container) override {
        // The id goes to the initializer alone, since the update systems find their targets by
        // marker and need not know where the bar stands in the layout.
        BindSystem<InitializerViewProgressbarPuzzle>(container).WithArguments(configIdProgressbar);
        BindSystem<SystemUpdateLabelPercentage>(container).WithArguments(configProgressbarView);
        BindSystems<SystemUpdateLabelCountPieces, SystemUpdateProgressbarView>(container);
    }
    ConfigIdComponent configIdProgressbar;
    ConfigProgressbarView configProgressbarView;
};

// The start and continue layouts.

struct MarkerLayoutPlayStart {};
// Like MarkerLayoutPlayStart, stands on the entity of its layout, so the system can find either
// one without knowing its id.
struct MarkerLayoutPlayContinue {};
// The placement key that is switched on while the continue layout is chosen and off while it is
// not.
constexpr auto KeyPlacementContinue = "dialog_puzzle_continue_current";

// Makes an entity for each of the two layouts found in the window, and one with MarkerLayoutPlay
// that remembers the key of the layout last chosen.
class InitializerLayoutStart final : public IEcsInitializer {
public:
    InitializerLayoutStart(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdLayoutPlay,
                           ConfigIdComponent configIdLayoutContinue)
        : _world(world), _window(window), _idPlay(configIdLayoutPlay), _idContinue(configIdLayoutContinue) {}

    void OnAwake() override {
        Make<MarkerLayoutPlayStart>(_idPlay);
        Make<MarkerLayoutPlayContinue>(_idContinue);
        // Made without a key. The first one is written when a progress signal leads to a choice,
        // as the system's OnAwake only hides.
        _world.CreateEntity(MarkerLayoutPlay{});
    }

private:
    // The entity is created only when the window has the element. For an id that matches nothing
    // there is no entity, and SetStart or SetContinue then reports it at each call.
    template <class Marker>
    void Make(ConfigIdComponent id) {
        if (WindowLayoutElement* element = _window.GetLayoutElement(id.id))
            ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(_world.CreateEntity(Marker{}),
                                                                                *element);
    }

    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _idPlay;
    ConfigIdComponent _idContinue;
};

// Chooses between the layouts by the share done: continue for a run under way, start for one not
// begun or already complete.
class SystemLayoutStartChangedProgress final : public IEcsSystem {
public:
    SystemLayoutStartChangedProgress(EcsWorld& world, WindowWidgets& window)
        : _world(world), _window(window) {}

    // Hides both layouts until the first progress signal, so that neither is seen before the saved
    // state is known. No event is raised, because nothing has been chosen yet.
    void OnAwake() override {
        SetContinue(false, false);
        SetStart(false, false);
    }

    void OnUpdate(float) override {
        const EcsEntity progress =
            _world.Filter().With<MarkerPuzzleProgress, SignalPuzzleProgressChanged>().First();
        if (!progress) return;
        const float share = progress.Get<MarkerPuzzleProgress>().stateLevelProgress.progress;
        // Both bounds are strict: 0.4 shows continue, while 0 and 1 show start. In either branch
        // one layout is hidden before the other is shown, so their requests and events go out in
        // that order.
        if (share > 0 && share < 1) {
            SetStart(false, true);
            SetContinue(true, true);
        } else {
            SetContinue(false, false);
            SetStart(true, true);
        }
    }

private:
    void SetStart(bool shown, bool withEvent) {
        const EcsEntity layout = FirstWith<MarkerLayoutPlayStart>(_world);
        if (!layout) return ReportMissingEntity("entityLayoutStart");
        Update(layout, KeyEventScreenStartPuzzleLayout::KeyLayoutStart, shown, withEvent);
    }

    // Also keeps the placement key in step. That request goes out ahead of the check in Update, so
    // it is sent even when the layout already has the wanted state; without a layout entity it is
    // not sent at all.
    void SetContinue(bool shown, bool withEvent) {
        const EcsEntity layout = FirstWith<MarkerLayoutPlayContinue>(_world);
        if (!layout) return ReportMissingEntity("entityLayoutContinue");
        _world.Publish(RequestSetPlacementKey{KeyPlacementContinue, shown});
        Update(layout, KeyEventScreenStartPuzzleLayout::KeyLayoutContinue, shown, withEvent);
    }

    void Update(EcsEntity layout, const std::string& key, bool shown, bool withEvent) {
        // The key is stored before the early return, so it is right even when the layout is
        // already visible. Hiding leaves it alone, since the call that shows the other layout
        // writes its own.
        if (shown) {
            for (const EcsEntity entity : _world.Filter().With<MarkerLayoutPlay>())
                entity.Get<MarkerLayoutPlay>().KeyLayout = key;
        }
        // Nothing is left to do when the layout is already as asked. A share that moves from 0.3
        // to 0.5 keeps the same choice and raises no second show or hide event.
        if (layout.Has<ComponentViewWindowObjectActive>() == shown) return;
        if (withEvent) {
            _window.EventBus.Raise(KeyEventScreenStartPuzzleLayout::EventScreenStartPuzzleLayoutShowHide,
                                   EventScreenStartPuzzleLayoutShowHide{key, shown});
        }
        // Asks for an immediate switch, so that one layout is not still leaving while the other
        // comes in.
        _world.Publish(RequestWindowObjectActivity{
            .Entity = layout, .Value = shown, .TransitionParameters = {.data = {.immediately = true}}});
    }

    EcsWorld& _world;
    WindowWidgets& _window;
};

struct InstallerLayoutStart final : Installer {
    static void Describe(Fields<InstallerLayoutStart>& fields) {
        fields("configIdLayoutPlay", &InstallerLayoutStart::configIdLayoutPlay);
        fields("configIdLayoutContinue", &InstallerLayoutStart::configIdLayoutContinue);
    }
    void InstallBindings(Container& container) override {
        // Bound before the system, whose OnAwake already looks for the layout entities made here.
        BindSystem<InitializerLayoutStart>(container).WithArguments(configIdLayoutPlay,
                                                                    configIdLayoutContinue);
        BindSystem<SystemLayoutStartChangedProgress>(container);
    }
    ConfigIdComponent configIdLayoutPlay;
    ConfigIdComponent configIdLayoutContinue;
};

// The installers and the settings struct are registered. The initializers and systems are not,
// because the container builds them from the bindings.
JIGSAW_TYPE(InstallerPuzzleProgress);
JIGSAW_TYPE(ConfigProgressbarView);
JIGSAW_TYPE(InstallerProgressbarView);
JIGSAW_TYPE(InstallerLayoutStart);

}  // namespace

}  // namespace jigsaw::inline features
