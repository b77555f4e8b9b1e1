// The chosen background on the game screen, and the menu that chooses it. Each of the four layers is a pair
// of images, so that a new picture can fade in over the old one; which of the pair is on top is remembered
// only by which one shows.
#include <fmt/format.h>

#include "app/view/view_camera.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "features/game_screen/game_background.hpp"
#include "features/start/key_scene_game.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/board/tray/input_layers.hpp"
#include "puzzle/play/config_screen_game.hpp"
#include "puzzle/play/level.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/components/image_component.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline features {
namespace {

// These four markers tell the layers apart, because the entities of all four are built the same
// way. `SetupLayer` puts a marker on the base image alone, and `SystemUpdateBackgroundElements`
// keeps one filter for each marker.
struct MarkerViewBackground {};
struct MarkerViewFieldBackground {};
struct MarkerViewScrollBackground {};
struct MarkerViewBackgroundSolid {};

/// On the base image of a layer.
struct MarkerElementBackground {
    // The overlap image carries neither a layer marker nor this component, so this link is the way
    // from a layer to its second image.
    EcsEntity EntityViewOverlap;
};

// Names no background: the system that consumes it asks the service for the id at that moment.
// Several requests in one frame therefore come to the same picture and can be merged.
struct RequestUpdateBackgroundElements {
    /// Both images of each pair get the picture, and the base shows.
    bool Initial = false;
};

/// Seen in the frame after a change of the choice.
struct EventBackgroundChanged {};

// `SetupMenus` and `SetupCheckboxes` put these on every widget they find, so a filter on them can
// hold more than one entity. The menu's systems act on the first menu but set the state of every
// checkbox.
struct MarkerMenuBackground {};
struct MarkerCheckboxBackground {};

// Opening and closing both go through this request, whether at start-up, by the checkbox or by a
// release outside the menu. `SystemMenuBackgroundActive` alone carries it out, which keeps the
// menu, the checkbox and the input targets in step.
struct RequestSetActiveMenuBackground {
    bool Value = false;
    /// The start-up state rather than the player's action.
    bool Initial = false;
};

// Raised once for each request carried out, without comparing it to the former state: closing a
// closed menu raises it too. `Initial` is passed on so that a reader can leave out the start-up
// state.
struct EventMenuBackgroundActiveChanged {
    bool Value = false;
    bool Initial = false;
};

// Stands for a toggle of the checkbox itself. A close by a release outside the menu raises
// `EventMenuBackgroundActiveChanged` but not this.
struct EventBackgroundCheckboxInvoked {
    bool State = false;
};

// Names under which the input layers are looked up. The menu and its checkbox are put in different
// layers.
constexpr auto LayerPreview = "preview";
constexpr auto LayerAppbar = "appbar";

// The tags by which the two images of one layer are found in the game window.
struct Layer {
    const char* base;
    const char* overlap;
};

// Builds the entities that the systems below work on. The window pointer may be null, and then no
// entity is made.
class InitializerViewBackground final : public IEcsInitializer {
public:
    /// Without a game screen there is nothing to paint.
    InitializerViewBackground(EcsWorld& world, IProviderValue<ConfigScreenGame>& providerValueConfigGame,
                              IProviderZoneInputLayer& providerZoneInputLayer, WindowWidgets* windowWidgets)
        : _world(world),
          _providerValueConfigGame(providerValueConfigGame),
          _providerZoneInputLayer(providerZoneInputLayer),
          _window(windowWidgets) {}

    // The two requests wait in the world until the systems consume them in `OnUpdate`, while the
    // entities are made within this call. That is why the requests can be published ahead of the
    // layers and the menu they concern.
    void OnAwake() override {
        _world.Publish(RequestSetActiveMenuBackground{.Value = false, .Initial = true});
        _world.Publish(RequestUpdateBackgroundElements{.Initial = true});
        // With no layer entities, each `Repaint` finds its filter empty and returns.
        if (!_window) return;
        SetupLayer<MarkerViewBackground>({"image_background", "image_background_overlap"});
        SetupLayer<MarkerViewFieldBackground>(
            {"image_background_assembly", "image_background_assembly_overlap"});
        SetupLayer<MarkerViewScrollBackground>(
            {"image_background_scroll", "image_background_scroll_overlap"});
        SetupLayer<MarkerViewBackgroundSolid>({"image_background_solid", "image_background_solid_overlap"});
        SetupMenus();
        SetupCheckboxes();
    }

private:
    // A layer needs both of its images. If either is missing, the error names the base tag, no
    // entity is made for this layer, and the other layers are still set up.
    template <class Marker>
    void SetupLayer(Layer layer) {
        ImageComponent* base = nullptr;
        ImageComponent* overlap = nullptr;
        if (!ExtensionsWindowObject::TryFindWithTagGeneric(*_window, layer.base, base) ||
            !ExtensionsWindowObject::TryFindWithTagGeneric(*_window, layer.overlap, overlap))
            return RirEreruv::Exception(fmt::format("The game screen lacks the background {}", layer.base));
        const EcsEntity entityBase = ExtensionsEntityGraphics::CreateEntityGraphics(_world, *base);
        entityBase.Set<Marker>();
        // The overlap gets an entity of its own, because colour, picture and visibility are
        // requested per entity and the two images must differ in them during a change.
        entityBase.Set(MarkerElementBackground{
            .EntityViewOverlap = ExtensionsEntityGraphics::CreateEntityGraphics(_world, *overlap)});
    }

    void SetupMenus() {
        const int layer = _providerZoneInputLayer.GetConfigLayer(LayerPreview).layer;
        for (WindowComponent* menu : ExtensionsWindowObject::FindWithSearchId<WindowComponent>(
                 *_window, KeyWindowGameElement::ComponentMenuBackground)) {
            const EcsEntity entity =
                ExtensionsTransformable::CreateEntityTransformable(_world, menu->Transform());
            // The menu entity is its own input target, and `SystemMenuBackgroundHideOnInput` looks
            // for the release signal on this same entity.
            ExtensionsInput::SetEntityInputTarget(entity, layer, entity, entity);
            // Visibility is asked for with `RequestWindowObjectActivity` on this entity, and the
            // systems take the menu for open while it has `ComponentViewWindowObjectActive`.
            ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(entity, *menu);
            entity.Set<MarkerMenuBackground>();
        }
    }

    void SetupCheckboxes() {
        // The configuration's flag is handed to the input target only. With `false` the checkbox
        // still gets its entity and its marker, so the filters that look for a checkbox find it
        // either way.
        const bool active = _providerValueConfigGame.Value().configGameBackground.active;
        const int layer = _providerZoneInputLayer.GetConfigLayer(LayerAppbar).layer;
        for (CheckboxComponent* checkbox : ExtensionsWindowObject::FindWithSearchId<CheckboxComponent>(
                 *_window, KeyWindowGameElement::CheckboxBackground)) {
            const EcsEntity entity = ExtensionsEntityCheckbox::CreateEntityCheckbox(_world, *checkbox);
            entity.Set<MarkerCheckboxBackground>();
            ExtensionsInput::SetEntityInputTarget(_world, entity, layer, checkbox->Transform(),
                                                  checkbox->Transform(), active);
        }
    }

    EcsWorld& _world;
    IProviderValue<ConfigScreenGame>& _providerValueConfigGame;
    IProviderZoneInputLayer& _providerZoneInputLayer;
    WindowWidgets* _window;
};

/// Turns the service's change into a world event of the next frame, for as long as the world lives.
class InitializerEventBackgroundChanged final : public IEcsInitializer {
public:
    InitializerEventBackgroundChanged(EcsWorld& world, IServiceGameBackground& serviceGameBackground)
        : _world(world), _serviceGameBackground(serviceGameBackground) {}

    // The service lives as long as the application and the world does not, so `Dispose` must
    // remove exactly the handler added here. Left in place, the service would call an object that
    // is gone at the next choice.
    void OnAwake() override {
        _serviceGameBackground.OnChanged += {this, &InitializerEventBackgroundChanged::OnChanged};
    }
    void Dispose() override {
        _serviceGameBackground.OnChanged -= {this, &InitializerEventBackgroundChanged::OnChanged};
    }

private:
    // The event carries no id, and its readers ask the service when they run. If 3 and then 5 are
    // chosen in one frame, two events are raised and both are read as 5.
    void OnChanged() { _world.Raise(EventBackgroundChanged{}); }

    EcsWorld& _world;
    IServiceGameBackground& _serviceGameBackground;
};

/// However many changes a frame saw, one repaint follows.
class SystemUpdateBackgroundElementsOnChanged final : public IEcsSystem {
public:
    explicit SystemUpdateBackgroundElementsOnChanged(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        // `Published` only looks at the events and does not take them away, so
        // `SystemBackgroundAnalytics` can count the same ones.
        if (!_world.Published<EventBackgroundChanged>().IsEmpty())
            _world.Publish(RequestUpdateBackgroundElements{.Initial = false});
    }

private:
    EcsWorld& _world;
};

// Turns the chosen id into requests for the images. It stores nothing about what is painted: the
// visible image of each pair is read from the entities each time.
class SystemUpdateBackgroundElements final : public IEcsSystem {
public:
    SystemUpdateBackgroundElements(EcsWorld& world, IServiceGameBackground& serviceGameBackground)
        : _world(world),
          _serviceGameBackground(serviceGameBackground),
          _background(world.Filter().With<MarkerViewBackground, MarkerElementBackground>()),
          _solid(world.Filter().With<MarkerViewBackgroundSolid, MarkerElementBackground>()),
          _field(world.Filter().With<MarkerViewFieldBackground, MarkerElementBackground>()),
          _scroll(world.Filter().With<MarkerViewScrollBackground, MarkerElementBackground>()) {}

    // All waiting requests are folded into one repaint. A single initial one makes the whole
    // repaint initial: a start-up request and a change in the same frame paint both images of each
    // pair without a fade between two pictures.
    void OnUpdate(float) override {
        bool any = false;
        bool initial = false;
        for (const RequestUpdateBackgroundElements& request :
             _world.Consume<RequestUpdateBackgroundElements>()) {
            any = true;
            initial = initial || request.Initial;
        }
        if (!any) return;

        // For an id that the configuration lacks this is the empty record, whose colours have
        // alpha 0. The repaint still runs, so the former background goes away instead of staying.
        const ConfigItemBackground item =
            _serviceGameBackground.GetConfigItemBackground(_serviceGameBackground.GetBackgroundId());
        // Only this layer passes `true` for the fixed base.
        Repaint(_background, item.background, initial, true);
        Repaint(_solid, item.backgroundSolid, initial, false);
        Repaint(_field, item.backgroundField, initial, false);
        Repaint(_scroll, item.backgroundScroll, initial, false);
    }

private:
    /// The full screen keeps its base shown, so that no gap opens under the fade: the overlap fades in with
    /// the new picture, or out over it. The other layers swap their two images.
    void Repaint(const EcsFilter& layer, const ConfigItemBackgroundGraphics& graphics, bool initial,
                 bool fixedBase) {
        // A layer that `SetupLayer` could not build has no base here and is passed over in
        // silence, as the error was already reported there.
        const EcsEntity base = layer.First();
        if (!base) return;
        const EcsEntity overlap = base.Get<MarkerElementBackground>().EntityViewOverlap;
        // Sets a known state whatever was shown before: base visible, overlap hidden, one picture
        // in both. The later branches start from it.
        if (initial) {
            Show(base, true);
            Paint(base, graphics);
            Show(overlap, false);
            Paint(overlap, graphics);
        } else if (fixedBase) {
            // The base is repainted only while the overlap covers it. With backgrounds 1, 2 and 3
            // in turn, the initial state has 1 in both; for 2 the overlap is painted and shown;
            // for 3 the base is painted with 3 underneath and the overlap, still holding 2, is
            // hidden.
            if (IsShown(overlap)) {
                Paint(base, graphics);
                Show(overlap, false);
            } else {
                Paint(overlap, graphics);
                Show(overlap, true);
            }
        } else if (IsShown(base)) {
            // The hidden image always takes the new picture, and then the two change places. From
            // 1 to 2 the overlap gets 2 and shows while the base hides; from 2 to 3 the base gets
            // 3 and shows while the overlap hides. Painting the visible image instead would
            // replace the old picture at once.
            Paint(overlap, graphics);
            Show(overlap, true);
            Show(base, false);
        } else {
            Paint(base, graphics);
            Show(overlap, false);
            Show(base, true);
        }
    }

    // An empty entity counts as hidden.
    static bool IsShown(EcsEntity entity) { return entity && entity.Has<ComponentViewWindowObjectActive>(); }

    // Colour, picture and image type are sent together, because the image may still hold those of
    // an earlier background. `Async` is false so that the picture is not left to arrive later,
    // when the image may already be showing.
    void Paint(EcsEntity entity, const ConfigItemBackgroundGraphics& graphics) {
        _world.Publish(RequestColorUpdate{.Entity = entity, .Value = graphics.color});
        _world.Publish(RequestGraphicsUpdate{.Entity = entity, .Value = graphics.image, .Async = false});
        _world.Publish(RequestImageTypeUpdate{.Entity = entity, .Value = graphics.imageType});
    }

    void Show(EcsEntity entity, bool value) {
        _world.Publish(RequestWindowObjectActivity{.Entity = entity, .Value = value});
    }

    EcsWorld& _world;
    IServiceGameBackground& _serviceGameBackground;
    EcsFilter _background;
    EcsFilter _solid;
    EcsFilter _field;
    EcsFilter _scroll;
};

/// A release outside the open menu and outside its checkbox closes the menu. One on the checkbox is left to
/// the checkbox, whose own toggle closes it.
class SystemMenuBackgroundHideOnInput final : public IEcsSystem {
public:
    SystemMenuBackgroundHideOnInput(EcsWorld& world, IViewCamera& viewCamera)
        : _world(world),
          _viewCamera(viewCamera),
          _menusOpen(world.Filter().With<MarkerMenuBackground, ComponentViewWindowObjectActive>()),
          _menusReleased(
              world.Filter().With<MarkerMenuBackground, ComponentViewWindowObjectActive, SignalPointerUp>()),
          _checkboxes(world.Filter().With<MarkerCheckboxBackground>()) {}

    // Does nothing unless a menu is open, pointer samples exist and a checkbox exists. A release
    // signal on the open menu also ends the work here, before any position is compared.
    void OnUpdate(float) override {
        const EcsEntity menu = _menusOpen.First();
        const auto& pointer = _world.Scheduled<EventMouseHeldInput>();
        const EcsEntity checkbox = _checkboxes.First();
        if (!menu || pointer.IsEmpty() || !checkbox || !_menusReleased.IsEmpty()) return;
        const auto* menuWindow = menu.TryGet<MarkerViewWindowObjectActivity>();
        // If the checkbox names a separate viewport entity, that entity's rectangle is the area to
        // spare; otherwise it is the checkbox's own.
        const auto* viewport = checkbox.TryGet<ComponentInputTargetViewport>();
        const EcsEntity checkboxArea = viewport ? viewport->EntityViewport : checkbox;
        for (const EventMouseHeldInput& sample : pointer) {
            // Samples of a pointer that is merely held down do not count, so the menu stays open
            // during a press and closes on the release.
            if (!sample.mouseUp) continue;
            // Catches a release that lies within the menu's rectangle but gave the menu entity no
            // signal. If the window is not known, this test is skipped and only the checkbox's
            // area is spared.
            if (menuWindow && menuWindow->WindowObject &&
                _viewCamera.RectangleContainsScreenPoint(menuWindow->WindowObject->Transform(),
                                                         sample.positionScreenMouse))
                continue;
            const auto* rect = checkboxArea.TryGet<ComponentRectNode>();
            // Without this exception one release on the checkbox would lead to two close requests,
            // this one and the toggle's, and so to two change events and two reports.
            if (rect && rect->ContainsScreenPoint(sample.positionScreenMouse, _viewCamera)) continue;
            _world.Publish(RequestSetActiveMenuBackground{.Value = false, .Initial = false});
        }
    }

private:
    EcsWorld& _world;
    IViewCamera& _viewCamera;
    EcsFilter _menusOpen;
    EcsFilter _menusReleased;
    EcsFilter _checkboxes;
};

// Passes a toggle on in two forms: a request that is consumed by the menu, and an event that
// remains for analytics to read.
class SystemCheckboxBackground final : public IEcsSystem {
public:
    explicit SystemCheckboxBackground(EcsWorld& world)
        : _world(world), _toggled(world.Filter().With<MarkerCheckboxBackground, SignalCheckboxInvoked>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity checkbox : _toggled) {
            const bool value = checkbox.Get<SignalCheckboxInvoked>().Value;
            _world.Publish(RequestSetActiveMenuBackground{.Value = value, .Initial = false});
            _world.Raise(EventBackgroundCheckboxInvoked{.State = value});
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _toggled;
};

/// While the menu is open, nothing else of the puzzle takes the pointer.
class SystemMenuBackgroundActive final : public IEcsSystem {
public:
    explicit SystemMenuBackgroundActive(EcsWorld& world)
        : _world(world),
          _menus(world.Filter().With<MarkerMenuBackground>()),
          _checkboxes(world.Filter().With<MarkerCheckboxBackground>()) {}

    // Requests are carried out one by one in their order, and none is dropped as a repeat. With an
    // opening and a closing in one frame the last decides the state, but both raise their event.
    void OnUpdate(float) override {
        for (const RequestSetActiveMenuBackground& request :
             _world.Consume<RequestSetActiveMenuBackground>()) {
            const EcsEntity menu = _menus.First();
            // Skipping the whole request keeps the other input targets usable: turning them off
            // without a menu to show would leave the player nothing to press.
            if (!menu) {
                RirEreruv::Exception("Couldn't update system, entityMenu doesn't exist");
                continue;
            }
            _world.Publish(RequestWindowObjectActivity{.Entity = menu, .Value = request.Value});
            // Needed when the menu was closed by a release elsewhere, since the checkbox would
            // otherwise stay checked. `Call` is false because a change made here is no toggle by
            // the player; treated as one, it would make `SystemCheckboxBackground` publish a
            // further request.
            for (const EcsEntity checkbox : _checkboxes) {
                _world.Publish(RequestCheckboxState{
                    .Entity = checkbox, .State = request.Value, .Call = false, .CheckGroup = true});
            }
            // The value is reversed: opening with `true` turns the input targets off, and closing
            // with `false` turns them on again. The menu is excepted, or it could not be used
            // while open.
            _world.Publish(RequestInputTargetsSetActive{.Value = !request.Value, .EntityExcept = menu});
            _world.Raise(
                EventMenuBackgroundActiveChanged{.Value = request.Value, .Initial = request.Initial});
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _menus;
    EcsFilter _checkboxes;
};

struct KeyAnalyticGameBackground {
    static constexpr auto EventBackground = "background";
    static constexpr auto BackgroundChange = "background_change";
    static constexpr auto BackgroundId = "background_id";
};

/// The opening of the menu, with the puzzle played and the background shown.
struct EventAnalyticGameBackground {
    static constexpr auto EventId = KeyAnalyticGame::EventGame;
    static constexpr auto SubEventId = KeyAnalyticGameBackground::EventBackground;

    // Copies all it needs into the map at once, so the level and its options are not needed when
    // `BuildEvent` runs. The rotation goes in as an on/off key, the piece count and the background
    // id as numbers.
    EventAnalyticGameBackground(const std::string& levelId, const OptionsSetupPuzzle& options,
                                int backgroundId)
        : _eventDictionary(ParamMap(
              {{KeyAnalyticGame::PuzzleID, levelId},
               {KeyAnalyticGame::CountPieces, options.CountPieces()},
               {KeyAnalyticGame::Rotation, ExtensionsEventAnalytic::GetKeyOnOff(options.modeRotation)},
               {KeyAnalyticGameBackground::BackgroundId, backgroundId}})) {}

    Json _eventDictionary;

    void BuildEvent(IContainerEventParams& event) const { event.SetParam(SubEventId, _eventDictionary); }
};

// Shares both its event id and its parameter name with `EventAnalyticMenuBackgroundChange`. The
// two are told apart by the value: a show/hide key here, a map with the background id there.
struct EventAnalyticMenuBackgroundShowHide {
    static constexpr auto EventId = "dialog";
    static constexpr auto SubEventId = KeyAnalyticGameBackground::BackgroundChange;

    bool _state = false;

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, SubEventId, _state);
    }
};

struct EventAnalyticMenuBackgroundChange {
    static constexpr auto EventId = "dialog";
    static constexpr auto SubEventId = KeyAnalyticGameBackground::BackgroundChange;

    int _backgroundId = 0;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(SubEventId, ParamMap({{KeyAnalyticGameBackground::BackgroundId, _backgroundId}}));
    }
};

/// Runs after the menu's systems, whose events of the previous frame it reports.
class SystemBackgroundAnalytics final : public IEcsSystem {
public:
    SystemBackgroundAnalytics(EcsWorld& world, IServiceAnalyticEvents& serviceAnalyticEvents,
                              IServiceGameBackground& serviceGameBackground)
        : _world(world),
          _serviceAnalyticEvents(serviceAnalyticEvents),
          _serviceGameBackground(serviceGameBackground),
          _levels(world.Filter().With<MarkerLevel, ComponentConfigLevel>()) {}

    // Opening the menu by its checkbox gives two reports, the game event with the puzzle and the
    // dialog event with the show key. Closing it gives only the dialog event.
    void OnUpdate(float) override {
        for (const EventBackgroundCheckboxInvoked& invoked :
             _world.Published<EventBackgroundCheckboxInvoked>()) {
            if (!invoked.State) continue;
            const EcsEntity level = _levels.First();
            // The game event needs the level's id and options, so without a level it is not sent.
            // The loops below need no level and still run.
            if (!level) {
                RirEreruv::Exception("Couldn't update system, entityLevel doesn't exist");
                continue;
            }
            const auto& config = level.Get<ComponentConfigLevel>();
            _serviceAnalyticEvents.SendEvent(EventAnalyticGameBackground(
                config.levelId, config.optionsSetupPuzzle, _serviceGameBackground.GetBackgroundId()));
        }
        for (const EventMenuBackgroundActiveChanged& changed :
             _world.Published<EventMenuBackgroundActiveChanged>()) {
            // The closed state set at start-up is no action of the player and is left out.
            if (!changed.Initial)
                _serviceAnalyticEvents.SendEvent(EventAnalyticMenuBackgroundShowHide{changed.Value});
        }
        // The events are empty, so only their number matters. One report goes out for each change,
        // with the id that is chosen now.
        for (int i = 0; i < _world.Published<EventBackgroundChanged>().Count(); ++i)
            _serviceAnalyticEvents.SendEvent(
                EventAnalyticMenuBackgroundChange{_serviceGameBackground.GetBackgroundId()});
    }

private:
    EcsWorld& _world;
    IServiceAnalyticEvents& _serviceAnalyticEvents;
    IServiceGameBackground& _serviceGameBackground;
    EcsFilter _levels;
};

}  // namespace

void InstallerGameBackgroundEcsCore::InstallBindings(Container& container) {
    // In this list each system that publishes a request stands before the one that consumes it.
    // Keep that order when adding a system, so that a request need not wait for the next frame.
    BindSystems<InitializerViewBackground, InitializerEventBackgroundChanged,
                SystemUpdateBackgroundElementsOnChanged, SystemUpdateBackgroundElements,
                SystemMenuBackgroundHideOnInput, SystemCheckboxBackground, SystemMenuBackgroundActive>(
        container);
}

void InstallerGameBackgroundEcsAnalytics::InstallBindings(Container& container) {
    BindSystem<SystemBackgroundAnalytics>(container);
}

}  // namespace jigsaw::inline features
