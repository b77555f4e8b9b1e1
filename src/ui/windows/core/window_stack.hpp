#pragma once

#include <functional>
#include <unordered_map>
#include <vector>

#include "ui/windows/core/window_history.hpp"

namespace jigsaw::inline ui {

struct WindowSystemSettings;

/// An empty one accepts every window.
using WindowPredicate = std::function<bool(WindowBase&)>;

/// The open windows, and what follows from their depths: the place of the next, focus, and who is covered.
/// A window is open from the start of its show until its hide begins.
class WindowStack {
public:
    /// In opening order.
    const std::vector<WindowItem>& Items() const;
    bool Contains(const WindowBase& window) const;
    /// Also offers the window as its layer's top, and counts it in its layer.
    void Add(WindowItem item);
    /// Empty when the window is not open. When it was its layer's top, every open window is offered again.
    WindowItem Remove(const WindowBase& window);

    /// The window becomes the layer's top when the layer has none, or when it lies deeper than the top.
    void TryAddTopWindow(int layer, WindowBase& instance);
    /// Those added to the layer less those removed; 0 for a layer that has had none.
    int GetCountByLayer(int layer) const;
    // A step above the layer's top window, or the start of its band.

    float GetNextDepth(int layer, const WindowSystemSettings& settings);
    float GetNextZDepth(int layer, const WindowSystemSettings& settings);
    /// A whole layer's width above the top's.
    int GetNextCanvasDepth(int layer, const WindowSystemSettings& settings);

    /// The deepest of the accepted windows that take focus; of equals, the first.
    WindowBase* GetTopInstanceForFocus(const WindowPredicate& predicate = {}) const;
    void SendFocusOnShowBegin(WindowBase& window) const;
    void SendFocusOnHideBegin(WindowBase& window) const;

    /// Switches the drawing of the windows beneath `window`, down to the next that covers the screen.
    void SetCovered(const WindowBase& window, bool covered) const;

private:
    WindowBase* Deepest(const WindowPredicate& predicate) const;
    WindowBase* TopForFocusBesides(const WindowBase& window) const;

    /// Null when the layer has none.
    WindowBase* TopOf(int layer);
    void OfferAllAsTops();

    /// Reading drops the windows that were destroyed without a hide.
    mutable std::vector<WindowItem> _items;
    std::unordered_map<int, Handle<WindowBase>> _topWindowsByLayer;
    std::unordered_map<int, int> _windowsCountByLayer;
};

}  // namespace jigsaw::inline ui
