#pragma once

#include "ui/components/checkbox_component.hpp"
#include "ui/components/list_component.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/widgets/paging/model_paging.hpp"
#include "ui/windows/utilities/callback_registries.hpp"

namespace jigsaw::inline ui {

struct EventMenuInvokeModelPage {
    const ModelPage* Page = nullptr;
    /// Whether its item is now checked.
    bool Value = false;
};

/// One tab. Its look comes from the page's `ViewModelMenuItem`.
class ComponentMenuPagingItem final : public ComponentViewWidget {
public:
    static void Describe(Fields<ComponentMenuPagingItem>& fields);

    /// The first at or below it, unless it names one.
    Handle<CheckboxComponent> checkboxComponent;

private:
    void ValidateEditor() override;
};

/// The tabs of a paging, which its `ComponentPaging` fills. Give the list a `ListCheckboxGroupModule`.
class ComponentMenuPaging final : public WindowComponent, public IIgnorePassViewModel {
public:
    static void Describe(Fields<ComponentMenuPaging>& fields);

    /// The first at or below it, unless it names one.
    Handle<ListComponent> listComponent;

    /// Only for the player's presses.
    CallbackRegistries<const EventMenuInvokeModelPage&> OnInvokeItem;

    /// Makes an item for each page, in place of those that it had.
    void OnPassViewModel(ModelPagingPtr modelPaging, Container* container);
    void CleanupViewModel();

    /// Checks the page's item.
    void SelectPage(const ModelPage& page);
    void SetInteractable(bool value);

private:
    void ValidateEditor() override;
    void OnDeInit() override { OnInvokeItem.Clear(); }

    void OnCallbackItem(const std::string& keyPage, bool state);

    ModelPagingPtr _modelPaging;
    ContainerMapKey<Handle<CheckboxComponent>> _items;
};

}  // namespace jigsaw::inline ui
