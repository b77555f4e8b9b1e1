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
        fields("radioSelection", &ModuleListItemSelection::_radioSelection);
    }

    void OnInit() override { _checkboxComponent->AddCallback(OnToggle()); }
    void OnDeInit() override { _checkboxComponent->RemoveCallback(OnToggle()); }
    void OnShowBegin() override { UpdateView(); }

    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        CleanupViewModel();
        const ViewModelPtr parent = viewModel ? viewModel->Parent() : nullptr;
        _selection = parent ? parent->GetComponent<ComponentViewModelListSelection>().get() : nullptr;
        if (!_selection) return;
        _viewModel = viewModel;
        _onUpdated = _selection->SubscribeToKey(_keySelection, {this, &ModuleListItemSelection::UpdateView});
        UpdateView();
    }

    void CleanupViewModel() override {
        _onUpdated = {};
        _selection = nullptr;
        _viewModel = nullptr;
    }

private:
    Callback<bool> OnToggle() { return {this, &ModuleListItemSelection::OnInvokeCheckbox}; }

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

/// Follows the fills of a list or scroll widget. On a list widget itself it comes too late for the first.
class ModuleListOnItemsSet : public WindowComponentModule, public IPassViewModel {
public:
    static void Describe(Fields<ModuleListOnItemsSet>& fields) {
        fields("componentList", &ModuleListOnItemsSet::_componentList);
        fields("keyModifier", &ModuleListOnItemsSet::_keyModifier);
    }

    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        CleanupViewModel();
        if (!viewModel) return;
        _viewModel = viewModel;
        const Handle<IComponentList> list =
            (_componentList ? _componentList : windowComponent).As<IComponentList>();
        _subscriptions.Add(list->OnItemsSet.Subscribe({this, &ModuleListOnItemsSet::OnItemsSet}));
    }

    void CleanupViewModel() final {
        _subscriptions.Dispose();
        _viewModel = nullptr;
    }

protected:
    /// Whatever the fill changed.
    virtual void OnItemsSet(EventComponentListItemsSet event) = 0;

    std::string _keyModifier;
    ViewModelPtr _viewModel;
    DisposableBag _subscriptions;

private:
    /// Its own component, unless it names one.
    Handle<WindowComponent> _componentList;
};

/// Empties a selection at each fill, and when `keyModifier` goes off.
class ModuleListSelection final : public ModuleListOnItemsSet {
public:
    static void Describe(Fields<ModuleListSelection>& fields) {
        fields.Base<ModuleListOnItemsSet>();
        fields("keySelection", &ModuleListSelection::_keySelection).Required();
    }

    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        ModuleListOnItemsSet::DoPassViewModel(viewModel);
        if (!viewModel || _keyModifier.empty()) return;
        OwnerModifiers& modifiers = *viewModel->Context()->OwnerModifiers;
        _subscriptions.Add(modifiers.OnChangedModifier.Subscribe([this, &modifiers](const std::string& name) {
            if (name == _keyModifier && !modifiers.IsModifierActive(name)) ClearSelection();
        }));
    }

private:
    void OnItemsSet(EventComponentListItemsSet) override { ClearSelection(); }

    void ClearSelection() {
        if (const auto selection = _viewModel->GetComponent<ComponentViewModelListSelection>())
            selection->ClearSelection(_keySelection);
    }

    std::string _keySelection;
};

class ModuleListSetModifierOnSetItems final : public ModuleListOnItemsSet {
public:
    static void Describe(Fields<ModuleListSetModifierOnSetItems>& fields) {
        fields.Base<ModuleListOnItemsSet>();
        fields("value", &ModuleListSetModifierOnSetItems::_value);
    }

private:
    void OnItemsSet(EventComponentListItemsSet) override {
        if (const ContextPtr context = _viewModel->Context())
            context->OwnerModifiers->SetModifierActive(_keyModifier, _value);
    }

    bool _value = false;
};

/// Shows a placeholder while the list is empty, after each fill.
class ModuleListShowViewOnNoItems final : public ListComponentModule {
public:
    static void Describe(Fields<ModuleListShowViewOnNoItems>& fields) {
        fields("windowComponentToShow", &ModuleListShowViewOnNoItems::_windowComponentToShow).Required();
    }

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
