#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "ui/components/checkbox_component.hpp"
#include "ui/components/list_component.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/widgets/paging/model_paging.hpp"
#include "ui/windows/utilities/callback_registries.hpp"

namespace jigsaw::inline ui {

struct EventMenuInvokeModelPage {
    const jigsaw::ModelPage* ModelPage = nullptr;
    /// Whether its item is now checked.
    bool Value = false;
};

/// One tab. Its look comes from the page's `ViewModelMenuItem`.
class ComponentMenuPagingItem final : public ComponentViewWidget {
public:
    static void Describe(Fields<ComponentMenuPagingItem>& fields);

    /// The first at or below it, unless it names one.
    Handle<CheckboxComponent> checkboxComponent;

    /// Called with `state` and the new checked flag, only for a change that is announced: a press.
    template <class State>
    void AddCallback(State state, const std::type_identity_t<Callback<State, bool>>& callback) {
        checkboxComponent->AddCallback(std::move(state), callback);
    }
    template <class State>
    void RemoveCallback(State state, const std::type_identity_t<Callback<State, bool>>& callback) {
        checkboxComponent->RemoveCallback(std::move(state), callback);
    }
    void SetInteractable(bool value) { checkboxComponent->SetInteractable(value); }
    /// Counts as a change even when the state is the same.
    void SetCheckedState(bool state, bool immediately, bool call, bool checkGroup) {
        checkboxComponent->SetCheckedState(state, call, checkGroup, true, immediately);
    }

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
    void UpdateItems(const ModelPaging& modelPaging, Container* container);
    void CleanupViewModel();

    /// Checks the page's item.
    void SelectPage(const ModelPage& page);
    void SetInteractable(bool value);

private:
    void ValidateEditor() override;
    void OnDeInit() override { OnInvokeItem.Clear(); }

    void OnCallbackItem(const ModelPage* modelPage, bool state);

    struct Item {
        Handle<ComponentMenuPagingItem> view;
        /// The state its callback was added with.
        const ModelPage* page = nullptr;
    };

    std::vector<const ModelPage*> _bufListPages;
    ContainerMapKey<Item> _items;
    ModelPagingPtr _modelPaging;
};

}  // namespace jigsaw::inline ui
