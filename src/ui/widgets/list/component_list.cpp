/*
 * Fills a list with views of the items under its tag, both when a view model is passed and when
 * the lists component reports a change for that tag. The two paths end in `UpdateItems`, which
 * clears the old views, gets new items, builds and shows their views, and then raises the events.
 * `_setItemsInProcess` keeps one fill from starting inside another.
 */
#include "ui/widgets/list/component_list.hpp"

#include <stdexcept>
#include <utility>

#include "app/support/rect_layout.hpp"
#include "engine/reflect/fields.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/widgets/list/component_view_model_list.hpp"

namespace jigsaw::inline ui {

void IComponentList::RaiseItemsSet(bool countItemsChanged) {
    // The flag goes up first, so a handler that asks `ItemsSet()` gets true.
    _itemsSet = true;
    OnItemsSet({countItemsChanged});
    OnItemsSetEmpty();
}

JIGSAW_TYPE(ComponentList);

void ComponentList::Describe(Fields<ComponentList>& fields) {
    fields.Base<ComponentTargetWrapper>();
    fields("sourceFromViewModelItem", &ComponentList::sourceFromViewModelItem);
    fields("optionsListComponent", &ComponentList::optionsListComponent);
    fields("viewLoading", &ComponentList::viewLoading);
}

void ComponentList::CleanupViewModel() {
    if (ViewModel()) {
        // Counted before the clear, since the next view model's fill compares against it: 5 views
        // before and 5 after give `CountItemsChanged` as false.
        _countItemsBeforeCleanupViewModel = targetComponent->Count();
        ClearList();
    }
    ResetItemsSet();
    ComponentTargetWrapper::CleanupViewModel();
}

void ComponentList::OnInit() {
    if (viewLoading) viewLoading->ignoreShowRecursive = true;
    // Each view gets its own item in `SetItemsSync`, so the list's view model must not be handed
    // down to the views.
    passViewModelToSubObjects = false;
}

void ComponentList::OnPassViewModel(const ViewModelPtr&) {
    if (!RequireViewModel() || GetTag().empty()) return;
    const auto lists = GetViewModelComponent<ComponentViewModelList>();
    if (!lists) throw std::logic_error("The view model of the list '" + GetTag() + "' has no lists");
    AddSubscription(lists->SubscribeToKey(GetTag(), {this, &ComponentList::ClearAndUpdate}));
    UpdateItems(_countItemsBeforeCleanupViewModel);
}

void ComponentList::ClearAndUpdate() {
    if (!_setItemsInProcess) UpdateItems(targetComponent->Count());
}

void ComponentList::UpdateItems(int countItemsBefore) {
    const ViewModelPtr viewModel = ViewModel();
    const auto lists = GetViewModelComponent<ComponentViewModelList>();
    ViewModelList items;
    _setItemsInProcess = true;
    // Declared after `items`, so it runs while they still exist, on every way out, an exception
    // included.
    const Finally done(this, [&] {
        _setItemsInProcess = false;
        // They are still here only when the fill broke off.
        if (!items.empty()) targetComponent->Clear();
        DisposeItems(items);
    });

    ClearList();
    lists->GetItems(GetTag(), *viewModel, items, {GetState()});

    if (viewLoading) viewLoading->Show().Forget();
    SetItemsSync(items);
    if (viewLoading) viewLoading->Hide().Forget();
    // One of the views may have closed the window.
    if (ViewModel() != viewModel) return;

    KeepItemsThroughHide(*targetComponent);
    RebuildLayoutNow(Transform());
    // Moving the items out leaves the local list empty, which tells `done` that the fill
    // succeeded. Otherwise it would clear the new views and dispose their items.
    _items = std::exchange(items, {});
    targetComponent->RaiseSetItems();
    // `Count()` takes in the splitters too: 3 items with splitters make 5 views.
    RaiseItemsSet(targetComponent->Count() != countItemsBefore);
}

void ComponentList::SetItemsSync(const ViewModelList& viewModels) {
    for (int index = 0; index < static_cast<int>(viewModels.size()); ++index) {
        const ViewModelPtr& item = viewModels[static_cast<std::size_t>(index)];
        const auto ownSource = item->GetComponent<ComponentViewModelListItemSource>();
        if (sourceFromViewModelItem && !ownSource) {
            RirEreruv::Exception("An item of the list " + ExtensionsRectLayout::GetScenePath(Object()) +
                                 " has no template");
            continue;
        }
        ComponentViewWidget* view = AddItemSync(
            viewModels, index, sourceFromViewModelItem ? ownSource->Source : targetComponent->source);
        if (!view) continue;
        ExtensionsPass::PassToObject(*view, item, GetContainer());
        if (!view->activationByComponent && !view->useSubViewModel) view->Show().Forget();
    }
}

ComponentViewWidget* ComponentList::AddItemSync(const ViewModelList& viewModels, int index,
                                                const Resource& source) {
    return ExtensionsListComponent::AddItemSync<ComponentViewWidget>(*targetComponent, viewModels, index,
                                                                     source, optionsListComponent);
}

void ComponentList::ClearList() {
    // The views go before their items, so that none is left in the list with a disposed view
    // model.
    targetComponent->Clear();
    DisposeItems(_items);
}

void KeepItemsThroughHide(ListBaseComponent& list) {
    list.ForEach([](WindowComponent& item, DefaultParameters) { item.ignoreHideRecursive = true; });
}

}  // namespace jigsaw::inline ui
