/*
 * Checks a scrolling list that keeps views only for the items on screen and passes them on as the
 * list moves. NumberList supplies the numbers to show, counts how often views are made, bound and
 * recycled, and lets a test step in through hooks. The tests scroll by gestures or by an exact
 * inset and then compare the numbers shown with the places of their views. The places follow from
 * items of 240 with a spacing of 10 and a padding of 20, unless a test lets items size themselves.
 */
#include "engine/controls/scroll_adapter.hpp"

#include <numeric>

#include "engine/scene/canvas.hpp"
#include "engine/scene/fitters.hpp"
#include "engine/scene/layout.hpp"
#include "support/engine_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

struct NumberHolder : ScrollItemViewHolder {
    // Stays -1 until the holder is bound for the first time.
    int number = -1;
};

class NumberList final : public ScrollAdapter<ScrollAdapterParamsWithTemplate, NumberHolder> {
public:
    // Gives each item its own index as its number. The numbers have to be ready before the reset,
    // because binding reads them.
    void Fill(int count) {
        numbers.resize(count);
        std::iota(numbers.begin(), numbers.end(), 0);
        ResetItems(count, false, true);
    }

    // Asks for the holders by their place among the visible ones, not by the index of their item.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (int i = 0; i < VisibleItemsCount(); ++i) shown.push_back(GetItemViewHolder(i).number);
        return shown;
    }

    // The data behind the list. A test changes it before it reports the change with InsertItems or
    // RemoveItems. If the two get out of step, binding may throw or show a wrong number.
    std::vector<int> numbers;
    int made = 0;
    int bound = 0;
    int recycled = 0;
    Callback<NumberHolder&> onBind;
    Callback<double> onPosition;
    Callback<> onDestroyHolder;

private:
    // Runs only when a new view is needed, so made tells how many views exist in all.
    std::unique_ptr<NumberHolder> CreateViewHolder(int itemIndex) override {
        ++made;
        auto holder = std::make_unique<NumberHolder>();
        holder->Init(Params.ItemTemplate.Get(), Content(), itemIndex);
        return holder;
    }
    void UpdateViewHolder(NumberHolder& holder) override {
        ++bound;
        holder.number = numbers.at(holder.ItemIndex);
        onBind(holder);
    }
    void OnBeforeRecycleOrDisableViewHolder(NumberHolder&, int) override { ++recycled; }
    void OnBeforeDestroyViewHolder(NumberHolder&, bool) override { onDestroyHolder(); }
    void OnScrollPositionChanged(double position) override { onPosition(position); }
};

/// Covers the screen of 540 x 960, with an item every 250.
class RecyclingList : public EngineTest {
protected:
    RecyclingList() {
        list.Transform().SetPlacement(Placement::Fill());
        list.Params.ItemTemplate = {"controls/item"};
        list.Params.DefaultItemSize = 240;
        list.Params.ContentSpacing = 10;
        list.Params.ContentPadding = {20, 20, 20, 20};
        engine.Frames();
        list.Fill(100);
    }

    // How far the item's top lies below that of the screen, negative when it is above. World y
    // grows upwards, hence the subtraction. The item has to be visible.
    float TopOf(int index) const {
        return 960 - list.GetItemViewHolderIfVisible(index)->Root->WorldCorners()[1].y;
    }

    Canvas& canvas = SceneObject::Create("canvas").AddComponent<Canvas>();
    NumberList& list = SceneObject::Create("list", &canvas.Object()).AddComponent<NumberList>();
};

TEST_F(RecyclingList, ViewsPassFromItemToItemAndAreDestroyedWithTheList) {
    // The tops are at 20, 270, 520 and 770; the next one would be at 1020, below the screen.
    EXPECT_THAT(list.Shown(), ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(list.GetItemViewHolder(0).Root->Size(), (Vector2{500, 240}));
    EXPECT_EQ(list.NormalizedPosition(), 1);

    // Four drags of 750 scroll by 3000. Item 12 moves from 20 + 12 x 250 = 3020 to 20, and item 11
    // still shows its last 10.
    for (int i = 0; i < 4; ++i) engine.Drag({270, 100}, {270, 850});
    EXPECT_THAT(list.Shown(), ElementsAre(11, 12, 13, 14, 15));
    EXPECT_NEAR(TopOf(12), 20, 0.1);
    // At most five items are on screen at once, so five views are enough. Items 0 to 15 were bound
    // once each, and 0 to 10 have left again.
    EXPECT_EQ(list.made, 5);
    EXPECT_EQ(list.bound, 16);
    EXPECT_EQ(list.recycled, 11);

    list.Fill(1);
    EXPECT_EQ(list.ContentInsetFromViewportStart(), 0);
    EXPECT_EQ(list.BufferedRecyclableItemsCount(), 4);
    EXPECT_FALSE(engine.IsVisible("item#1"));

    int destroyed = 0;
    list.onDestroyHolder = [&] { ++destroyed; };
    list.Object().DestroyNow();
    EXPECT_EQ(destroyed, 5);
}

TEST_F(RecyclingList, ChangesBeforeAndAfterTheViewLeaveItStill) {
    // Puts item 10 at 20 + 2500 - 2600 = -80. Three items more and one less ahead of it turn its
    // index into 12, while its number and its place stay the same.
    list.ScrollToViewportFromInsetStart(-2600);
    list.numbers.insert(list.numbers.begin() + 2, 3, -5);
    list.InsertItems(2, 3);
    list.numbers.erase(list.numbers.begin());
    list.RemoveItems(0, 1);
    EXPECT_THAT(list.Shown(), ElementsAre(10, 11, 12, 13, 14));
    EXPECT_NEAR(TopOf(12), -80, 0.1);

    list.bound = 0;
    list.numbers.push_back(100);
    // The new last item is out of sight, so nothing is bound. There are 103 items now, and both
    // calls below reach past them.
    list.InsertItems(102, 1);
    EXPECT_EQ(list.bound, 0);
    EXPECT_THROW(list.RemoveItems(102, 2), std::out_of_range);
    EXPECT_THROW(list.InsertItems(104, 1), std::out_of_range);
}

TEST_F(RecyclingList, AResetKeepsTheHoldersAndTheFling) {
    engine.Flick({270, 100}, {270, 500});
    list.recycled = 0;
    std::ranges::fill(list.numbers, 7);
    // The last argument keeps the velocity. The holders are bound again where they are, without
    // being recycled; the shorter call further down stops the fling.
    list.ResetItems(100, false, true);
    EXPECT_THAT(list.Shown(), testing::Each(7));
    EXPECT_EQ(list.recycled, 0);
    EXPECT_GT(list.Velocity().y, 1000);

    list.ResetItems(100);
    EXPECT_EQ(list.Velocity().y, 0);
}

TEST_F(RecyclingList, HooksMayGrowShrinkOrDestroyTheList) {
    // At the end of the list the position is 0. The hook then appends an item from within the
    // scroll, and the count of 101 shows that it did so just once.
    list.onPosition = [&](double position) {
        if (position > 0) return;
        list.numbers.push_back(100);
        list.InsertItems(100, 1, false, true);
    };
    list.ScrollToViewportFromInsetStart(-1e9);
    EXPECT_EQ(list.GetItemsCount(), 101);

    list.onPosition = nullptr;
    list.onBind = [&](NumberHolder& holder) {
        if (holder.number == 50) list.Fill(2);
    };
    // Brings item 50 to -80, so that it gets bound, and its binding refills the list with two
    // items in the middle of the scroll.
    list.ScrollToViewportFromInsetStart(-12'600);
    EXPECT_THAT(list.Shown(), ElementsAre(0, 1));

    // The list is destroyed while it is still binding its views, and Fill has to come back from
    // that with none of them left.
    list.onBind = [&](NumberHolder&) { list.Object().DestroyNow(); };
    list.Fill(9);
    EXPECT_EQ(list.VisibleItemsCount(), 0);
}

TEST_F(RecyclingList, ItemsThatSizeThemselvesGrowOutOfSightWhenScrollingBack) {
    list.onBind = [&](NumberHolder& holder) {
        SceneObject& view = holder.Root->Object();
        view.GetOrAddComponent<ContentSizeFitter>().SetFit(Axis::Vertical, FitMode::PreferredSize);
        view.GetOrAddComponent<LayoutElement>().SetPreferredHeight(holder.number % 2 ? 400 : 100);
        // The height may now differ from the 240 assumed before, so what is visible has to be
        // worked out again.
        list.ScheduleSecondVisibilityPass();
    };
    // By the default size, item 20 starts at the very top. It turns out to be 100 high, so item 21
    // follows at 110, and with its 400 item 22 at 520.
    list.ScrollToViewportFromInsetStart(-5020);
    EXPECT_NEAR(TopOf(21), 110, 0.1);
    EXPECT_NEAR(TopOf(22), 520, 0.1);

    // Scrolls back by 700. Items above grow upwards and leave the visible ones in place: 19 starts
    // at 700 - 10 - 400 = 290 and 18 at 290 - 10 - 100 = 180.
    engine.Drag({270, 800}, {270, 100});
    EXPECT_NEAR(TopOf(20), 700, 0.1);
    EXPECT_NEAR(TopOf(18), 180, 0.1);
}

TEST_F(RecyclingList, ARowCentresAnItemAndFindsTheOneNearestAPoint) {
    list.Params.Orientation = ScrollOrientation::Horizontal;
    engine.Frames();
    EXPECT_EQ(list.NormalizedPosition(), 0);

    bool arrived = false;
    EXPECT_TRUE(list.SmoothScrollTo(40, 0.2f, 0.5f, 0.5f, {}, [&] { arrived = true; }));
    // Refused while the first scroll is still running.
    EXPECT_FALSE(list.SmoothScrollTo(3, 0.2f));
    engine.Seconds(0.25);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(list.GetItemViewHolderIfVisible(40)->Root->WorldPosition().x, 270, 0.1);
    // These points count from the middle of the list. Item 40 is centred at 0 and item 41 at 250,
    // so the border between them is at 125.
    EXPECT_EQ(list.GetViewHolderClosestTo({120, 400})->number, 40);
    EXPECT_EQ(list.GetViewHolderClosestTo({130, 400})->number, 41);
}

TEST_F(RecyclingList, SwitchedOffItIgnoresDragsAndTheWheel) {
    list.Params.DragEnabled = list.Params.ScrollEnabled = false;
    engine.Flick({270, 100}, {270, 500});
    engine.Wheel({270, 100}, -3);
    // Leaves time for a fling or a wheel step to show, if one had been started.
    engine.Frames(10);
    EXPECT_EQ(list.ContentInsetFromViewportStart(), 0);
}

}  // namespace
}  // namespace jigsaw
