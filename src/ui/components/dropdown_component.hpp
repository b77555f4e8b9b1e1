#pragma once

#include <string>

#include "engine/core/event.hpp"
#include "ui/components/component_module.hpp"
#include "ui/components/list_component.hpp"
#include "ui/windows/core/input_gate.hpp"

namespace jigsaw::inline engine {
class ScrollView;
}

namespace jigsaw::inline ui {

class ButtonComponent;
class InputFieldComponent;

/// A button that opens a list to choose from, and then shows the choice.
class DropdownComponent : public WindowComponent, public IInteractable {
public:
    enum class Side { TopLeft, Top, TopRight, Left, Middle, Right, BottomLeft, Bottom, BottomRight };

    static void Describe(Fields<DropdownComponent>& fields);

    // The first of each below it, unless given.
    Handle<ButtonComponent> label;
    /// It needs a canvas of its own, to be drawn over the rest of the window.
    Handle<ListComponent> list;
    Handle<ScrollView> scrollView;
    /// Optional. It filters the items by their text.
    Handle<InputFieldComponent> searchField;

    /// The list's `dropSide` lies on the dropdown's `anchor`.
    Side anchor = Side::TopLeft;
    Side dropSide = Side::TopLeft;
    /// Within these bounds the list takes the size of its content. A negative bound is none.
    Vector2 minMaxSizeX{-1, -1};
    Vector2 minMaxSizeY{-1, -1};
    bool autoCloseOnChoose = false;
    bool autoCloseOnOutClick = false;

    // Told the index of each choice, also when it is the same again; de-initialisation drops them.
    void SetCallback(const Callback<int>& callback);
    void SetCallback(const Callback<WindowComponent&, int>& callback);
    void AddCallback(const Callback<int>& callback) { _callback += callback; }
    void RemoveCallback(const Callback<int>& callback) { _callback -= callback; }
    void AddCallback(const Callback<WindowComponent&, int>& callback) { _callbackWithInstance += callback; }
    void RemoveCallback(const Callback<WindowComponent&, int>& callback) {
        _callbackWithInstance -= callback;
    }
    /// Told whether a click on the label opened the list or closed it. These outlast `RemoveCallbacks`.
    void AddCallback(const Callback<bool>& callback) { _callbackShownState += callback; }
    void RemoveCallback(const Callback<bool>& callback) { _callbackShownState -= callback; }
    virtual void RemoveCallbacks();

    /// What the list's fill hands each item's step: the dropdown and the caller's two steps.
    template <class T>
    struct DropdownClosureParameters : IListClosureParameters {
        DropdownComponent* component = nullptr;
        Callback<T&, int> onItem;
        Callback<> onComplete;
    };

    /// Fills the list. An item that is a button chooses itself when clicked.
    template <class T = WindowComponent>
    Task<> SetItems(int count, Resource source, Callback<T&, int> onItem = {}, Callback<> onComplete = {}) {
        return list->SetItems<T>(
            count, std::move(source), &OnItemFromSource<T>,
            DropdownClosureParameters<T>{{}, this, std::move(onItem), std::move(onComplete)}, &OnComplete<T>);
    }

    /// The same from the list's own template; each item also shows the dropdown.
    template <class T = WindowComponent>
    Task<> SetItems(int count, Callback<T&, int> onItem = {}, Callback<> onComplete = {}) {
        return list->SetItems<T>(
            count, list->source, &OnItemShowing<T>,
            DropdownClosureParameters<T>{{}, this, std::move(onItem), std::move(onComplete)}, &OnComplete<T>);
    }

    void RemoveItem(int index) { list->RemoveAt(index); }

    /// A choice by the program: it marks the item, if that is a checkbox, and leaves the list open.
    void Select(int index);
    /// A choice by the player.
    void DoSelect(int index);
    /// -1 before the first choice.
    int GetSelectedIndex() const { return _selectedIndex; }
    /// Leaves the label alone.
    void SetSelectedIndex(int index);
    void SetLabelText(std::string text);

    void ShowDropdown();
    void HideDropdown();

    bool IsInteractable() const override;
    void SetInteractable(bool state) override;

protected:
    void ValidateEditor() override;
    void OnInitInternal() override;
    void OnDeInitInternal() override;
    void OnShowBeginInternal() override;

private:
    template <class T>
    static void OnItemFromSource(T* item, DropdownClosureParameters<T> closure) {
        if (item) closure.component->TrySetCallbackToInteractable(*item, closure.index, closure.onItem);
    }
    template <class T>
    static void OnItemShowing(T* item, DropdownClosureParameters<T> closure) {
        closure.component->Show().Forget();
        OnItemFromSource(item, std::move(closure));
    }
    template <class T>
    static void OnComplete(DropdownClosureParameters<T> closure) {
        closure.onComplete();
    }

    /// A clickable item chooses itself; then `callback(instance, index)`.
    template <class T>
    void TrySetCallbackToInteractable(T& instance, int index, const Callback<T&, int>& callback) {
        TrySetCallbackToInteractable(instance);
        callback(instance, index);
    }
    void TrySetCallbackToInteractable(WindowComponent& item);
    void CalculateAnchorsAndPivot(Placement& placement) const;
    void ApplyMinMaxSize(Placement& placement) const;
    void TrySelectCheckboxButton(int index);
    void SelectLabel(int index);
    void ToggleList();
    void PlaceList();
    void ApplySearch();
    bool IsPointerInside() const;
    void OnPointerUp();

    Event<int> _callback;
    Event<bool> _callbackShownState;
    Event<WindowComponent&, int> _callbackWithInstance;
    int _selectedIndex = -1;
    bool _pointerDownInside = false;
    std::vector<Subscription> _subscriptions;
};

class DropdownComponentModule : public ComponentModuleOf<DropdownComponentModule, DropdownComponent> {
public:
    Handle<DropdownComponent> dropdownComponent;
    static constexpr auto Component = &DropdownComponentModule::dropdownComponent;
};

}  // namespace jigsaw::inline ui
