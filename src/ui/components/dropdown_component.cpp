/*
 * Joins a label button, a list and an optional search field into one control. A click on the label
 * toggles the list, and a click on an item goes through `DoSelect` to the label's text, the stored
 * index and the callbacks. The list is placed anew when the dropdown begins to show and when the
 * list reports a change of layout or elements. Pointer events of the window system close it on a
 * click outside, if that is switched on.
 */
#include "ui/components/dropdown_component.hpp"

#include "engine/controls/scroll_view.hpp"
#include "engine/core/culture.hpp"
#include "engine/core/strings.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/components/input_field_component.hpp"
#include "ui/components/text_component.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

Vector2 PointOf(DropdownComponent::Side side) {
    // Relies on `Side` being listed row by row from the top, three to a row. `Right` is 5, so
    // column 2 and row 1, which gives (1, 0.5); `TopLeft` is 0 and gives (0, 1), since y points
    // up.
    const int column = static_cast<int>(side) % 3;
    const int row = static_cast<int>(side) / 3;
    return {column / 2.f, 1 - row / 2.f};
}

TextComponent* TextOf(const WindowComponent* component) {
    return component ? component->Object().GetComponentInChildren<TextComponent>(Search::All) : nullptr;
}

bool Covers(const WindowComponent* component, Vector2 screenPoint) {
    if (!component) return false;
    // The point is taken into the component's own space, so that its scale and rotation count too.
    const Vector2 local = LocalToScreen(component->Object()).Inverse().TransformPoint(screenPoint);
    return component->Transform().LocalRect().Contains(local);
}

}  // namespace

JIGSAW_TYPE(DropdownComponent);

void DropdownComponent::Describe(Fields<DropdownComponent>& fields) {
    fields.Base<WindowComponent>();
    fields("label", &DropdownComponent::label);
    fields("list", &DropdownComponent::list);
    fields("scrollView", &DropdownComponent::scrollView);
    fields("searchField", &DropdownComponent::searchField);
    fields("anchor", &DropdownComponent::anchor);
    fields("dropSide", &DropdownComponent::dropSide);
    fields("minMaxSizeX", &DropdownComponent::minMaxSizeX);
    fields("minMaxSizeY", &DropdownComponent::minMaxSizeY);
    fields("autoCloseOnChoose", &DropdownComponent::autoCloseOnChoose);
    fields("autoCloseOnOutClick", &DropdownComponent::autoCloseOnOutClick);
}

void DropdownComponent::ValidateEditor() {
    if (!label) label = Object().GetComponentInChildren<ButtonComponent>(Search::All);
    if (!list) list = Object().GetComponentInChildren<ListComponent>(Search::All);
    // Searched below the list, so the list has to be found first.
    if (!scrollView) scrollView = list->Object().GetComponentInChildren<ScrollView>(Search::All);
    list->hiddenByDefault = true;
    EditorParametersRegistry record(*this);
    record.holdHiddenByDefault = true;
    list->AddEditorParametersRegistry(record);
    WindowComponent::ValidateEditor();
}

void DropdownComponent::Select(int index) {
    if (index < 0) return;
    SelectLabel(index);
    TrySelectCheckboxButton(index);
    // Comes last, so that listeners find the label and the checkboxes already up to date.
    SetSelectedIndex(index);
}

void DropdownComponent::TrySelectCheckboxButton(int index) {
    auto* chosen = list->GetItem<CheckboxComponent>(index);
    // When the chosen item is not a checkbox, no other item is unmarked either.
    if (!chosen) return;
    list->ForEach<CheckboxComponent>([chosen](CheckboxComponent& item, DefaultParameters) {
        // With `call` off only the silent callbacks of the checkboxes hear of this; the choice
        // itself is reported by the dropdown's own callbacks.
        if (&item != chosen) item.SetCheckedState(false, false);
    });
    chosen->SetCheckedState(true, false);
}

// Does not mark checkboxes as `Select` does: a clicked one with `autoToggle` changes through its
// own click handler.
void DropdownComponent::DoSelect(int index) {
    if (autoCloseOnChoose) HideDropdown();
    SelectLabel(index);
    SetSelectedIndex(index);
}

void DropdownComponent::SetSelectedIndex(int index) {
    // Stored before the callbacks run, so `GetSelectedIndex` already gives the new choice inside
    // them.
    _selectedIndex = index;
    _callback(index);
    _callbackWithInstance(*this, index);
}

void DropdownComponent::SetCallback(const Callback<int>& callback) {
    RemoveCallbacks();
    AddCallback(callback);
}

void DropdownComponent::SetCallback(const Callback<WindowComponent&, int>& callback) {
    RemoveCallbacks();
    AddCallback(callback);
}

void DropdownComponent::RemoveCallbacks() {
    _callback.Clear();
    _callbackWithInstance.Clear();
}

void DropdownComponent::SetLabelText(std::string text) {
    if (TextComponent* shown = TextOf(label.Get())) shown->SetText(std::move(text));
}

void DropdownComponent::ShowDropdown() {
    list->SetSortingOrderDelta(1);
    list->Show().Forget();
    ApplySearch();
}

void DropdownComponent::HideDropdown() {
    list->Hide().Forget();
}

bool DropdownComponent::IsInteractable() const {
    return label->IsInteractable();
}

void DropdownComponent::SetInteractable(bool state) {
    label->SetInteractable(state);
}

void DropdownComponent::OnInitInternal() {
    WindowComponent::OnInitInternal();
    // The list's size follows its content, so both kinds of change call for a new placement.
    list->SetOnLayoutChangedCallback({this, &DropdownComponent::PlaceList});
    list->SetOnElementsCallback({this, &DropdownComponent::PlaceList});
    // This replaces the callbacks that the label had before.
    label->SetCallback({this, &DropdownComponent::ToggleList});
    if (searchField) searchField->SetCallbackValueChanged({this, [this](std::string) { ApplySearch(); }});

    // The subscriptions are kept so that de-initialisation can drop them; these events belong to
    // the window system and not to this component.
    _subscriptions.push_back(WindowSystem::onPointerUp.Subscribe({this, &DropdownComponent::OnPointerUp}));
    _subscriptions.push_back(
        WindowSystem::onPointerDown.Subscribe({this, [this] { _pointerDownInside = IsPointerInside(); }}));
}

void DropdownComponent::OnDeInitInternal() {
    WindowComponent::OnDeInitInternal();
    _subscriptions.clear();
    RemoveCallbacks();
}

void DropdownComponent::OnShowBeginInternal() {
    WindowComponent::OnShowBeginInternal();
    PlaceList();
    ApplySearch();
}

void DropdownComponent::TrySetCallbackToInteractable(WindowComponent& item) {
    // An item without this interface is simply not clickable. The callback replaces the item's
    // earlier ones, and the fill runs the caller's `onItem` after this: a callback added there
    // stays beside the choice, one that is set there takes its place.
    auto* clickable = item.Object().GetComponent<IInteractableButton>();
    // Looked up at the click, since removing an item moves those after it.
    if (clickable) clickable->SetCallback({this, [this, &item] { DoSelect(list->IndexOf(&item)); }});
}

void DropdownComponent::SelectLabel(int index) {
    // An item that is missing or has no text leaves the label as it is.
    if (const TextComponent* text = TextOf(list->GetItem(index))) SetLabelText(text->GetText());
}

void DropdownComponent::ToggleList() {
    const bool opens = !list->IsVisibleSelf();
    opens ? ShowDropdown() : HideDropdown();
    // Only the label's click gets here, so opening or closing by `ShowDropdown`, `HideDropdown` or
    // a choice is not reported.
    _callbackShownState(opens);
}

void DropdownComponent::PlaceList() {
    RectTransform& rect = list->Transform();
    Placement placement = rect.GetPlacement();
    CalculateAnchorsAndPivot(placement);
    ApplyMinMaxSize(placement);
    // A list that is written to span the dropdown goes on doing so, whatever width a layout gives that later.
    if (rect.AnchorMin().x != rect.AnchorMax().x && minMaxSizeX.x < 0 && minMaxSizeX.y < 0) {
        // Must come after the two steps above, which wrote a single anchor point and a full size.
        // Between separate anchors `sizeDelta` is relative to their distance, so anchors and width
        // have to be restored together. They can still be read from `rect`, as it is written only
        // at the end. Any width bound switches this off.
        placement.anchorMin.x = rect.AnchorMin().x;
        placement.anchorMax.x = rect.AnchorMax().x;
        placement.sizeDelta.x = rect.SizeDelta().x;
    }
    rect.SetPlacement(placement);
}

void DropdownComponent::CalculateAnchorsAndPivot(Placement& placement) const {
    // Equal anchors make `sizeDelta` the plain size. With no offset the pivot lies right on the
    // anchor: `BottomLeft` (0, 0) with a `dropSide` of `TopLeft` (0, 1) hangs the list below the
    // dropdown, left edges in line.
    placement.anchorMin = placement.anchorMax = PointOf(anchor);
    placement.pivot = PointOf(dropSide);
    placement.anchoredPosition = {};
}

void DropdownComponent::ApplyMinMaxSize(Placement& placement) const {
    // The present size is the starting point, and an axis without bounds keeps it.
    placement.sizeDelta = list->Transform().Size();
    if (!scrollView || !scrollView->content) return;
    const Vector2 content = scrollView->content->Size();
    const auto [minWidth, maxWidth] = minMaxSizeX;
    const auto [minHeight, maxHeight] = minMaxSizeY;
    Vector2& size = placement.sizeDelta;
    // With widths from 100 to 300, content of 50 gives 100, content of 200 gives 200 and content
    // of 400 gives 300.
    if (minWidth >= 0) size.x = std::max(content.x, minWidth);
    if (maxWidth >= 0 && content.x > maxWidth) size.x = maxWidth;
    if (minHeight >= 0) size.y = std::max(content.y, minHeight);
    if (maxHeight >= 0) size.y = std::min(content.y, maxHeight);
}

void DropdownComponent::ApplySearch() {
    const Culture culture = Culture::Device();
    const std::string sought = searchField ? culture.ToLower(searchField->GetText()) : std::string();
    list->ForEach([&](WindowComponent& item, DefaultParameters) {
        const TextComponent* text = TextOf(&item);
        // Both texts are lowered by the device's culture, so case does not matter: "AP" keeps
        // "Apple" and hides "Pear". Items without text are left as they are.
        if (text) item.ShowHide(Contains(culture.ToLower(text->GetText()), sought)).Forget();
    });
}

bool DropdownComponent::IsPointerInside() const {
    const Vector2 point = WindowSystem::GetPointerPosition();
    // The search field is tested by itself, since it need not lie within the label or the list.
    return Covers(label.Get(), point) || Covers(list.Get(), point) || Covers(searchField.Get(), point);
}

void DropdownComponent::OnPointerUp() {
    // Press and release must both lie outside, so a drag that began in the list and ends beyond it
    // does not close it. The label counts as inside, which leaves its click to `ToggleList` alone.
    if (autoCloseOnOutClick && !_pointerDownInside && !IsPointerInside()) HideDropdown();
}

}  // namespace jigsaw::inline ui
