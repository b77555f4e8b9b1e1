// The stories screen's world: the selected profile, one entity for each of its stories, the story shown, its
// time on screen, and the steps to the next or previous story and profile. The level of the story shown goes
// to the start screen's widgets, which this screen reuses. Its bars, navigation, title and analytics lie
// beside it, and meet it through `stories_screen_world.hpp`.

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/values/provider_value.hpp"
#include "ecs/timers/entity_timer.hpp"
#include "ecs/world/bind_systems.hpp"
#include "ecs/world/missing_entity.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "events/bus/event_bus.hpp"
#include "features/content/stories/stories_feed.hpp"
#include "features/content/stories/stories_screen_world.hpp"
#include "features/shell/app_routing/navigate_back.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "levels/service_levels.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"

namespace jigsaw::inline features {

namespace {

// Drives the stories screen through a chain of requests and short-lived signals in the window's
// world. Two initializers record the profile order and ask for the opening profile.
// SystemSelectTag stores it and signals the change, on which SystemResetStories builds linked
// story entities and asks for one of them. SystemSelectStory marks that story, asks for its level
// and signals in turn, so that it is saved as seen and its timer restarts. A finished timer asks
// for the next story, and a step past either end of the list turns to the neighbouring profile.
// Signals are cleaned up just before they can be set again, so the binding order in the installers
// matters.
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
        // Made even without a context, then with an empty order: the neighbour systems still find
        // their config, Neighbour gives nothing, and a step forward asks to leave the screen.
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
        // Has to exist before the request is handled, because SystemSelectTag writes the profile
        // into this entity and drops a request that finds none.
        _world.CreateEntity(MarkerProfileSelected{});
        const ContextPtr context = ContextOf(_window);
        std::string profileId;
        // Without a context the id stays empty and the request still goes out. If no stories are
        // found for it, SystemResetStories asks for the next profile, which Neighbour takes from
        // the front of the order.
        if (context) profileId = context->GetComponent<ComponentContextProfileIdSelected>().Tag;
        _world.Publish(RequestSelectProfileId{std::move(profileId), KeyMethodSelectStory::Initial});
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
};

// Turns a request for a profile into the state that the other systems read, and into the signal
// that starts the rebuild of its stories.
class SystemSelectTag final : public IEcsSystem {
public:
    SystemSelectTag(EcsWorld& world, IServiceLevelContentStories& stories)
        : _world(world), _stories(stories), _selected(world.Filter().With<MarkerProfileSelected>()) {}

    void OnUpdate(float) override {
        // Requests handled in one pass write to the same entity, so the last one decides both the
        // profile and the method that the signal carries.
        for (RequestSelectProfileId& request : _world.Consume<RequestSelectProfileId>()) {
            const EcsEntity entity = _selected.First();
            if (!entity) {
                ReportMissingEntity("entityTag");
                continue;
            }
            // Id and model change together: the title compares the id held here with the one in
            // its own copy of the model to tell whether an icon still belongs to the profile
            // shown.
            auto& selected = entity.Get<MarkerProfileSelected>();
            selected.ProfileId = request.ProfileId;
            selected.ModelProfileStories = _stories.GetModelProfile(request.ProfileId);
            // Set even if the id is the one already held. Going back from the first profile
            // depends on it: the same id is asked for again, and this signal is what has its
            // stories rebuilt.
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
    // An empty id has no place in the order, so a step in either direction begins at the front.
    if (id.empty()) return order.front();
    const auto found = std::find(order.begin(), order.end(), id);
    if (found == order.end()) return std::nullopt;
    // The sum is signed, so a step before the front gives -1 and fails the range test instead of
    // wrapping. With the order a, b, c: from b, 1 + 1 = 2 gives c; from c, 2 + 1 = 3 gives none;
    // from a, 0 - 1 = -1 gives none.
    const auto index = (found - order.begin()) + step;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(order.size())) return std::nullopt;
    return order[static_cast<std::size_t>(index)];
}

// Steps along the order from the profile shown and asks SystemSelectTag for the result; it does
// not change the profile itself. Step is 1 or -1 in the two systems derived from it.
template <class Request, int Step>
class SystemSelectNeighbourTag : public IEcsSystem {
protected:
    SystemSelectNeighbourTag(EcsWorld& world, WindowWidgets* window)
        : _world(world),
          _window(window),
          _selected(world.Filter().With<MarkerProfileSelected>()),
          _config(world.Filter().With<MarkerConfigStories>()) {}

public:
    void OnUpdate(float) override {
        // The profile held does not change within this loop, so two requests in one pass step from
        // the same place: from a, both ask for b, and c is not reached.
        for (Request& request : _world.Consume<Request>()) {
            const EcsEntity selected = _selected.First();
            if (!selected) {
                ReportMissingEntity("entityTag");
                continue;
            }
            const EcsEntity config = _config.First();
            if (!config) {
                ReportMissingEntity("entityConfig");
                continue;
            }
            const std::string& current = selected.Get<MarkerProfileSelected>().ProfileId;
            const std::optional<std::string> next =
                Neighbour(config.GetOrDefault<ComponentOrderTags>().OrderTags, current, Step);
            // The two directions differ at their ends: forward may leave the screen, while
            // backward falls back to the current profile. Step is known at compile time, so each
            // instance holds one of the branches.
            if constexpr (Step > 0) {
                if (next) {
                    _world.Publish(RequestSelectProfileId{*next, request.KeyMethod});
                } else {
                    // Goes out ahead of the navigation request, with the method that led here:
                    // "auto" when the timer of the last story of the last profile ran out.
                    if (_window)
                        _window->EventBus.Raise(KeyEventStoriesTags::EventScreenInvokedBackOnNoNextStory,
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

// Passes the window on, since a step forward past the last profile is announced on its bus.
class SystemSelectNextTag final : public SystemSelectNeighbourTag<RequestSelectNextTag, 1> {
public:
    SystemSelectNextTag(EcsWorld& world, WindowWidgets* window) : SystemSelectNeighbourTag(world, window) {}
};

/// Raises nothing on the window's bus.
class SystemSelectPreviousTag final : public SystemSelectNeighbourTag<RequestSelectPreviousTag, -1> {
public:
    explicit SystemSelectPreviousTag(EcsWorld& world) : SystemSelectNeighbourTag(world, nullptr) {}
};

// Turns the signal on the profile entity into a request to rebuild. The method travels along, so
// that the event for the story selected in the end still tells what began the change.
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

// Removes the stories that SystemResetStories marked. It is bound ahead of that system, so a mark
// set in one update is acted on in the next, and the old entities stay valid for the systems that
// run in between.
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

// Replaces the stories of the former profile with those of the requested one: marks the old,
// creates the new, sorts and links them, then asks for the one to show first.
class SystemResetStories final : public IEcsSystem {
public:
    SystemResetStories(EcsWorld& world, IServiceLevelContentStories& stories, IServiceLevels& levels)
        : _world(world), _stories(stories), _levels(levels), _all(world.Filter().With<MarkerStory>()) {}

    void OnUpdate(float) override {
        for (RequestResetStories& request : _world.Consume<RequestResetStories>()) {
            // Only marks them. SystemDestroyStory does the removal, so entities are not destroyed
            // while this filter is being walked.
            for (const EcsEntity story : _all) story.Set<ComponentStoryDestroyed>();
            _list.clear();
            const std::optional<StateProfileStories> state = _stories.GetState(request.Tag);
            // Either the profile's state or the collection within it may be absent; both cases
            // leave the list empty and go the same way as a profile with no stories.
            if (state && state->states) {
                for (const auto& [levelId, story] : *state->states) {
                    // Created without MarkerStory, because its links to the neighbours are known
                    // only after the sort. Until then the filters that ask for MarkerStory do not
                    // match the entity.
                    const EcsEntity entity = _world.CreateEntity(
                        ComponentStoryProfileId{request.Tag}, ComponentStoryOrder{story.order},
                        ComponentStoryLevel{_levels.GetModelLevel(levelId)});
                    // Carries the saved flag over to the entity, where the search for the first
                    // unseen story looks for it.
                    if (story.seen) entity.Set<ComponentStorySeen>();
                    _list.push_back(entity);
                }
            }
            // The method is kept for the next step. With the order a, b, c and no stories in b, a
            // step forward from a ends on c; if c has none either, the step after it asks to leave
            // the screen.
            if (_list.empty()) {
                // A profile that was never saved, or has no stories, is passed over.
                _world.Publish(RequestSelectNextTag{request.KeyMethod});
                // Leaves out the reset event as well, so no timers are set up for a profile
                // without stories.
                continue;
            }
            // Display order comes from the saved number, not from the order of the collection.
            // Stories with equal numbers keep the order in which they were read.
            std::stable_sort(_list.begin(), _list.end(), [](const EcsEntity& a, const EcsEntity& b) {
                return a.Get<ComponentStoryOrder>().Order < b.Get<ComponentStoryOrder>().Order;
            });
            // Links the sorted list both ways, with an empty entity at each end. Stories A, B, C
            // get (none, B), (A, C) and (B, none); a single story gets two empty links. The
            // systems that step and the timers rely on these ends to stop.
            for (std::size_t i = 0; i < _list.size(); ++i) {
                _list[i].Set(MarkerStory{i > 0 ? _list[i - 1] : EcsEntity{},
                                         i + 1 < _list.size() ? _list[i + 1] : EcsEntity{}});
            }
            // Viewing resumes at the first unseen story: with seen, seen, unseen it is the third.
            // When all are seen it starts over at the front, which exists because an empty list
            // was turned away above.
            const auto unseen = std::find_if(_list.begin(), _list.end(), [](const EcsEntity& story) {
                return !story.Has<ComponentStorySeen>();
            });
            _world.Publish(
                RequestSelectStory{unseen != _list.end() ? *unseen : _list.front(), request.KeyMethod});
            // Tells SystemResetStoriesAutoView that there are new stories to give timers to.
            _world.Raise(EventStoriesReset{});
        }
    }

private:
    EcsWorld& _world;
    IServiceLevelContentStories& _stories;
    IServiceLevels& _levels;
    EcsFilter _all;
    // A member so that its storage is reused between rebuilds. It is cleared for each request, so
    // it holds the stories of one profile at a time.
    std::vector<EcsEntity> _list;
};

// Moves the selection to the requested story. ComponentStorySelected stays until the next
// selection, while SignalStorySelected lasts until its cleanup, which is bound just ahead of this
// system.
class SystemSelectStory final : public IEcsSystem {
public:
    SystemSelectStory(EcsWorld& world, WindowWidgets* window)
        : _world(world), _window(window), _selected(world.Filter().With<ComponentStorySelected>()) {}

    void OnUpdate(float) override {
        // The filter shows this frame's selections only once the system returns: a later request of the
        // same frame takes the earlier one's place, so that one story is selected and its time alone runs.
        EcsEntity chosen;
        for (RequestSelectStory& request : _world.Consume<RequestSelectStory>()) {
            // Clears the selection left by earlier updates; the one made within this loop is
            // tracked by the variable above.
            for (const EcsEntity story : _selected) story.Remove<ComponentStorySelected>();
            if (chosen) {
                chosen.Remove<ComponentStorySelected>();
                chosen.Remove<SignalStorySelected>();
            }
            chosen = request.Entity;
            // An empty entity clears the selection and stops there: no level is asked for and no
            // event is raised.
            if (!request.Entity) continue;
            request.Entity.Set<ComponentStorySelected>();
            request.Entity.Set<SignalStorySelected>();
            // The start screen's widgets show the level, so the selection here has to be handed on
            // to them as a level request.
            _world.Publish(RequestSelectLevel{request.Entity.Get<ComponentStoryLevel>().ModelLevel});
            if (_window)
                _window->EventBus.Raise(KeyEventStories::EventScreenInvokedSelectStory,
                                        EventScreenInvokedSelectStory{request.KeyMethod});
        }
    }

private:
    EcsWorld& _world;
    WindowWidgets* _window;
    EcsFilter _selected;
};

// Records a story as seen once it is selected, not when its time runs out, so a story left early
// still counts as seen.
class SystemStoriesSeen final : public IEcsSystem {
public:
    SystemStoriesSeen(EcsWorld& world, IServiceLevelContentStories& stories)
        : _stories(stories), _signalled(world.Filter().With<SignalStorySelected, ComponentStoryLevel>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity story : _signalled) {
            const std::string profileId = story.GetOrDefault<ComponentStoryProfileId>().ProfileId;
            std::optional<StateProfileStories> state = _stories.GetState(profileId);
            // The saved state is read, changed in one entry and written back whole. The entry is
            // copied first, so its order is kept and only the flag changes. Without a saved state
            // nothing is written, but the entity is still marked.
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

// Relies on SystemSelectStory keeping at most one story selected; gives an empty entity when there
// is none.
EcsEntity SelectedStory(EcsFilter& filter) {
    return filter.First();
}

// Follows the link of the selected story, or turns to the next profile when the link is empty.
// Taps and the timer differ here only in the method passed along.
class SystemSelectNextStory final : public IEcsSystem {
public:
    explicit SystemSelectNextStory(EcsWorld& world)
        : _world(world), _selected(world.Filter().With<MarkerStory, ComponentStorySelected>()) {}

    void OnUpdate(float) override {
        for (RequestSelectNextStory& request : _world.Consume<RequestSelectNextStory>()) {
            const EcsEntity story = SelectedStory(_selected);
            // With no story selected there is nothing to step from, and the request is dropped
            // without a report.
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

// The mirror of the step forward: before the first story it turns to the previous profile, which
// then opens at its first unseen story, not at its last.
class SystemSelectPreviousStory final : public IEcsSystem {
public:
    explicit SystemSelectPreviousStory(EcsWorld& world)
        : _world(world), _selected(world.Filter().With<MarkerStory, ComponentStorySelected>()) {}

    void OnUpdate(float) override {
        for (RequestSelectPreviousStory& request : _world.Consume<RequestSelectPreviousStory>()) {
            const EcsEntity story = SelectedStory(_selected);
            if (!story) {
                ReportMissingEntity("entityStorySelected");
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
        // Timers are set up once for each rebuild. Without this test they would be set again on
        // every update.
        if (_world.Scheduled<EventStoriesReset>().IsEmpty()) return;
        // Read at each rebuild, so a changed value applies from the next profile on; stories
        // already built keep the time they were given.
        const auto timeout = static_cast<float>(_config.Value().storiesShowTimeSec);
        for (const EcsEntity story : _stories) ExtensionsEntityTimer::SetEntityTimer(story, timeout, false);
    }

private:
    EcsWorld& _world;
    IProviderValue<ConfigContentStoriesRaw>& _config;
    EcsFilter _stories;
};

// Moves on by itself when the time of a story is out. The timer must be active as well as
// finished, so a finish signal on an inactive one has no effect.
class SystemTimerStoryElapsed final : public IEcsSystem {
public:
    explicit SystemTimerStoryElapsed(EcsWorld& world)
        : _world(world),
          _finished(
              world.Filter().With<MarkerTimer, MarkerStory, SignalTimerFinished, ComponentTimerActive>()) {}

    void OnUpdate(float) override {
        // The entity itself is not needed: the request names no story, and SystemSelectNextStory
        // steps from the one that is selected.
        for (const EcsEntity story : _finished) {
            (void)story;
            _world.Publish(RequestSelectNextStory{KeyMethodSelectStory::Auto});
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _finished;
};

// Keeps a single timer running: the newly selected story restarts and the rest of its list stops.
// Stories that have no timer yet are not matched by the filter.
class SystemTimerStoryOnSelect final : public IEcsSystem {
public:
    explicit SystemTimerStoryOnSelect(EcsWorld& world)
        : _world(world), _selected(world.Filter().With<MarkerTimer, MarkerStory, SignalStorySelected>()) {}

    void OnUpdate(float) override {
        const EcsEntity story = _selected.First();
        if (!story) return;
        // Walks the links outward from the selected story until an empty one. With A, B, C, D and
        // B selected, A is stopped with true, C and D with false, and B restarts.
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

// The window's installers of these systems, in the order of its template.

struct InstallerSystemsStoriesConfig final : Installer {
    static void Describe(Fields<InstallerSystemsStoriesConfig>&) {}
    void InstallBindings(Container& container) override { BindSystem<InitializerConfigStories>(container); }
};

struct InstallerSystemsStoriesTagSelected final : Installer {
    static void Describe(Fields<InstallerSystemsStoriesTagSelected>&) {}
    void InstallBindings(Container& container) override {
        // The cleanup stands before SystemSelectTag, so it takes away the signal of the former
        // update and leaves the new one for the systems bound later. The other way round, the
        // signal would be gone before the stories were rebuilt.
        BindSystems<InitializerTagSelected, SystemSelectNextTag, SystemSelectPreviousTag,
                    SystemCleanup<SignalProfileChanged>, SystemSelectTag>(container);
    }
};

struct InstallerSystemsStoriesCore final : Installer {
    static void Describe(Fields<InstallerSystemsStoriesCore>&) {}
    void InstallBindings(Container& container) override {
        // Follows the chain: profile change, removal of old stories, rebuild, selection, saving as
        // seen. The cleanup must come before SystemSelectStory, and SystemStoriesSeen after it, or
        // the selection signal would be missed.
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
        // Timers are set up first, because SystemTimerStoryOnSelect matches only stories that
        // already carry one.
        BindSystems<SystemResetStoriesAutoView, SystemTimerStoryElapsed, SystemTimerStoryOnSelect>(container);
    }
};

}  // namespace

JIGSAW_TYPE(InstallerSystemsStoriesConfig);
JIGSAW_TYPE(InstallerSystemsStoriesTagSelected);
JIGSAW_TYPE(InstallerSystemsStoriesCore);
JIGSAW_TYPE(InstallerSystemsStoriesSelectNextPrev);
JIGSAW_TYPE(InstallerStoryAutoView);

}  // namespace jigsaw::inline features
