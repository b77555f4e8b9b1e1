#pragma once

#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/widgets/list/list_fill.hpp"
#include "ui/widgets/list/provider_list.hpp"

namespace jigsaw::inline ui {

struct EventComponentListItemsSet {
    bool CountItemsChanged = false;
};

/// What the list widget and the scroll widget share.
class IComponentList {
public:
    virtual ~IComponentList() = default;

    Event<EventComponentListItemsSet> OnItemsSet;
    /// The same notice without the record, right after it. It does not mean that there are no items.
    Event<> OnItemsSetEmpty;

    virtual const std::string& GetTag() const = 0;
    /// The widget disposes them at its next fill or clean-up.
    virtual const ViewModelList& Items() const = 0;
    /// From the end of a fill to the next clean-up.
    bool ItemsSet() const { return _itemsSet; }

protected:
    void RaiseItemsSet(bool countItemsChanged);
    void ResetItemsSet() { _itemsSet = false; }

private:
    bool _itemsSet = false;
};

/// Shows a view for every item of its tag, all within the call. For long lists there is `ComponentScroll`.
class ComponentList final : public ComponentTargetWrapper<ListComponent>, public IComponentList {
public:
    static void Describe(Fields<ComponentList>& fields);

    /// Each view is made from its item's `customListItemSource`, not from the list's `source`.
    bool sourceFromViewModelItem = false;
    OptionsListComponent optionsListComponent;
    /// Optional; shown while views are added.
    Handle<WindowComponent> viewLoading;

    const std::string& GetTag() const override { return WindowObject::GetTag(); }
    const ViewModelList& Items() const override { return _items; }

    /// The view of `viewModels[index]` from `source`, with the list's edges and splitters, appended but
    /// neither passed its item nor shown. Null when the template gives none.
    ComponentViewWidget* AddItemSync(const ViewModelList& viewModels, int index, const Resource& source);

    void CleanupViewModel() override;

private:
    void OnInit() override;
    bool ShouldUpdate(const ViewModelPtr&) override { return !_setItemsInProcess; }
    void OnPassViewModel(const ViewModelPtr& viewModel) override;

    void ClearAndUpdate();
    void UpdateItems(int countItemsBefore);
    /// A view for each, in order, passed its item and shown unless its own activation decides.
    void SetItemsSync(const ViewModelList& viewModels);
    void ClearList();

    ViewModelList _items;
    int _countItemsBeforeCleanupViewModel = 0;
    bool _setItemsInProcess = false;
};

/// Has the list's items come and go with it. Its show passes them over, so a hide that took them along would
/// leave it empty.
void KeepItemsThroughHide(ListBaseComponent& list);

}  // namespace jigsaw::inline ui
