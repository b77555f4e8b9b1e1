#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/viewmodels/core/widget_kind.hpp"
#include "ui/widgets/list/provider_list.hpp"

namespace jigsaw::inline ui {

/// Which items the player has picked, by selection key. It is on the view model that has the list, which is
/// the parent of the items. An item leaves when it is disposed.
class ComponentViewModelListSelection final : public ComponentViewModelKeyed {
public:
    /// With `radioSelection` the item replaces the others, and the last one cannot be deselected. The key is
    /// announced even if nothing changed, so that a refused checkbox springs back.
    void SetSelected(const std::string& key, const ViewModelPtr& viewModel, bool value,
                     bool radioSelection = false);
    bool IsSelected(std::string_view key, const ViewModelPtr& viewModel) const;
    /// In the order in which they were picked.
    ViewModelList GetItemsSelected(std::string_view key) const;
    /// Announces nothing for a key that was never used.
    void ClearSelection(const std::string& key);

    void Dispose() override;

private:
    struct Selected {
        ViewModelPtr item;
        Subscription leavesWhenDisposed;
    };

    void Remove(const std::string& key, const IViewModelWidget* item);

    ContainerMapKey<std::vector<Selected>> _mapSelections;
};

}  // namespace jigsaw::inline ui
