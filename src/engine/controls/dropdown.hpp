#pragma once

#include <string>
#include <vector>

#include "engine/controls/button.hpp"
#include "engine/text/text.hpp"

namespace jigsaw::inline engine {

/// A button that shows one of several texts, and opens a list to choose another. A press elsewhere closes it.
class Dropdown final : public Button {
public:
    static void Describe(Fields<Dropdown>& fields);

    Handle<Text> captionText;
    /// A descendant, switched off until it opens. It is then drawn over all else on its canvas.
    Handle<SceneObject> list;
    /// Within the list, switched off, with a `Text` below it. Each option gets a copy beside it.
    Handle<Button> itemTemplate;

    Event<int> OnValueChanged;

    const std::vector<std::string>& Options() const { return _options; }
    void SetOptions(std::vector<std::string> options);
    /// The index of the chosen option.
    int Value() const { return _value; }
    /// Out of range means the nearest end.
    void SetValue(int index);

    bool IsExpanded() const { return static_cast<bool>(_blocker); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& event) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<std::string> _options;
    int _value = 0;
    std::vector<Handle<SceneObject>> _items;
    /// Lies under the open list, and takes the presses that miss it.
    Handle<SceneObject> _blocker;
};

}  // namespace jigsaw::inline engine
