#pragma once

#include <string>

#include "engine/core/event.hpp"
#include "ui/components/list_component.hpp"
#include "ui/windows/core/input_gate.hpp"

namespace jigsaw::inline engine {
class ScrollView;
}

namespace jigsaw::inline ui {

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

    /// With the index, also when it is the same again. Its handlers are dropped at de-initialisation.
    Event<int> OnSelected;
    /// A click on the label opened or closed the list.
    Event<bool> OnShownState;

    /// Fills the list. An item that is a button chooses itself when clicked.
    template <class T = WindowComponent>
    Task<> SetItems(int count, Resource source, ListComponent::OnItem<T> onItem = {},
                    Callback<> onComplete = {}) {
        const auto prepare = [this, onItem](T& item, int index) {
            TrySetCallbackToInteractable(item);
            onItem(item, index);
        };
        return list->SetItems<T>(count, std::move(source), {this, prepare}, std::move(onComplete));
    }

    /// The same from the list's own template, which also shows the dropdown.
    template <class T = WindowComponent>
    Task<> SetItems(int count, ListComponent::OnItem<T> onItem = {}, Callback<> onComplete = {}) {
        if (count > 0) Show().Forget();
        return SetItems<T>(count, list->source, std::move(onItem), std::move(onComplete));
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
    void TrySetCallbackToInteractable(WindowComponent& item);
    void SelectLabel(int index);
    void ToggleList();
    void PlaceList();
    void ApplySearch();
    bool IsPointerInside() const;
    void OnPointerUp();

    int _selectedIndex = -1;
    bool _pointerDownInside = false;
    std::vector<Subscription> _subscriptions;
};

}  // namespace jigsaw::inline ui
