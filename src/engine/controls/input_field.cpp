/*
 * Edits a string of code points between two places, the caret and the anchor, and converts to
 * UTF-8 at its borders. While focused, each frame feeds the typed text and key strokes to the two
 * `Apply` overloads, which work through `MoveCaret` and `Replace`. `Replace` updates the shown
 * text but raises no event; that is left to `SetText` and `OnUpdate`. `ShowCaret` then slides the
 * text and lays out the marker. `ActivateInputField` and `DeactivateInputField` bracket an edit.
 */
#include "engine/controls/input_field.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/strings.hpp"
#include "engine/host/application.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/time.hpp"

namespace jigsaw::inline engine {
namespace {

constexpr float CaretWidth = 4;
// A whole cycle: the caret shows for 0.53 seconds and is hidden for as long.
constexpr double BlinkSeconds = 1.06;

// Covers 0 too, which is how a validator's answer of 0 comes to insert nothing. Line breaks and
// tabs also fall out here.
bool IsControl(char32_t character) {
    return character < U' ' || character == U'\x7F';
}

}  // namespace

JIGSAW_TYPE(InputField);

void InputField::Describe(Fields<InputField>& fields) {
    fields.Base<Selectable>();
    fields("textComponent", &InputField::textComponent);
    fields("placeholder", &InputField::placeholder);
    fields("characterLimit", &InputField::characterLimit);
    fields("selectionColor", &InputField::selectionColor);
    // Loading sets `_text` directly, past the limit, the filter and the event. `OnEnable` shows it
    // later.
    fields("text", &InputField::GetText,
           [](InputField& field, std::string text) { field._text = DecodeUtf8(text); });
}

std::string InputField::GetText() const {
    return EncodeUtf8(_text);
}

void InputField::SetText(const std::string& text) {
    std::u32string characters = DecodeUtf8(text);
    std::erase_if(characters, IsControl);
    // Cut after the filter, so that control characters do not use up the limit.
    if (characterLimit > 0) characters = characters.substr(0, characterLimit);
    if (characters == _text) return;

    // Selects all of the old text, so that `Replace` swaps the whole of it and leaves the caret at
    // the end.
    _anchor = 0;
    _caret = _text.size();
    Replace(characters);
    OnValueChanged(GetText());
}

void InputField::ActivateInputField() {
    if (_focused || !TakesInput()) return;
    Select();
    _focused = true;
    _textBeforeEditing = GetText();
    Input::SetTextEntryActive(true);
    Apply(KeyStroke{EditKey::SelectAll});
}

void InputField::DeactivateInputField() {
    // The flag is cleared first, so a second call from `OnDeselect`, `OnDisable` or a listener
    // returns here, and `OnEndEdit` is raised once for an edit.
    if (!std::exchange(_focused, false)) return;
    Input::SetTextEntryActive(false);
    MoveCaret(0, false);
    // With the focus gone, this slides the text back to its start and hides the marker.
    ShowCaret();
    OnEndEdit(GetText());
}

void InputField::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    ActivateInputField();
    // Gives up the selection of everything that activation has just made, and sets the anchor from
    // which a drag selects.
    if (_focused) MoveCaret(PlaceAt(event.position), false);
}

void InputField::OnDrag(PointerEventData& event) {
    if (_focused) MoveCaret(PlaceAt(event.position), true);
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void InputField::OnAwake() {
    Selectable::OnAwake();
    TextStyle style = textComponent->Style();
    // `PlaceAt` and `CaretRectAt` count in the plain text, so it has to be shown as typed, on one
    // line.
    style.richText = style.wrap = style.ellipsis = false;
    textComponent->SetStyle(style);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    ShowText();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnUpdate() {
    if (!_focused) return;
    for (const TextEntry& entry : Input::TextEntries()) {
        // Enter, Escape or a listener may have ended the edit; the rest of the frame's entries are
        // then dropped.
        if (!_focused) return;
        const std::u32string before = _text;
        std::visit([this](const auto& edit) { Apply(edit); }, entry);
        // The comparison keeps caret moves silent and gives one event for a whole paste. Escape
        // has raised its own through `SetText`, and has ended the focus by now.
        if (_focused && _text != before) OnValueChanged(GetText());
    }
    ShowCaret();
}

void InputField::Apply(const std::string& typed) {
    for (char32_t character : DecodeUtf8(typed)) {
        // Counts what is left once the selection is replaced: with a limit of 5 and 5 characters,
        // 2 of them selected, 3 remain and typing goes on.
        if (characterLimit > 0 && std::cmp_greater_equal(_text.size() - SelectionLength(), characterLimit))
            return;
        if (onValidateInput && !IsControl(character)) {
            character = onValidateInput(GetText(), static_cast<int>(SelectionStart()), character);
        }
        // Tested again, since the validator may have changed the character.
        if (!IsControl(character)) Replace({character});
    }
}

void InputField::Apply(KeyStroke stroke) {
    // Left and Right without shift go to an edge of the selection: from a selection of 2 to 5 they
    // lead to 2 and 5.
    const bool collapses = SelectionLength() > 0 && !stroke.shift;
    // Places are unsigned, so 0 - 1 would wrap to a huge number that `MoveCaret` clamps to the
    // end.
    const std::size_t left = _caret > 0 ? _caret - 1 : 0;
    switch (stroke.key) {
        // The old text returns before the edit ends, so `OnEndEdit` gets the restored text.
        case EditKey::Escape: SetText(_textBeforeEditing); return DeactivateInputField();
        case EditKey::Enter: return DeactivateInputField();
        case EditKey::Left: return MoveCaret(collapses ? SelectionStart() : left, stroke.shift);
        case EditKey::Right:
            return MoveCaret(collapses ? std::max(_caret, _anchor) : _caret + 1, stroke.shift);
        case EditKey::Home: return MoveCaret(0, stroke.shift);
        case EditKey::End: return MoveCaret(_text.size(), stroke.shift);
        case EditKey::SelectAll: _anchor = 0; return MoveCaret(_text.size(), true);
        // Takes the way of typed text, so the limit and the validator hold for it.
        case EditKey::Paste: return Apply(Application::Clipboard());
        case EditKey::Backspace:
        case EditKey::Delete:
            // Selects the neighbour for `Replace` to remove. At either end of the text this may
            // select nothing, and nothing is removed.
            if (SelectionLength() == 0) MoveCaret(stroke.key == EditKey::Delete ? _caret + 1 : left, true);
            return Replace({});
        case EditKey::Copy:
        case EditKey::Cut:
            if (SelectionLength() == 0) return;
            Application::SetClipboard(EncodeUtf8(_text.substr(SelectionStart(), SelectionLength())));
            if (stroke.key == EditKey::Cut) Replace({});
    }
}

void InputField::MoveCaret(std::size_t place, bool selects) {
    _caret = std::min(place, _text.size());
    if (!selects) _anchor = _caret;
    // Restarts the blinking, so that the caret is visible right after it moves.
    _caretMovedAt = Time::UnscaledNow();
}

void InputField::Replace(const std::u32string& characters) {
    _text.replace(SelectionStart(), SelectionLength(), characters);
    // Caret and anchor still hold the old selection here, so its start is still right. Replacing
    // places 2 to 5 of "abcdef" by "X" gives "abXf" with the caret at 3.
    MoveCaret(SelectionStart() + characters.size(), false);
    ShowText();
}

std::size_t InputField::PlaceAt(Vector2 screenPoint) const {
    const Vector2 point = LocalToScreen(textComponent->Object()).Inverse().TransformPoint(screenPoint);
    // The text component counts UTF-8 bytes, and places count characters: byte 2 after "é" is
    // place 1. `CaretRectAt` converts the other way.
    return CountCodePoints(GetText().substr(0, textComponent->IndexAt(point)));
}

Rect InputField::CaretRectAt(std::size_t place) const {
    return textComponent->CaretRect(EncodeUtf8(_text.substr(0, place)).size());
}

void InputField::ShowText() {
    textComponent->SetText(GetText());
    if (placeholder) placeholder->culled = !_text.empty();
}

void InputField::ShowCaret() {
    if (!textComponent) return;
    RectTransform& line = textComponent->Transform();
    const Rect window = line.LocalRect();
    const Rect caret = CaretRectAt(_caret);

    // As little as brings the caret into view, and never so far that room is left unused.
    const float hidden = std::max(CaretRectAt(_text.size()).x + CaretWidth - window.XMax(), 0.0f);
    // Keeps the old slide if the caret is in view with it. In a window from 0 to 200, a caret at
    // 250 needs a slide of 54 to 250, so 0 becomes 54.
    const float needed = Clamp(_slide, caret.x + CaretWidth - window.XMax(), caret.x - window.XMin());
    const float slide = _focused ? Clamp(needed, 0, hidden) : 0;
    // Moves by the difference between the old slide and the new, so the position that the line had
    // by itself is kept.
    line.SetAnchoredPosition(line.AnchoredPosition() + Vector2{std::exchange(_slide, slide) - slide, 0});

    if (!_focused) {
        if (_marker) _marker->culled = true;
        return;
    }
    // Made at the first need, as a child of the text, so it slides along.
    if (!_marker) _marker = &SceneObject::Create("caret", &line.Object()).AddComponent<Image>();
    const bool selects = SelectionLength() > 0;
    const Rect area =
        selects ? Union(caret, CaretRectAt(_anchor)) : Rect{caret.x, caret.y, CaretWidth, caret.height};
    _marker->color = selects ? selectionColor : textComponent->color;
    _marker->culled =
        !selects && std::fmod(Time::UnscaledNow() - _caretMovedAt, BlinkSeconds) > BlinkSeconds / 2;
    _marker->Transform().SetSize(area.Size());
    _marker->Transform().SetLocalPosition(area.Center());
}

}  // namespace jigsaw::inline engine
