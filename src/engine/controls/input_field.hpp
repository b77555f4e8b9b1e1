#pragma once

#include <cstddef>
#include <string>

#include "engine/controls/selectable.hpp"
#include "engine/core/delegate.hpp"
#include "engine/core/event.hpp"
#include "engine/input/input.hpp"
#include "engine/text/text.hpp"

namespace jigsaw::inline engine {

class Image;

/// One line of editable text, with a caret, a selection and the clipboard. Editing begins with a press, and
/// ends with Enter, with a press elsewhere, or with Escape, which brings the earlier text back.
class InputField final : public Selectable, public IDragHandler {
public:
    static void Describe(Fields<InputField>& fields);

    /// Shows the text. It slides sideways to keep the caret within its parent, which should have a
    /// `RectMask`.
    Handle<Text> textComponent;
    /// Shown while the text is empty; optional.
    Handle<Graphic> placeholder;
    /// In characters; 0 is none.
    int characterLimit = 0;
    Color selectionColor = Color::FromRgb(0x0F766E, 0.3f);

    /// For every change, the player's or the program's.
    Event<std::string> OnValueChanged;
    Event<std::string> OnEndEdit;
    /// Is given the text, the place and a typed or pasted character; answers what to insert, or 0 for
    /// nothing.
    Delegate<char32_t(std::string, int, char32_t)> onValidateInput;

    std::string GetText() const;
    void SetText(const std::string& text);

    bool IsFocused() const { return _focused; }
    /// Begins editing, with all of the text selected.
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnDeselect() override;

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void Apply(const std::string& typed);
    void Apply(KeyStroke stroke);
    void MoveCaret(std::size_t place, bool selects);
    /// Replaces the selection.
    void Replace(const std::u32string& characters);
    std::size_t SelectionStart() const { return std::min(_caret, _anchor); }
    std::size_t SelectionLength() const { return std::max(_caret, _anchor) - SelectionStart(); }

    std::size_t PlaceAt(Vector2 screenPoint) const;
    Rect CaretRectAt(std::size_t place) const;
    void ShowText();
    void ShowCaret();

    std::u32string _text;
    std::string _textBeforeEditing;
    // Places between characters. The selection lies between the two.
    std::size_t _caret = 0;
    std::size_t _anchor = 0;
    bool _focused = false;
    double _caretMovedAt = 0;
    float _slide = 0;
    /// The caret, or the selection when there is one.
    Handle<Image> _marker;
};

}  // namespace jigsaw::inline engine
