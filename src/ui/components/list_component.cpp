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
    Handle<ListBaseComponent> list;

private:
    void OnRectChanged() override {
        if (list) list->ForceLayoutChange();
    }
};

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

int ListBaseComponent::IndexOf(const WindowComponent* item) const {
    const auto found = std::ranges::find_if(_items, [item](const Handle<WindowComponent>& entry) {
        return entry && item && &entry->Object() == &item->Object();
    });
    return found == _items.end() ? -1 : static_cast<int>(found - _items.begin());
}

Task<Handle<WindowComponent>> ListBaseComponent::Add(Resource from,
                                                     std::reference_wrapper<const std::type_info> type,
                                                     bool async) {
    const int use = _use;
    auto& resources = WindowSystemResources::Current();
    Handle<SceneObject> loaded = co_await resources.LoadAsync<SceneObject>({.async = async}, this, from);
    if (use != _use) {
        resources.Delete(this, loaded);
        co_return nullptr;
    }

    WindowComponent& original = ItemTemplate(loaded, from, type);
    WindowSystemPools& pools = WindowSystem::GetPools();
    if (original.createPool) pools.CreatePool(original);
    const Handle<WindowComponent> item = &pools.Spawn(original, &GetRoot().Object());
    RegisterSubObject(*item);
    item->ignoreShowRecursive = true;
    co_await item->DoInit();

    _items.push_back(item);
    for (auto* module : GetModules<ListComponentModule>()) module->OnComponentAdded(*item);
    OnElementsChanged();
    co_return item;
}

Handle<WindowComponent> ListBaseComponent::AddNow(const Resource& from, const std::type_info& type) {
    const Task<Handle<WindowComponent>> add = Add(from, type, false);
    if (add.IsCompleted()) return add.Result();
    add.Forget();
    return nullptr;
}

void ListBaseComponent::RemoveAt(int index) {
    if (index >= Count()) return;
    const Handle<WindowComponent> item = _items.at(index);
    Release(item);
    _items.erase(_items.begin() + index);
    OnElementsChanged();
}

void ListBaseComponent::RemoveRange(int from, int to) {
    if (!WindowSystem::HasInstance()) return;
    if (from < 0 || from > to || to > Count())
        throw std::out_of_range(fmt::format("A list of {} has no items {} to {}", Count(), from, to));

    for (int index = to - 1; index >= from; --index) {
        const Handle<WindowComponent> item = _items[index];
        Release(item);
    }
    _items.erase(_items.begin() + from, _items.begin() + to);
    OnElementsChanged();
}

void ListBaseComponent::Release(const Handle<WindowComponent>& item) {
    if (!item) return;
    // Without a window system, as when one item alone is removed after it has gone, there is no pool.
    if (UnRegisterSubObject(*item) && WindowSystem::HasInstance())
        WindowSystem::GetPools().Despawn(item.Get());
    for (auto* module : GetModules<ListComponentModule>()) module->OnComponentRemoved(*item);
}

Task<> ListBaseComponent::FillCount(Fill fill) {
    if (fill.count < 0) throw std::invalid_argument("A list cannot have fewer than no items");
    if (_isLoadingRequest) co_return;

    if (fill.count < Count()) RemoveRange(fill.count, Count());
    co_await Emit(fill.count - Reuse(fill), fill);
    RaiseSetItems();
}

void ListBaseComponent::RaiseSetItems() {
    for (auto* module : GetModules<ListComponentModule>()) module->OnSetItems();
    OnSetItemsCallback();
}

Task<> ListBaseComponent::FillElements(Fill fill) {
    if (_isLoadingRequest) co_return;

    const int missing = fill.count - Reuse(fill);
    if (fill.count < Count()) RemoveRange(fill.count, Count());
    co_await Emit(missing, fill);
}

int ListBaseComponent::Reuse(const Fill& fill) const {
    int index = 0;
    for (; index < std::min(fill.count, Count()); ++index) fill.onItem(*_items[index], index);
    return index;
}

Task<> ListBaseComponent::Emit(int count, Fill fill) {
    const int use = _use;
    _isLoadingRequest = count > 0;
    const Finally done(this, [this, use] {
        if (use == _use) _isLoadingRequest = false;
    });
    for (int index = fill.count - count; index < fill.count && use == _use; ++index) {
        const Handle<WindowComponent> item = co_await Add(fill.source, *fill.type, true);
        if (item) fill.onItem(*item, index);
    }
    fill.onComplete();
}

void ListBaseComponent::OnLayoutChanged() {
    _layoutHasChanged = true;
    _onLayoutChanged();
}

void ListBaseComponent::OnElementsChanged() {
    for (auto* module : GetModules<ListComponentModule>()) module->OnComponentsChanged();
    _onElementsChanged();
}

void ListBaseComponent::OnLateUpdate() {
    if (std::exchange(_layoutHasChanged, false)) componentModules.OnLayoutChanged();
}

void ListBaseComponent::OnInitInternal() {
    // After the modules, which may choose the root.
    WindowComponent::OnInitInternal();
    GetRoot().Object().GetOrAddComponent<ListRectChangedInternal>().list = this;
}

void ListBaseComponent::OnDeInitInternal() {
    WindowComponent::OnDeInitInternal();
    _onElementsChanged = nullptr;
    _onLayoutChanged = nullptr;
    _isLoadingRequest = false;
    ++_use;
}

}  // namespace jigsaw::inline ui
