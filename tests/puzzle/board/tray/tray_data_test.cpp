#include "puzzle/board/tray/tray_data.hpp"

#include <fmt/format.h>

#include "engine/controls/scroll_adapter.hpp"
#include "engine/entity/world.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

/// Counts how often the list view is told of a new count.
class CountingAdapter final : public IScrollAdapter {
public:
    bool IsInitialized() const override { return true; }
    int GetItemsCount() const override { return count; }
    void ChangeItemsCount(ItemCountChangeMode, int newCount, int, bool, bool) override {
        count = newCount;
        ++resets;
    }

    int count = 0;
    int resets = 0;
};

class TrayData : public RuntimeTest {
protected:
    ViewModelItemPuzzleScroll Piece() { return {world.CreateEntity()}; }

    EcsWorld world;
    CountingAdapter adapter;
    ContainerDataScroll data{adapter};
};

TEST_F(TrayData, InsertsAreShownOnceAFrameAndARemovalAtOnce) {
    data.InsertItemAt(0, Piece());
    data.InsertItemAt(0, Piece());
    data.InsertEmptyItemAt(1);
    EXPECT_EQ(adapter.resets, 0);
    EXPECT_EQ(data.GetIndexEmptyItem(), 1);
    data.ApplyItems();
    data.ApplyItems();
    EXPECT_EQ(adapter.resets, 1);
    EXPECT_EQ(adapter.count, 3);

    data.RemoveItemAt(data.GetIndexEmptyItem());
    EXPECT_EQ(adapter.resets, 2);
    EXPECT_EQ(adapter.count, 2);
    EXPECT_EQ(data.GetIndexEmptyItem(), -1);
}

TEST_F(TrayData, AnInsertOutsideTheListIsLoggedWithItsCauseAndAddsNothing) {
    data.InsertItemAt(0, Piece());
    for (const int index : {-1, 2}) {
        data.InsertItemAt(index, Piece());
        EXPECT_THAT(log.TakeErrors(),
                    ElementsAre(fmt::format("Exception on insert at {}", index), StartsWith("The index ")));
    }
    EXPECT_EQ(data.Count(), 1);
}

}  // namespace
}  // namespace jigsaw
