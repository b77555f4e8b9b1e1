#pragma once

#include <string_view>

#include "app/support/graph_states.hpp"
#include "ui/windows/core/window_layout.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline ui {

/// The base of the graph actions on one component of a window.
class ActionOnWindowComponent : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionOnWindowComponent>& fields);

    /// The component is what the slot `layoutElement` holds, or else `component`.
    bool useLayoutElement = false;
    Handle<WindowLayoutElement> layoutElement;
    Handle<WindowComponent> component;
    /// `targetRect` is moved in place of the component's rectangle.
    bool useTargetRect = false;
    Handle<RectTransform> targetRect;

protected:
    /// Empty when there is none, or it is no `T`.
    template <class T = WindowComponent>
    Handle<T> GetWindowComponent() const {
        return dynamic_cast<T*>(FindWindowComponent());
    }

    /// The object with that unique id within the component.
    template <class T>
    Handle<T> GetWindowComponent(std::string_view tagGenericId) const {
        T* found = nullptr;
        if (WindowComponent* outer = FindWindowComponent())
            ExtensionsWindowObject::TryFindWithTagGeneric(*outer, tagGenericId, found);
        return found;
    }

    Handle<RectTransform> GetTargetRect() const;

private:
    WindowComponent* FindWindowComponent() const;
};

}  // namespace jigsaw::inline ui
