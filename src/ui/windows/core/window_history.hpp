#pragma once

#include <vector>

#include "engine/core/handle.hpp"

namespace jigsaw::inline ui {

class WindowBase;

struct WindowItem {
    Handle<const WindowBase> source;  ///< The template.
    Handle<WindowBase> instance;
};

/// The windows that were shown with `addInHistory`, oldest first. With `activeOnly`, a search passes over the
/// entries whose window has closed. One that finds nothing gives an empty item.
class WindowSystemBreadcrumbs {
public:
    const std::vector<WindowItem>& GetMain() const { return _history; }

    void Add(WindowItem item) { _history.push_back(std::move(item)); }

    /// The last entry.
    WindowItem GetPrevious(bool activeOnly) const { return LastBefore(_history.size(), activeOnly); }
    /// The entry before the window's latest.
    WindowItem GetPrevious(const WindowBase& instance, bool activeOnly) const;
    /// Removes the last entry, and gives the one before.
    WindowItem MovePrevious(bool activeOnly);

    /// The last entry goes; an earlier one stays without its window, so that it can be shown again.
    void OnWindowRemoved(const WindowBase& instance);

private:
    WindowItem LastBefore(std::size_t end, bool activeOnly) const;

    std::vector<WindowItem> _history;
};

}  // namespace jigsaw::inline ui
