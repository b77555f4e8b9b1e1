/*
 * Keeps a list of shown windows and walks it backwards to find the one to return to. The searches
 * end in LastBefore and differ in where they start: at the end of the list, or at the place of a
 * given window. A window that closes changes the list through OnWindowRemoved, which works on main
 * alone.
 */
#include "ui/windows/core/window_history.hpp"

#include <algorithm>

#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {

void WindowSystemBreadcrumbs::Add(Breadcrumb& breadcrumb, const WindowBase* source, WindowBase* instance) {
    breadcrumb.history.push_back({source, instance});
}

WindowItem WindowSystemBreadcrumbs::GetPrevious(const Breadcrumb& breadcrumb, bool activeOnly) {
    return LastBefore(breadcrumb, breadcrumb.history.size(), activeOnly);
}

WindowItem WindowSystemBreadcrumbs::GetPrevious(const WindowBase* instance, const Breadcrumb& breadcrumb,
                                                bool activeOnly) {
    // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0, and
    // an empty list skips the loop.
    for (std::size_t index = breadcrumb.history.size(); index-- > 0;) {
        if (breadcrumb.history[index].instance == instance) return LastBefore(breadcrumb, index, activeOnly);
    }
    return {};
}

WindowItem WindowSystemBreadcrumbs::MovePrevious(Breadcrumb& breadcrumb, bool activeOnly) {
    if (!breadcrumb.history.empty()) breadcrumb.history.pop_back();
    return GetPrevious(breadcrumb, activeOnly);
}

void WindowSystemBreadcrumbs::OnWindowRemoved(const WindowBase& instance) {
    std::vector<WindowItem>& history = main.history;
    const auto isIt = [&instance](const WindowItem& item) { return item.instance == &instance; };
    // With A, B, C, removing B leaves A, an empty place and C. Removing C then leaves A and the
    // empty place, and an active-only search gives A. A window that is not listed changes nothing.
    if (!history.empty() && isIt(history.back())) {
        MovePrevious(main, true);
    } else if (const auto entry = std::ranges::find_if(history, isIt); entry != history.end()) {
        entry->instance = nullptr;
    }
}

WindowItem WindowSystemBreadcrumbs::LastBefore(const Breadcrumb& breadcrumb, std::size_t end,
                                               bool activeOnly) {
    // The entry at end itself is not looked at: with 2, the search tries 1 and then 0.
    while (end-- > 0) {
        if (!activeOnly || breadcrumb.history[end].instance) return breadcrumb.history[end];
    }
    return {};
}

WindowItem BreadcrumbExtensions::GetPreviousWindow(const Breadcrumb& breadcrumb, const WindowBase* instance) {
    WindowSystemBreadcrumbs* breadcrumbs = WindowSystem::GetBreadcrumbs();
    return breadcrumbs ? breadcrumbs->GetPrevious(instance, breadcrumb, true) : WindowItem{};
}

}  // namespace jigsaw::inline ui
