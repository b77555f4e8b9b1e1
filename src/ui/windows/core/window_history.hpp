#pragma once

#include <vector>

#include "engine/core/handle.hpp"

namespace jigsaw::inline ui {

class WindowBase;

struct WindowItem {
    Handle<const WindowBase> source;  ///< The template.
    Handle<WindowBase> instance;
};

/// Windows in the order in which they were shown, oldest first.
struct Breadcrumb {
    std::vector<WindowItem> history;
};

/// The windows that were shown with `addInHistory`. With `activeOnly`, a search passes over the entries whose
/// window has closed. One that finds nothing gives an empty item. The forms without a breadcrumb work on
/// `main`.
class WindowSystemBreadcrumbs {
public:
    /// The window system calls it as it starts.
    void Initialize() { main = Create(); }
    static Breadcrumb Create() { return {}; }
    const Breadcrumb& GetMain() const { return main; }

    void Add(const WindowBase* source, WindowBase* instance) { Add(main, source, instance); }
    static void Add(Breadcrumb& breadcrumb, const WindowBase* source, WindowBase* instance);

    /// The last entry.
    WindowItem GetPrevious(bool activeOnly) const { return GetPrevious(main, activeOnly); }
    static WindowItem GetPrevious(const Breadcrumb& breadcrumb, bool activeOnly);
    /// The entry before the window's latest. For none, that is the latest entry whose window has gone.
    WindowItem GetPrevious(const WindowBase* instance, bool activeOnly) const {
        return GetPrevious(instance, main, activeOnly);
    }
    static WindowItem GetPrevious(const WindowBase* instance, const Breadcrumb& breadcrumb, bool activeOnly);
    /// Removes the last entry, and gives the one before.
    WindowItem MovePrevious(bool activeOnly) { return MovePrevious(main, activeOnly); }
    static WindowItem MovePrevious(Breadcrumb& breadcrumb, bool activeOnly);

    /// The last entry goes; an earlier one stays without its window, so that it can be shown again.
    void OnWindowRemoved(const WindowBase& instance);

private:
    static WindowItem LastBefore(const Breadcrumb& breadcrumb, std::size_t end, bool activeOnly);

    Breadcrumb main;
};

struct BreadcrumbExtensions {
    /// The nearest earlier entry of the history whose window is still open.
    static WindowItem GetPreviousWindow(const Breadcrumb& breadcrumb, const WindowBase* instance);
};

}  // namespace jigsaw::inline ui
