/*
 * Fills a list with items spawned from loaded templates, and takes them away again. `Add` loads a
 * template and `SpawnListInstance` makes the item from it; the fills reuse the items that are
 * there and leave the rest to `Emit`, which adds one after another. `_isLoadingRequest` turns away
 * a fill while items are being emitted, and `_use` changes with each de-initialisation, so that
 * work begun earlier can tell it is outdated. Modules hear of changes before the list's own
 * callbacks do.
 */
#include "ui/components/list_component.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/resources/window_system_resources.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

/// Lies on a list's root, and tells the list when that changes size.
class ListRectChangedInternal final : public Component {
public:
    Handle<ListBaseComponent> listBaseComponent;

private:
    void OnRectChanged() override {
        if (listBaseComponent) listBaseComponent->ForceLayoutChange();
    }
};

// The type is only a check that some component on the object fits; what is returned is the first
// component, whichever one matched. A failed load has no components and so ends in the exception
// too.
WindowComponent& ItemTemplate(const Handle<SceneObject>& loaded, const Resource& source,
                              const std::type_info& type) {
    const auto parts = loaded ? loaded->GetComponents<WindowComponent>() : std::vector<WindowComponent*>();
    const auto isWanted = [&type](WindowComponent* part) { return IsAssignable(typeid(*part), type); };
    if (std::ranges::any_of(parts, isWanted)) return *parts.front();
    throw std::invalid_argument(
        fmt::format("The list item '{}' is no {}", source.GetAddress(), TypeName(type)));
}

}  // namespace

JIGSAW_TYPE(ListComponent);
JIGSAW_TYPE(ListRectChangedInternal);

void ListBaseComponent::Describe(Fields<ListBaseComponent>& fields) {
    fields.Base<WindowComponent>();
    fields("source", &ListBaseComponent::source);
    fields("customRoot", &ListBaseComponent::customRoot);
}

// Compares objects, not components, so another component on the item's object finds it as well. A
// null item, or an entry that is gone, matches nothing.
int ListBaseComponent::IndexOf(const WindowComponent* item) const {
    const auto found = std::ranges::find_if(items, [item](const Handle<WindowComponent>& entry) {
        return entry && item && &entry->Object() == &item->Object();
    });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// The resource is taken by value because the caller's may be gone before the load ends; the type
// information, which cannot be copied, lives as long as the program.
Task<Handle<WindowComponent>> ListBaseComponent::Add(Resource from,
                                                     std::reference_wrapper<const std::type_info> type,
                                                     bool async) {
    const int use = _use;
    // Were the list de-initialised during the load, and maybe initialised again, the add belonged to its
    // earlier use, and so would the hold on the template.
    auto& resources = WindowSystemResources::Current();
    Handle<SceneObject> loaded = co_await resources.LoadAsync<SceneObject>({.async = async}, this, from);
    if (use != _use) {
        resources.Delete(this, loaded);
        co_return nullptr;
    }
    co_return co_await SpawnListInstance(std::move(loaded), from, type);
}

Task<Handle<WindowComponent>> ListBaseComponent::SpawnListInstance(
    Handle<SceneObject> loaded, Resource from, std::reference_wrapper<const std::type_info> type) {
    if (!IsAlive() || GetState() == ObjectState::DeInitialized || _deInitialized) {
        WindowSystemResources::Current().DeleteAll(this);
        co_return nullptr;
    }
    WindowComponent& original = ItemTemplate(loaded, from, type);
    WindowSystemPools& pools = RequirePools();
    // Done once for each template: ten items from the same one leave a single entry, which
    // `ResetInstance` gives back once.
    if (std::ranges::find(_loadedAssets, loaded) == _loadedAssets.end()) {
        if (original.createPool) pools.CreatePool(original);
        _loadedAssets.push_back(loaded);
    }
    const Handle<WindowComponent> item = &pools.Spawn(original, &GetRoot().Object());
    RegisterSubObject(*item);
    item->ignoreShowRecursive = true;
    // Awaited before the item joins `items`, so modules and callbacks are told of it only once it
    // is initialised.
    co_await item->DoInit();

    items.push_back(item);
    NotifyModulesComponentAdded(*item);
    OnElementsChanged();
    co_return item;
}

// Asks for a load without waiting. Should the add be unfinished all the same, it goes on by itself
// and the caller gets null.
Handle<WindowComponent> ListBaseComponent::AddNow(const Resource& from, const std::type_info& type) {
    const Task<Handle<WindowComponent>> add = Add(from, type, false);
    if (add.IsCompleted()) return add.Result();
    add.Forget();
    return nullptr;
}

void ListBaseComponent::RemoveAt(int index) {
    if (index >= Count()) return;
    const Handle<WindowComponent> item = items.at(index);
    // Modules hear of the removal while the entry is still in `items`; `OnElementsChanged` follows
    // when it is gone.
    Release(item);
    items.erase(items.begin() + index);
    OnElementsChanged();
}

// The end is exclusive: in a list of 5, removing 3 to 5 releases item 4, then 3, and keeps 0 to 2.
// The change is announced once for the whole range.
void ListBaseComponent::RemoveRange(int from, int to) {
    if (!WindowSystem::HasInstance()) return;
    if (from < 0 || from > to || to > Count())
        throw std::out_of_range(fmt::format("A list of {} has no items {} to {}", Count(), from, to));

    for (int index = to - 1; index >= from; --index) {
        const Handle<WindowComponent> item = items[index];
        Release(item);
    }
    items.erase(items.begin() + from, items.begin() + to);
    OnElementsChanged();
}

void ListBaseComponent::Release(const Handle<WindowComponent>& item) {
    if (!item) return;
    // Without a window system, as when one item alone is removed after it has gone, there is no pool.
    WindowSystemPools* pools = WindowSystem::GetPools();
    // Unregistering comes first in the condition, so it happens even without pools; only an item
    // that was registered here goes back to one.
    if (UnRegisterSubObject(*item) && pools) pools->Despawn(item.Get());
    NotifyModulesComponentRemoved(*item);
}

void ListBaseComponent::NotifyModulesComponentAdded(WindowComponent& component) {
    for (auto* module : GetModules<ListComponentModule>()) module->OnComponentAdded(component);
}

void ListBaseComponent::NotifyModulesComponentRemoved(WindowComponent& component) {
    for (auto* module : GetModules<ListComponentModule>()) module->OnComponentRemoved(component);
}

// With 5 items, a count of 3 removes the last two and refills 0 to 2, while a count of 8 refills 0
// to 4 and emits 3 more. A call turned away because of a running fill gets neither `onItem` nor
// `onComplete`.
Task<> ListBaseComponent::FillCount(int count, Fill fill) {
    if (count < 0) throw std::invalid_argument("A list cannot have fewer than no items");
    if (_isLoadingRequest) co_return;

    if (count < Count()) RemoveRange(count, Count());
    for (int index = 0; index < Count(); ++index) {
        fill.data->index = index;
        if (fill.onItem) fill.onItem(items[index].Get(), *fill.data);
    }
    if (count > Count()) {
        co_await Emit(count - Count(), std::move(fill));
    } else if (fill.onComplete) {
        fill.onComplete(*fill.data);
    }
    RaiseSetItems();
}

void ListBaseComponent::RaiseSetItems() {
    for (auto* module : GetModules<ListComponentModule>()) module->OnSetItems();
    OnSetItemsCallback();
}

// `element` prepares the one shared data object for an index just before `Reuse` hands it on. With
// 2 items and a count of 5, items 0 and 1 are reused and 3 are counted as missing.
Task<> ListBaseComponent::FillElements(Fill fill, int count,
                                       std::function<void(IListClosureParameters&, int)> element) {
    if (_isLoadingRequest) co_return;
    int missing = 0;
    for (int index = 0; index < count; ++index) {
        element(*fill.data, index);
        if (index < Count())
            Reuse(fill, index);
        else
            ++missing;
    }
    co_await EndElements(std::move(fill), count, missing);
}

Task<> ListBaseComponent::EndElements(Fill fill, int count, int missing) {
    // Items are missing only when the count exceeds the list, so there is nothing to trim in this
    // case.
    if (missing > 0) co_return co_await Emit(missing, std::move(fill));
    if (count < Count()) RemoveRange(count, Count());
    if (fill.onComplete) fill.onComplete(*fill.data);
}

// `FillCount` does without `onItem`, but here it is required as soon as one item is reused.
void ListBaseComponent::Reuse(const Fill& fill, int index) const {
    if (!fill.onItem) throw NullError("A fill by elements has no step for the items that are there");
    fill.onItem(items[index].Get(), *fill.data);
}

Task<> ListBaseComponent::Emit(int count, Fill fill) {
    if (count == 0) {
        if (fill.onComplete) fill.onComplete(*fill.data);
        _isLoadingRequest = false;
        co_return;
    }
    EmitClosure run;
    run.requiredCount = count;
    run.loadedCounter = PoolClass<EmitLoaded>::Spawn();
    run.loadedCounter->loaded = 0;
    run.fill = std::move(fill);
    const int use = _use;
    _isLoadingRequest = true;
    // A failed add ends the run early; the list takes fills again all the same.
    const Finally done(this, [this, use] {
        // An outdated run must not clear the flag of a fill begun in the list's next use.
        if (use == _use) _isLoadingRequest = false;
    });
    // Fixed before the first add, as the list grows meanwhile: with 4 items, three new ones get
    // the indices 4, 5 and 6.
    const int offset = Count();
    for (int i = 0; i < count; ++i) {
        run.index = offset + i;
        // A run begun before the list was de-initialised adds nothing to its next use.
        const Handle<WindowComponent> item =
            use == _use ? co_await Add(run.fill.source, *run.fill.type, true) : nullptr;
        IListClosureParameters& data = *run.fill.data;
        data.index = run.index;
        if (run.fill.onClosure) run.fill.onClosure(data);
        // The item is null once the list has been de-initialised; the steps still run, so the
        // count is reached and `onComplete` is called.
        if (run.fill.onItem) run.fill.onItem(item.Get(), data);
        if (++run.loadedCounter->loaded == run.requiredCount) {
            if (run.fill.onComplete) run.fill.onComplete(data);
            if (use == _use) _isLoadingRequest = false;
            PoolClass<EmitLoaded>::Recycle(run.loadedCounter);
        }
    }
}

void ListBaseComponent::OnLayoutChanged() {
    _layoutHasChanged = true;
    onLayoutChangedCallback();
}

void ListBaseComponent::OnElementsChanged() {
    for (auto* module : GetModules<ListComponentModule>()) module->OnComponentsChanged();
    OnElementsChangedCallback();
}

void ListBaseComponent::OnLateUpdate() {
    // Several changes before this update reach the modules as one. The flag is cleared first, so a
    // change that they cause themselves is kept for the next update.
    if (std::exchange(_layoutHasChanged, false)) componentModules.OnLayoutChanged();
}

void ListBaseComponent::OnInitInternal() {
    // Cleared before the base initialises, or `SpawnListInstance` would refuse items that modules
    // add during it.
    _deInitialized = false;
    // After the modules, which may choose the root.
    WindowComponent::OnInitInternal();
    ValidateEditorRectChangedInternal();
}

void ListBaseComponent::ValidateEditorRectChangedInternal() {
    // A watcher left on an earlier root would go on reporting that root's changes.
    for (auto* watcher : Object().GetComponentsInChildren<ListRectChangedInternal>()) {
        // Watchers of other lists further down the hierarchy are left alone.
        if (watcher->listBaseComponent == this && &watcher->Object() != &GetRoot().Object())
            watcher->Destroy();
    }
    GetRoot().Object().GetOrAddComponent<ListRectChangedInternal>().listBaseComponent = this;
}

void ListBaseComponent::OnDeInitInternal() {
    WindowComponent::OnDeInitInternal();
    ResetInstance();
}

void ListBaseComponent::ResetInstance() {
    onLayoutChangedCallback = nullptr;
    OnElementsChangedCallback = nullptr;
    // The window object's own clean-up has released them already; this does not release them twice.
    for (Handle<SceneObject>& loaded : _loadedAssets) WindowSystemResources::Current().Delete(this, loaded);
    _loadedAssets.clear();
    _isLoadingRequest = false;
    // Outdates the adds and runs still waiting: one begun in use 1 finds 2 when it resumes and
    // adds nothing. `_deInitialized` then refuses new items until the next initialisation.
    ++_use;
    _deInitialized = true;
}

}  // namespace jigsaw::inline ui
