// Modules for list widgets and their items. Only templates name them.
#include "engine/reflect/fields.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/widgets/list/component_list.hpp"
#include "ui/widgets/list/list_selection.hpp"

namespace jigsaw::inline ui {
namespace {

/// On an item's view: its checkbox picks the item.
class ModuleListItemSelection final : public WindowComponentModule, public IPassViewModel {
public:
    static void Describe(Fields<ModuleListItemSelection>& fields) {
        fields("checkboxComponent", &ModuleListItemSelection::_checkboxComponent).Required();
        fields("keySelection", &ModuleListItemSelection::_keySelection).Required();
        // May be left out; several items can then be picked under the same key.
        fields("radioSelection", &ModuleListItemSelection::_radioSelection);
    }

    void OnInit() override { _checkboxComponent->AddCallback(OnToggle()); }
    void OnDeInit() override { _checkboxComponent->RemoveCallback(OnToggle()); }
    void OnShowBegin() override { UpdateView(); }

    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        // A view can be handed one view model after another. The old subscription goes first, so
        // that the module does not follow two lists at once.
        CleanupViewModel();
        const ViewModelPtr parent = viewModel ? viewModel->Parent() : nullptr;
        // The selection is on the item's parent. Without a parent, or without that component on
        // it, the module stays idle and a toggle changes no selection.
        _selection = parent ? parent->GetComponent<ComponentViewModelListSelection>().get() : nullptr;
        if (!_selection) return;
        // Kept only once a selection is found, so the tests of `_selection` below cover this
        // pointer too.
        _viewModel = viewModel;
        _onUpdated = _selection->SubscribeToKey(_keySelection, {this, &ModuleListItemSelection::UpdateView});
        // Draws the present state at once, without waiting for the key to be announced.
        UpdateView();
    }

    void CleanupViewModel() override {
        _onUpdated = {};
        _selection = nullptr;
        _viewModel = nullptr;
    }

private:
    // Built anew at each call from the same object and method, so that OnDeInit names the callback
    // that OnInit added.
    Callback<bool> OnToggle() { return {this, &ModuleListItemSelection::OnInvokeCheckbox}; }

    // The checkbox has changed already when this runs, and the selection has the last word. With
    // `radioSelection` and this item as the only pick, switching it off passes false; the set of
    // one item is kept, the key is announced, and UpdateView checks the box again.
    void OnInvokeCheckbox(bool value) {
        if (_selection) _selection->SetSelected(_keySelection, _viewModel, value, _radioSelection);
    }

    void UpdateView() {
        if (!_selection) return;
        _checkboxComponent->SetCheckedState(_selection->IsSelected(_keySelection, _viewModel), false, false,
                                            true, true);
    }

    Handle<CheckboxComponent> _checkboxComponent;
    std::string _keySelection;
    bool _radioSelection = false;

    ViewModelPtr _viewModel;
    Handle<ComponentViewModelListSelection> _selection;
    Subscription _onUpdated;
};

// The two list modules below follow the fills of a list or scroll widget. On a list widget itself they come
// too late for the fill of its own pass, and see the refills after it.

/// Empties a selection at each fill, and when `keyModifier` goes off.
class ModuleListSelection final : public WindowComponentModule, public IPassViewModel {
public:
    static void Describe(Fields<ModuleListSelection>& fields) {
        fields("keySelection", &ModuleListSelection::_keySelection).Required();
        fields("keyModifier", &ModuleListSelection::_keyModifier);
        fields("componentList", &ModuleListSelection::_componentList).Required();
    }

    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        CleanupViewModel();
        if (!viewModel) return;
        _viewModel = viewModel;
        // Without a modifier key only the fills empty the selection.
        if (!_keyModifier.empty()) {
            _onChangedModifier = viewModel->Context()->OwnerModifiers->OnChangedModifier.Subscribe(
                {this, &ModuleListSelection::OnChangedModifier});
        }
        // `componentList` has to name a component that is an IComponentList, since the event is
        // reached through that cast.
        _onItemsSet = _componentList.As<IComponentList>()->OnItemsSet.Subscribe(
            {this, &ModuleListSelection::OnItemsSet});
    }

    void CleanupViewModel() override {
        // Both subscriptions end before `_viewModel` is dropped, because their handlers use it
        // without a test.
        _onChangedModifier = {};
        _onItemsSet = {};
        _viewModel = nullptr;
    }

private:
    /// Whatever the fill changed.
    void OnItemsSet(EventComponentListItemsSet) { ClearSelection(); }

    void OnChangedModifier(const std::string& modifier) {
        // Only the configured modifier going off gets past this. With `keyModifier` "edit", a
        // change of "sort" returns by its name, "edit" going on returns because it is active, and
        // "edit" going off clears.
        if (modifier != _keyModifier || _viewModel->Context()->OwnerModifiers->IsModifierActive(modifier))
            return;
        ClearSelection();
    }

    void ClearSelection() {
        // Sought on the passed view model itself, while ModuleListItemSelection goes through the
        // item's parent. The two meet in one component when the items are children of this view
        // model, and in one set when both modules have the same `keySelection`. With no such
        // component there is nothing to clear.
        if (const auto selection = _viewModel->GetComponent<ComponentViewModelListSelection>())
            selection->ClearSelection(_keySelection);
    }

    std::string _keySelection;
    std::string _keyModifier;
    Handle<WindowComponent> _componentList;

    ViewModelPtr _viewModel;
    Subscription _onChangedModifier;
    Subscription _onItemsSet;
};

/// Sets a modifier at each fill.
class ModuleListSetModifierOnSetItems final : public WindowComponentModule, public IPassViewModel {
public:
    static void Describe(Fields<ModuleListSetModifierOnSetItems>& fields) {
        fields("keyModifier", &ModuleListSetModifierOnSetItems::_keyModifier).Required();
        // When left out it is false, and each fill then switches the modifier off.
        fields("value", &ModuleListSetModifierOnSetItems::_value);
        fields("componentList", &ModuleListSetModifierOnSetItems::_componentList).Required();
    }

    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        // Also ends the subscription made for the former view model, so a fill calls the handler
        // once.
        CleanupViewModel();
        if (!viewModel) return;
        _viewModel = viewModel;
        _onItemsSet = _componentList.As<IComponentList>()->OnItemsSet.Subscribe(
            {this, &ModuleListSetModifierOnSetItems::OnItemsSet});
    }

    void CleanupViewModel() override {
        _onItemsSet = {};
        _viewModel = nullptr;
    }

private:
    void OnItemsSet(EventComponentListItemsSet) {
        // The context is asked for at each fill, and a view model that has none is passed over.
        if (const ContextPtr context = _viewModel->Context())
            context->OwnerModifiers->SetModifierActive(_keyModifier, _value);
    }

    std::string _keyModifier;
    bool _value = false;
    Handle<WindowComponent> _componentList;

    ViewModelPtr _viewModel;
    Subscription _onItemsSet;
};

/// Shows a placeholder while the list is empty, after each fill.
class ModuleListShowViewOnNoItems final : public ListComponentModule {
public:
    static void Describe(Fields<ModuleListShowViewOnNoItems>& fields) {
        fields("windowComponentToShow", &ModuleListShowViewOnNoItems::_windowComponentToShow).Required();
    }

    // Runs in both directions: a count of 0 shows the placeholder, and a later fill with 3 items
    // hides it again. The fill does not wait for the transition to end.
    void OnSetItems() override { _windowComponentToShow->ShowHide(listComponent->Count() == 0).Forget(); }

private:
    Handle<WindowComponent> _windowComponentToShow;
};

/// Holds the list widget that it sits on, typed, for code that finds the module.
class ModuleComponentList final : public ListComponentModule {
public:
    static void Describe(Fields<ModuleComponentList>& fields) {
        fields("componentList", &ModuleComponentList::componentList);
    }

    // Each validation overwrites the field from the component that the module sits on, so a value
    // set by hand does not last.
    void ValidateEditor() override { componentList = windowComponent.As<ComponentList>(); }

    /// None when the module sits on another kind of component.
    Handle<ComponentList> componentList;
};

JIGSAW_TYPE(ModuleComponentList);
JIGSAW_TYPE(ModuleListItemSelection);
JIGSAW_TYPE(ModuleListSelection);
JIGSAW_TYPE(ModuleListSetModifierOnSetItems);
JIGSAW_TYPE(ModuleListShowViewOnNoItems);

}  // namespace
}  // namespace jigsaw::inline ui
