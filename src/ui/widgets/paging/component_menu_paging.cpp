/*
 * Turns the pages of a paging into checkable list items, and reports each change of an item
 * together with the page it stands for. `OnPassViewModel` drops the items of the paging before,
 * holds on to the new one and fills the list. From then on a press travels from the item's
 * checkbox through `OnCallbackItem` to `OnInvokeItem`.
 */
#include "ui/widgets/paging/component_menu_paging.hpp"

#include <fmt/format.h>

#include "app/support/rect_layout.hpp"
#include "engine/reflect/fields.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/widgets/list/component_list.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ComponentMenuPagingItem);
JIGSAW_TYPE(ComponentMenuPaging);

void ComponentMenuPagingItem::Describe(Fields<ComponentMenuPagingItem>& fields) {
    fields.Base<ComponentViewWidget>();
    fields("checkboxComponent", &ComponentMenuPagingItem::checkboxComponent);
}

void ComponentMenuPagingItem::ValidateEditor() {
    ComponentViewWidget::ValidateEditor();
    if (!checkboxComponent)
        checkboxComponent = ExtensionsWindowObject::FindComponent<CheckboxComponent>(*this);
}

void ComponentMenuPaging::Describe(Fields<ComponentMenuPaging>& fields) {
    fields.Base<WindowComponent>();
    fields("listComponent", &ComponentMenuPaging::listComponent);
}

void ComponentMenuPaging::ValidateEditor() {
    WindowComponent::ValidateEditor();
    if (!listComponent) listComponent = ExtensionsWindowObject::FindComponent<ListComponent>(*this);
}

void ComponentMenuPaging::OnPassViewModel(ModelPagingPtr modelPaging, Container* container) {
    // Has to run before `_modelPaging` changes: it unbinds the old items by the page pointers in
    // `_items`.
    CleanupViewModel();
    _modelPaging = std::move(modelPaging);
    UpdateItems(*_modelPaging, container);
}

void ComponentMenuPaging::UpdateItems(const ModelPaging& modelPaging, Container* container) {
    _bufListPages.clear();
    for (const ModelPagePtr& page : modelPaging.Pages()) _bufListPages.push_back(page.get());
    for (const ModelPage* page : _bufListPages) {
        const Handle<ComponentMenuPagingItem> item = listComponent->AddItemSync<ComponentMenuPagingItem>();
        ExtensionsPass::PassToObject(*item, page->ViewModelMenuItem, container);
        item->Show().Forget();
        item->AddCallback(page, {this, &ComponentMenuPaging::OnCallbackItem});
        // Filed under the key and not the pointer, so `SelectPage` finds the item even when it is
        // handed a copy of the page.
        _items.SetValue(page->KeyPage, {item, page});
    }
    KeepItemsThroughHide(*listComponent);
}

void ComponentMenuPaging::CleanupViewModel() {
    // An item goes back to the pools, which keep callbacks bound to a value.
    for (const auto& [key, item] : _items) {
        if (item.view) item.view->RemoveCallback(item.page, {this, &ComponentMenuPaging::OnCallbackItem});
    }
    _items.Clear();
    // With no paging held the list is left alone, so a second cleanup in a row does not clear it
    // again.
    if (std::exchange(_modelPaging, nullptr)) listComponent->Clear();
}

void ComponentMenuPaging::SelectPage(const ModelPage& page) {
    if (const Item item = _items.GetValue(page.KeyPage); item.view) {
        // As `call` is false, `OnInvokeItem` stays silent; otherwise checking the item of a page
        // being shown would ask for that page again.
        item.view->SetCheckedState(true, /*immediately=*/true, /*call=*/false, /*checkGroup=*/true);
    } else {
        RirEreruv::Exception(fmt::format("[{}] Couldn't select page {}",
                                         ExtensionsRectLayout::GetScenePath(Object()), page.KeyPage));
    }
}

void ComponentMenuPaging::SetInteractable(bool value) {
    for (const auto& [key, item] : _items) {
        if (item.view) item.view->SetInteractable(value);
    }
}

void ComponentMenuPaging::OnCallbackItem(const ModelPage* modelPage, bool state) {
    // Unchecked items are reported too, with `state` false; the listener has to sort them out.
    OnInvokeItem.Invoke({modelPage, state});
}

}  // namespace jigsaw::inline ui
