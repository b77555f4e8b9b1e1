// Modules that show a button's state on other objects.
#pragma once

#include <vector>

#include "engine/input/pointer_events.hpp"
#include "ui/components/button_component.hpp"

namespace jigsaw::inline engine {
class CanvasGroup;
}

namespace jigsaw::inline ui {

/// Shows `content` while the pointer is over the button, or until any pointer is released.
class HoverComponentModule final : public ButtonComponentModule,
                                   public IPointerEnterHandler,
                                   public IPointerExitHandler {
public:
    static void Describe(Fields<HoverComponentModule>& fields);

    Handle<WindowComponent> content;

    void ValidateEditor() override;
    void OnInit() override;
    void OnDeInit() override { _pointerUp.Dispose(); }
    void OnPointerEnter(PointerEventData&) override { ShowContent(true); }
    void OnPointerExit(PointerEventData&) override { ShowContent(false); }

private:
    void ShowContent(bool shown) const;

    Subscription _pointerUp;
};

/// Switches canvas groups on and off with the button, and may dim them.
class InteractableGroupComponentModule final : public ButtonComponentModule {
public:
    static void Describe(Fields<InteractableGroupComponentModule>& fields);

    std::vector<Handle<CanvasGroup>> interactionGroups;
    bool changeAlpha = false;
    float alphaNormal = 1;
    float alphaDisabled = 0.45f;

    void OnInit() override;
    void OnInteractableChanged(bool state) override;
};

}  // namespace jigsaw::inline ui
