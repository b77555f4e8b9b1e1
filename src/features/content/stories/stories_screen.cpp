// The stories screen's world: the selected profile, one entity for each of its stories, the story shown, its
// time on screen, and the taps and swipes that move on. The level of the story shown goes to the start
// screen's widgets, which this screen reuses.

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/timers/entity_timer.hpp"
#include "app/values/provider_value.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/world/bind_systems.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/di/context.hpp"
#include "engine/reflect/fields.hpp"
#include "events/bus/event_bus.hpp"
#include "features/content/stories/stories_feed.hpp"
#include "features/levels/core/service_levels.hpp"
#include "features/shell/app_routing/key_window.hpp"
#include "features/shell/app_routing/navigate_back.hpp"
#include "features/shell/loading/placement_event_key.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "services/analytics/core/event_analytic.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/audio_localization/localization/localized_texts.hpp"
#include "ui/components/button_component.hpp"
#include "ui/components/image_component.hpp"
#include "ui/components/list_component.hpp"
#include "ui/components/text_component.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/viewmodels/world/window_world.hpp"
#include "ui/widgets/tools/progressbar_component.hpp"
#include "ui/windows/core/window_system.hpp"
#include "ui/windows/layouts/window_layout.hpp"

namespace jigsaw::inline features {

struct KeyMethodSelectStory {
    static constexpr auto Initial = "initial";
    static constexpr auto FromInput = "from_input";
    static constexpr auto Auto = "auto";
};

struct KeyEventStories {
    static constexpr auto EventScreenInvokedSelectStory = "EventScreenInvokedSelectStory";
};

struct KeyEventStoriesTags {
    static constexpr auto EventScreenInvokedBackOnNoNextStory = "EventScreenInvokedBackOnNoNextStory";
};

/// On the stories window's own bus.
struct EventScreenInvokedSelectStory {
    std::string Method;
};
struct EventScreenInvokedBackOnNoNextStory {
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

    static std::optional<std::string> GetProfileType(std::string_view profileType) {
        if (profileType == KeyProfileType::Regular) return "regular_category";
        if (profileType == KeyProfileType::Daily) return "daily";
        return std::nullopt;
    }
    static std::optional<std::string> GetKeyMethod(std::string_view method) {
        if (method == KeyMethodSelectStory::Auto) return "automatically";
        if (method == KeyMethodSelectStory::FromInput) return "by_tap";
        return std::nullopt;
    }
};

namespace {

void ReportMissing(std::string_view entity) {
    Log::Exception(fmt::format("Couldn't update system, {} doesn't exist", entity));
}

ContextPtr ContextOf(WindowWidgets& window) {
    return window.ViewModel() ? window.ViewModel()->Context() : nullptr;
}

class InitializerConfigStories final : public IEcsInitializer {
public:
    InitializerConfigStories(EcsWorld& world, WindowWidgets& window) : _world(world), _window(window) {}

    void OnAwake() override {
        const ContextPtr context = ContextOf(_window);
        std::vector<std::string> order;
        if (context) order = context->GetComponent<ComponentContextOrderProfiles>().OrderProfiles;
        _world.CreateEntity(MarkerConfigStories{}, ComponentOrderTags{std::move(order)});
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
};

class InitializerTagSelected final : public IEcsInitializer {
public:
    InitializerTagSelected(EcsWorld& world, WindowWidgets& window) : _world(world), _window(window) {}

    void OnAwake() override {
        _world.CreateEntity(MarkerProfileSelected{});
        const ContextPtr context = ContextOf(_window);
        std::string profileId;
        if (context) profileId = context->GetComponent<ComponentContextProfileIdSelected>().ProfileId;
        _world.Publish(RequestSelectProfileId{std::move(profileId), KeyMethodSelectStory::Initial});
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
};

class SystemSelectTag final : public IEcsSystem {
public:
    SystemSelectTag(EcsWorld& world, IServiceLevelContentStories& stories)
        : _world(world), _stories(stories), _selected(world.Filter().With<MarkerProfileSelected>()) {}

    void OnUpdate(float) override {
        for (RequestSelectProfileId& request : _world.Consume<RequestSelectProfileId>()) {
            const EcsEntity entity = _selected.First();
            if (!entity) {
                ReportMissing("entityTag");
                continue;
            }
            auto& selected = entity.Get<MarkerProfileSelected>();
            selected.ProfileId = request.ProfileId;
            selected.ModelProfileStories = _stories.GetModelProfile(request.ProfileId);
            entity.Set(SignalProfileChanged{request.KeyMethod});
        }
    }

private:
    EcsWorld& _world;
    IServiceLevelContentStories& _stories;
    EcsFilter _selected;
};

/// Next or previous along the order; none at either end, or for a profile outside it.
std::optional<std::string> Neighbour(const std::vector<std::string>& order, const std::string& id, int step) {
    if (order.empty()) return std::nullopt;
    if (id.empty()) return order.front();
    const auto found = std::find(order.begin(), order.end(), id);
    if (found == order.end()) return std::nullopt;
    const auto index = (found - order.begin()) + step;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(order.size())) return std::nullopt;
    return order[static_cast<std::size_t>(index)];
}

template <class Request, int Step>
class SystemSelectNeighbourTag : public IEcsSystem {
public:
    SystemSelectNeighbourTag(EcsWorld& world, WindowWidgets* window)
        : _world(world),
          _window(window),
          _selected(world.Filter().With<MarkerProfileSelected>()),
          _config(world.Filter().With<MarkerConfigStories>()) {}

    void OnUpdate(float) override {
        for (Request& request : _world.Consume<Request>()) {
            const EcsEntity selected = _selected.First();
            if (!selected) {
                ReportMissing("entityTag");
                continue;
            }
            const EcsEntity config = _config.First();
            if (!config) {
                ReportMissing("entityConfig");
                continue;
            }
            const std::string& current = selected.Get<MarkerProfileSelected>().ProfileId;
            const std::optional<std::string> next =
                Neighbour(config.GetOrDefault<ComponentOrderTags>().OrderTags, current, Step);
            if constexpr (Step > 0) {
                if (next) {
                    _world.Publish(RequestSelectProfileId{*next, request.KeyMethod});
                } else {
                    if (_window)
                        _window->EventBus().Raise(KeyEventStoriesTags::EventScreenInvokedBackOnNoNextStory,
                                                  EventScreenInvokedBackOnNoNextStory{request.KeyMethod});
                    _world.Publish(RequestNavigateBack{});
                }
            } else {
                // Back from the first profile shows it again from its first unseen story.
                _world.Publish(RequestSelectProfileId{next.value_or(current), request.KeyMethod});
            }
        }
    }

private:
    EcsWorld& _world;
    WindowWidgets* _window;
    EcsFilter _selected;
    EcsFilter _config;
};

class SystemSelectNextTag final : public SystemSelectNeighbourTag<RequestSelectNextTag, 1> {
public:
    using SystemSelectNeighbourTag::SystemSelectNeighbourTag;
};

class SystemSelectPreviousTag final : public SystemSelectNeighbourTag<RequestSelectPreviousTag, -1> {
public:
    using SystemSelectNeighbourTag::SystemSelectNeighbourTag;
};

class SystemResetStoriesOnChangeTag final : public IEcsSystem {
public:
    explicit SystemResetStoriesOnChangeTag(EcsWorld& world)
        : _world(world), _changed(world.Filter().With<MarkerProfileSelected, SignalProfileChanged>()) {}

    void OnUpdate(float) override {
        const EcsEntity entity = _changed.First();
        if (!entity) return;
        _world.Publish(RequestResetStories{entity.Get<MarkerProfileSelected>().ProfileId,
                                           entity.Get<SignalProfileChanged>().keyMethod});
    }

private:
    EcsWorld& _world;
    EcsFilter _changed;
};

class SystemDestroyStory final : public IEcsSystem {
public:
    explicit SystemDestroyStory(EcsWorld& world)
        : _destroyed(world.Filter().With<MarkerStory, ComponentStoryDestroyed>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity story : _destroyed) story.Destroy();
    }

private:
    EcsFilter _destroyed;
};

class SystemResetStories final : public IEcsSystem {
public:
    SystemResetStories(EcsWorld& world, IServiceLevelContentStories& stories, IServiceLevels& levels)
        : _world(world), _stories(stories), _levels(levels), _all(world.Filter().With<MarkerStory>()) {}

    void OnUpdate(float) override {
        for (RequestResetStories& request : _world.Consume<RequestResetStories>()) {
            for (const EcsEntity story : _all) story.Set<ComponentStoryDestroyed>();
            _list.clear();
            const std::optional<StateProfileStories> state = _stories.GetState(request.Tag);
            if (state && state->states) {
                for (const auto& [levelId, story] : *state->states) {
                    const EcsEntity entity = _world.CreateEntity(
                        ComponentStoryProfileId{request.Tag}, ComponentStoryOrder{story.order},
                        ComponentStoryLevel{_levels.GetModelLevel(levelId)});
                    if (story.seen) entity.Set<ComponentStorySeen>();
                    _list.push_back(entity);
                }
            }
            if (_list.empty()) {
                // A profile that was never saved, or has no stories, is passed over.
                _world.Publish(RequestSelectNextTag{request.KeyMethod});
                continue;
            }
            std::stable_sort(_list.begin(), _list.end(), [](const EcsEntity& a, const EcsEntity& b) {
                return a.Get<ComponentStoryOrder>().Order < b.Get<ComponentStoryOrder>().Order;
            });
            for (std::size_t i = 0; i < _list.size(); ++i) {
                _list[i].Set(MarkerStory{i > 0 ? _list[i - 1] : EcsEntity{},
                                         i + 1 < _list.size() ? _list[i + 1] : EcsEntity{}});
            }
            const auto unseen = std::find_if(_list.begin(), _list.end(), [](const EcsEntity& story) {
                return !story.Has<ComponentStorySeen>();
            });
            _world.Publish(
                RequestSelectStory{unseen != _list.end() ? *unseen : _list.front(), request.KeyMethod});
            _world.Raise(EventStoriesReset{});
        }
    }

private:
    EcsWorld& _world;
    IServiceLevelContentStories& _stories;
    IServiceLevels& _levels;
    EcsFilter _all;
    std::vector<EcsEntity> _list;
};

class SystemSelectStory final : public IEcsSystem {
public:
    SystemSelectStory(EcsWorld& world, WindowWidgets* window)
        : _world(world), _window(window), _selected(world.Filter().With<ComponentStorySelected>()) {}

    void OnUpdate(float) override {
        for (RequestSelectStory& request : _world.Consume<RequestSelectStory>()) {
            for (const EcsEntity story : _selected) story.Remove<ComponentStorySelected>();
            if (!request.Entity) continue;
            request.Entity.Set<ComponentStorySelected>();
            request.Entity.Set<SignalStorySelected>();
            _world.Publish(RequestSelectLevel{request.Entity.Get<ComponentStoryLevel>().ModelLevel});
            if (_window)
                _window->EventBus().Raise(KeyEventStories::EventScreenInvokedSelectStory,
                                          EventScreenInvokedSelectStory{request.KeyMethod});
        }
    }

private:
    EcsWorld& _world;
    WindowWidgets* _window;
    EcsFilter _selected;
};

class SystemStoriesSeen final : public IEcsSystem {
public:
    SystemStoriesSeen(EcsWorld& world, IServiceLevelContentStories& stories)
        : _stories(stories), _signalled(world.Filter().With<SignalStorySelected, ComponentStoryLevel>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity story : _signalled) {
            const std::string profileId = story.GetOrDefault<ComponentStoryProfileId>().ProfileId;
            std::optional<StateProfileStories> state = _stories.GetState(profileId);
            if (state) {
                const std::string& levelId = story.Get<ComponentStoryLevel>().LevelId();
                StateStory entry = state->GetState(levelId);
                entry.seen = true;
                state->SetState(levelId, entry);
                _stories.SetState(profileId, *state);
            }
            story.Set<ComponentStorySeen>();
        }
    }

private:
    IServiceLevelContentStories& _stories;
    EcsFilter _signalled;
};

EcsEntity SelectedStory(EcsFilter& filter) {
    return filter.First();
}

class SystemSelectNextStory final : public IEcsSystem {
public:
    explicit SystemSelectNextStory(EcsWorld& world)
        : _world(world), _selected(world.Filter().With<MarkerStory, ComponentStorySelected>()) {}

    void OnUpdate(float) override {
        for (RequestSelectNextStory& request : _world.Consume<RequestSelectNextStory>()) {
            const EcsEntity story = SelectedStory(_selected);
            if (!story) continue;
            const EcsEntity next = story.Get<MarkerStory>().StoryNext;
            if (next)
                _world.Publish(RequestSelectStory{next, request.KeyMethod});
            else
                _world.Publish(RequestSelectNextTag{request.KeyMethod});
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _selected;
};

class SystemSelectPreviousStory final : public IEcsSystem {
public:
    explicit SystemSelectPreviousStory(EcsWorld& world)
        : _world(world), _selected(world.Filter().With<MarkerStory, ComponentStorySelected>()) {}

    void OnUpdate(float) override {
        for (RequestSelectPreviousStory& request : _world.Consume<RequestSelectPreviousStory>()) {
            const EcsEntity story = SelectedStory(_selected);
            if (!story) {
                ReportMissing("entityStorySelected");
                continue;
            }
            const EcsEntity previous = story.Get<MarkerStory>().StoryPrevious;
            if (previous)
                _world.Publish(RequestSelectStory{previous, request.KeyMethod});
            else
                _world.Publish(RequestSelectPreviousTag{request.KeyMethod});
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _selected;
};

// Each story's time on screen: only the selected one's runs, and when it is out the next follows.

class SystemResetStoriesAutoView final : public IEcsSystem {
public:
    SystemResetStoriesAutoView(EcsWorld& world, IProviderValue<ConfigContentStoriesRaw>& config)
        : _world(world), _config(config), _stories(world.Filter().With<MarkerStory>()) {}

    void OnUpdate(float) override {
        if (_world.Scheduled<EventStoriesReset>().IsEmpty()) return;
        const auto timeout = static_cast<float>(_config.Value().storiesShowTimeSec);
        for (const EcsEntity story : _stories) SetEntityTimer(story, timeout, false);
    }

private:
    EcsWorld& _world;
    IProviderValue<ConfigContentStoriesRaw>& _config;
    EcsFilter _stories;
};

class SystemTimerStoryElapsed final : public IEcsSystem {
public:
    explicit SystemTimerStoryElapsed(EcsWorld& world)
        : _world(world),
          _finished(
              world.Filter().With<MarkerTimer, MarkerStory, SignalTimerFinished, ComponentTimerActive>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity story : _finished) {
            (void)story;
            _world.Publish(RequestSelectNextStory{KeyMethodSelectStory::Auto});
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _finished;
};

class SystemTimerStoryOnSelect final : public IEcsSystem {
public:
    explicit SystemTimerStoryOnSelect(EcsWorld& world)
        : _world(world), _selected(world.Filter().With<MarkerTimer, MarkerStory, SignalStorySelected>()) {}

    void OnUpdate(float) override {
        const EcsEntity story = _selected.First();
        if (!story) return;
        for (EcsEntity at = story.Get<MarkerStory>().StoryPrevious; at;
             at = at.Get<MarkerStory>().StoryPrevious)
            _world.Publish(RequestStopTimer{at, true});
        for (EcsEntity at = story.Get<MarkerStory>().StoryNext; at; at = at.Get<MarkerStory>().StoryNext)
            _world.Publish(RequestStopTimer{at, false});
        _world.Publish(RequestRestartTimer{story});
    }

private:
    EcsWorld& _world;
    EcsFilter _selected;
};

// The bars at the top, one to each story of the profile: earlier ones full, later ones empty, the shown one
// filling with its time. Each story entity drives its own bar.

/// The row of bars.
class ComponentListStoryProgressbar final : public WindowComponent {
public:
    static void Describe(Fields<ComponentListStoryProgressbar>& fields) {
        fields.Base<WindowComponent>();
        fields("componentListItems", &ComponentListStoryProgressbar::componentListItems).Required();
    }

    Handle<ListComponent> componentListItems;
};

/// One bar of the row.
class ComponentStoryProgressbar final : public WindowComponent {
public:
    static void Describe(Fields<ComponentStoryProgressbar>& fields) {
        fields.Base<WindowComponent>();
        fields("componentProgressbar", &ComponentStoryProgressbar::componentProgressbar).Required();
    }

    Handle<ProgressbarComponent> componentProgressbar;
};

struct MarkerStoryProgressbar {
    EcsEntity EntityStory;
};

class SystemResetStoryProgressbar final : public IEcsSystem {
public:
    SystemResetStoryProgressbar(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdList)
        : _world(world),
          _window(window),
          _configId(configIdList),
          _stories(world.Filter().With<MarkerStory>()) {}

    void OnAwake() override {
        if (ComponentListStoryProgressbar* row = FindRow()) _list = row->componentListItems;
    }

    void OnUpdate(float) override {
        if (!_list || _world.Published<EventStoriesReset>().IsEmpty()) return;
        for (const EcsEntity story : _stories) _ordered.push_back(story);
        std::stable_sort(_ordered.begin(), _ordered.end(), [](const EcsEntity& a, const EcsEntity& b) {
            return a.Get<ComponentStoryOrder>().Order < b.Get<ComponentStoryOrder>().Order;
        });
        _list->Clear();
        for (const EcsEntity& story : _ordered) {
            ComponentStoryProgressbar* bar = _list->AddItemSync<ComponentStoryProgressbar>();
            if (!bar || !bar->componentProgressbar) {
                Log::Exception("Couldn't add a story's progress bar");
                break;
            }
            SetEntityProgressbar(story, *bar->componentProgressbar).Set(MarkerStoryProgressbar{story});
            _world.Publish(RequestWindowObjectActivity{story, true});
            _world.Publish(
                RequestProgressbarUpdate{story, story.GetOrDefault<MarkerTimer>().ElapsedPercentage});
            bar->Show(TransitionParameters{}.ReplaceImmediately(true)).Forget();
        }
        _ordered.clear();
    }

    /// A pooled window keeps no bars of its last profile.
    void Dispose() override {
        if (ComponentListStoryProgressbar* row = FindRow(); row && row->componentListItems)
            row->componentListItems->Clear();
    }

private:
    ComponentListStoryProgressbar* FindRow() const {
        return _window.GetLayoutComponent<ComponentListStoryProgressbar>(_configId.id);
    }

    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _configId;
    EcsFilter _stories;
    Handle<ListComponent> _list;
    std::vector<EcsEntity> _ordered;
};

class SystemStoryProgressbarTimer final : public IEcsSystem {
public:
    explicit SystemStoryProgressbarTimer(EcsWorld& world)
        : _world(world),
          _changed(world.Filter().With<MarkerStoryProgressbar, MarkerTimer, SignalTimerValueChanged>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity story : _changed)
            _world.Publish(RequestProgressbarUpdate{story, story.Get<MarkerTimer>().ElapsedPercentage});
    }

private:
    EcsWorld& _world;
    EcsFilter _changed;
};

// Taps on the two buttons, and swipes across the zone.

struct ConfigZoneNavigation {
    float swipeSqrMagnitude = 0;
    float swipeMinDeltaX = 0;

    static void Describe(Fields<ConfigZoneNavigation>& fields) {
        fields("swipeSqrMagnitude", &ConfigZoneNavigation::swipeSqrMagnitude);
        fields("swipeMinDeltaX", &ConfigZoneNavigation::swipeMinDeltaX);
    }
};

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
        ButtonComponent* button = _window.GetLayoutComponent<ButtonComponent>(id);
        if (!button)
            return Log::Exception(fmt::format("Couldn't update system, no ButtonComponent at {}", id));
        CreateEntityButton(_world, *button).Set<Marker>();
    }

    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _previous;
    ConfigIdComponent _next;
};

class InitializerStoriesZoneNavigation final : public IEcsInitializer {
public:
    InitializerStoriesZoneNavigation(EcsWorld& world, WindowWidgets& window, ConfigIdComponent zone,
                                     IProviderValue<ConfigContentStoriesRaw>& config)
        : _world(world), _window(window), _zone(zone), _config(config) {}

    void OnAwake() override {
        WindowLayoutElement* element = _window.GetLayoutElement(_zone.id);
        if (!element)
            return Log::Exception(fmt::format("Couldn't update system, no navigation zone at {}", _zone.id));
        CreateEntityInputTarget(_world, 0, element->Transform(), element->Transform(), true)
            .Set<MarkerZoneStoriesNavigation>();
        CreateEntityTimer(_world, HoldTimeSec, false).Set<MarkerZonePauseTimerPauseAimed>();
        const ConfigContentStoriesRaw& config = _config.Value();
        const float cooldown = config.storiesCooldownAfterTap ? config.storiesCooldownAfterTapSec : 0;
        CreateEntityTimer(_world, cooldown, false).Set<MarkerZonePauseTimerUnpauseContent>();
    }

private:
    static constexpr float HoldTimeSec = 1;

    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _zone;
    IProviderValue<ConfigContentStoriesRaw>& _config;
};

/// Whether a tap or swipe can step now. While one profile's stories give way to the next it cannot, nor
/// while no story shows: the profile had none, and the screen is on its way out.
class StoriesSteppable {
public:
    explicit StoriesSteppable(EcsWorld& world)
        : _selected(world.Filter().With<MarkerStory, ComponentStorySelected>()),
          _destroyed(world.Filter().With<ComponentStoryDestroyed>()) {}

    bool operator()() const { return !_selected.IsEmpty() && _destroyed.IsEmpty(); }

private:
    EcsFilter _selected;
    EcsFilter _destroyed;
};

class SystemStoriesZoneNavigationSwipe final : public IEcsSystem {
public:
    SystemStoriesZoneNavigationSwipe(EcsWorld& world, ConfigZoneNavigation config)
        : _world(world),
          _config(config),
          _steppable(world),
          _released(world.Filter().With<MarkerZoneStoriesNavigation, SignalPointerUp>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity zone : _released) {
            const Vector2 delta = zone.Get<SignalPointerUp>().DeltaFromStart;
            if (delta.x * delta.x + delta.y * delta.y < _config.swipeSqrMagnitude) continue;
            if (std::abs(delta.x) <= _config.swipeMinDeltaX) continue;
            // Marked all the same, so that the lift is no tap on the button under it either.
            zone.Set<ComponentZoneNavigationSwiped>();
            if (!_steppable()) continue;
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
    StoriesSteppable _steppable;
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
            heldOut |= timer.Get<MarkerTimer>().ElapsedPercentage >= 1;
            _world.Publish(RequestStopTimer{timer, false});
        }
        if (!heldOut) return;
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
            for (const EcsEntity story : _stories) _world.Publish(RequestSetActiveTimer{story, false});
            // A resume still pending from an earlier release is called off.
            for (const EcsEntity timer : _resumes) _world.Publish(RequestStopTimer{timer, false});
        }
        if (!_released.IsEmpty()) {
            for (const EcsEntity timer : _resumes) _world.Publish(RequestRestartTimer{timer});
        }
        if (!_resumed.IsEmpty()) {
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

template <class Marker, class Request>
class SystemStoriesButton : public IEcsSystem {
public:
    explicit SystemStoriesButton(EcsWorld& world)
        : _world(world),
          _steppable(world),
          _invoked(world.Filter().With<Marker, SignalButtonInvoked>()),
          _aimed(world.Filter().With<MarkerZoneStoriesNavigation, ComponentZoneNavigationPauseAimed>()),
          _swiped(world.Filter().With<MarkerZoneStoriesNavigation, ComponentZoneNavigationSwiped>()) {}

    void OnUpdate(float) override {
        // The lift of a hold or of a swipe is no tap.
        if (_invoked.IsEmpty() || !_aimed.IsEmpty() || !_swiped.IsEmpty() || !_steppable()) return;
        _world.Publish(Request{KeyMethodSelectStory::FromInput});
    }

private:
    EcsWorld& _world;
    StoriesSteppable _steppable;
    EcsFilter _invoked;
    EcsFilter _aimed;
    EcsFilter _swiped;
};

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

// The title: the profile's icon and name, and for the day's profile a badge and the puzzle's date.

class ComponentTitleTag final : public WindowComponent {
public:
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

struct MarkerTagLabel {};
struct MarkerTagIcon {};
struct MarkerDailyBackground {};
struct MarkerDailyLabel {};
struct MarkerDailyTitleBackgroundIconDaily {};

class InitializerTitleTag final : public IEcsInitializer {
public:
    InitializerTitleTag(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdTitleTag)
        : _world(world), _window(window), _configId(configIdTitleTag) {}

    void OnAwake() override {
        ComponentTitleTag* title = _window.GetLayoutComponent<ComponentTitleTag>(_configId.id);
        if (!title) return;
        CreateEntityLabel(_world, *title->componentLabel).Set<MarkerTagLabel>();
        CreateEntityGraphics(_world, *title->componentIcon).Set<MarkerTagIcon>();
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _configId;
};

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
        if (!label || !icon) return ReportMissing("entity");
        const ModelProfileStories model = profile.Get<MarkerProfileSelected>().ModelProfileStories;
        _world.Publish(RequestLabelUpdate{label, _names.GetLabel(model).value_or("")});
        UpdateIcon(profile, icon, model).Forget();
    }

private:
    /// A slow look-up that another profile overtook shows nothing.
    Task<> UpdateIcon(EcsEntity profile, EcsEntity icon, ModelProfileStories model) {
        const Resource resource = co_await _icons.GetIcon(model);
        if (!profile || !icon) co_return;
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
        if (WindowObject* background = window.GetLayoutComponent<WindowComponent>(configIdBackground.id))
            SetEntityWindowObjectActivity(world.CreateEntity(MarkerDailyBackground{}), *background);
        if (ComponentTitleTag* title = window.GetLayoutComponent<ComponentTitleTag>(configIdLabelDay.id)) {
            if (title->componentLabelBottom)
                CreateEntityLabel(world, *title->componentLabelBottom).Set<MarkerDailyLabel>();
            if (title->componentIconBackgroundDaily)
                CreateEntityGraphics(world, *title->componentIconBackgroundDaily)
                    .Set<MarkerDailyTitleBackgroundIconDaily>();
        }
    }

    void OnUpdate(float) override {
        const EcsEntity level = _levelChanged.First();
        if (!level) return;
        const EcsEntity profile = _profile.First();
        if (!profile) return ReportMissing("entityProfile");
        const bool daily =
            profile.Get<MarkerProfileSelected>().ModelProfileStories.ProfileType == KeyProfileType::Daily;
        for (const EcsEntity entity : _backgrounds)
            _world.Publish(RequestWindowObjectActivity{entity, daily});
        for (const EcsEntity entity : _labels) {
            if (daily)
                _world.Publish(RequestLabelUpdate{
                    entity,
                    _texts.GetLabelDayMonth(level.Get<MarkerLevelSelected>().ModelLevel.DateTimeVisible())});
            _world.Publish(RequestWindowObjectActivity{entity, daily});
        }
        for (const EcsEntity entity : _menus) {
            if (WindowComponent* menu = entity.Get<MarkerViewMenuOptions>().Menu.Get())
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
        if (_levelChanged.IsEmpty()) return;
        const EcsEntity profile = _profile.First();
        if (!profile) return ReportMissing("entityProfile");
        const bool daily =
            profile.Get<MarkerProfileSelected>().ModelProfileStories.ProfileType == KeyProfileType::Daily;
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
    explicit ProviderPlacementStartPuzzleStories(IRunnerWorld& runnerWorld) : _runnerWorld(runnerWorld) {}

    PlacementStartPuzzle GetPlacement() override {
        PlacementStartPuzzle placement{.placement = KeyWindowAnalytic::DialogStories};
        if (EcsWorld* world = _runnerWorld.World()) {
            if (const EcsEntity selected = world->Filter().With<MarkerProfileSelected>().First()) {
                const std::string& type =
                    selected.Get<MarkerProfileSelected>().ModelProfileStories.ProfileType;
                placement.placementParam = KeyAnalyticScreenStories::GetProfileType(type).value_or("");
            }
        }
        return placement;
    }

private:
    IRunnerWorld& _runnerWorld;
};

// What analytics hears of the screen: its opening and closing, each story chosen after the first, the end of
// the stories, and puzzles begun or resumed from one.

struct EventAnalyticStories {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticScreenStories::EventStories;
    Json value;
    void BuildEvent(ContainerEventParams& event) const { event.SetParam(SubEventId, value); }
};

Json OrNull(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json();
}

class ControllerAnalyticsScreenStories final : public Owner, public IInitializable, public IDisposable {
public:
    ControllerAnalyticsScreenStories(Handle<WindowWidgets> window, IServiceAnalyticEvents& analytics,
                                     IRunnerWorld& runnerWorld)
        : _window(std::move(window)), _analytics(analytics), _runnerWorld(runnerWorld) {
        WindowSystem::RegisterAction(*_window, WindowEvent::OnShowEnd,
                                     {this, &ControllerAnalyticsScreenStories::OnWindowShow});
        WindowSystem::RegisterAction(*_window, WindowEvent::OnHideBegin,
                                     {this, &ControllerAnalyticsScreenStories::OnWindowHide});
    }

    void Initialize() override {
        IEventBus& bus = _window->EventBus();
        _bag.push_back(bus.Register<EventScreenInvokedStartPuzzle>(
            KeyEventScreenStartPuzzle::EventScreenInvokedStartPuzzle,
            [this](const EventScreenInvokedStartPuzzle& event) {
                const bool continues = event.StateLevelProgress.progress != 0;
                Send(
                    ParamMap({{continues ? KeyAnalyticScreenStories::PuzzleContinue
                                         : KeyAnalyticScreenStories::PuzzleStart,
                               ParamMap({{KeyAnalyticScreenStories::Type, OrNull(ProfileType())},
                                         {"rotate", GetKeyOnOff(event.StateLevelProgress.modeRotation)}})}}));
            }));
        _bag.push_back(
            bus.Register<EventScreenInvokedSelectStory>(KeyEventStories::EventScreenInvokedSelectStory,
                                                        [this](const EventScreenInvokedSelectStory& event) {
                                                            if (event.Method != KeyMethodSelectStory::Initial)
                                                                SendSwipe(event.Method);
                                                        }));
        _bag.push_back(bus.Register<EventScreenInvokedBackOnNoNextStory>(
            KeyEventStoriesTags::EventScreenInvokedBackOnNoNextStory,
            [this](const EventScreenInvokedBackOnNoNextStory& event) { SendSwipe(event.Method); }));
    }

    void Dispose() override {
        if (_window) {
            WindowSystem::UnRegisterAction(*_window, WindowEvent::OnShowEnd,
                                           {this, &ControllerAnalyticsScreenStories::OnWindowShow});
            WindowSystem::UnRegisterAction(*_window, WindowEvent::OnHideBegin,
                                           {this, &ControllerAnalyticsScreenStories::OnWindowHide});
        }
        _bag.clear();
    }

private:
    void OnWindowShow() { SendShowHide(true); }
    void OnWindowHide() { SendShowHide(false); }

    void SendShowHide(bool shown) {
        Send(ParamMap(
            {{GetKeyShowHide(shown), ParamMap({{KeyAnalyticScreenStories::Type, OrNull(ProfileType())}})}}));
    }
    void SendSwipe(const std::string& method) {
        Send(ParamMap(
            {{KeyAnalyticScreenStories::Swipe, OrNull(KeyAnalyticScreenStories::GetKeyMethod(method))}}));
    }
    void Send(Json value) { _analytics.SendEvent(EventAnalyticStories{std::move(value)}); }

    /// Mapped; none while no profile is selected.
    std::optional<std::string> ProfileType() const {
        EcsWorld* world = _runnerWorld.World();
        if (!world) return std::nullopt;
        const EcsEntity selected = world->Filter().With<MarkerProfileSelected>().First();
        if (!selected) return std::nullopt;
        return KeyAnalyticScreenStories::GetProfileType(
            selected.Get<MarkerProfileSelected>().ModelProfileStories.ProfileType);
    }

    Handle<WindowWidgets> _window;
    IServiceAnalyticEvents& _analytics;
    IRunnerWorld& _runnerWorld;
    std::vector<Subscription> _bag;
};

struct InstallerScreenStoriesAnalytics final : Installer {
    static void Describe(Fields<InstallerScreenStoriesAnalytics>&) {}
    void InstallBindings(Container& container) override {
        container.Bind<ControllerAnalyticsScreenStories>()
            .As<IInitializable, IDisposable>()
            .WithArguments(Handle(&Object().RequireComponent<WindowWidgets>()))
            .NonLazy();
    }
};

// The window's installers, in the order of its template.

struct InstallerSystemsStoriesConfig final : Installer {
    static void Describe(Fields<InstallerSystemsStoriesConfig>&) {}
    void InstallBindings(Container& container) override { BindSystem<InitializerConfigStories>(container); }
};

struct InstallerSystemsStoriesTagSelected final : Installer {
    static void Describe(Fields<InstallerSystemsStoriesTagSelected>&) {}
    void InstallBindings(Container& container) override {
        BindSystems<InitializerTagSelected, SystemSelectNextTag, SystemSelectPreviousTag,
                    SystemCleanup<SignalProfileChanged>, SystemSelectTag>(container);
    }
};

struct InstallerSystemsStoriesCore final : Installer {
    static void Describe(Fields<InstallerSystemsStoriesCore>&) {}
    void InstallBindings(Container& container) override {
        BindSystems<SystemResetStoriesOnChangeTag, SystemDestroyStory, SystemResetStories,
                    SystemCleanup<SignalStorySelected>, SystemSelectStory, SystemStoriesSeen>(container);
    }
};

struct InstallerSystemsStoriesSelectNextPrev final : Installer {
    static void Describe(Fields<InstallerSystemsStoriesSelectNextPrev>&) {}
    void InstallBindings(Container& container) override {
        BindSystems<SystemSelectNextStory, SystemSelectPreviousStory>(container);
    }
};

struct InstallerStoryAutoView final : Installer {
    static void Describe(Fields<InstallerStoryAutoView>&) {}
    void InstallBindings(Container& container) override {
        BindSystems<SystemResetStoriesAutoView, SystemTimerStoryElapsed, SystemTimerStoryOnSelect>(container);
    }
};

struct InstallerStoryProgressbar final : Installer {
    static void Describe(Fields<InstallerStoryProgressbar>& fields) {
        fields("configIdList", &InstallerStoryProgressbar::configIdList);
    }
    void InstallBindings(Container& container) override {
        BindSystem<SystemResetStoryProgressbar>(container).WithArguments(configIdList);
        BindSystem<SystemStoryProgressbarTimer>(container);
    }
    ConfigIdComponent configIdList;
};

struct InstallerStoryTitleTag final : Installer {
    static void Describe(Fields<InstallerStoryTitleTag>& fields) {
        fields("configIdTitleTag", &InstallerStoryTitleTag::configIdTitleTag);
    }
    void InstallBindings(Container& container) override {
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
        BindSystem<SystemStoriesDailyView>(container).WithArguments(configIdBackground, configIdLabelDay);
        BindSystem<SystemStoriesDailyUpdatePlacementEventTag>(container);
    }
    ConfigIdComponent configIdBackground;
    ConfigIdComponent configIdLabelDay;
};

struct InstallerStoriesPlacementStart final : Installer {
    static void Describe(Fields<InstallerStoriesPlacementStart>&) {}
    void InstallBindings(Container& container) override {
        container.Bind<ProviderPlacementStartPuzzleStories>().As<IProviderPlacementStartPuzzle>();
    }
};

struct InstallerStoriesNavigation final : Installer {
    static void Describe(Fields<InstallerStoriesNavigation>& fields) {
        fields("configButtonStoryPrevious", &InstallerStoriesNavigation::configButtonStoryPrevious);
        fields("configButtonStoryNext", &InstallerStoriesNavigation::configButtonStoryNext);
        fields("configIdZoneNavigation", &InstallerStoriesNavigation::configIdZoneNavigation);
        fields("configZoneNavigation", &InstallerStoriesNavigation::configZoneNavigation);
    }
    void InstallBindings(Container& container) override {
        BindSystem<InitializerStoriesButtonNavigation>(container).WithArguments(configButtonStoryPrevious,
                                                                                configButtonStoryNext);
        BindSystem<InitializerStoriesZoneNavigation>(container).WithArguments(configIdZoneNavigation);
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

JIGSAW_TYPE(InstallerSystemsStoriesConfig);
JIGSAW_TYPE(InstallerSystemsStoriesTagSelected);
JIGSAW_TYPE(InstallerSystemsStoriesCore);
JIGSAW_TYPE(InstallerSystemsStoriesSelectNextPrev);
JIGSAW_TYPE(InstallerStoryAutoView);
JIGSAW_TYPE(InstallerStoryProgressbar);
JIGSAW_TYPE(ComponentListStoryProgressbar);
JIGSAW_TYPE(ComponentStoryProgressbar);
JIGSAW_TYPE(InstallerStoriesNavigation);
JIGSAW_TYPE(InstallerStoriesPlacementStart);
JIGSAW_TYPE(InstallerStoryTitleTag);
JIGSAW_TYPE(InstallerStoriesDailyView);
JIGSAW_TYPE(ComponentTitleTag);
JIGSAW_TYPE(InstallerScreenStoriesAnalytics);

}  // namespace jigsaw::inline features
