#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "ui/viewmodels/core/widget_kind.hpp"
#include "ui/widgets/list/provider_list.hpp"

namespace jigsaw::inline ui {

/// A set of picked items, walked in the order in which they were picked.
using HashSetViewModels = OrderedSet<ViewModelPtr>;

/// Which items the player has picked, by selection key. It is on the view model that has the list, which is
/// the parent of the items. An item leaves when it is disposed.
class ComponentViewModelListSelection final : public ComponentViewModelKeyed {
public:
    /// With `radioSelection` the item replaces the others, and the last one cannot be deselected. The key is
    /// announced even if nothing changed, so that a refused checkbox springs back.
    void SetSelected(const std::string& key, const ViewModelPtr& viewModel, bool value,
                     bool radioSelection = false);
    bool IsSelected(std::string_view key, const ViewModelPtr& viewModel) const;
    /// The key's set itself, which later selections change; an empty one for a key never used. Valid as
    /// long as this component.
    const HashSetViewModels& GetItemsSelected(std::string_view key) const;
    /// Announces nothing for a key that was never used.
    void ClearSelection(const std::string& key);

    /// Hands every set back to the pool.
    void Dispose() override;

private:
    void OnItemDisposed(const IViewModelWidget* item);

    /// Each set is borrowed from the shared pool.
    ContainerMapKey<std::shared_ptr<HashSetViewModels>> _mapSelections;
    /// One for each item in any set.
    OrderedMap<const IViewModelWidget*, Subscription> _leavesWhenDisposed;
};

}  // namespace jigsaw::inline ui
