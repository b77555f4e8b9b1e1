// The tray as the player sees it: a recycling list, with views only for the pieces in sight.
#pragma once

#include <memory>
#include <vector>

#include "engine/controls/scroll_adapter.hpp"
#include "puzzle/board/tray/tray_data.hpp"
#include "puzzle/pieces/view_puzzle.hpp"

namespace jigsaw::inline puzzle {

/// On the root of the item template.
class ViewScrollItemPuzzle final : public Component {
public:
    static void Describe(Fields<ViewScrollItemPuzzle>& fields);

    Handle<RectTransform> rectLayout;
    Handle<ViewPuzzle> viewPuzzle;

    /// None while the view is a spare.
    std::shared_ptr<ViewModelItemPuzzleScroll> ViewModel;
    int ItemIndex = -1;
    /// What takes the touches on this view, whichever piece it shows.
    EcsEntity EntityScrollItem;

    bool Active() const;
    /// Shows the item's piece as it lies, or for the placeholder an empty cell of the same size.
    void UpdateContent(std::shared_ptr<ViewModelItemPuzzleScroll> itemViewModel, int itemIndex);
    void Initialize(Vector2 size) { viewPuzzle->SetSize(size); }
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

struct ConfigViewScrollPuzzle {
    static void Describe(Fields<ConfigViewScrollPuzzle>& fields);

    /// On the device's screen.
    Vector2 sizeViewPuzzleInMm{15, 15};
};

class ViewScrollPuzzles final
    : public ScrollAdapter<ScrollAdapterParamsWithTemplate, ViewHolderScrollItemPuzzle> {
public:
    static void Describe(Fields<ViewScrollPuzzles>& fields);

    Handle<RectTransform> rectLayout;
    ConfigViewScrollPuzzle configViewScrollPuzzle;

    ContainerDataScroll<ViewModelItemPuzzleScroll> Data{*this};
    /// An item view comes into use, or is about to go out of it.
    Event<ViewScrollItemPuzzle&, ViewScrollPuzzles&> OnEnableViewItem;
    Event<ViewScrollItemPuzzle&, ViewScrollPuzzles&> OnDisableViewItem;
    /// Whether the field's layout has a place for it.
    bool Active = false;

    /// Sizes the items, with half an item between them.
    void Initialize(const IParserPuzzleSize& parserPuzzleSize);
    /// Gives every item that size along the list, and starts the list at its first item.
    void SetItemsSize(float targetSize);
    /// A piece's cell, as the tray shows it.
    Vector2 GetSizeViewPuzzle() const { return _targetSize; }
    float GetContentSpacing() const { return Params.ContentSpacing; }
    float GetContentPaddingLeft() const { return Params.ContentPadding.left; }
    ScrollOrientation GetOrientation() const { return Params.Orientation; }
    /// Horizontal when it is wider than high.
    void UpdateOrientation();
    /// Only a flag: the field's layout shows and hides the tray.
    void SetActive(bool value) { Active = value; }

    // Among the items shown.
    std::shared_ptr<ViewModelItemPuzzleScroll> FindByPuzzle(EcsEntity entity) const;
    int GetIndexOfPuzzle(EcsEntity entity) const;
    bool ContainsPuzzle(EcsEntity entity) const { return FindByPuzzle(entity) != nullptr; }
    /// Also when the filter hides it.
    void RemovePuzzle(EcsEntity entity);
    /// Empties the list, and its view at once.
    void Clear();

    std::vector<ViewHolderScrollItemPuzzle*> GetVisibleViewHolders() const;
    std::vector<ViewHolderScrollItemPuzzle*> GetAllBufferedViewHolders() const;
    /// The visible ones, then the buffered ones.
    std::vector<ViewHolderScrollItemPuzzle*> GetAllCreatedViewHolders() const;

    /// Whether the pointer lies in the tray's band, edges included, however far along it.
    bool IsScrollingPosition(const PointerEventData& event) const;
    /// Switching it off also ends a drag of the list, at its next step.
    void SetDragEnabled(bool value);

    void OnDrag(PointerEventData& event) override;

private:
    std::unique_ptr<ViewHolderScrollItemPuzzle> CreateViewHolder(int itemIndex) override;
    void UpdateViewHolder(ViewHolderScrollItemPuzzle& holder) override;
    void OnBeforeRecycleOrDisableViewHolder(ViewHolderScrollItemPuzzle& holder, int) override;
    void OnBeforeDestroyViewHolder(ViewHolderScrollItemPuzzle& holder, bool) override;
    /// Also gives the item template's pooled copies back.
    void Dispose() override;
    void ReleaseItem(ViewScrollItemPuzzle& item);

    Vector2 _targetSize;
    bool _forceEndDrag = false;
};

}  // namespace jigsaw::inline puzzle
