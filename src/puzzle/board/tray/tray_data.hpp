#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/controls/scroll_adapter.hpp"
#include "engine/entity/entity.hpp"
#include "events/conditions/filter.hpp"

namespace jigsaw::inline puzzle {

/// A piece in the tray or, as the one shared placeholder, the gap that opens for a hovering piece.
struct ViewModelItemPuzzleScroll {
    ViewModelItemPuzzleScroll() = default;
    explicit ViewModelItemPuzzleScroll(EcsEntity entityPuzzle) : EntityPuzzle(entityPuzzle) {}

    /// None for the placeholder.
    EcsEntity EntityPuzzle;

    /// Whether this is the placeholder itself; an item made without a piece is not.
    bool IsEmptyItem() const;
};

/// Where a tray's placeholder lies among the items shown.
class ContainerDataEmptyItem {
public:
    static constexpr int InvalidIndex = -1;

    void SetIndexEmptyItem(int index) { _indexEmptyItem = index; }
    int GetIndexEmptyItem() const { return _indexEmptyItem; }
    void Clear() { _indexEmptyItem = InvalidIndex; }

private:
    int _indexEmptyItem = InvalidIndex;
};

namespace detail {
/// Writes a failed insert to the exception log.
void LogInsertFailure(int index, const std::exception& error);
/// The error that an insert beyond the end of a list of `count` items throws.
std::out_of_range InsertOutOfRange(int index, int count);
}  // namespace detail

/// Every item, and those of them shown. Items are shared, and found by identity.
///
/// A filter narrows what is shown only when it is applied: an item inserted later is shown at its place
/// whether it passes or not. The filter is only remembered, never asked again, and must outlive its use.
template <class T>
class ContainerDataList {
public:
    using Item = std::shared_ptr<T>;

    int Count() const { return static_cast<int>(_dataListActual.size()); }
    const Item& operator[](int index) const { return _dataListActual.at(index); }
    auto begin() const { return _dataListActual.begin(); }
    auto end() const { return _dataListActual.end(); }
    const std::vector<Item>& GetItemsActual() const { return _dataListActual; }

    /// At the same index in both lists. An index out of range is logged, and what was inserted stays.
    void InsertItemAt(int index, Item item) {
        try {
            Insert(_dataListActual, index, item);
            Insert(_dataListOverall, index, std::move(item));
        } catch (const std::exception& error) {
            detail::LogInsertFailure(index, error);
        }
    }

    /// Also that very item's first place among all. Throws for an index outside those shown.
    void RemoveItemAt(int index) {
        const Item item = _dataListActual.at(index);
        _dataListActual.erase(_dataListActual.begin() + index);
        if (const auto found = std::ranges::find(_dataListOverall, item); found != _dataListOverall.end())
            _dataListOverall.erase(found);
    }

    void RemoveAll(const std::function<bool(const Item&)>& predicate) {
        std::erase_if(_dataListActual, predicate);
        std::erase_if(_dataListOverall, predicate);
    }

    void Clear() {
        _dataListActual.clear();
        _dataListOverall.clear();
    }

    /// -1 when it is not shown.
    int ActualIndexOfItem(const Item& item) const {
        const auto found = std::ranges::find(_dataListActual, item);
        return found == _dataListActual.end() ? -1 : static_cast<int>(found - _dataListActual.begin());
    }

    void ApplyFilter(const IFilter<Item>& filter) {
        _filter = &filter;
        _dataListActual = filter.Apply(_dataListOverall).ToVector();
    }

    void RemoveFilter() {
        _filter = nullptr;
        _dataListActual = _dataListOverall;
    }

    /// Shows them all; the filter is not applied again.
    void ResetItems(const std::vector<Item>& models) {
        _dataListActual = models;
        _dataListOverall = models;
    }

private:
    static void Insert(std::vector<Item>& list, int index, Item item) {
        if (index < 0 || index > std::ssize(list))
            throw detail::InsertOutOfRange(index, static_cast<int>(list.size()));
        list.insert(list.begin() + index, std::move(item));
    }

    std::vector<Item> _dataListActual;
    std::vector<Item> _dataListOverall;
    const IFilter<Item>* _filter = nullptr;
};

/// The items of one tray list, owned by its list view. Indexes and counts are those of the items shown.
/// The view learns of inserts at the next `ApplyItems`, so that those of a frame come together, and of every
/// other change at once; each time it is reset to the new count and keeps its speed.
template <class T>
class ContainerDataScroll {
public:
    using Item = std::shared_ptr<T>;

    /// The placeholder shared by every list: an item is the placeholder by being this one.
    static inline const Item Empty = std::make_shared<T>();

    explicit ContainerDataScroll(IScrollAdapter& adapter) : _adapter(adapter) {}

    int Count() const { return _containerDataList.Count(); }
    const Item& operator[](int index) const { return _containerDataList[index]; }
    auto begin() const { return _containerDataList.begin(); }
    auto end() const { return _containerDataList.end(); }
    const std::vector<Item>& GetItemsActual() const { return _containerDataList.GetItemsActual(); }
    int ActualIndexOfItem(const Item& item) const { return _containerDataList.ActualIndexOfItem(item); }
    /// -1 when there is none.
    int GetIndexEmptyItem() const { return _containerDataEmptyItem.GetIndexEmptyItem(); }

    void InsertItemAt(int index, Item item) {
        _dirty = true;
        _containerDataList.InsertItemAt(index, std::move(item));
        UpdateIndexEmptyItem();
    }
    void InsertEmptyItemAt(int index) { InsertItemAt(index, Empty); }

    void RemoveItemAt(int index) {
        _dirty = true;
        _containerDataList.RemoveItemAt(index);
        ShowChange();
    }
    void RemoveAll(const std::function<bool(const Item&)>& predicate) {
        _dirty = true;
        _containerDataList.RemoveAll(predicate);
        ShowChange();
    }
    void ApplyFilter(const IFilter<Item>& filter) {
        _dirty = true;
        _containerDataList.ApplyFilter(filter);
        ShowChange();
    }
    void RemoveFilter() {
        _dirty = true;
        _containerDataList.RemoveFilter();
        ShowChange();
    }
    void Clear() {
        _dirty = true;
        _containerDataList.Clear();
        _containerDataEmptyItem.Clear();
        ApplyItems();
    }

    void ApplyItems() {
        if (_dirty) NotifyListChangedExternally(false);
        _dirty = false;
    }

    void NotifyListChangedExternally(bool freezeEndEdge) {
        _adapter.ResetItems(Count(), freezeEndEdge, /*keepVelocity=*/true);
    }

private:
    void UpdateIndexEmptyItem() {
        _containerDataEmptyItem.SetIndexEmptyItem(_containerDataList.ActualIndexOfItem(Empty));
    }
    void ShowChange() {
        UpdateIndexEmptyItem();
        ApplyItems();
    }

    IScrollAdapter& _adapter;
    ContainerDataEmptyItem _containerDataEmptyItem;
    ContainerDataList<T> _containerDataList;
    bool _dirty = false;
};

inline bool ViewModelItemPuzzleScroll::IsEmptyItem() const {
    return this == ContainerDataScroll<ViewModelItemPuzzleScroll>::Empty.get();
}

/// What a tray item's filter is given.
using FilterItemPuzzleScroll = IFilter<std::shared_ptr<ViewModelItemPuzzleScroll>>;

}  // namespace jigsaw::inline puzzle
