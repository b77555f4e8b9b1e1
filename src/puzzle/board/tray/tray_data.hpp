#pragma once

#include <vector>

#include "engine/entity/entity.hpp"
#include "events/conditions/filter.hpp"

namespace jigsaw::inline engine {
class IScrollAdapter;
}

namespace jigsaw::inline puzzle {

/// A piece in the tray or, without one, the gap that opens for a hovering piece.
struct ViewModelItemPuzzleScroll {
    EcsEntity EntityPuzzle;

    bool IsEmptyItem() const { return EntityPuzzle == EcsEntity(); }
    bool operator==(const ViewModelItemPuzzleScroll&) const = default;
};

/// The items of a tray. Indexes and counts are those of the items shown, which a filter may narrow. The view
/// learns of inserts at the next `ApplyItems`, so that those of a frame come together, and of all else at
/// once.
class ContainerDataScroll {
public:
    using Item = ViewModelItemPuzzleScroll;
    static constexpr int InvalidIndex = -1;

    explicit ContainerDataScroll(IScrollAdapter& adapter) : _adapter(adapter) {}

    int Count() const { return static_cast<int>(_shown.size()); }
    const Item& operator[](int index) const { return _shown.at(index); }
    const std::vector<Item>& GetItemsActual() const { return _shown; }
    int IndexOf(const Item& item) const;
    int GetIndexEmptyItem() const { return _indexEmptyItem; }

    /// Shown whatever the filter says. An index out of range is logged.
    void InsertItemAt(int index, const Item& item);
    void InsertEmptyItemAt(int index) { InsertItemAt(index, {}); }
    void RemoveItemAt(int index);
    /// Also when the filter hides it.
    void Remove(const Item& item);
    void Clear();

    /// Narrows what is there now; the filter is not kept.
    void ApplyFilter(const IFilter<Item>& filter);
    void RemoveFilter();

    void ApplyItems();

private:
    void MarkChanged();
    void ShowChange();

    IScrollAdapter& _adapter;
    std::vector<Item> _shown;
    std::vector<Item> _all;
    int _indexEmptyItem = InvalidIndex;
    bool _dirty = false;
};

}  // namespace jigsaw::inline puzzle
