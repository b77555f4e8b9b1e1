#include "ui/widgets/list/list_selection.hpp"

#include <algorithm>

#include "engine/core/event.hpp"

namespace jigsaw::inline ui {
namespace {

/// On an item that has been selected.
struct ComponentViewModelSelectable final : IComponentViewModelWidget {
    Event<> OnDisposed;

    void Dispose() override {
        OnDisposed();
        OnDisposed.Clear();
    }
};

}  // namespace

void ComponentViewModelListSelection::SetSelected(const std::string& key, const ViewModelPtr& viewModel,
                                                  bool value, bool radioSelection) {
    std::vector<Selected>& selection = _mapSelections[key];
    if (!value) {
        if (!radioSelection || selection.size() > 1) Remove(key, viewModel.get());
    } else if (!viewModel->IsDisposed()) {
        if (radioSelection) selection.clear();
        const auto leave = [this, key, item = viewModel.get()] {
            Remove(key, item);
            InvokeUpdate(key);
        };
        if (!IsSelected(key, viewModel)) {
            auto& selectable =
                SubBuilderViewModel::GetOrCreateComponent<ComponentViewModelSelectable>(*viewModel);
            selection.push_back({viewModel, selectable.OnDisposed.Subscribe(leave)});
        }
    }
    InvokeUpdate(key);
}

bool ComponentViewModelListSelection::IsSelected(std::string_view key, const ViewModelPtr& viewModel) const {
    const std::vector<Selected>* selection = _mapSelections.TryGetValue(key);
    return selection && std::ranges::count(*selection, viewModel, &Selected::item) > 0;
}

ViewModelList ComponentViewModelListSelection::GetItemsSelected(std::string_view key) const {
    ViewModelList items;
    if (const std::vector<Selected>* selection = _mapSelections.TryGetValue(key)) {
        for (const Selected& selected : *selection) items.push_back(selected.item);
    }
    return items;
}

void ComponentViewModelListSelection::ClearSelection(const std::string& key) {
    if (!_mapSelections.Contains(key)) return;
    _mapSelections[key].clear();
    InvokeUpdate(key);
}

void ComponentViewModelListSelection::Dispose() {
    ComponentViewModelKeyed::Dispose();
    _mapSelections.Dispose();
}

void ComponentViewModelListSelection::Remove(const std::string& key, const IViewModelWidget* item) {
    std::erase_if(_mapSelections[key], [item](const Selected& entry) { return entry.item.get() == item; });
}

}  // namespace jigsaw::inline ui
