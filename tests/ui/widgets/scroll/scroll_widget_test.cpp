/*
 * Drives scrolling lists and grids through whole screens: a test writes YAML for the widgets and
 * their view model, opens a window, turns the wheel or lets frames pass, then reads positions and
 * visibility back from the engine. The `numbers` provider of the fixture supplies the items, and
 * its request log holds strings of the form offset+count, which show what pages were asked for and
 * how often. A static list learns of a new `numbers.total` when the test raises `OnChanged`. The
 * last two tests need no screen: they check the item container against an adapter that records its
 * calls.
 */
#include <gmock/gmock.h>

#include "engine/scene/canvas.hpp"
#include "engine/task/wait.hpp"
#include "ui/widgets/list_test_fixture.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr const char* Static = "configLists: {list: ProviderNumbers}";
constexpr const char* Dynamic =
    "{configLists: {list: !dynamic ProviderNumbers}, customBuilders: [BuilderViewModelScroll]}";

/// Takes a frame to load, as a picture from afar would.
struct ComponentLoadingSlowly final : WindowComponent, ILoadable {
    // Returns before the load is done: `Finish` suspends first, and `onComplete` runs a frame
    // later. Calling it directly here would make the item ready at once, and the error that the
    // slow item's test expects would not appear.
    void Load(Callback<> onComplete) override { Finish(onComplete).Forget(); }

    // Takes the callback by value, so the coroutine holds its own copy across the suspension,
    // after `Load` has returned.
    static Task<> Finish(Callback<> onComplete) {
        co_await NextFrame();
        onComplete();
    }
};
JIGSAW_TYPE(ComponentLoadingSlowly);

class ScrollWidget : public ListWidgetsTest {
protected:
    // Far more items than the paging tests scroll through, so the end of the list still has a page
    // to ask for. Tests about short lists lower it before they open their screen.
    ScrollWidget() { numbers.total = 1000; }

    // Looks the scroll up by its tag at each call, so tests that open several screens in turn get
    // the current one. Don't keep the reference past a `Hide()`.
    static ComponentScroll& Scroll() { return Tagged<ComponentScroll>("list"); }
    // Wheels down at the list's centre and waits until the provider has been asked again. `asked`
    // is read after `Wheel` returns, so the request has to come later than that, and a page must
    // be left to ask for: without a new request the condition stays false.
    void WheelToEnd() {
        engine.Wheel(engine.AreaOf("list").Center(), -100);
        engine.WaitUntil([&, asked = numbers.requests.size()] { return numbers.requests.size() > asked; });
        Scroll().GetViewScroll().OnHideBegin();
    }
};

// Follows one list over six pages of ten: the opening asks for 0+10, the first wheel for 10+10,
// and four more wheels bring the count to 60.
TEST_F(ScrollWidget, ALineFetchesAPageAtTheBottomAndRecyclesItsViews) {
    OpenScreen("- {use: common/scroll, tag: list, item: item, fetchDynamic: true, countFetch: 10}", Dynamic);
    EXPECT_THAT(numbers.requests, ElementsAre("0+10"));

    WheelToEnd();
    EXPECT_THAT(numbers.requests, ElementsAre("0+10", "10+10"));
    for (int page = 0; page < 4; ++page) WheelToEnd();
    EXPECT_EQ(Scroll().Items().size(), 60u);
    // The last wheel stopped at the end of the 50 items then loaded, so item 49 is in view and
    // items 50 to 59 have arrived below it.
    EXPECT_TRUE(engine.IsVisible("49_item"));
    EXPECT_FALSE(engine.IsVisible("0_item"));
    EXPECT_LE(Scroll().subObjects.size(), 8u);
    // A line's view that scrolled out keeps its item until it is bound to another.
    for (const Handle<WindowObject>& view : Scroll().subObjects)
        EXPECT_TRUE(view.As<ComponentViewWidget>()->ViewModel()) << view->Object().Name();

    // Hiding the window has to release the view models of all loaded items, including those whose
    // views were recycled long before.
    engine.Await(window->Hide());
    EXPECT_EQ(numbers.Alive(), 0);
}

// Passes two fresh view models to the open window and drops the requests this causes. The wheel
// must then yield a single 10+10; a subscription left over from an earlier pass would show up as a
// second, equal request.
TEST_F(ScrollWidget, AWidgetPassedAgainAsksForEachPageOnce) {
    OpenScreen("- {use: common/scroll, tag: list, item: item, fetchDynamic: true, countFetch: 10}", Dynamic);
    for (int pass = 0; pass < 2; ++pass) window->DoPassViewModel(Build(Dynamic));
    engine.Frames(2);
    numbers.requests.clear();

    WheelToEnd();
    EXPECT_THAT(numbers.requests, ElementsAre("10+10"));
}

// Here a row holds three items, so a page of 10 is rounded up to 12, and a second page follows
// because the first leaves room in the viewport.
TEST_F(ScrollWidget, AGridFetchesWholeRowsUntilTheViewportIsFullAlsoAfterAResize) {
    OpenScreen("- {use: common/grid, tag: list, item: item, fetchDynamic: true, countFetch: 10}", Dynamic);
    EXPECT_THAT(numbers.requests, ElementsAre("0+12", "12+12"));

    // The total is now the end of the next page: 24 loaded items plus 16 make 40. The viewport
    // still has room, so one more request goes out at offset 40, finds nothing and leaves the
    // count at 40.
    numbers.total = 40;
    numbers.requests.clear();
    engine.Resize({1280, 800});
    engine.Seconds(0.2);
    EXPECT_EQ(Scroll().Items().size(), 40u);
    EXPECT_TRUE(engine.IsVisible("39_item"));
    EXPECT_THAT(numbers.requests, ElementsAre("24+16", "40+16"));
}

// Four items in two columns fill two rows. With three items left the second row is half empty, yet
// `GetViews` still returns four views: index 2 is bound to the third item, and index 3 has no view
// model.
TEST_F(ScrollWidget, AGridGivesTheViewsOfEveryCellOfItsRowsInViewAnEmptyOneToo) {
    numbers.total = 4;
    OpenScreen("- {use: common/grid, tag: list, item: item, columns: 2}", Static);
    numbers.total = 3;
    numbers.OnChanged();
    engine.Frames(2);
    const std::vector<ComponentViewWidget*> views = Scroll().GetViewScroll().GetViews();
    ASSERT_EQ(views.size(), 4u);
    EXPECT_TRUE(views[2]->ViewModel());
    EXPECT_FALSE(views[3]->ViewModel());
}

// Both screens use the scroll key `feed`, under which the position outlives the first window. The
// second opening asks at once for 33 items, eleven rows of three, instead of paging there in
// steps, and item 24 has to land on exactly the same rectangle.
TEST_F(ScrollWidget, AGridReloadsAsFarAsTheKeptRowAndReturnsThere) {
    const std::string grid =
        "- {use: common/grid, tag: list, item: item, fetchDynamic: true, countFetch: 10, scrollKey: feed, "
        "height: 900}";
    OpenScreen(grid, Dynamic);
    for (int page = 0; page < 2; ++page) WheelToEnd();
    ScrollTo(7 * 340 + 100);
    // Must be read before the window hides, while the item still has a place on the screen.
    const Rect before = engine.AreaOf("24_item");
    engine.Await(window->Hide());

    numbers.requests.clear();
    OpenScreen(grid, Dynamic);
    EXPECT_THAT(numbers.requests, ElementsAre("0+33"));
    EXPECT_EQ(engine.AreaOf("24_item"), before);
}

// A grid that has no width yet when its items are asked for knows not its columns: once laid out it tops
// them up, to whole rows and as far as the kept row.
TEST_F(ScrollWidget, AGridWithoutAWidthAtFirstTopsItsItemsUpOnceLaidOutAndReturnsToTheKeptRow) {
    const std::string grid =
        "- {use: common/grid, tag: list, item: item, fetchDynamic: true, countFetch: 10, scrollKey: feed, "
        "height: 900, width: 0}";
    // Opens the grid at width 0, so its first request can't know the columns, then gives it a real
    // size. The frames after that let the layout run and the topping up follow.
    const auto openWithoutWidth = [&] {
        OpenScreen(grid, Dynamic);
        Scroll().Object().Transform().SetSize({1080, 900});
        engine.Frames(3);
    };
    openWithoutWidth();
    // Ten items are asked for while the columns are unknown; with three in a row, two more
    // complete the fourth row.
    EXPECT_THAT(numbers.requests, ElementsAre("0+10", "10+2"));
    for (int page = 0; page < 2; ++page) WheelToEnd();
    ScrollTo(7 * 340 + 100);
    const Rect before = engine.AreaOf("24_item");
    engine.Await(window->Hide());

    numbers.requests.clear();
    openWithoutWidth();
    // The same topping up with a kept row: 17 and 16 make 33, the eleven rows that a grid with a
    // width asks for in one request.
    EXPECT_THAT(numbers.requests, ElementsAre("0+17", "17+16"));
    // An assertion that ends the test, since the comparison of areas below means nothing unless
    // the item is there.
    ASSERT_TRUE(engine.IsVisible("24_item"));
    EXPECT_EQ(engine.AreaOf("24_item"), before);
}

// Runs the same check on a line and on a grid, where item 30 lies at different depths. The list's
// top edge is its `YMax`, as y grows upwards, so the item has arrived when both upper edges agree
// to within half a unit.
TEST_F(ScrollWidget, ASmoothScrollBringsItsItemToTheTopOfALineOrAGridFromWhereverItStands) {
    numbers.total = 60;
    for (const char* scroll : {"common/scroll", "common/grid"}) {
        OpenScreen(fmt::format("- {{use: {}, tag: list, item: item}}", scroll), Static);
        ScrollTo(2000);
        Scroll().GetViewScroll().ScrollToIndexSmooth(30);
        engine.Seconds(0.5);
        EXPECT_NEAR(engine.AreaOf("30_item").YMax(), engine.AreaOf("list").YMax(), 0.5) << scroll;
        engine.Await(window->Hide());
    }
}

// The list is hidden, so its items wait for the show. The change to two items replaces the waiting
// fill: two view models are alive, not five.
TEST_F(ScrollWidget, AFillThatWaitsForTheShowIsAbandonedByANewerOneOrACleanUp) {
    numbers.total = 3;
    OpenScreen("- {use: common/scroll, tag: list, item: item, hiddenByDefault: true}", Static);
    numbers.total = 2;
    numbers.OnChanged();
    EXPECT_EQ(numbers.Alive(), 2);

    // Cleaning up drops the waiting fill as well. The later show must not bring it back, so the
    // list stays empty and counts as never having been set.
    Scroll().CleanupViewModel();
    EXPECT_EQ(numbers.Alive(), 0);
    engine.Await(Scroll().Show());
    EXPECT_TRUE(Scroll().Items().empty());
    EXPECT_FALSE(Scroll().ItemsSet());
}

// The child of the item finishes loading a frame late. That is logged as an error, but the fill
// doesn't wait: all three items are in the list straight after the opening.
TEST_F(ScrollWidget, AnItemThatIsSlowToInitialiseIsReportedAndNothingWaitsForIt) {
    numbers.total = 3;
    Write("slow_item",
          "{size: 300, Image: {}, ComponentViewWidget: {tag: item, combineWidgetIdWithComponentTagGeneric: "
          "true}, children: [{ComponentLoadingSlowly: }]}");
    OpenScreen("- {use: common/scroll, tag: list, item: slow_item}", Static);
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("slow_item does not initialise at once")));
    EXPECT_EQ(Scroll().Items().size(), 3u);
    engine.Frames(2);
    EXPECT_TRUE(engine.IsVisible("2_item"));
}

// The item is 300 wide and 0 high, and the list scrolls vertically, so no number of items could
// fill the viewport. `ElementsAre` with one matcher also demands that three such items cause one
// message, not three.
TEST_F(ScrollWidget, ALineWhoseItemHasNoLengthIsRefusedInOneLineAndShowsNothing) {
    numbers.total = 3;
    Write("flat_item",
          "{size: [300, 0], Image: {}, ComponentViewWidget: {tag: item, "
          "combineWidgetIdWithComponentTagGeneric: "
          "true}}");
    OpenScreen("- {use: common/scroll, tag: list, item: flat_item}", Static);
    engine.Frames(2);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("flat_item has no length along the scroll")));
    EXPECT_EQ(Scroll().GetViewScroll().VisibleItemsCount(), 0);
}

// The module ties the visibility of `empty` to the item count. The half second after the change
// gives the empty state time to go and the first item time to appear.
TEST_F(ScrollWidget, ShowsTheEmptyStateExactlyWhileItHasNoItems) {
    numbers.total = 0;
    OpenScreen(R"(- use: common/grid
  tag: list
  item: item
  modules: [{type: ModuleComponentScrollShowViewOnNoItems, windowComponentToShow: empty}]
- {use: common/empty_state, name: empty, text: Nothing})",
               Static);
    EXPECT_TRUE(engine.IsVisible("empty"));

    numbers.total = 1;
    numbers.OnChanged();
    engine.Seconds(0.5);
    EXPECT_FALSE(engine.IsVisible("empty"));
    EXPECT_TRUE(engine.IsVisible("0_item"));
}

// Entries are tried in order: the tablet target doesn't apply here, the first `targets/any` gives
// 72, and the later 50 is not reached. The scroll's own 36 is replaced, although the module sits
// on another widget and finds the scroll by name.
TEST_F(ScrollWidget, AModuleOnAnotherWidgetSpacesTheScrollItNamesForTheDevice) {
    Write("targets/any", "{type: WindowSystemTarget}");
    numbers.total = 3;
    OpenScreen(R"(- {use: common/scroll, name: scroll, tag: list, item: item, spacing: 36}
- name: tuner
  WindowComponent:
    modules:
      - type: ModuleComponentScrollContentSpaceByDeviceType
        componentScroll: scroll
        configContentSpacingByDeviceTypes:
          - {target: config/targets/tablet, contentSpacing: 100}
          - {target: targets/any, contentSpacing: 72}
          - {target: targets/any, contentSpacing: 50})",
               Static);
    engine.Frames(2);
    // Spacing is configured in canvas units, while areas are measured on the screen, so the
    // expected gap is multiplied by the canvas scale.
    const float scale = Canvas::Of(Scroll().Object())->ScaleFactor();
    EXPECT_NEAR(engine.AreaOf("0_item").y - engine.AreaOf("1_item").YMax(), 72 * scale, 0.5);
}

TEST_F(ScrollWidget, AGridTakesTheDevicesOverrideOnlyWithAGridAndItsPaddingAndSpacingOnlyWhenFlagged) {
    Write("targets/any", "{type: WindowSystemTarget}");
    // In turn: no grid in the entry, so even flagged spacing is ignored and 36 stays; grid and
    // flag, so two columns and 80; grid without the flag, so two columns but still 36; a target
    // that doesn't apply, so nothing changes. A `columns` of 0 means the number is not checked.
    const struct {
        const char* entry;
        int columns;
        float spacing;
    } cases[] = {
        {"{target: targets/any, overrideSpacing: true, contentSpacing: 80}", 0, 36},
        {"{target: targets/any, overrideSpacing: true, contentSpacing: 80, gridConfig: {cellTemplate: item, "
         "maxCellsPerGroup: 2}}",
         2, 80},
        {"{target: targets/any, contentSpacing: 80, gridConfig: {cellTemplate: item, maxCellsPerGroup: 2}}",
         2, 36},
        {"{target: config/targets/tablet, overrideSpacing: true, contentSpacing: 80, gridConfig: "
         "{cellTemplate: "
         "item, maxCellsPerGroup: 2}}",
         0, 36},
    };
    numbers.total = 12;
    int written = 0;
    for (const auto& [entry, columns, spacing] : cases) {
        SCOPED_TRACE(entry);
        // Each under a name of its own: a template is read once.
        const std::string grid = "grid_override_" + std::to_string(++written);
        Write(grid, std::string(R"(
ComponentScroll: {tag: list}
RectMask:
ViewScrollGrid:
  windowComponent: .
  params: {contentSpacing: 36, grid: {cellTemplate: item, spacingInGroup: 36}}
  configsOverride: [)") +
                        entry + "]");
        OpenScreen("- {use: " + grid + "}", Static);
        engine.Frames(2);
        // Also the index of the first item in the second row: with two columns that is `2_item`,
        // whose top is compared with the bottom of `0_item`.
        const int inRow = Scroll().GetViewScroll().GetCountItemsInGroup();
        if (columns > 0) EXPECT_EQ(inRow, columns);
        const float scale = Canvas::Of(Scroll().Object())->ScaleFactor();
        const std::string nextRow = std::to_string(inRow) + "_item";
        EXPECT_NEAR(engine.AreaOf("0_item").y - engine.AreaOf(nextRow).YMax(), spacing * scale, 0.5);
        engine.Await(window->Hide());
    }
}

// Each section is as high as the list inside it. Both sections read the same provider and grow
// together, but the distance between their tops depends on the height of the first one alone.
TEST_F(ScrollWidget, ASectionThatGrowsPushesTheNextOneDown) {
    Write("section", R"(
height: fit
VerticalLayoutGroup:
ComponentViewWidget:
  tag: section
  combineWidgetIdWithComponentTagGeneric: true
  modules: [{type: ModuleComponentScrollItemLayoutRebuildFromList, componentList: list}]
children: [{use: common/list, tag: inner, item: item}])");
    numbers.total = 1;
    // A template that fits its content has no length of its own to give the items.
    OpenScreen(
        "- {use: common/scroll, tag: list, item: section, spacing: 0,"
        " ViewScrollSections: {params: {templateControlsDefaultItemSize: false}}}",
        R"(
configLists:
  list: !static
    - {widgetId: a, configLists: {inner: ProviderNumbers}}
    - {widgetId: b, configLists: {inner: ProviderNumbers}})");
    const float item = engine.AreaOf("0_item").height;
    // From top to top, which with a spacing of 0 is the height of section a: one item at first,
    // two after the change.
    const auto distance = [this] {
        return engine.AreaOf("a_section").YMax() - engine.AreaOf("b_section").YMax();
    };
    EXPECT_NEAR(distance(), item, 0.5);

    numbers.total = 2;
    numbers.OnChanged();
    engine.Frames(2);
    EXPECT_NEAR(distance(), 2 * item, 0.5);
}

/// Records what its data tells it.
struct AdapterRecording final : IScrollAdapter {
    bool IsInitialized() const override { return initialized; }
    int GetItemsCount() const override { return count; }
    bool InsertAtIndexSupported() const override { return atIndex; }
    bool RemoveFromIndexSupported() const override { return atIndex; }
    // For a reset `changed` is the new total, otherwise it is a difference. The call is logged as
    // mode, number and index, with " halt" added when the velocity is not kept: "1 1 1" inserts
    // one item at index 1, "0 3 -1" resets the count to 3.
    void ChangeItemsCount(ItemCountChangeMode mode, int changed, int index, bool,
                          bool keepVelocity) override {
        count = mode == ItemCountChangeMode::Reset    ? changed
                : mode == ItemCountChangeMode::Insert ? count + changed
                                                      : count - changed;
        calls.push_back(
            fmt::format("{} {} {}{}", static_cast<int>(mode), changed, index, keepVelocity ? "" : " halt"));
    }

    bool initialized = true;
    // One switch for both inserting and removing at an index.
    bool atIndex = true;
    int count = 0;
    std::vector<std::string> calls;
};

// The list goes from a to a, c, then a, b, c, then b, c. An adapter that can change at an index
// gets one reset, two inserts and a removal; the other gets resets to 1, 2, 3 and 2. No expected
// call ends in " halt", so the velocity is kept throughout.
TEST(ScrollItems, ChangeAtAPlaceOrResetTheCountWhereTheAdapterCannotAndAlwaysKeepTheListGliding) {
    const auto item = [] { return std::make_shared<ViewModelWidget>(nullptr, nullptr); };
    const ViewModelPtr a = item(), b = item(), c = item();
    for (const bool atIndex : {true, false}) {
        AdapterRecording adapter;
        adapter.atIndex = atIndex;
        ContainerScrollData data(adapter);
        data.SetItems({a});
        data.AddRange({c});
        data.Data.InsertOne(1, b);
        data.Data.RemoveOneFromStart();
        EXPECT_THAT(data.GetItems(), ElementsAre(b, c));
        EXPECT_EQ(adapter.count, 2);
        if (atIndex) {
            EXPECT_THAT(adapter.calls, ElementsAre("0 1 -1", "1 1 1", "1 1 1", "2 1 0"));
        } else {
            EXPECT_THAT(adapter.calls, ElementsAre("0 1 -1", "0 2 -1", "0 3 -1", "0 2 -1"));
        }
    }
}

// Items set too early are held back: the list reads as empty and the adapter hears nothing.
// `Clear` works on that empty list and leaves the held items alone, so they arrive once the
// adapter is ready.
TEST(ScrollItems, SetBeforeTheAdapterIsReadyWaitForItAndAClearMeanwhileChangesNothing) {
    AdapterRecording adapter;
    adapter.initialized = false;
    ContainerScrollData data(adapter);
    const ViewModelPtr a = std::make_shared<ViewModelWidget>(nullptr, nullptr);
    data.SetItems({a});
    data.Clear();
    EXPECT_TRUE(data.GetItems().empty());
    EXPECT_TRUE(adapter.calls.empty());

    adapter.initialized = true;
    adapter.Initialized();
    EXPECT_THAT(data.GetItems(), ElementsAre(a));
    // Raising the event again must not apply the held items a second time, so the log still has
    // one reset.
    adapter.Initialized();
    EXPECT_THAT(adapter.calls, ElementsAre("0 1 -1"));
}

}  // namespace
}  // namespace jigsaw
