// The stories screen's row of progress bars, one to each story of the profile shown.

#include <algorithm>
#include <vector>

#include "ecs/timers/entity_timer.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "features/content/stories/stories_screen_world.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/components/list_component.hpp"
#include "ui/components/progressbar_component.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/viewmodels/world/window_world.hpp"
#include "ui/windows/core/window_layout.hpp"

namespace jigsaw::inline features {

namespace {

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

// Put on a story once it has a bar. `SystemStoryProgressbarTimer` requires it, so timers of other
// entities never lead to a bar update.
struct MarkerStoryProgressbar {
    EcsEntity EntityStory;
};

// Rebuilds the whole row whenever the stories are reset, and ties each bar to its story's entity.
// From then on an update addressed to the story reaches its bar.
class SystemResetStoryProgressbar final : public IEcsSystem {
public:
    SystemResetStoryProgressbar(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdList)
        : _world(world),
          _window(window),
          _configId(configIdList),
          _stories(world.Filter().With<MarkerStory>()) {}

    void OnAwake() override {
        // Looked up once. If the layout has no such row, `_list` stays empty and every update
        // returns at once.
        if (ComponentListStoryProgressbar* row = FindRow()) _list = row->componentListItems;
    }

    void OnUpdate(float) override {
        if (!_list || _world.Published<EventStoriesReset>().IsEmpty()) return;
        std::shared_ptr<std::vector<EcsEntity>> ordered = PoolList<EcsEntity>::Spawn();
        for (const EcsEntity story : _stories) ordered->push_back(story);
        // Bars are added from first to last, so the stories must be sorted beforehand: found as 2,
        // 0, 1, they are shown as 0, 1, 2. Stories of equal order stay as the filter gave them.
        std::stable_sort(ordered->begin(), ordered->end(), [](const EcsEntity& a, const EcsEntity& b) {
            return a.Get<ComponentStoryOrder>().Order < b.Get<ComponentStoryOrder>().Order;
        });
        // Without this the new bars would join the old: three stories after a profile of five
        // would show eight.
        _list->Clear();
        for (const EcsEntity& story : *ordered) {
            ComponentStoryProgressbar* bar = _list->AddItemSync<ComponentStoryProgressbar>();
            if (!bar || !bar->componentProgressbar) {
                RirEreruv::Exception("Couldn't add a story's progress bar");
                // Leaves the loop rather than the method, so that the borrowed list is still
                // recycled below. The stories after this one go without a bar.
                break;
            }
            ExtensionsEntityProgressbar::SetEntityProgressbar(story, *bar->componentProgressbar)
                .Set(MarkerStoryProgressbar{story});
            _world.Publish(RequestWindowObjectActivity{story, true});
            // Sets the starting value, as the timer system reacts only to changes and would never
            // touch the bar of a story whose timer stands still. A story without a timer takes the
            // default marker's value.
            _world.Publish(
                RequestProgressbarUpdate{story, story.GetOrDefault<MarkerTimer>().ElapsedPercentage});
            // Shown at once, without a transition, and not waited for, so the whole row is built
            // within one update.
            bar->Show(TransitionParameters{}.ReplaceImmediately(true)).Forget();
        }
        PoolList<EcsEntity>::Recycle(ordered);
    }

    /// A pooled window keeps no bars of its last profile.
    void Dispose() override {
        // Looks the row up again instead of using `_list`, so the clearing does not depend on
        // `OnAwake` having run. Both the row and its list may be missing here.
        if (ComponentListStoryProgressbar* row = FindRow(); row && row->componentListItems)
            row->componentListItems->Clear();
    }

private:
    // Null when the layout has no row at the configured id; both callers test for it.
    ComponentListStoryProgressbar* FindRow() const {
        return _window.GetLayoutComponent<ComponentListStoryProgressbar>(_configId.id);
    }

    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _configId;
    EcsFilter _stories;
    Handle<ListComponent> _list;
};

// Carries a running timer over to its bar. Only stories whose timer signalled a change are
// visited, so the bars of the others are left as the rebuild set them.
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

}  // namespace

JIGSAW_TYPE(InstallerStoryProgressbar);
JIGSAW_TYPE(ComponentListStoryProgressbar);
JIGSAW_TYPE(ComponentStoryProgressbar);

}  // namespace jigsaw::inline features
