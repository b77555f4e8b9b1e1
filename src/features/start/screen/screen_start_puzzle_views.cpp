// What the start screen shows of the chosen set-up: the menu of cuttings, the rotation switch and the
// level's picture under the grid of its pieces.

#include "ecs/world/bind_systems.hpp"
#include "ecs/world/missing_entity.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/catalogue/daily/condition_level_today.hpp"
#include "features/catalogue/daily/service_levels_daily.hpp"
#include "features/start/provider_graphics_level_grid.hpp"
#include "features/start/screen/level_textures.hpp"
#include "features/start/screen/start_screen_components.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/board/assembly/provider_puzzle_rotation.hpp"
#include "puzzle/pictures/options_file_texture_level.hpp"
#include "puzzle/pictures/service_load_texture_level.hpp"
#include "services/audio_localization/audio/key_audio.hpp"
#include "services/audio_localization/audio/service_audio.hpp"
#include "textures/graphics/container_graphics.hpp"
#include "textures/graphics/model_texture_source.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/components/image_component.hpp"
#include "ui/components/list_component.hpp"
#include "ui/components/text_component.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/viewmodels/world/window_world.hpp"
#include "ui/widgets/list/component_list.hpp"
#include "ui/widgets/list/list_fill.hpp"
#include "ui/windows/core/window_layout.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline features {
namespace {

// The menu of cuttings, one checkbox for each that the level allows.

struct MarkerItemCutting {
    // The cutting that this item offers, held by value, so the item does not depend on the list of
    // variants that it was made from.
    ModelPuzzleCutting Cutting;
};
// Stands on a checkbox's entity and points back to the item it belongs to. The item can be
// destroyed first, so the systems check the link before they follow it.
struct MarkerItemCuttingCheckbox {
    EcsEntity EntityItemOptions;
};
// The same link for a label: from the text's entity to the item whose piece count it shows. One
// item may have several such labels.
struct MarkerItemCuttingLabelCountPieces {
    EcsEntity EntityItemOptions;
};
/// For one frame, on a piece count's label that still has to be written.
struct SignalMenuOptionUpdate {};

/// On the view of an item.
struct MarkerItemCuttingView {
    // Rebuild destroys the entities that carry this marker, not the views themselves; those are
    // cleared through the list.
    Handle<ComponentItemOptions> Item;
};

// Writes the menu's heading and makes an entity that points to the menu. The items are left to
// SystemMenuCuttingList, as they depend on the level.
class InitializerMenuOptions final : public IEcsInitializer {
public:
    InitializerMenuOptions(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdComponent)
        : _world(world), _window(window), _configIdComponent(configIdComponent) {}

    void OnAwake() override {
        auto* menu = _window.GetLayoutComponent<ComponentMenuOptions>(_configIdComponent.id);
        if (!menu) return;
        if (menu->componentLabelChoice) {
            // The text is asked for by its key and not as finished words, so the localized phrase
            // is found by whatever handles the request.
            _world.Publish(RequestLabelUpdateByKey{
                ExtensionsEntityLabel::CreateEntityLabel(_world, *menu->componentLabelChoice),
                "Phrases.PiecesFragments", ""});
        }
        _world.CreateEntity(MarkerViewMenuOptions{menu});
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _configIdComponent;
};

/// Rebuilds the items whenever the level's variants change. The list is filled within the frame, so that
/// the systems after this one find every item, and the screen never shows a menu half made.
class SystemMenuCuttingList final : public IEcsSystem {
public:
    SystemMenuCuttingList(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdComponent)
        : _world(world), _window(window), _configIdComponent(configIdComponent) {}

    // Takes a list from the pool for the new items and gives it back when Rebuild is done. Rebuild
    // is a method of its own so that its early returns still lead to the Recycle below.
    void OnUpdate(float) override {
        const EcsEntity variants =
            _world.Filter().With<MarkerCuttingVariants, SignalCuttingVariantsChanged>().First();
        if (!variants) return;
        std::shared_ptr<std::vector<EcsEntity>> items = PoolList<EcsEntity>::Spawn();
        Rebuild(variants.Get<MarkerCuttingVariants>().CuttingVariants, *items);
        PoolList<EcsEntity>::Recycle(items);
    }

    // Empties the list when the system goes. A layout without the menu is accepted quietly, while
    // a menu whose list or target is unset is passed to RirEreruv with a message.
    void Dispose() override {
        ComponentMenuOptions* menu = Menu();
        if (!menu) return;
        if (!menu->componentListItems) return RirEreruv::Exception("componentList == null");
        if (!menu->componentListItems->targetComponent)
            return RirEreruv::Exception("componentListItems == null");
        menu->componentListItems->targetComponent->Clear();
    }

private:
    ComponentMenuOptions* Menu() {
        return _window.GetLayoutComponent<ComponentMenuOptions>(_configIdComponent.id);
    }

    // Replaces everything that belongs to the old menu: first the items, then the entities of
    // views, checkboxes and labels, and last the widgets in the list. The entities go before the
    // list is filled, because OnItem makes new ones with the same markers and a later sweep would
    // take those too.
    void Rebuild(const std::vector<ModelPuzzleCutting>& cuttings, std::vector<EcsEntity>& items) {
        // ToVector takes a snapshot, since destroying entities while walking the live filter would
        // change what is being walked. The sweeps below do the same.
        for (const EcsEntity& item : _world.Filter().With<MarkerItemCutting>().ToVector()) {
            if (item.Has<MarkerItemCuttingCheckbox>())
                _world.Publish(RequestCheckboxRemove{item});
            else
                item.Destroy();
        }
        // The new items are made before the menu is looked up, so they exist even when the layout
        // has no menu to show them. Their order is that of the variants, and the list is filled in
        // it.
        for (const ModelPuzzleCutting& cutting : cuttings)
            items.push_back(_world.CreateEntity(MarkerItemCutting{cutting}));

        ComponentMenuOptions* menu = Menu();
        if (!menu) return;
        for (const EcsEntity& view : _world.Filter().With<MarkerItemCuttingView>().ToVector()) view.Destroy();
        // The removal is only a request and the entity may live on for a while. Taking the marker
        // off at once keeps the systems that run next from treating an old checkbox as one of the
        // new menu.
        for (const EcsEntity& checkbox : _world.Filter().With<MarkerItemCuttingCheckbox>().ToVector()) {
            checkbox.Remove<MarkerItemCuttingCheckbox>();
            _world.Publish(RequestCheckboxRemove{checkbox});
        }
        for (const EcsEntity& label : _world.Filter().With<MarkerItemCuttingLabelCountPieces>().ToVector())
            label.Destroy();

        ComponentList* list = menu->componentListItems.Get();
        if (!list || !list->targetComponent) return;
        // Cleared before it is filled, or the old level's entries would stay beside the new ones.
        list->targetComponent->Clear();
        // Pairs each item with a view and passes both to OnItem. Three cuttings give three items,
        // and so three views with their own labels and checkbox.
        ExtensionsListComponent::SetItems<ComponentItemOptions>(
            *list->targetComponent, items,
            [this](ComponentItemOptions& view, const DefaultItemListParameters<EcsEntity>& closure) {
                OnItem(view, closure.data);
            },
            list->optionsListComponent);
    }

    // Ties one view of the list to its item. Labels and checkbox become entities that hold the
    // item, so that later systems get from a widget to its cutting.
    void OnItem(ComponentItemOptions& view, const EcsEntity& item) {
        for (const Handle<TextComponent>& label : view.componentsLabelsCountPieces) {
            if (!label) continue;
            const EcsEntity entity = ExtensionsEntityLabel::CreateEntityLabel(_world, *label);
            entity.Set(MarkerItemCuttingLabelCountPieces{item});
            // Asks SystemItemCuttingLabelCountPieces for the text. The signal is needed because
            // that system passes over labels without it.
            entity.Set<SignalMenuOptionUpdate>();
        }
        if (view.componentCheckbox) {
            const EcsEntity checkbox =
                ExtensionsEntityCheckbox::CreateEntityCheckbox(_world, *view.componentCheckbox);
            // The marker is set before the initialize request goes out, so whatever handles the
            // request finds the checkbox already tied to its item.
            checkbox.Set(MarkerItemCuttingCheckbox{item});
            _world.Publish(RequestCheckboxInitialize{checkbox});
        }
        // Keeps the view by its address, which is why Rebuild destroys these entities before it
        // clears the list.
        _world.CreateEntity(MarkerItemCuttingView{&view});
        // Shown at once, without a transition, and the result of Show is not waited for.
        view.Show({.data = {.immediately = true}}).Forget();
    }

    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _configIdComponent;
};

/// Checks the item of the shown cutting, silently: only the group's own listeners hear of it.
class SystemMenuCuttingCheckboxesDefaultState final : public IEcsSystem {
public:
    explicit SystemMenuCuttingCheckboxesDefaultState(EcsWorld& world) : _world(world) {}

    // Runs on the same signal as SystemMenuCuttingList and needs the checkboxes made there, so it
    // has to come after it in the frame. A change of cutting without new variants does not start
    // it.
    void OnUpdate(float) override {
        if (_world.Filter().With<MarkerCuttingVariants, SignalCuttingVariantsChanged>().IsEmpty()) return;
        const EcsEntity options = _world.Filter().With<MarkerPuzzleCutting>().First();
        if (!options) return ReportMissingEntity("entityPuzzleOptions");
        const ModelPuzzleCutting& shown = options.Get<MarkerPuzzleCutting>().Cutting;
        for (const EcsEntity entity : _world.Filter().With<MarkerViewCheckbox, MarkerItemCuttingCheckbox>()) {
            const EcsEntity item = entity.Get<MarkerItemCuttingCheckbox>().EntityItemOptions;
            // Cuttings are compared by value. With items A, B and C and B shown, B alone is
            // checked; if the shown cutting is not in the menu, all are unchecked. A checkbox
            // whose item is gone counts as unchecked too.
            const bool checked = item && item.Get<MarkerItemCutting>().Cutting == shown;
            entity.Get<MarkerViewCheckbox>().CheckboxComponent->SetCheckedState(checked, false, false, true,
                                                                                true);
        }
        // Raised once, after the loop, so listeners see the finished state of the group and not
        // one halfway through.
        _world.Raise<EventMenuChangedOptions>();
    }

private:
    EcsWorld& _world;
};

// Turns the player's choice of an item into requests for the cutting and for its set-up. It
// changes neither itself.
class SystemMenuCuttingOnCuttingChanged final : public IEcsSystem {
public:
    SystemMenuCuttingOnCuttingChanged(EcsWorld& world, IServiceAudio& serviceAudio,
                                      IProviderOptionsSetupPuzzle& providerOptionsSetupPuzzle)
        : _world(world),
          _serviceAudio(serviceAudio),
          _providerOptionsSetupPuzzle(providerOptionsSetupPuzzle) {}

    void OnUpdate(float) override {
        for (const EcsEntity entity :
             _world.Filter().With<MarkerItemCuttingCheckbox, SignalCheckboxInvoked>()) {
            // Switching off is not a choice, so it is passed over without a sound or a request. If
            // one item goes off as another comes on, the one that came on decides.
            if (!entity.Get<SignalCheckboxInvoked>().Value) continue;
            _serviceAudio.PlayAudio(KeyAudio::b_slice);
            const EcsEntity item = entity.Get<MarkerItemCuttingCheckbox>().EntityItemOptions;
            if (!item) continue;
            // A copy, so the requests do not depend on an item that the next rebuild destroys.
            const ModelPuzzleCutting cutting = item.Get<MarkerItemCutting>().Cutting;
            _world.Publish(RequestSetPuzzleCutting{cutting, cutting});

            OptionsSetupPuzzle setup;
            if (const EcsEntity options = _world.Filter().With<MarkerOptionsSetupPuzzle>().First()) {
                // The new cutting is combined with the rotation flag of the set-up shown so far: a
                // player who has rotation on and picks another cutting keeps it on.
                setup = _providerOptionsSetupPuzzle.GetOptions(
                    cutting.cuttingId, options.Get<MarkerOptionsSetupPuzzle>().Options.modeRotation);
            } else {
                ReportMissingEntity("entityPuzzleOptions");
            }
            _world.Publish(RequestSetPuzzleOptions{setup, setup});
        }
    }

private:
    EcsWorld& _world;
    IServiceAudio& _serviceAudio;
    IProviderOptionsSetupPuzzle& _providerOptionsSetupPuzzle;
};

/// Writes each new item's piece count once, in the frame in which the item was made.
class SystemItemCuttingLabelCountPieces final : public IEcsSystem {
public:
    explicit SystemItemCuttingLabelCountPieces(EcsWorld& world) : _world(world) {}

    // Takes the labels that OnItem has just marked. Labels from earlier frames have lost the
    // signal and are not written again, as an item's cutting stays the same for its whole life.
    void OnUpdate(float) override {
        for (const EcsEntity label :
             _world.Filter().With<MarkerItemCuttingLabelCountPieces, SignalMenuOptionUpdate>()) {
            const EcsEntity item = label.Get<MarkerItemCuttingLabelCountPieces>().EntityItemOptions;
            if (!item) continue;
            _world.Publish(RequestLabelUpdate{
                label, std::to_string(item.Get<MarkerItemCutting>().Cutting.CountPieces())});
        }
    }

private:
    EcsWorld& _world;
};

struct InstallerOptionsMenu final : Installer {
    static void Describe(Fields<InstallerOptionsMenu>& fields) {
        fields("configIdMenuOptions", &InstallerOptionsMenu::configIdMenuOptions);
    }
    void InstallBindings(Container& container) override {
        // The initializer and the list system get the same id, so the heading and the items belong
        // to one menu.
        BindSystem<InitializerMenuOptions>(container).WithArguments(configIdMenuOptions);
        // Stands before the list system, which sets this signal. Run after it, the cleanup would
        // remove the signal before the labels had been written.
        BindSystems<SystemCleanup<SignalMenuOptionUpdate>>(container);
        BindSystem<SystemMenuCuttingList>(container).WithArguments(configIdMenuOptions);
        // These three come after the list system because they work on the checkboxes and labels
        // that it makes.
        BindSystems<SystemMenuCuttingCheckboxesDefaultState, SystemMenuCuttingOnCuttingChanged,
                    SystemItemCuttingLabelCountPieces>(container);
    }
    // The layout id under which both users look for the menu component.
    ConfigIdComponent configIdMenuOptions;
};

// The rotation switch, and the layouts for a player who may or may not rotate pieces yet.

struct MarkerCheckboxRotation {};
// Marks the activity entity of the sign on a start button, which the update shows or hides.
struct MarkerViewRotationButtonStart {};

struct MarkerViewModeRotation {};

/// Which of the two layouts an entity shows or hides.
struct KeyViewModeRotation {
    // Compared as text in InitializerViewModeRotationEnabled, so both layouts must be made with
    // exactly these values.
    static constexpr auto KeyActive = "active";
    static constexpr auto KeyInactive = "inactive";
};
struct MarkerViewModeRotationLayout {
    std::string Key;
};

struct ConfigViewModeRotation {
    static void Describe(Fields<ConfigViewModeRotation>& fields) {
        fields("idLayoutModeActive", &ConfigViewModeRotation::idLayoutModeActive);
        fields("idLayoutModeInactive", &ConfigViewModeRotation::idLayoutModeInactive);
    }
    /// The layouts for a player who may choose rotation, and for one who may not yet.
    int idLayoutModeActive = 0;
    // An id that matches no layout element gives no entity, and that layout is then left as it is.
    int idLayoutModeInactive = 0;
};

/// The mark of every start button, which tells that pieces come turned.
class InitializerViewRotationButtonStart final : public IEcsInitializer {
public:
    InitializerViewRotationButtonStart(EcsWorld& world, WindowWidgets& window)
        : _world(world), _window(window) {}

    // Prepares the sign on each start button that has one. The label's text is set once here;
    // later updates only switch the sign as a whole.
    void OnAwake() override {
        for (ComponentButtonStartLevel* button :
             ExtensionsWindowObject::FindComponents<ComponentButtonStartLevel>(_window)) {
            ComponentButtonStartModeRotation* mark = button->componentRotation.Get();
            // A button without the sign is passed over, so start buttons in one window may differ.
            if (!mark) continue;
            if (mark->componentLabel)
                _world.Publish(RequestLabelUpdateByKey{
                    ExtensionsEntityLabel::CreateEntityLabel(_world, *mark->componentLabel),
                    "Phrases.WithRotationEnabled", ""});
            ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(
                _world.CreateEntity(MarkerViewRotationButtonStart{}), *mark);
        }
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
};

/// A mark shows while the shown set-up turns its pieces.
class SystemUpdateViewRotationButtonStart final : public IEcsSystem {
public:
    explicit SystemUpdateViewRotationButtonStart(EcsWorld& world) : _world(world) {}

    // Sends the flag to every sign, whichever button it sits on. There may be none, and then
    // nothing is sent.
    void OnUpdate(float) override {
        const EcsEntity options =
            _world.Filter().With<MarkerOptionsSetupPuzzle, SignalPuzzleOptionsChanged>().First();
        if (!options) return;
        const bool rotation = options.Get<MarkerOptionsSetupPuzzle>().Options.modeRotation;
        for (const EcsEntity mark : _world.Filter().With<MarkerViewRotationButtonStart>())
            _world.Publish(RequestWindowObjectActivity{.Entity = mark, .Value = rotation});
    }

private:
    EcsWorld& _world;
};

/// The switches, and an entity for each of the two layouts.
class InitializerViewModeRotation final : public IEcsInitializer {
public:
    InitializerViewModeRotation(EcsWorld& world, WindowWidgets& window, ConfigViewModeRotation config)
        : _world(world), _window(window), _config(config) {}

    // Handles any number of switches in the window, and gives each an entity for its checkbox and
    // one for its visibility. The two layouts are made afterwards by their ids, whether or not
    // there is a switch.
    void OnAwake() override {
        for (ComponentViewModeRotation* view :
             ExtensionsWindowObject::FindComponents<ComponentViewModeRotation>(_window)) {
            if (view->componentLabel)
                _world.Publish(RequestLabelUpdateByKey{
                    ExtensionsEntityLabel::CreateEntityLabel(_world, *view->componentLabel),
                    "Phrases.Rotation", ""});
            if (view->componentCheckbox)
                ExtensionsEntityCheckbox::CreateEntityCheckbox(_world, *view->componentCheckbox)
                    .Set<MarkerCheckboxRotation>();
            ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(
                _world.CreateEntity(MarkerViewModeRotation{}), *view);
        }
        MakeLayout(_config.idLayoutModeActive, KeyViewModeRotation::KeyActive);
        MakeLayout(_config.idLayoutModeInactive, KeyViewModeRotation::KeyInactive);
    }

private:
    // The key is stored on the entity because the availability check later knows a layout by
    // nothing else.
    void MakeLayout(int id, std::string key) {
        if (WindowLayoutElement* element = _window.GetLayoutElement(id))
            ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(
                _world.CreateEntity(MarkerViewModeRotationLayout{std::move(key)}), *element);
    }

    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigViewModeRotation _config;
};

/// Whether the player may choose rotation is asked once, when the screen opens.
class InitializerViewModeRotationEnabled final : public IEcsInitializer {
public:
    InitializerViewModeRotationEnabled(EcsWorld& world, IProviderPuzzleRotation& providerPuzzleRotation)
        : _world(world), _providerPuzzleRotation(providerPuzzleRotation) {}

    // Runs after InitializerViewModeRotation, which is bound before it, as the layouts must
    // already have entities. Later changes of availability do not reach them from here.
    void OnAwake() override {
        const bool available = _providerPuzzleRotation.IsRotationAvailable();
        for (const EcsEntity layout : _world.Filter().With<MarkerViewModeRotationLayout>()) {
            const bool active =
                layout.Get<MarkerViewModeRotationLayout>().Key == KeyViewModeRotation::KeyActive;
            // The comparison covers both layouts. With rotation available, the active one gets
            // true and the inactive one false; without it, the active one gets false and the
            // inactive one true. So one of the two is shown, not both.
            _world.Publish(RequestWindowObjectActivity{.Entity = layout, .Value = available == active});
        }
    }

private:
    EcsWorld& _world;
    IProviderPuzzleRotation& _providerPuzzleRotation;
};

/// The switches follow the shown set-up, without a toggle of their own.
class SystemUpdateCheckboxRotation final : public IEcsSystem {
public:
    explicit SystemUpdateCheckboxRotation(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        const EcsEntity options =
            _world.Filter().With<MarkerOptionsSetupPuzzle, SignalPuzzleOptionsChanged>().First();
        if (!options) return;
        const bool rotation = options.Get<MarkerOptionsSetupPuzzle>().Options.modeRotation;
        // Call is false because the new state comes from the set-up. Were it reported like a
        // player's toggle, SystemInvokeCheckboxRotation would ask for the same set-up again.
        for (const EcsEntity checkbox : _world.Filter().With<MarkerCheckboxRotation>())
            _world.Publish(RequestCheckboxState{checkbox, rotation, /*Call*/ false, /*CheckGroup*/ false});
    }

private:
    EcsWorld& _world;
};

/// A toggle asks for the shown cutting's set-up with the new flag, either way.
class SystemInvokeCheckboxRotation final : public IEcsSystem {
public:
    SystemInvokeCheckboxRotation(EcsWorld& world, IProviderOptionsSetupPuzzle& providerOptionsSetupPuzzle)
        : _world(world), _providerOptionsSetupPuzzle(providerOptionsSetupPuzzle) {}

    // The way back from switch to set-up. The switch does not write the flag itself but asks for a
    // set-up; once that is in place, SystemUpdateCheckboxRotation brings the other switches into
    // line.
    void OnUpdate(float) override {
        for (const EcsEntity checkbox :
             _world.Filter().With<MarkerCheckboxRotation, SignalCheckboxInvoked>()) {
            const bool rotation = checkbox.Get<SignalCheckboxInvoked>().Value;
            OptionsSetupPuzzle setup;
            // Found by the cutting marker but read for its set-up, so the entity must carry both
            // components.
            if (const EcsEntity options = _world.Filter().With<MarkerPuzzleCutting>().First()) {
                // Keeps the cutting and replaces the flag. The set-up comes from the provider
                // instead of being edited here, so the provider decides what belongs to that pair.
                setup = _providerOptionsSetupPuzzle.GetOptions(
                    options.Get<MarkerOptionsSetupPuzzle>().Options.cuttingId, rotation);
            } else {
                ReportMissingEntity("entityPuzzleOptions");
            }
            _world.Publish(RequestSetPuzzleOptions{setup, setup});
        }
    }

private:
    EcsWorld& _world;
    IProviderOptionsSetupPuzzle& _providerOptionsSetupPuzzle;
};

struct InstallerRotationView final : Installer {
    static void Describe(Fields<InstallerRotationView>& fields) {
        fields("configViewModeRotation", &InstallerRotationView::configViewModeRotation);
    }
    void InstallBindings(Container& container) override {
        BindSystem<InitializerViewRotationButtonStart>(container);
        BindSystem<SystemUpdateViewRotationButtonStart>(container);
        // Has to come before InitializerViewModeRotationEnabled, which looks for the layout
        // entities made here.
        BindSystem<InitializerViewModeRotation>(container).WithArguments(configViewModeRotation);
        BindSystems<InitializerViewModeRotationEnabled, SystemUpdateCheckboxRotation,
                    SystemInvokeCheckboxRotation>(container);
    }
    ConfigViewModeRotation configViewModeRotation;
};

// The level's picture: the small one first, then the full one, and the grid of the shown cutting above it.

/// In the template: an image for the picture, one for the grid above it (may be left out) and the indicator
/// shown while the picture has none.
class ComponentPictureLevel final : public WindowComponent {
public:
    static void Describe(Fields<ComponentPictureLevel>& fields) {
        fields.Base<WindowComponent>();
        // The picture and the loading indicator are required. The grid and the unavailable view
        // may be left out, and the initializers then make no entity for them.
        fields("componentImageLevel", &ComponentPictureLevel::componentImageLevel).Required();
        fields("componentImageGrid", &ComponentPictureLevel::componentImageGrid);
        fields("componentImageLoading", &ComponentPictureLevel::componentImageLoading).Required();
        fields("componentImageUnavailable", &ComponentPictureLevel::componentImageUnavailable);
        fields("secondsUntilUnavailable", &ComponentPictureLevel::secondsUntilUnavailable);
    }

    Handle<ImageComponent> componentImageLevel;
    Handle<ImageComponent> componentImageGrid;
    Handle<WindowComponent> componentImageLoading;
    /// Shown in place of the indicator once the picture is `secondsUntilUnavailable` late.
    Handle<WindowComponent> componentImageUnavailable;
    // Passed on with the request that ties the indicator to the picture; the waiting itself is not
    // done in this class.
    float secondsUntilUnavailable = 5;
};

// Marks the entities that SystemStartLoadLevelImage loads pictures for. The grid has a marker of
// its own, because its texture follows the cutting and not the level.
struct MarkerImageLevel {};
struct MarkerImageLevelGrid {};

// Makes an entity for each picture and ties it to the views for loading and for a late picture, so
// that these can follow the texture without SystemStartLoadLevelImage knowing of them.
class InitializerLevelImage final : public IEcsInitializer {
public:
    InitializerLevelImage(EcsWorld& world, WindowWidgets& window) : _world(world), _window(window) {}

    void OnAwake() override {
        for (ComponentPictureLevel* view :
             ExtensionsWindowObject::FindComponents<ComponentPictureLevel>(_window)) {
            if (!view->componentImageLevel) continue;
            const EcsEntity picture =
                ExtensionsEntityGraphics::CreateEntityGraphics(_world, *view->componentImageLevel);
            picture.Set<MarkerImageLevel>();
            // The picture is already marked at this point, so without an indicator it still loads;
            // it merely has no views to tell about the wait.
            if (!view->componentImageLoading) continue;
            const EcsEntity loading = _world.CreateEntity();
            ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(loading,
                                                                                *view->componentImageLoading);
            // Stays empty when the template has no such view, and is passed on like that in the
            // request.
            EcsEntity unavailable;
            if (view->componentImageUnavailable) {
                unavailable = _world.CreateEntity();
                ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(
                    unavailable, *view->componentImageUnavailable);
            }
            // One request per picture, sent after both view entities have their window objects, so
            // its handler can use them straight away.
            _world.Publish(
                RequestAddViewLoadTexture{.EntityTarget = picture,
                                          .EntityViewLoading = loading,
                                          .EntityViewUnavailable = unavailable,
                                          .SecondsUntilUnavailable = view->secondsUntilUnavailable});
        }
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
};

// Separate from InitializerLevelImage, so a view's grid gets its entity even where that one skips
// the view for want of an image.
class InitializerLevelImageGrid final : public IEcsInitializer {
public:
    InitializerLevelImageGrid(EcsWorld& world, WindowWidgets& window) : _world(world), _window(window) {}

    void OnAwake() override {
        for (ComponentPictureLevel* view :
             ExtensionsWindowObject::FindComponents<ComponentPictureLevel>(_window)) {
            if (view->componentImageGrid)
                ExtensionsEntityGraphics::CreateEntityGraphics(_world, *view->componentImageGrid)
                    .Set<MarkerImageLevelGrid>();
        }
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
};

// Loads the picture in two steps, driven by its own results. A level change removes the old
// texture and asks for the small one; when that is applied, the signal starts the system again and
// the full one is asked for; when that is applied, ChooseLoader returns nothing and the chain
// ends.
class SystemStartLoadLevelImage final : public IEcsSystem {
public:
    SystemStartLoadLevelImage(EcsWorld& world, IServiceLoadTextureLevel& serviceLoadTextureLevel,
                              ICondition<ModelLevel>& conditionLevelTextureView)
        : _world(world),
          _serviceLoadTextureLevel(serviceLoadTextureLevel),
          _conditionLevelTextureView(conditionLevelTextureView),
          _pictures(world.Filter().With<MarkerImageLevel>()),
          _applied(world.Filter().With<MarkerImageLevel, SignalTextureLoadedApplied>()) {}

    void OnUpdate(float) override {
        // There are two reasons to go on: another level was selected, or a texture has just been
        // applied to a picture. Without either, the method returns below.
        const EcsEntity changed = _world.Filter().With<MarkerLevelSelected, SignalLevelChanged>().First();
        if (changed) {
            // The old texture goes first, so the new level is not shown under the previous level's
            // picture while its own loads.
            for (const EcsEntity picture : _pictures)
                ExtensionsLevelTextures::TryRemoveTextureFromEntity(picture);
        } else if (_applied.IsEmpty()) {
            return;
        }
        // Looked up again without the signal, because a texture is usually applied in a later
        // frame than the one in which the level changed.
        const EcsEntity level = _world.Filter().With<MarkerLevelSelected>().First();
        if (!level) return ReportMissingEntity("entityLevel");
        // Goes over all pictures, even if only one has just received its texture. Those that
        // already show the full one get no loader and are passed over.
        for (const EcsEntity picture : _pictures) {
            if (GraphicsLoader loader = ChooseLoader(level.Get<MarkerLevelSelected>().ModelLevel, picture))
                _world.Publish(RequestLoadTexture{.Entity = picture, .ContainerLoading = std::move(loader)});
        }
    }

private:
    /// The small picture first, unless the full one is there already.
    GraphicsLoader ChooseLoader(const ModelLevel& level, EcsEntity picture) const {
        // Both loaders are fetched up front because their ids are needed to tell which step the
        // picture has reached. Nothing is handed to the picture until a request carries one of
        // them.
        const GraphicsLoader low = _serviceLoadTextureLevel.GetContainerLoadTexture(
            {level, KeyTextureQuality::Low, KeyTextureLevelUsage::View});
        // The condition picks which use of the full picture is asked for. It is part of the key,
        // so the comparison below only matches if the same use is chosen each time.
        const GraphicsLoader high = _serviceLoadTextureLevel.GetContainerLoadTexture(
            {level, KeyTextureQuality::High,
             _conditionLevelTextureView.IsSatisfiedBy(level) ? KeyTextureLevelUsage::View
                                                             : KeyTextureLevelUsage::PreviewGame});
        // Compares the texture now on the picture with both keys. Full already shown: nothing to
        // load. Small one shown: the full one is next. Anything else, or no texture, falls through
        // to the first step.
        if (const auto* shown = picture.TryGet<ComponentContainerTexture>();
            shown && shown->ContainerTexture) {
            if (shown->ContainerTexture->KeyTexture == high->Id()) return nullptr;
            if (shown->ContainerTexture->KeyTexture == low->Id()) return high;
        }
        // A full picture that has been loaded before is used directly, without the detour through
        // the small one. A result that exists but holds no texture does not count, and the small
        // one is tried.
        return high->HasResult() && textures::IsPresent(high->Result().get()) ? high : low;
    }

    EcsWorld& _world;
    IServiceLoadTextureLevel& _serviceLoadTextureLevel;
    ICondition<ModelLevel>& _conditionLevelTextureView;
    EcsFilter _pictures;
    EcsFilter _applied;
};

/// The grid stays hidden until its first texture arrives; while another cutting's loads, the last one stays.
class SystemUpdateLevelGrid final : public IEcsSystem {
public:
    SystemUpdateLevelGrid(EcsWorld& world, IProviderGraphicsLevelGrid& providerGraphicsLevelGrid)
        : _world(world),
          _providerGraphicsLevelGrid(providerGraphicsLevelGrid),
          _grids(world.Filter().With<MarkerImageLevelGrid>()),
          _applied(world.Filter().With<MarkerImageLevelGrid, SignalTextureLoadedApplied>()) {}

    // Two independent parts: a change of cutting asks for a new grid, and a grid that has arrived
    // is shown. They usually fall in different frames, so the second is not tied to the first.
    void OnUpdate(float) override {
        if (const EcsEntity options =
                _world.Filter().With<MarkerPuzzleCutting, SignalPuzzleCuttingChanged>().First()) {
            const std::string& cuttingId = options.Get<MarkerPuzzleCutting>().Cutting.cuttingId;
            for (const EcsEntity grid : _grids) {
                const GraphicsLoader loader = _providerGraphicsLevelGrid.GetValue(cuttingId);
                const auto* shown = grid.TryGet<ComponentContainerTexture>();
                // Hidden only while there is no texture to show. With 24 pieces on show and 54
                // chosen, the grid of 24 stays until the new one is applied.
                if (!shown || !textures::IsPresent(shown->ContainerTexture.get())) Show(grid, false);
                // The request replaces the texture and leaves visibility alone; the loop over
                // _applied takes care of that once the texture is there.
                _world.Publish(RequestLoadTexture{.Entity = grid, .ContainerLoading = loader});
            }
        }
        // Also reached when no cutting has changed, since the signal for an applied texture comes
        // from the loading.
        for (const EcsEntity grid : _applied) Show(grid, true);
    }

private:
    void Show(EcsEntity entity, bool shown) {
        _world.Publish(RequestWindowObjectActivity{.Entity = entity, .Value = shown});
    }

    EcsWorld& _world;
    IProviderGraphicsLevelGrid& _providerGraphicsLevelGrid;
    EcsFilter _grids;
    EcsFilter _applied;
};

struct InstallerLevelImage final : Installer {
    void InstallBindings(Container& container) override {
        BindSystems<InitializerLevelImage, InitializerLevelImageGrid>(container);
        // This condition serves as the general ICondition for SystemStartLoadLevelImage alone, so
        // other classes that ask for a condition on a level are not given this one.
        container.Bind<ConditionLevelToday>()
            .As<ICondition<ModelLevel>>()
            .OnlyFor<SystemStartLoadLevelImage>();
        // Bound after the initializers, whose marked entities the filters of both systems select.
        BindSystems<SystemStartLoadLevelImage, SystemUpdateLevelGrid>(container);
    }
};

// ComponentPictureLevel is registered along with the installers because templates place it; the
// markers are used in code alone and need no entry.
JIGSAW_TYPE(InstallerOptionsMenu);
JIGSAW_TYPE(ConfigViewModeRotation);
JIGSAW_TYPE(InstallerRotationView);
JIGSAW_TYPE(ComponentPictureLevel);
JIGSAW_TYPE(InstallerLevelImage);

}  // namespace
}  // namespace jigsaw::inline features
