/*
 * Drives a scrolling row nested in a scrolling column with simulated drags, flicks, taps and wheel
 * turns, then reads how far each content has moved. The fixture also counts clicks on an item, so
 * a gesture can be checked for stray clicks as well as movement. Tests let frames or seconds pass
 * before they read a movement that takes time.
 */
#include "engine/controls/scroll_view.hpp"

#include "engine/controls/button.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/engine_test.hpp"

namespace jigsaw {
namespace {

class NestedScroll : public EngineTest {
protected:
    NestedScroll() {
        scene.Find("item")->RequireComponent<Button>().OnClick += [this] { ++clicks; };
    }

    float Down() const { return column.content->AnchoredPosition().y; }
    // The content moves left as the row scrolls on, so the sign is turned to make progress
    // positive.
    float Across() const { return -row.content->AnchoredPosition().x; }

    SceneObject& scene = engine.LoadScene("nested_scroll");
    ScrollView& column = scene.Find("column")->RequireComponent<ScrollView>();
    ScrollView& row = scene.Find("row")->RequireComponent<ScrollView>();
    int clicks = 0;
};

TEST_F(NestedScroll, ADragMovesTheViewOfItsAxisAndClicksNothing) {
    engine.Drag({400, 700}, {100, 740});
    EXPECT_NEAR(Across(), 300, 1);
    EXPECT_EQ(Down(), 0);

    engine.Drag({300, 600}, {260, 900});
    EXPECT_NEAR(Across(), 300, 1);
    EXPECT_NEAR(Down(), 300, 1);
    EXPECT_FALSE(row.IsDragging() || column.IsDragging());
    EXPECT_EQ(clicks, 0);
}

TEST_F(NestedScroll, ATapCatchesAGlideAndOnlyTheNextOneClicks) {
    engine.Flick({400, 700}, {200, 700});
    engine.Frames(5);
    engine.Tap(Vector2{300, 700});
    const float caught = Across();
    engine.Seconds(0.5);
    // The finger travels only 200, so a value above 300 shows that the view was gliding by itself
    // when the tap stopped it.
    EXPECT_GT(caught, 300);
    EXPECT_EQ(Across(), caught);
    EXPECT_EQ(clicks, 0);

    engine.Tap(Vector2{300, 700});
    EXPECT_EQ(clicks, 1);
}

TEST_F(NestedScroll, TheWheelTurnsTheColumnAndARowOnlyWhereThereIsNone) {
    engine.Wheel({300, 900}, -1);
    engine.Seconds(0.6);
    EXPECT_NEAR(Down(), 220, 0.1);
    EXPECT_EQ(Across(), 0);

    column.vertical = false;
    engine.Wheel({300, 900}, -1);
    engine.Seconds(0.6);
    EXPECT_NEAR(Across(), 220, 0.1);
}

TEST_F(NestedScroll, ItGoesOnFromWhereOthersPutTheContentAndFollowsItsSize) {
    std::vector<float> reports;
    column.OnValueChanged += [&](Vector2 position) { reports.push_back(position.y); };
    column.content->SetAnchoredPosition({0, 1530});
    engine.Frames(5);
    column.content->SetSize(Axis::Vertical, 1960);
    engine.Frames(5);
    // The position is 1 at the start and 0 at the end, so 0.25 at offset 1530 means a range of
    // 2040 (1 - 1530 / 2040). The smaller content ends at 1000, so the view is pulled back there
    // and reports 0. Frames without a change report nothing.
    EXPECT_THAT(reports, testing::ElementsAre(0.25f, 0));
    EXPECT_EQ(Down(), 1000);
}

}  // namespace
}  // namespace jigsaw
