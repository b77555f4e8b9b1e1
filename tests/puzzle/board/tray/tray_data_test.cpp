/*
 * Checks the list behind the tray: how it tells the list view of changes, keeps its placeholder,
 * and filters what is shown. A counting adapter stands in for the view and records the updates it
 * receives. Inserts are gathered until the items are applied, while removing and clearing tell the
 * view at once.
 */
#include "puzzle/board/tray/tray_data.hpp"

#include <fmt/format.h>

#include "engine/controls/scroll_adapter.hpp"
#include "engine/entity/world.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

using Item = std::shared_ptr<ViewModelItemPuzzleScroll>;

/// Counts how often the list view is told of a new count.
class CountingAdapter final : public IScrollAdapter {
public:
    bool IsInitialized() const override { return true; }
    int GetItemsCount() const override { return count; }
    // The two flags only ever go from true to false, so a check at the end of a test covers each
    // call made before it.
    void ChangeItemsCount(ItemCountChangeMode mode, int newCount, int, bool, bool velocity) override {
        count = newCount;
        ++resets;
        resetsOnly = resetsOnly && mode == ItemCountChangeMode::Reset;
        keepVelocity = keepVelocity && velocity;
    }

    int count = 0;
    int resets = 0;
    bool resetsOnly = true;
    bool keepVelocity = true;
};

// An empty tag: having it on a piece's entity is all the filter looks at.
struct Border {};

struct FilterBorder final : FilterItemPuzzleScroll {
    Candidates<Item> Apply(Candidates<Item> items) const override {
        std::vector<Item> passed = items.ToVector();
        std::erase_if(passed, [](const Item& item) { return !item->EntityPuzzle.Has<Border>(); });
        return Candidates<Item>(std::move(passed));
    }
};

class TrayData : public RuntimeTest {
protected:
    Item Piece() { return std::make_shared<ViewModelItemPuzzleScroll>(world.CreateEntity()); }

    std::vector<int> Shown() const {
        std::vector<int> ids;
        // The placeholder is written as 0, and its entity is not asked for an id.
        for (const Item& item : data) ids.push_back(item->IsEmptyItem() ? 0 : item->EntityPuzzle.Id());
        return ids;
    }

    EcsWorld world;
    CountingAdapter adapter;
    ContainerDataScroll<ViewModelItemPuzzleScroll> data{adapter};
};

TEST_F(TrayData, InsertsAreShownOnceAFrameAndEveryOtherChangeAtOnce) {
    // Three inserts reach the view as one update at the first apply. The second apply finds
    // nothing new and leaves the count of resets at 1.
    for (int i = 0; i < 3; ++i) data.InsertItemAt(0, Piece());
    EXPECT_EQ(adapter.resets, 0);
    data.ApplyItems();
    data.ApplyItems();
    EXPECT_EQ(adapter.resets, 1);
    EXPECT_EQ(adapter.count, 3);

    // The removal tells of the insert before it too, and leaves the frame's apply nothing to do.
    data.InsertItemAt(0, Piece());
    data.RemoveItemAt(3);
    data.ApplyItems();
    EXPECT_EQ(adapter.resets, 2);
    EXPECT_EQ(adapter.count, 3);

    data.Clear();
    EXPECT_EQ(adapter.resets, 3);
    EXPECT_EQ(adapter.count, 0);
    EXPECT_TRUE(adapter.resetsOnly);
    EXPECT_TRUE(adapter.keepVelocity);
}

// The placeholder's index follows the changes around it: from 3 a removal at 1 takes it to 2, and
// an insert at 0 back to 3. What makes an item the placeholder is its identity, not the lack of a
// piece.
TEST_F(TrayData, ThePlaceholderIsTheSharedItemWhereverItMoves) {
    for (int i = 0; i < 4; ++i) data.InsertItemAt(i, Piece());
    EXPECT_EQ(data.GetIndexEmptyItem(), -1);
    data.InsertEmptyItemAt(3);
    EXPECT_EQ(data.GetIndexEmptyItem(), 3);
    data.RemoveItemAt(1);
    EXPECT_EQ(data.GetIndexEmptyItem(), 2);

    // An item made without a piece is an item like any other.
    data.InsertItemAt(0, std::make_shared<ViewModelItemPuzzleScroll>());
    EXPECT_FALSE(data[0]->IsEmptyItem());
    EXPECT_EQ(data.GetIndexEmptyItem(), 3);
    EXPECT_TRUE(data[3]->IsEmptyItem());

    data.RemoveItemAt(3);
    data.RemoveFilter();
    EXPECT_EQ(data.GetIndexEmptyItem(), -1) << "the placeholder stayed among all the items";
    data.InsertEmptyItemAt(1);
    data.Clear();
    EXPECT_EQ(data.GetIndexEmptyItem(), -1);
}

TEST_F(TrayData, AFilterNarrowsWhatIsShownOnlyWhenApplied) {
    for (int i = 0; i < 6; ++i) {
        data.InsertItemAt(i, Piece());
        // The item just inserted at the end is at index i, so pieces 0, 2 and 4 get the tag and
        // pass the filter.
        if (i % 2 == 0) data[i]->EntityPuzzle.Set<Border>();
    }
    const std::vector<int> all = Shown();
    const FilterBorder border;
    data.ApplyFilter(border);
    EXPECT_THAT(Shown(), ElementsAre(all[0], all[2], all[4]));
    EXPECT_EQ(data.Count(), 3);

    // Shown at its place although it does not pass.
    const Item even = Piece();
    // Index 1 counts among the shown items 0, 2, 4. In the full list the new item lands between 0
    // and 1, which shows once the filter is gone.
    data.InsertItemAt(1, even);
    EXPECT_EQ(data.ActualIndexOfItem(even), 1);

    // Removes by shown index as well: this is piece 0, and it is gone from the full list too.
    data.RemoveItemAt(0);
    data.RemoveFilter();
    EXPECT_THAT(Shown(), ElementsAre(even->EntityPuzzle.Id(), all[1], all[2], all[3], all[4], all[5]));
}

TEST_F(TrayData, AnInsertOutsideTheListIsLoggedWithItsCauseAndAddsNothing) {
    data.InsertItemAt(0, Piece());
    // With one item the valid places are 0 and 1, so these are the nearest ones outside on either
    // side. Each logs two errors, and the count stays at 1.
    for (const int index : {-1, 2}) {
        data.InsertItemAt(index, Piece());
        EXPECT_THAT(log.TakeErrors(),
                    ElementsAre(fmt::format("Exception on insert at {}", index), StartsWith("The index ")));
    }
    EXPECT_EQ(data.Count(), 1);
}

}  // namespace
}  // namespace jigsaw
