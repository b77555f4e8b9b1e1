// The tray as the player sees it: a recycling list, with views only for the pieces in sight.
#pragma once

#include <vector>

#include "engine/controls/scroll_adapter.hpp"
#include "puzzle/board/tray/tray_data.hpp"
#include "puzzle/pieces/view_puzzle.hpp"

namespace jigsaw::inline puzzle {

/// On the root of the item template.
class ViewScrollItemPuzzle final : public Component {
public:
    static void Describe(Fields<ViewScrollItemPuzzle>& fields);

    Handle<ViewPuzzle> viewPuzzle;

    /// Empty for the gap, and while the view is a spare.
    ViewModelItemPuzzleScroll ViewModel;
    int ItemIndex = -1;
    /// What takes the touches on this view, whichever piece it shows.
    EcsEntity EntityScrollItem;

    void UpdateContent(const ViewModelItemPuzzleScroll& itemViewModel, int itemIndex);
    void Clear();
};

struct ViewHolderScrollItemPuzzle final : ScrollItemViewHolder {
    Handle<ViewScrollItemPuzzle> ViewItem;

    void CollectViews() override;
};

class IParserPuzzleSize {
public:
    virtual ~IParserPuzzleSize() = default;

    /// From millimetres on the screen to interface units.
    virtual Vector2 GetPuzzleSize(Vector2 sizeInMm) const = 0;
};

class ViewScrollPuzzles final
    : public ScrollAdapter<ScrollAdapterParamsWithTemplate, ViewHolderScrollItemPuzzle> {
public:
    static void Describe(Fields<ViewScrollPuzzles>& fields);

    ContainerDataScroll Data{*this};
    /// An item view comes into use, or is about to go out of it.
    Event<ViewScrollItemPuzzle&, ViewScrollPuzzles&> OnEnableViewItem;
    Event<ViewScrollItemPuzzle&, ViewScrollPuzzles&> OnDisableViewItem;
    /// Whether the field's layout has a place for it.
    bool Active = false;

    /// Sizes the items, with half an item between them.
    void Initialize(const IParserPuzzleSize& parserPuzzleSize);
    /// A piece's cell, as the tray shows it.
    Vector2 GetSizeViewPuzzle() const { return _targetSize; }
    /// Horizontal when it is wider than high.
    void UpdateOrientation();

    // Among the items shown.
    int GetIndexOfPuzzle(EcsEntity entity) const { return Data.IndexOf({entity}); }
    bool ContainsPuzzle(EcsEntity entity) const { return GetIndexOfPuzzle(entity) >= 0; }
    void RemovePuzzle(EcsEntity entity) { Data.Remove({entity}); }

    std::vector<ViewHolderScrollItemPuzzle*> GetVisibleViewHolders() const;
    /// Null when nothing is shown.
    ViewHolderScrollItemPuzzle* GetViewHolderClosest(Vector2 positionWorld) const;
    /// The index of the item whose place a piece there would take; -1 beyond the last.
    int FindPlaceIndexForPosition(Vector2 positionWorld) const;

    /// Whether the point lies in the tray's band, edges included, however far along it.
    bool IsScrollingPosition(Vector2 positionScreen) const;
    /// Switching it off also ends a drag of the list, at its next step.
    void SetDragEnabled(bool value);

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    std::unique_ptr<ViewHolderScrollItemPuzzle> CreateViewHolder(int itemIndex) override;
    void UpdateViewHolder(ViewHolderScrollItemPuzzle& holder) override;
    void OnBeforeRecycleOrDisableViewHolder(ViewHolderScrollItemPuzzle& holder, int) override;
    void OnBeforeDestroyViewHolder(ViewHolderScrollItemPuzzle& holder, bool) override;
    void ReleaseItem(ViewScrollItemPuzzle& item);

    Vector2 _sizeViewPuzzleInMm{15, 15};
    Vector2 _targetSize;
    bool _forceEndDrag = false;
};

}  // namespace jigsaw::inline puzzle
