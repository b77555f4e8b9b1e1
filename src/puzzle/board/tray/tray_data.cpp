#include "puzzle/board/tray/tray_data.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/controls/scroll_adapter.hpp"
#include "engine/core/log.hpp"

namespace jigsaw::inline puzzle {

int ContainerDataScroll::IndexOf(const Item& item) const {
    const auto found = std::ranges::find(_shown, item);
    return found == _shown.end() ? InvalidIndex : static_cast<int>(found - _shown.begin());
}

void ContainerDataScroll::InsertItemAt(int index, const Item& item) {
    try {
        if (index < 0 || index > Count())
            throw std::out_of_range(
                fmt::format("The index {} lies outside the {} items shown", index, Count()));
        _shown.insert(_shown.begin() + index, item);
        _all.insert(_all.begin() + index, item);
    } catch (const std::out_of_range& error) {
        Log::Exception(fmt::format("Exception on insert at {0}", index));
        Log::Exception(error);
    }
    MarkChanged();
}

void ContainerDataScroll::RemoveItemAt(int index) {
    const Item item = _shown.at(index);
    _shown.erase(_shown.begin() + index);
    _all.erase(std::ranges::find(_all, item));
    ShowChange();
}

void ContainerDataScroll::Remove(const Item& item) {
    std::erase(_all, item);
    std::erase(_shown, item);
    ShowChange();
}

void ContainerDataScroll::Clear() {
    _shown.clear();
    _all.clear();
    ShowChange();
}

void ContainerDataScroll::ApplyFilter(const IFilter<Item>& filter) {
    _shown = filter.Apply(_all).ToVector();
    ShowChange();
}

void ContainerDataScroll::RemoveFilter() {
    _shown = _all;
    ShowChange();
}

void ContainerDataScroll::ApplyItems() {
    if (std::exchange(_dirty, false)) _adapter.ResetItems(Count(), false, /*keepVelocity=*/true);
}

void ContainerDataScroll::MarkChanged() {
    _dirty = true;
    _indexEmptyItem = IndexOf({});
}

void ContainerDataScroll::ShowChange() {
    MarkChanged();
    ApplyItems();
}

}  // namespace jigsaw::inline puzzle
