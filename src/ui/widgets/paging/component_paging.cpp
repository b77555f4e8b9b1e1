/*
 * Shows one page of a paging at a time and keeps a menu in step with it. A view model that is
 * passed in leads to the paging under this widget's tag, which fills the menu; the widget
 * subscribes to both and selects the page to open. Presses and calls to `SelectPage` go to the
 * model, and the model's internal event starts `ShowPage`, which checks the menu item and loads
 * the view. A selection made elsewhere in the code therefore takes the same path.
 */
#include "ui/widgets/paging/component_paging.hpp"

#include <stdexcept>

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/paging/component_view_model_paging.hpp"
#include "ui/widgets/scroll/scroll_state.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ComponentPaging);

void ComponentPaging::Describe(Fields<ComponentPaging>& fields) {
    fields.Base<ComponentViewWidget>();
    fields("componentMenuPaging", &ComponentPaging::componentMenuPaging);
    fields("contentComponent", &ComponentPaging::contentComponent);
    fields("menuFromLayoutElement", &ComponentPaging::menuFromLayoutElement);
    fields("menuLayoutElement", &ComponentPaging::menuLayoutElement);
}

Handle<ComponentMenuPaging> ComponentPaging::GetMenuPaging() {
    // While the slot has no object yet the result stays empty and the next call looks again. Once
    // found, the menu is kept in the field and the slot is not searched.
    if (!componentMenuPaging && menuFromLayoutElement && menuLayoutElement &&
        menuLayoutElement->layoutedObject) {
        componentMenuPaging = menuLayoutElement->layoutedObject->GetLayoutComponent<ComponentMenuPaging>(
            menuLayoutElement->tagId);
    }
    return componentMenuPaging;
}

ModelPagingPtr ComponentPaging::GetModelPaging() const {
    if (ViewModel() && GetTag().empty()) {
        RirEreruv::Exception("Empty key paging on " + Object().Name());
        return nullptr;
    }
    const auto pagings = GetViewModelComponent<ComponentViewModelPaging>();
    return pagings ? pagings->GetPaging(GetTag()) : nullptr;
}

// The page must be one of the paging's own, not a copy, because the model stores its address.
// Without a paging the call does nothing.
void ComponentPaging::SelectPage(const ModelPage& page) {
    if (const ModelPagingPtr paging = GetModelPaging())
        paging->SetPageSelected(&page, GetWindow<WindowWidgets>());
}

void ComponentPaging::CleanupViewModel() {
    // Reads the field instead of calling `GetMenuPaging`, so a menu that was never found is not
    // looked up just to be cleaned.
    if (componentMenuPaging) componentMenuPaging->CleanupViewModel();
    ComponentViewWidget::CleanupViewModel();
}

void ComponentPaging::ValidateEditor() {
    ComponentViewWidget::ValidateEditor();
    // A menu meant for a layout slot is not searched for here: one found below would fill the
    // field, and `GetMenuPaging` would then never look in the slot.
    if (!componentMenuPaging && !menuFromLayoutElement)
        componentMenuPaging = ExtensionsWindowObject::FindComponent<ComponentMenuPaging>(*this);
    if (!contentComponent) contentComponent = ExtensionsWindowObject::FindComponent<ComponentContent>(*this);
}

void ComponentPaging::OnPassViewModel(const ViewModelPtr& viewModel) {
    if (!RequireViewModel()) return;
    const ModelPagingPtr paging = GetModelPaging();
    if (!paging) return RirEreruv::Exception("IContainerPaging is null when passed to " + Object().Name());

    ComponentMenuPaging& menu = *GetMenuPaging();
    menu.OnPassViewModel(paging, GetContainer());
    // At each pass rather than at layout ready, which a paging inside a page view may never hear.
    AddSubscription(menu.OnInvokeItem.Subscribe({this, &ComponentPaging::OnInvokeMenuItem}));
    AddSubscription(paging->OnPageSelectedInternal.Subscribe({this, &ComponentPaging::OnPageSelected}));
    // Must follow the subscriptions. The selection raises `OnPageSelectedInternal` at once, and
    // with nobody listening the first page would be selected but not shown.
    UpdatePageSelected(*viewModel, *paging);
}

void ComponentPaging::UpdatePageSelected(IViewModelWidget& viewModel, const ModelPaging& modelPaging) {
    if (const ModelPage* page = modelPaging.GetPageToShow(viewModel)) SelectPage(*page);
}

void ComponentPaging::OnPageSelected() {
    _taskShowPage = ShowPage();
}

void ComponentPaging::OnInvokeMenuItem(const EventMenuInvokeModelPage& event) {
    // An item that becomes unchecked also arrives here, with `Value` false, and must not select
    // its page.
    if (event.Value && !IsShowingPage()) SelectPage(*event.ModelPage);
}

Task<> ComponentPaging::ShowPage() {
    const Handle<ComponentMenuPaging> menu = GetMenuPaging();
    // Also after a failure, or the player could never leave the page. Presses wait for the latest show.
    const Finally done(this, [menu] {
        if (menu) menu->SetInteractable(true);
    });
    try {
        if (menu) menu->SetInteractable(false);
        const ModelPagingPtr paging = GetModelPaging();
        const ModelPage* selected = paging ? paging->GetPageSelectedOrDefault() : nullptr;
        if (!selected) throw std::runtime_error("No page to show on " + Object().Name());
        // A copy: the model may select another page while this one loads.
        const ModelPage page = *selected;
        if (!page.ViewModelPage)
            throw std::runtime_error("The page '" + page.KeyPage + "' has no view model");
        // Added before the load, so that the key is already in the context when the view receives
        // its view model.
        page.ViewModelPage->Context()->AddComponent(ComponentContextScrollKey{.PageKey = page.KeyPage});
        if (menu) menu->SelectPage(page);
        const Handle<ComponentViewWidget> view =
            co_await contentComponent->LoadAsync(page.SourcePage, page.ViewModelPage, GetContainer());
        // Keeps the menu blocked until the view has finished showing. A view that is gone ends the
        // wait too, or the menu would stay blocked.
        co_await WaitUntil([&view] { return !view || view->GetState() != ObjectState::Showing; });
    } catch (const OperationCanceled&) {
        throw;
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
    }
}

}  // namespace jigsaw::inline ui
