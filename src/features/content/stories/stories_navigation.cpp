// The stories screen's navigation: taps on its two buttons, and swipes and holds across its zone.

#include <fmt/format.h>

#include "app/values/provider_value.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/timers/entity_timer.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "features/content/stories/stories_screen_world.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/components/button_component.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/viewmodels/world/window_world.hpp"
#include "ui/windows/core/window_layout.hpp"

namespace jigsaw::inline features {

namespace {

// Taps on the two buttons, and swipes across the zone.

struct ConfigZoneNavigation {
    // The square of the least length of a swipe, which spares the square root: 10000 stands for a
    // length of 100. A drag of exactly that length passes.
    float swipeSqrMagnitude = 0;
    // The sideways part must be greater than this, in either direction; a drag that just equals it
    // is no swipe.
    float swipeMinDeltaX = 0;

    static void Describe(Fields<ConfigZoneNavigation>& fields) {
        fields("swipeSqrMagnitude", &ConfigZoneNavigation::swipeSqrMagnitude);
        fields("swipeMinDeltaX", &ConfigZoneNavigation::swipeMinDeltaX);
    }
};

// Gives each of the two buttons an entity with a marker, by which the button systems below tell
// the taps apart.
class InitializerStoriesButtonNavigation final : public IEcsInitializer {
public:
    InitializerStoriesButtonNavigation(EcsWorld& world, WindowWidgets& window, ConfigIdComponent previous,
                                       ConfigIdComponent next)
        : _world(world), _window(window), _previous(previous), _next(next) {}

    void OnAwake() override {
        Mark<MarkerButtonStoriesNext>(_next.id);
        Mark<MarkerButtonStoriesPrevious>(_previous.id);
    }

private:
    template <class Marker>
    void Mark(int id) {
        // A button missing from the layout is reported and gets no entity, so its system never
        // sees a tap; the other button is still set up.
        ButtonComponent* button = _window.GetLayoutComponent<ButtonComponent>(id);
        if (!button)
            return RirEreruv::Exception(fmt::format("Couldn't update system, no ButtonComponent at {}", id));
        ExtensionsEntityButton::CreateEntityButton(_world, *button).Set<Marker>();
    }

    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _previous;
    ConfigIdComponent _next;
};

// Creates the three entities that the zone's systems find by their markers: the touch target, the
// timer that measures a hold, and the timer that delays the resume.
class InitializerStoriesZoneNavigation final : public IEcsInitializer {
public:
    InitializerStoriesZoneNavigation(EcsWorld& world, WindowWidgets& window, ConfigIdComponent zone,
                                     IProviderValue<ConfigContentStoriesRaw>& config)
        : _world(world), _window(window), _zone(zone), _config(config) {}

    void OnAwake() override {
        WindowLayoutElement* element = _window.GetLayoutElement(_zone.id);
        // Leaves before the timers are created as well. The zone's filters then stay empty, so
        // swipes and holds do nothing, while the buttons still work, as they only require that no
        // zone is marked.
        if (!element)
            return RirEreruv::Exception(
                fmt::format("Couldn't update system, no navigation zone at {}", _zone.id));
        ExtensionsInput::CreateEntityInputTarget(_world, 0, element->Transform(), element->Transform(), true)
            .Set<MarkerZoneStoriesNavigation>();
        // Restarted at each press and read at the release by
        // `SystemStoriesZoneNavigationPauseTimerPauseAimed`.
        ExtensionsEntityTimer::CreateEntityTimer(_world, HoldTimeSec, false)
            .Set<MarkerZonePauseTimerPauseAimed>();
        const ConfigContentStoriesRaw& config = _config.Value();
        // With the cooldown switched off the timer is still created, with a length of 0. The story
        // resumes only on this timer's finish signal, so without the timer it would stand still
        // after the first touch.
        const float cooldown = config.storiesCooldownAfterTap ? config.storiesCooldownAfterTapSec : 0;
        ExtensionsEntityTimer::CreateEntityTimer(_world, cooldown, false)
            .Set<MarkerZonePauseTimerUnpauseContent>();
    }

private:
    // The line between a tap and a hold: a release after 0.6 seconds has reached 0.6 of the timer
    // and still counts as a tap.
    static constexpr float HoldTimeSec = 1;

    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _zone;
    IProviderValue<ConfigContentStoriesRaw>& _config;
};

// Judges a drag once, when the finger lifts, and turns it into a step to the next or the previous
// story.
class SystemStoriesZoneNavigationSwipe final : public IEcsSystem {
public:
    SystemStoriesZoneNavigationSwipe(EcsWorld& world, ConfigZoneNavigation config)
        : _world(world),
          _config(config),
          _released(world.Filter().With<MarkerZoneStoriesNavigation, SignalPointerUp>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity zone : _released) {
            const Vector2 delta = zone.Get<SignalPointerUp>().DeltaFromStart;
            // With limits of 10000 and 50, a drag of (120, 30) gives 14400 + 900 = 15300, and 120
            // is over 50, so it counts as a swipe. A drag of (30, 120) is just as long but fails
            // the next test.
            if (delta.x * delta.x + delta.y * delta.y < _config.swipeSqrMagnitude) continue;
            // Keeps a mostly vertical drag from changing the story. It gets no mark either, so a
            // tap on a button is not held back by it.
            if (std::abs(delta.x) <= _config.swipeMinDeltaX) continue;
            // Marked, so that the lift is no tap on the button under it either.
            zone.Set<ComponentZoneNavigationSwiped>();
            // The start lies right of the end: the finger went left, on to the next story.
            if (delta.x > 0)
                _world.Publish(RequestSelectNextStory{KeyMethodSelectStory::FromInput});
            else if (delta.x < 0)
                _world.Publish(RequestSelectPreviousStory{KeyMethodSelectStory::FromInput});
        }
    }

private:
    EcsWorld& _world;
    ConfigZoneNavigation _config;
    EcsFilter _released;
};

/// A press starts measuring the hold and ends an aimed pause; a release after the full second begins one.
class SystemStoriesZoneNavigationPauseTimerPauseAimed final : public IEcsSystem {
public:
    explicit SystemStoriesZoneNavigationPauseTimerPauseAimed(EcsWorld& world)
        : _world(world),
          _zones(world.Filter().With<MarkerZoneStoriesNavigation>()),
          _pressed(world.Filter().With<MarkerZoneStoriesNavigation, SignalPointerDown>()),
          _released(world.Filter().With<MarkerZoneStoriesNavigation, SignalPointerUp>()),
          _timers(world.Filter().With<MarkerZonePauseTimerPauseAimed, MarkerTimer>()) {}

    void OnUpdate(float) override {
        // Both marks outlive the release, because the button systems read them to ignore that
        // lift. They are taken off here, at the next press, which would otherwise be ignored too.
        if (!_pressed.IsEmpty()) {
            for (const EcsEntity timer : _timers) _world.Publish(RequestRestartTimer{timer});
            for (const EcsEntity zone : _zones) {
                zone.Remove<ComponentZoneNavigationPauseAimed>();
                zone.Remove<ComponentZoneNavigationSwiped>();
            }
        }
        if (_released.IsEmpty()) return;
        bool heldOut = false;
        for (const EcsEntity timer : _timers) {
            // Read before the stop is requested, while the timer still tells how long the finger
            // was down. At 1 or more the full hold time has passed.
            heldOut |= timer.Get<MarkerTimer>().ElapsedPercentage >= 1;
            _world.Publish(RequestStopTimer{timer, false});
        }
        if (!heldOut) return;
        // Tells the button systems that this lift ended a hold, so the player stays on the story
        // that was being held.
        for (const EcsEntity zone : _zones) zone.Set<ComponentZoneNavigationPauseAimed>();
    }

private:
    EcsWorld& _world;
    EcsFilter _zones;
    EcsFilter _pressed;
    EcsFilter _released;
    EcsFilter _timers;
};

/// The story shown stands still from a press on the zone until the cooldown after its release has run out.
class SystemStoriesZoneNavigationPauseContinueTimers final : public IEcsSystem {
public:
    explicit SystemStoriesZoneNavigationPauseContinueTimers(EcsWorld& world)
        : _world(world),
          _pressed(world.Filter().With<MarkerZoneStoriesNavigation, SignalPointerDown>()),
          _released(world.Filter().With<MarkerZoneStoriesNavigation, SignalPointerUp>()),
          _stories(world.Filter().With<MarkerTimer, MarkerStory, ComponentStorySelected>()),
          _resumes(world.Filter().With<MarkerZonePauseTimerUnpauseContent, MarkerTimer>()),
          _resumed(world.Filter().With<MarkerZonePauseTimerUnpauseContent, SignalTimerFinished>()) {}

    void OnUpdate(float) override {
        if (!_pressed.IsEmpty()) {
            // Only the selected story is halted; the filter leaves out the profile's other
            // stories.
            for (const EcsEntity story : _stories) _world.Publish(RequestSetActiveTimer{story, false});
            // A resume still pending from an earlier release is called off.
            for (const EcsEntity timer : _resumes) _world.Publish(RequestStopTimer{timer, false});
        }
        if (!_released.IsEmpty()) {
            // The release does not resume the story itself but starts the cooldown over. With a
            // cooldown of 2 seconds, a second press after 1 second calls the resume off, and the
            // full 2 seconds run again from the next release.
            for (const EcsEntity timer : _resumes) _world.Publish(RequestRestartTimer{timer});
        }
        if (!_resumed.IsEmpty()) {
            // Resumes whichever story is selected by now, which need not be the one that was
            // halted, since the same touch may have moved on to another.
            for (const EcsEntity story : _stories) _world.Publish(RequestSetActiveTimer{story, true});
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _pressed;
    EcsFilter _released;
    EcsFilter _stories;
    EcsFilter _resumes;
    EcsFilter _resumed;
};

// The behaviour shared by both buttons: `Marker` picks the button's entity and `Request` is what a
// tap on it publishes.
template <class Marker, class Request>
class SystemStoriesButton : public IEcsSystem {
public:
    explicit SystemStoriesButton(EcsWorld& world)
        : _world(world),
          _invoked(world.Filter().With<Marker, SignalButtonInvoked>()),
          _aimed(world.Filter().With<MarkerZoneStoriesNavigation, ComponentZoneNavigationPauseAimed>()),
          _swiped(world.Filter().With<MarkerZoneStoriesNavigation, ComponentZoneNavigationSwiped>()),
          _destroyed(world.Filter().With<ComponentStoryDestroyed>()) {}

    void OnUpdate(float) override {
        // The lift of a hold or of a swipe is no tap, and a tap while one profile's stories give way to the
        // next is ignored.
        if (_invoked.IsEmpty() || !_aimed.IsEmpty() || !_swiped.IsEmpty() || !_destroyed.IsEmpty()) return;
        // Published once per update, not once per invoked entity, so a tap moves by a single
        // story.
        _world.Publish(Request{KeyMethodSelectStory::FromInput});
    }

private:
    EcsWorld& _world;
    EcsFilter _invoked;
    EcsFilter _aimed;
    EcsFilter _swiped;
    EcsFilter _destroyed;
};

// Only ties the marker to the request; the conditions under which a tap counts are in the base and
// hold for both buttons alike.
class SystemStoriesButtonNextStory final
    : public SystemStoriesButton<MarkerButtonStoriesNext, RequestSelectNextStory> {
public:
    using SystemStoriesButton::SystemStoriesButton;
};

class SystemStoriesButtonPreviousStory final
    : public SystemStoriesButton<MarkerButtonStoriesPrevious, RequestSelectPreviousStory> {
public:
    using SystemStoriesButton::SystemStoriesButton;
};

struct InstallerStoriesNavigation final : Installer {
    static void Describe(Fields<InstallerStoriesNavigation>& fields) {
        fields("configButtonStoryPrevious", &InstallerStoriesNavigation::configButtonStoryPrevious);
        fields("configButtonStoryNext", &InstallerStoriesNavigation::configButtonStoryNext);
        fields("configIdZoneNavigation", &InstallerStoriesNavigation::configIdZoneNavigation);
        fields("configZoneNavigation", &InstallerStoriesNavigation::configZoneNavigation);
    }
    void InstallBindings(Container& container) override {
        // Both arguments have the same type, so swapping them would still compile and would make
        // each button do the other's work. They must follow the constructor: previous, then next.
        BindSystem<InitializerStoriesButtonNavigation>(container).WithArguments(configButtonStoryPrevious,
                                                                                configButtonStoryNext);
        BindSystem<InitializerStoriesZoneNavigation>(container).WithArguments(configIdZoneNavigation);
        // The swipe and hold systems are listed ahead of the button systems, which look at the
        // marks those two set at the lift. If a button system ran first on that update, the end of
        // a swipe would also pass as a tap.
        BindSystem<SystemStoriesZoneNavigationSwipe>(container).WithArguments(configZoneNavigation);
        BindSystems<SystemStoriesZoneNavigationPauseTimerPauseAimed,
                    SystemStoriesZoneNavigationPauseContinueTimers, SystemStoriesButtonNextStory,
                    SystemStoriesButtonPreviousStory>(container);
    }
    ConfigIdComponent configButtonStoryPrevious;
    ConfigIdComponent configButtonStoryNext;
    ConfigIdComponent configIdZoneNavigation;
    ConfigZoneNavigation configZoneNavigation;
};

}  // namespace

JIGSAW_TYPE(InstallerStoriesNavigation);

}  // namespace jigsaw::inline features
