#include "ui/windows/core/window_history.hpp"

#include <algorithm>

#include "ui/windows/core/window_base.hpp"

namespace jigsaw::inline ui {

WindowItem WindowSystemBreadcrumbs::GetPrevious(const WindowBase& instance, bool activeOnly) const {
    for (std::size_t index = _history.size(); index-- > 0;) {
        if (_history[index].instance == &instance) return LastBefore(index, activeOnly);
    }
    return {};
}

WindowItem WindowSystemBreadcrumbs::MovePrevious(bool activeOnly) {
    if (!_history.empty()) _history.pop_back();
    return GetPrevious(activeOnly);
}

void WindowSystemBreadcrumbs::OnWindowRemoved(const WindowBase& instance) {
    const auto isIt = [&instance](const WindowItem& item) { return item.instance == &instance; };
    if (!_history.empty() && isIt(_history.back())) {
        _history.pop_back();
    } else if (const auto entry = std::ranges::find_if(_history, isIt); entry != _history.end()) {
        entry->instance = nullptr;
    }
}

WindowItem WindowSystemBreadcrumbs::LastBefore(std::size_t end, bool activeOnly) const {
    while (end-- > 0) {
        if (!activeOnly || _history[end].instance) return _history[end];
    }
    return {};
}

}  // namespace jigsaw::inline ui
