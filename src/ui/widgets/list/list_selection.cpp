/*
 * Keeps a pooled set of picked items for each key and announces a key when its set may have
 * changed. The first pick of an item also subscribes to its disposal, through a component put on
 * the item, and that one subscription serves all keys. When it fires, the item is erased from the
 * sets that hold it. Subscriptions and sets live as long as the selection component, which drops
 * both when it is disposed.
 */
#include "ui/widgets/list/list_selection.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/pools.hpp"

namespace jigsaw::inline ui {
namespace {

/// On an item that has been selected.
struct ComponentViewModelSelectable final : IComponentViewModelWidget {
    Event<> OnDisposed;

    void Dispose() override {
        OnDisposed();
        // Keeps the old listeners from being called if this object is used again.
        OnDisposed.Clear();
        IComponentViewModelWidget::Dispose();
    }
};

using PoolHashSetViewModels = Pool<HashSetViewModels, PoolKind::Collection>;

// Compares raw pointers, since the disposal callback has no ViewModelPtr to look the item up with.
bool Contains(const std::shared_ptr<HashSetViewModels>& set, const IViewModelWidget* item) {
    return std::ranges::any_of(*set, [item](const ViewModelPtr& selected) { return selected.get() == item; });
}

}  // namespace

void ComponentViewModelListSelection::SetSelected(const std::string& key, const ViewModelPtr& viewModel,
                                                  bool value, bool radioSelection) {
    std::shared_ptr<HashSetViewModels>& selection = _mapSelections[key];
    if (!selection) selection = PoolHashSetViewModels::Spawn();
    if (!value) {
        // In radio mode {A} stays as it is when A is deselected. A set filled without radio mode
        // may hold {A, B}: deselecting A leaves {B}, which then stays.
        if (!radioSelection || selection->size() > 1) selection->erase(viewModel);
    } else if (!viewModel->IsDisposed()) {
        // The items removed here keep their disposal subscription, which the test below finds if
        // they are picked again.
        if (radioSelection) selection->clear();
        selection->insert(viewModel);
        if (!_leavesWhenDisposed.contains(viewModel.get())) {
            auto& selectable =
                SubBuilderViewModel::GetOrCreateComponent<ComponentViewModelSelectable>(*viewModel);
            _leavesWhenDisposed.try_emplace(
                viewModel.get(),
                selectable.OnDisposed.Subscribe([this, item = viewModel.get()] { OnItemDisposed(item); }));
        }
    }
    InvokeUpdate(key);
}

bool ComponentViewModelListSelection::IsSelected(std::string_view key, const ViewModelPtr& viewModel) const {
    const auto* selection = _mapSelections.TryGetValue(key);
    return selection && *selection && (*selection)->contains(viewModel);
}

const HashSetViewModels& ComponentViewModelListSelection::GetItemsSelected(std::string_view key) const {
    static const HashSetViewModels none;
    const auto* selection = _mapSelections.TryGetValue(key);
    return selection && *selection ? **selection : none;
}

void ComponentViewModelListSelection::ClearSelection(const std::string& key) {
    // Tested first because the index operator below would create an entry for an unknown key.
    if (!_mapSelections.Contains(key)) return;
    if (const auto& selection = _mapSelections[key]) selection->clear();
    InvokeUpdate(key);
}

void ComponentViewModelListSelection::Dispose() {
    // Goes first, so that an item disposed later no longer calls into this component.
    _leavesWhenDisposed.clear();
    // Holds the sets while the map is disposed, so that they can still be handed to the pool
    // afterwards.
    std::vector<std::shared_ptr<HashSetViewModels>> sets;
    for (const auto& [key, selection] : _mapSelections) {
        if (selection) sets.push_back(selection);
    }
    _mapSelections.Dispose();
    for (std::shared_ptr<HashSetViewModels>& set : sets) PoolHashSetViewModels::Recycle(set);
    ComponentViewModelKeyed::Dispose();
}

void ComponentViewModelListSelection::OnItemDisposed(const IViewModelWidget* item) {
    _leavesWhenDisposed.erase(item);
    for (const std::string& key : _mapSelections.GetKeys()) {
        const std::shared_ptr<HashSetViewModels> selection = _mapSelections.GetValue(key);
        // A key whose set does not hold the item is not announced.
        if (!selection || !Contains(selection, item)) continue;
        erase_if(*selection, [item](const ViewModelPtr& selected) { return selected.get() == item; });
        InvokeUpdate(key);
    }
}

}  // namespace jigsaw::inline ui
