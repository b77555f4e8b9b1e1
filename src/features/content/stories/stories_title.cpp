// The stories screen's title, its look for the day's profile, and the placement that it reports for
// puzzles begun from it.

#include <string>

#include "ecs/world/bind_systems.hpp"
#include "ecs/world/missing_entity.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "features/content/stories/stories_feed.hpp"
#include "features/content/stories/stories_screen_world.hpp"
#include "features/shell/key_window.hpp"
#include "features/shell/loading/placement_event_key.hpp"
#include "features/start/screen/start_screen_components.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "services/audio_localization/localization/localized_texts.hpp"
#include "ui/components/image_component.hpp"
#include "ui/components/text_component.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/viewmodels/world/window_world.hpp"

namespace jigsaw::inline features {

namespace {

// The title: the profile's icon and name, and for the day's profile a badge and the puzzle's date.

class ComponentTitleTag final : public WindowComponent {
public:
    // Keeps the title in step with the profile and story shown. At start, entities are made for
    // the labels, images and background found in the layout, each with a marker by which the
    // systems find it again. A profile change updates the name at once and the icon when its
    // look-up ends. A level change switches the daily look and the placement key on or off by the
    // type of the profile. Apart from this, a provider answers with the placement for a puzzle
    // begun here, read from the same profile entity.
    static void Describe(Fields<ComponentTitleTag>& fields) {
        fields.Base<WindowComponent>();
        fields("componentIcon", &ComponentTitleTag::componentIcon).Required();
        fields("componentIconBackgroundDaily", &ComponentTitleTag::componentIconBackgroundDaily);
        fields("componentLabel", &ComponentTitleTag::componentLabel).Required();
        fields("componentLabelBottom", &ComponentTitleTag::componentLabelBottom);
    }

    Handle<ImageComponent> componentIcon;
    Handle<ImageComponent> componentIconBackgroundDaily;
    Handle<TextComponent> componentLabel;
    Handle<TextComponent> componentLabelBottom;
};

// These markers tell apart entities of the same kind: the title's own label and icon, and the
// background, bottom label and badge that belong to the daily look.
struct MarkerTagLabel {};
struct MarkerTagIcon {};
struct MarkerDailyBackground {};
struct MarkerDailyLabel {};
struct MarkerDailyTitleBackgroundIconDaily {};

// Makes the label and icon entities that SystemUpdateTitleTag later writes to.
class InitializerTitleTag final : public IEcsInitializer {
public:
    InitializerTitleTag(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdTitleTag)
        : _world(world), _window(window), _configId(configIdTitleTag) {}

    void OnAwake() override {
        ComponentTitleTag* title = _window.GetLayoutComponent<ComponentTitleTag>(_configId.id);
        // A layout without the title gets no entities, and SystemUpdateTitleTag then reports them
        // missing at a profile change.
        if (!title) return;
        // Both handles are declared Required in Describe, so they are used without a test, unlike
        // the two optional ones that serve the daily look.
        ExtensionsEntityLabel::CreateEntityLabel(_world, *title->componentLabel).Set<MarkerTagLabel>();
        ExtensionsEntityGraphics::CreateEntityGraphics(_world, *title->componentIcon).Set<MarkerTagIcon>();
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _configId;
};

// Shows the name and icon of a newly selected profile. It acts only while SignalProfileChanged is
// on the profile entity, so it has to run between SystemSelectTag and the next cleanup of that
// signal.
class SystemUpdateTitleTag final : public IEcsSystem {
public:
    SystemUpdateTitleTag(EcsWorld& world, IProviderIconProfileStories& icons,
                         IProviderLabelProfileStoriesName& names)
        : _world(world),
          _icons(icons),
          _names(names),
          _changed(world.Filter().With<MarkerProfileSelected, SignalProfileChanged>()),
          _label(world.Filter().With<MarkerTagLabel>()),
          _icon(world.Filter().With<MarkerTagIcon>()) {}

    void OnUpdate(float) override {
        const EcsEntity profile = _changed.First();
        if (!profile) return;
        const EcsEntity label = _label.First();
        const EcsEntity icon = _icon.First();
        if (!label || !icon) return ReportMissingEntity("entity");
        // A copy, not a reference: the icon look-up may go on after this update, when the entity
        // already holds another profile.
        const ModelProfileStories model = profile.Get<MarkerProfileSelected>().ModelProfileStories;
        // A profile without a name gets an empty text, so the name of the former profile does not
        // stay on screen.
        _world.Publish(RequestLabelUpdate{label, _names.GetLabel(model).value_or("")});
        // Not waited for, so the name does not depend on how long the icon takes. The arguments
        // are passed by value and live on in the coroutine.
        UpdateIcon(profile, icon, model).Forget();
    }

private:
    /// A slow look-up that another profile overtook shows nothing.
    Task<> UpdateIcon(EcsEntity profile, EcsEntity icon, ModelProfileStories model) {
        const Resource resource = co_await _icons.GetIcon(model);
        // Both entities may have been destroyed during the wait, so they are tested again before
        // use.
        if (!profile || !icon) co_return;
        // If A was asked for and B selected before the icon of A arrived, "A" differs from "B" and
        // the late icon is dropped. Selecting A once more in the meantime lets it through, as it
        // is then the right one.
        if (profile.Get<MarkerProfileSelected>().ProfileId != model.ProfileId) co_return;
        _world.Publish(RequestGraphicsUpdate{.Entity = icon, .Value = resource, .Async = false});
    }

    EcsWorld& _world;
    IProviderIconProfileStories& _icons;
    IProviderLabelProfileStoriesName& _names;
    EcsFilter _changed;
    EcsFilter _label;
    EcsFilter _icon;
};

/// With each story shown: the day's look on for the daily profile and off for the others, and the cuttings'
/// menu in the matching theme.
class SystemStoriesDailyView final : public IEcsSystem {
public:
    SystemStoriesDailyView(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdBackground,
                           ConfigIdComponent configIdLabelDay, IServiceLocalizationDate& texts)
        : _world(world),
          _texts(texts),
          _levelChanged(world.Filter().With<MarkerLevelSelected, SignalLevelChanged>()),
          _profile(world.Filter().With<MarkerProfileSelected>()),
          _backgrounds(world.Filter().With<MarkerDailyBackground>()),
          _labels(world.Filter().With<MarkerDailyLabel>()),
          _badges(world.Filter().With<MarkerDailyTitleBackgroundIconDaily>()),
          _menus(world.Filter().With<MarkerViewMenuOptions>()) {
        // Each part of the daily look is optional. One that the layout lacks gets no entity, and
        // the loops in OnUpdate then have nothing to do for it.
        if (WindowObject* background = window.GetLayoutComponent<WindowComponent>(configIdBackground.id))
            ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(
                world.CreateEntity(MarkerDailyBackground{}), *background);
        // The id leads to a whole title component, not to a label: both the label for the date and
        // the badge are taken from it.
        if (ComponentTitleTag* title = window.GetLayoutComponent<ComponentTitleTag>(configIdLabelDay.id)) {
            if (title->componentLabelBottom)
                ExtensionsEntityLabel::CreateEntityLabel(world, *title->componentLabelBottom)
                    .Set<MarkerDailyLabel>();
            if (title->componentIconBackgroundDaily)
                ExtensionsEntityGraphics::CreateEntityGraphics(world, *title->componentIconBackgroundDaily)
                    .Set<MarkerDailyTitleBackgroundIconDaily>();
        }
    }

    void OnUpdate(float) override {
        // Waits for the level, not for the profile, because the date shown belongs to the puzzle
        // and differs from story to story within one profile.
        const EcsEntity level = _levelChanged.First();
        if (!level) return;
        const EcsEntity profile = _profile.First();
        if (!profile) return ReportMissingEntity("entityProfile");
        // Decided by the type of the profile alone, and sent as true or false to each part, so
        // leaving the daily profile undoes what entering it switched on.
        const bool daily =
            profile.Get<MarkerProfileSelected>().ModelProfileStories.ProfileType == KeyProfileType::Daily;
        for (const EcsEntity entity : _backgrounds)
            _world.Publish(RequestWindowObjectActivity{entity, daily});
        // The date is written only for the daily profile. For others the label is just switched
        // off, and its old text does not matter because it is rewritten before the label is
        // switched on again.
        for (const EcsEntity entity : _labels) {
            if (daily)
                _world.Publish(RequestLabelUpdate{
                    entity,
                    _texts.GetLabelDayMonth(level.Get<MarkerLevelSelected>().ModelLevel.DateTimeVisible())});
            _world.Publish(RequestWindowObjectActivity{entity, daily});
        }
        for (const EcsEntity entity : _menus) {
            // The menu component may no longer exist behind its handle, in which case it is passed
            // over.
            if (ComponentMenuOptions* menu = entity.Get<MarkerViewMenuOptions>().ComponentMenuOptions.Get())
                menu->ApplyTheme(daily ? KeyThemeMenuOptions::ThemeDaily : KeyThemeMenuOptions::ThemeDark);
        }
        for (const EcsEntity entity : _badges) _world.Publish(RequestWindowObjectActivity{entity, daily});
    }

private:
    EcsWorld& _world;
    IServiceLocalizationDate& _texts;
    EcsFilter _levelChanged;
    EcsFilter _profile;
    EcsFilter _backgrounds;
    EcsFilter _labels;
    EcsFilter _badges;
    EcsFilter _menus;
};

/// While the day's profile shows, the connection-lost alert reports it as its placement.
class SystemStoriesDailyUpdatePlacementEventTag final : public IEcsSystem {
public:
    explicit SystemStoriesDailyUpdatePlacementEventTag(EcsWorld& world)
        : _world(world),
          _levelChanged(world.Filter().With<MarkerLevelSelected, SignalLevelChanged>()),
          _profile(world.Filter().With<MarkerProfileSelected>()) {}

    void OnUpdate(float) override {
        // Only tells whether a level changed; the level itself is not needed, since the type of
        // the profile decides.
        if (_levelChanged.IsEmpty()) return;
        const EcsEntity profile = _profile.First();
        if (!profile) return ReportMissingEntity("entityProfile");
        const bool daily =
            profile.Get<MarkerProfileSelected>().ModelProfileStories.ProfileType == KeyProfileType::Daily;
        // Sent with false for the other profiles too, so that the key does not stay set after the
        // daily profile is left.
        _world.Publish(RequestSetPlacementKey{KeyPlacementStoriesDaily, daily});
    }

private:
    static constexpr auto KeyPlacementStoriesDaily = "dialog_stories_daily";

    EcsWorld& _world;
    EcsFilter _levelChanged;
    EcsFilter _profile;
};

/// "dialog_stories", and the kind of profile shown: "daily" or "regular_category".
class ProviderPlacementStartPuzzleStories final : public IProviderPlacementStartPuzzle {
public:
    /// Nothing while no profile is shown.
    PlacementStartPuzzle GetPlacement(EcsWorld& world) override {
        // Looked up at each call in the world passed in, so the provider holds no state and
        // answers for the profile shown at that moment.
        const EcsEntity selected = world.Filter().With<MarkerProfileSelected>().First();
        if (!selected) return {};
        const std::string& type = selected.Get<MarkerProfileSelected>().ModelProfileStories.ProfileType;
        // A type other than the two in the map leaves the parameter empty, while the placement
        // itself is still given.
        return {.placement = KeyWindowAnalytic::DialogStories,
                .placementParam = KeyAnalyticScreenStories::GetProfileType(type).value_or("")};
    }
};

struct InstallerStoryTitleTag final : Installer {
    static void Describe(Fields<InstallerStoryTitleTag>& fields) {
        fields("configIdTitleTag", &InstallerStoryTitleTag::configIdTitleTag);
    }
    void InstallBindings(Container& container) override {
        // Supplies the id that the constructor takes after the world and the window.
        BindSystem<InitializerTitleTag>(container).WithArguments(configIdTitleTag);
        BindSystem<SystemUpdateTitleTag>(container);
    }
    ConfigIdComponent configIdTitleTag;
};

struct InstallerStoriesDailyView final : Installer {
    static void Describe(Fields<InstallerStoriesDailyView>& fields) {
        fields("configIdBackground", &InstallerStoriesDailyView::configIdBackground);
        fields("configIdLabelDay", &InstallerStoriesDailyView::configIdLabelDay);
    }
    void InstallBindings(Container& container) override {
        // Both arguments have the same type, so their order must follow the constructor:
        // background first, then the title with the day's label. Swapped, they would still compile
        // and look up the wrong components.
        BindSystem<SystemStoriesDailyView>(container).WithArguments(configIdBackground, configIdLabelDay);
        BindSystem<SystemStoriesDailyUpdatePlacementEventTag>(container);
    }
    ConfigIdComponent configIdBackground;
    ConfigIdComponent configIdLabelDay;
};

struct InstallerStoriesPlacementStart final : Installer {
    static void Describe(Fields<InstallerStoriesPlacementStart>&) {}
    void InstallBindings(Container& container) override {
        // Bound under its interface, so code that starts a puzzle can ask for a placement without
        // knowing this screen.
        container.Bind<ProviderPlacementStartPuzzleStories>().As<IProviderPlacementStartPuzzle>();
    }
};

}  // namespace

JIGSAW_TYPE(InstallerStoryTitleTag);
JIGSAW_TYPE(InstallerStoriesDailyView);
JIGSAW_TYPE(ComponentTitleTag);
JIGSAW_TYPE(InstallerStoriesPlacementStart);

}  // namespace jigsaw::inline features
