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
    CleanupViewModel();
    _modelPaging = std::move(modelPaging);
    for (const ModelPagePtr& pointer : _modelPaging->Pages()) {
        const ModelPage& page = *pointer;
        const Handle<ComponentMenuPagingItem> item = listComponent->AddItemSync<ComponentMenuPagingItem>();
        ExtensionsPass::PassToObject(*item, page.ViewModelMenuItem, container);
        // At once, or the tabs would fade in each time that the screen is refreshed.
        item->checkboxComponent->SetCheckedState(false,
                                                 {.call = false, .checkGroup = false, .immediately = true});
        item->Show().Forget();
        // The checkbox drops it when the item leaves the list.
        item->checkboxComponent->AddCallback(
            Callback<bool>{this, [this, key = page.KeyPage](bool state) { OnCallbackItem(key, state); }});
        _items.SetValue(page.KeyPage, item->checkboxComponent);
    }
    KeepItemsThroughHide(*listComponent);
}

void ComponentMenuPaging::CleanupViewModel() {
    _items.Clear();
    if (std::exchange(_modelPaging, nullptr)) listComponent->Clear();
}

void ComponentMenuPaging::SelectPage(const ModelPage& page) {
    if (const Handle<CheckboxComponent> item = _items.GetValue(page.KeyPage)) {
        item->SetCheckedState(true, {.call = false, .forceStateChanged = true, .immediately = true});
    } else {
        RirEreruv::Exception(fmt::format("[{}] Couldn't select page {}",
                                         ExtensionsRectLayout::GetScenePath(Object()), page.KeyPage));
    }
}

void ComponentMenuPaging::SetInteractable(bool value) {
    for (const auto& [key, item] : _items) {
        if (item) item->SetInteractable(value);
    }
}

void ComponentMenuPaging::OnCallbackItem(const std::string& keyPage, bool state) {
    if (const ModelPage* page = _modelPaging ? _modelPaging->GetPageById(keyPage) : nullptr)
        OnInvokeItem({page, state});
}

}  // namespace jigsaw::inline ui
