/*
 * Shows a list of options and keeps the index of the chosen one. Opening copies an item template
 * for each option and puts a full-size invisible button behind the list, so that a click elsewhere
 * closes it. Choosing an item closes the list and sets the value, which updates the caption and
 * raises the change event. Closing destroys what opening created, so the two must stay in step.
 */
#include "engine/controls/dropdown.hpp"

#include <utility>

#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/templates.hpp"

namespace jigsaw::inline engine {
namespace {

constexpr int BlockerOrder = 30'000;

void DrawAt(SceneObject& object, int sortingOrder) {
    auto& canvas = object.GetOrAddComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = sortingOrder;
}

}  // namespace

JIGSAW_TYPE(Dropdown);

void Dropdown::Describe(Fields<Dropdown>& fields) {
    fields.Base<Button>();
    fields("captionText", &Dropdown::captionText);
    fields("list", &Dropdown::list);
    fields("itemTemplate", &Dropdown::itemTemplate);
    fields("options", &Dropdown::_options);
    fields("value", &Dropdown::_value);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    // Open items carry indices into the old options, so they must go before the options change.
    Hide();
    _options = std::move(options);
    SetValue(_value);
}

void Dropdown::SetValue(int index) {
    // If five options with index 4 shrink to three, the index becomes 2 and the change event is
    // raised. With no options it is 0.
    index = _options.empty() ? 0 : Clamp(index, 0, static_cast<int>(_options.size()) - 1);
    if (captionText) captionText->SetText(_options.empty() ? "" : _options[index]);
    // The new value is stored before the event, so listeners that read it see the new one. An
    // unchanged index refreshes the caption silently.
    if (std::exchange(_value, index) != index) OnValueChanged(index);
}

void Dropdown::Show() {
    const Canvas* canvas = Canvas::Of(Object());
    if (IsExpanded() || !IsActiveAndEnabled() || !canvas) return;

    for (int index = 0; index < std::ssize(_options); ++index) {
        Button& item = Instantiate(*itemTemplate, itemTemplate->Object().Parent());
        item.Object().SetActive(true);
        if (auto* label = item.Object().GetComponentInChildren<Text>()) label->SetText(_options[index]);
        item.OnClick += {this, [this, index] {
                             Hide();
                             SetValue(index);
                         }};
        _items.emplace_back(&item.Object());
    }
    // The list sorts one above the blocker, so its items get the clicks that fall on both.
    DrawAt(*list, BlockerOrder + 1);
    list->SetActive(true);

    _blocker = &SceneObject::Create("blocker", &canvas->Root().Object());
    _blocker->Transform().SetPlacement(Placement::Fill());
    DrawAt(*_blocker, BlockerOrder);
    EnsureHitArea(*_blocker);
    auto& outside = _blocker->AddComponent<Button>();
    // Sinking would pull the blocker's edges inward and uncover a strip of the canvas.
    outside.pressedScale = 1;
    outside.OnClick += {this, &Dropdown::Hide};
}

void Dropdown::Hide() {
    // The blocker joins the items so that one loop destroys them all. With nothing open it is a
    // null handle, which the loop skips, so hiding twice does no harm.
    _items.push_back(std::exchange(_blocker, nullptr));
    for (const Handle<SceneObject>& object : std::exchange(_items, {})) {
        if (object) object->DestroyNow();
    }
    if (list) list->SetActive(false);
}

void Dropdown::OnPointerClick(PointerEventData& event) {
    // Clicks on the open list's margins arrive here too, and leave it open.
    if (TakesInput()) Show();
    Button::OnPointerClick(event);
}

void Dropdown::OnEnable() {
    Button::OnEnable();
    // The fields are described as plain members, which bypasses the clamping and the caption.
    // Setting the value again here brings both up to date.
    SetValue(_value);
}

void Dropdown::OnDisable() {
    Button::OnDisable();
    Hide();
}

}  // namespace jigsaw::inline engine
