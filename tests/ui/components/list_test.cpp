/*
 * Fills, shrinks, ends and reopens lists, then does the same for the modules and components that
 * build on them. Most tests write an item template, open a screen with a single list, fill it and
 * compare the items, their places or the notifications. A fill is a task: the engine has to await
 * it before the items can be relied on, and a second fill started meanwhile is dropped.
 * Notifications are gathered into strings, so one comparison checks both what was reported and in
 * which order.
 */
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/controls/scroll_view.hpp"
#include "engine/render/image.hpp"
#include "support/component_test.hpp"
#include "support/scene_test.hpp"
#include "ui/components/dropdown_component.hpp"
#include "ui/components/input_field_component.hpp"
#include "ui/components/linker_component.hpp"
#include "ui/components/modules/circle_swipe_module.hpp"
#include "ui/components/modules/list_arrangement_module.hpp"
#include "ui/components/modules/list_modules.hpp"
#include "ui/components/text_component.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

// Writes the notifications of a list into one string. Tests empty it between steps, so that a
// comparison covers a single step.
struct Recorder final : ListComponentModule {
    std::string heard;

    /// A recorder that hears the list from now on.
    static std::shared_ptr<Recorder> On(ListComponent& list) {
        auto recorder = std::make_shared<Recorder>();
        list.AddModule(recorder);
        return recorder;
    }

    void OnComponentAdded(WindowComponent&) override { heard += "add "; }
    // The item is still in the list during this call, so its old index can be looked up. Shrinking
    // five items to two leaves "4 3 2 ", which also shows that removal runs from the end.
    void OnComponentRemoved(WindowComponent& item) override {
        heard += std::to_string(listComponent->IndexOf(&item)) + " ";
    }
    void OnComponentsChanged() override { heard += "changed "; }
    void OnSetItems() override { heard += "set "; }
    void OnLayoutChanged() override { heard += "layout "; }
};

class Lists : public ComponentTest {
protected:
    // createPool keeps removed items for reuse, which the test of shrinking and adding again
    // relies on.
    Lists() { Write("item", "{use: common/text, height: 100, createPool: true}"); }

    // The fields go into the template as they are. A caller that passes its own replaces the
    // default too, so it has to name a source itself if the list is to make items.
    ListComponent& OpenList(const std::string& fields = "source: item") {
        OpenScreen("- {name: list, VerticalLayoutGroup: {}, ListComponent: {" + fields + "}}");
        return Get<ListComponent>("list");
    }

    // Starts the show of each item without waiting for it, then runs two frames so that layout and
    // visibility are up to date when the test looks.
    void FillAndShow(ListComponent& list, int count) {
        engine.Await(
            list.SetItems(count, [](WindowComponent* item, DefaultParameters) { item->Show().Forget(); }));
        engine.Frames(2);
    }
};

TEST_F(Lists, FillingFiveThenTwoKeepsTheFirstTwoAndPoolsTheRest) {
    ListComponent& list = OpenList();
    FillAndShow(list, 5);
    const auto five = list.items;
    const auto recorder = Recorder::On(list);

    // Shrinking creates no items, so the task is already complete when the call returns.
    EXPECT_TRUE(list.SetItems(2).IsCompleted());
    EXPECT_THAT(list.items, ElementsAre(five[0], five[1]));
    EXPECT_EQ(std::exchange(recorder->heard, ""), "4 3 2 changed set ");

    // Index 2 is just past the two items that are left. The call does nothing, and no removal
    // shows up in what is heard below.
    list.RemoveAt(2);
    // Items left the list in the order 4, 3, 2, and the one pooled last comes back first.
    EXPECT_EQ(list.AddItemSync(), five[2].Get());
    // Two requests before the next frame are reported as a single layout change.
    list.ForceLayoutChange();
    list.ForceLayoutChange();
    engine.Frames();
    EXPECT_EQ(recorder->heard, "add changed layout ");
}

TEST_F(Lists, ARangeOutsideTheListIsRefusedAndTouchesNothing) {
    ListComponent& list = OpenList();
    FillAndShow(list, 5);
    const auto five = list.items;
    const auto recorder = Recorder::On(list);
    // The end of a range is exclusive. The three pairs start before the list, run backwards and
    // end past the fifth item. Each is refused before the first removal, so there is no partial
    // result and no notification.
    for (const auto& [from, to] : {std::pair(-1, 2), {3, 2}, {2, 6}}) {
        EXPECT_THROW(list.RemoveRange(from, to), std::out_of_range) << from << " to " << to;
        EXPECT_EQ(list.items, five);
    }
    EXPECT_EQ(recorder->heard, "");
    // An empty range removes nothing but is still reported as a change.
    list.RemoveRange(5, 5);
    EXPECT_EQ(recorder->heard, "changed ") << "an empty range at the end is in the list";
}

/// Tells its list of a layout change as it is de-initialised.
struct ChangingLayoutAtDeInit final : ListComponentModule {
    void OnDeInit() override { listComponent->ForceLayoutChange(); }
};

TEST_F(Lists, ItsModulesAreDeInitialisedWhileItsCallbacksStandAndOnlyTheFillsCallbackOutlastsIt) {
    ListComponent& list = OpenList();
    list.AddModule(std::make_shared<ChangingLayoutAtDeInit>());
    std::string heard;
    list.SetOnLayoutChangedCallback([&] { heard += "layout "; });
    list.SetOnElementsCallback([&] { heard += "changed "; });
    list.OnSetItemsCallback = [&] { heard += "set "; };

    // The one "layout " comes from the module, which asks for a layout change while it is being
    // ended and still finds the callback in place. Of the three calls that follow, RaiseSetItems
    // alone is heard: its callback outlasts the de-initialisation, while the two set through
    // setters are dropped.
    list.DoDeInit();
    list.ForceLayoutChange();
    list.Clear();
    list.RaiseSetItems();
    EXPECT_EQ(heard, "layout set ");
}

using ListsWithoutWindows = EngineTest;

// In a window even an empty range reports a change. Here there is no window system, and Clear
// returns without a notification.
TEST_F(ListsWithoutWindows, RemovingARangeDoesNothing) {
    auto& list = SceneObject::Create("list").AddComponent<ListComponent>();
    const auto recorder = Recorder::On(list);
    list.Clear();
    EXPECT_EQ(recorder->heard, "");
}

TEST_F(Lists, OnceTheWindowSystemHasGoneARangeStaysAndOneItemIsRemovedIntoNoPool) {
    ListComponent& list = OpenList();
    FillAndShow(list, 3);
    const auto three = list.items;
    const auto recorder = Recorder::On(list);
    WindowSystem::InstanceWindowSystem()->Object().DestroyNow();

    // Removing a range does nothing without a window system, so all three items stay. Removing a
    // single item still works and is reported, though there is no pool to take it.
    list.Clear();
    EXPECT_EQ(list.Count(), 3);
    list.RemoveAt(1);
    EXPECT_EQ(recorder->heard, "1 changed ");
    EXPECT_THAT(list.items, ElementsAre(three[0], three[2]));
    // The list also holds its items as sub-objects. The removed one has to leave that collection
    // too, or the list would go on treating it as its own.
    EXPECT_FALSE(std::ranges::any_of(
        list.subObjects, [&](const Handle<WindowObject>& sub) { return sub.Get() == three[1].Get(); }));
}

/// The record that a test's fills carry: every call leaves a line in `heard`.
struct Heard : IListClosureParameters {
    std::string* heard = nullptr;
};

TEST_F(Lists, AFillByCountHandsEachPlaceToItsItemAndEndsWithTheLastPlace) {
    ListComponent& list = OpenList();
    const auto recorder = Recorder::On(list);
    list.OnSetItemsCallback = [&] { recorder->heard += "callback "; };
    std::string heard;
    const auto onItem = [](WindowComponent* item, Heard closure) {
        *closure.heard += fmt::format("{}{} ", item ? "item" : "none", closure.index);
    };
    const auto onComplete = [](Heard closure) { *closure.heard += fmt::format("done{} ", closure.index); };
    const auto fill = [&](int count) {
        heard.clear();
        recorder->heard.clear();
        // The index starts at 7, a value that none of these fills would set, which shows where the
        // list overwrites it and where it leaves it alone.
        engine.Await(list.SetItems<WindowComponent>(count, onItem, Heard{{.index = 7}, &heard}, onComplete));
    };

    // Growing reports a change for each added item, while shrinking to one below reports a single
    // change after both removals. "set " comes before the callback, and the completion gets the
    // index of the last item, here 2.
    fill(3);
    EXPECT_EQ(heard, "item0 item1 item2 done2 ");
    EXPECT_EQ(recorder->heard, "add changed add changed add changed set callback ");
    // The same count again adds and removes nothing, but the items are all handed over once more
    // and the end is reported.
    fill(3);
    EXPECT_EQ(heard, "item0 item1 item2 done2 ");
    EXPECT_EQ(recorder->heard, "set callback ");
    fill(1);
    EXPECT_EQ(heard, "item0 done0 ");
    EXPECT_EQ(recorder->heard, "2 1 changed set callback ");
    fill(0);
    EXPECT_EQ(recorder->heard, "0 changed set callback ");
    // Without items nothing writes the index, so the completion gets the closure just as the
    // caller passed it.
    fill(0);
    EXPECT_EQ(heard, "done7 ");
    EXPECT_EQ(recorder->heard, "set callback ");
}

TEST_F(Lists, EachElementReachesItsItemAndAFillDuringAFillIsDropped) {
    ListComponent& list = OpenList();
    const auto recorder = Recorder::On(list);
    std::string completed;
    // The element and its index are joined into the item's text, so "c0d1" proves that both
    // reached the right item.
    const auto onItem = [](TextComponent* item, DefaultItemListParameters<std::string> closure) {
        item->SetText(closure.data, closure.index);
    };
    const auto fill = [&](std::vector<std::string> words) {
        return list.SetItems<TextComponent, std::string>(
            std::move(words), onItem, [&](DefaultItemListParameters<std::string> closure) {
                completed += closure.data + std::to_string(closure.index) + " ";
            });
    };
    const auto shown = [&] {
        std::string texts;
        list.ForEach<TextComponent>([&](TextComponent& item, DefaultParameters) { texts += item.GetText(); });
        return texts;
    };
    const Task<> first = fill({"a", "b"});
    // The first fill has not been awaited and still runs. This one comes back completed without
    // doing anything: the list ends with two items, and no "z2" is ever written to `completed`.
    EXPECT_TRUE(fill({"x", "y", "z"}).IsCompleted());
    engine.Await(first);
    EXPECT_EQ(list.Count(), 2);

    // Two items are reused for c and d, and two more are added for e and f.
    engine.Await(fill({"c", "d", "e", "f"}));
    EXPECT_EQ(shown(), "c0d1e2f3");
    engine.Await(fill({"g", "h"}));
    EXPECT_EQ(shown(), "g0h1");
    EXPECT_EQ(completed, "b1 f3 h1 ");
    // Unlike a fill by count, these fills from elements report no "set ".
    EXPECT_THAT(recorder->heard, Not(HasSubstr("set")));

    const std::vector<std::string> array{"i", "j", "k"};
    engine.Await(list.SetItems<TextComponent, std::string>(
        std::span(array), [](TextComponent* item, DefaultItemArrayParameters<std::string> closure) {
            // The closure gives access to the whole array beside the element: i, j and k are each
            // followed by the first element, which makes "ii", "ji", "ki".
            item->SetText(closure.data + closure.arr.front());
        }));
    EXPECT_EQ(shown(), "iijiki");

    // A sequence is walked once: the elements past the items that are there wait in a buffer.
    int walked = 0;
    // Yields l, m, n and o, then nothing. The list has three items at this point, so o goes past
    // them and has to be kept without asking the sequence for it twice.
    const std::function<std::optional<std::string>()> sequence = [&]() -> std::optional<std::string> {
        if (walked == 4) return std::nullopt;
        return std::string(1, static_cast<char>('l' + walked++));
    };
    engine.Await(list.SetItems<TextComponent, std::string>(
        sequence, [](TextComponent* item, DefaultItemIEnumerableParameters<std::string> closure) {
            item->SetText(closure.data);
        }));
    EXPECT_EQ(shown(), "lmno");
    EXPECT_EQ(walked, 4);

    // A fill from elements needs a handler for its items. The error must also end the fill, or the
    // next one would be dropped as a fill during a fill.
    EXPECT_THROW(engine.Await(list.SetItems<TextComponent, std::string>(std::vector<std::string>{"p"}, {})),
                 NullError);
    // No element was handled, so the completion gets empty data and index 0, which appends "0 ".
    engine.Await(fill({}));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(completed, "b1 f3 h1 0 ");
}

TEST_F(Lists, AFailedOrAbandonedFillLeavesTheListUsable) {
    ListComponent& list = OpenList();
    std::string heard;
    // Started but not awaited, so it is still under way when the list is ended and initialised
    // again below.
    const Task<> abandoned = list.SetItems<WindowComponent>(
        3,
        [](WindowComponent* item, Heard closure) {
            *closure.heard += fmt::format("{}{} ", item ? "item" : "none", closure.index);
        },
        Heard{{}, &heard}, [](Heard closure) { *closure.heard += "done"; });
    list.DoDeInit();
    engine.Await(list.DoInit());
    engine.Await(abandoned);
    // Each place that the list can no longer fill is still handed over, and the fill ends.
    EXPECT_EQ(heard, "none0 none1 none2 done");
    EXPECT_EQ(list.Count(), 0);

    EXPECT_THROW(engine.Await(list.SetItems<WindowComponent>(1, Resource::Catalog("common/divider"), {},
                                                             DefaultParameters{})),
                 std::invalid_argument);
    // The item template is a text and has no CheckboxComponent, so a fill that asks for one is
    // refused.
    EXPECT_THROW(engine.Await(list.SetItems<CheckboxComponent>(1)), std::invalid_argument);
    // Works only if the refused fills neither left items behind nor still count as running.
    engine.Await(list.SetItems(2));
    EXPECT_EQ(list.Count(), 2);
}

TEST_F(Lists, ARadioGroupAlwaysHasOneChecked) {
    ListComponent& list =
        OpenList("source: common/switch_row, modules: [{type: ListCheckboxGroupModule, radioButtons: true}]");
    FillAndShow(list, 3);
    const auto checkedAfterTapping = [&](int index) {
        engine.Tap(LocalToScreen(list.GetItem(index)->Object()).origin);
        std::string checked;
        list.ForEach<CheckboxComponent>(
            [&](CheckboxComponent& item, DefaultParameters) { checked += item.isChecked ? "x" : "."; });
        return checked;
    };
    EXPECT_EQ(checkedAfterTapping(0), "x..");
    EXPECT_EQ(checkedAfterTapping(2), "..x");
    // Tapping the checked item again changes nothing, since one item has to stay checked.
    EXPECT_EQ(checkedAfterTapping(2), "..x");
    // The flag takes effect from the next tap, without filling the list again, and lets the last
    // checked item be switched off.
    list.GetModule<ListCheckboxGroupModule>()->allowSwitchOff = true;
    EXPECT_EQ(checkedAfterTapping(2), "...");
}

TEST_F(Lists, ItemsAnimateInTurnAndAreStripedAtTheShow) {
    Write("fading", R"(
CanvasGroup:
WindowComponent:
  modules:
    - type: AnimationsComponentModule
      states: [{stateId: 1, parameters: [{type: AlphaAnimationParameters, canvasGroup: ., durationShow: 1}]}]
children: [{name: back, Image: {}, ImageComponent: {}}]
)");
    // The list starts hidden, so it can be filled before its show, and the effects of the show can
    // be told from those of the fill.
    ListComponent& list = OpenList(R"(source: fading, hiddenByDefault: true, modules: [
        {type: ListElementsAnimationsModule, isElementSequence: true, isReversed: true},
        {type: ListPeriodColoringComponentModule, background: back, period: 2, secondColor: "#FF0000"}])");
    auto& animations = *list.GetModule<ListElementsAnimationsModule>();
    const auto alphaOf = [&](int index) {
        return list.GetItem(index)->Object().GetComponent<CanvasGroup>()->alpha;
    };
    const auto colorOf = [&](int index) {
        return list.GetItem(index)->Object().Child(0).GetComponent<Image>()->color;
    };

    // The show puts the elements at the start of state 1, so an item's alpha is 0 before anything
    // has been played.
    animations.SetResetState(1);
    FillAndShow(list, 3);
    engine.Await(list.Show());
    EXPECT_EQ(alphaOf(2), 0);
    // With a period of 2 every second item takes the second colour: index 1 is red, index 2 white
    // again.
    EXPECT_EQ(colorOf(1), Color::Red);
    EXPECT_EQ(colorOf(2), Color::White);

    int completed = 0;
    // One item after another for 1 s each, and reversed, so from index 2 down to 0. At 1.5 s item
    // 2 is done, item 1 is halfway and item 0 has not begun. The last one ends at 3 s, which the
    // further 1.6 s pass. The tolerance allows for time moving in whole frames.
    animations.Play({1}, AnimationTarget::Show, [&] { ++completed; });
    engine.Seconds(1.5);
    EXPECT_THAT((std::vector{alphaOf(0), alphaOf(1), alphaOf(2)}),
                ElementsAre(0, testing::FloatNear(0.5f, 0.04f), 1));
    EXPECT_EQ(completed, 0);
    engine.Seconds(1.6);
    EXPECT_EQ(completed, 1);
    // A state that the elements do not have is passed over, and the caller still hears the end.
    animations.Play({7}, AnimationTarget::Show, [&] { ++completed; });
    engine.Seconds(0.1);
    EXPECT_EQ(completed, 2);
}

/// Counts the ends of the component that it is on.
struct DeInitCounter final : WindowComponentModule {
    int ends = 0;
    void OnDeInit() override { ++ends; }
};

/// A list in a scroll view, with a fade at its top and one at its bottom.
constexpr const char* ScrollingListWithFades = R"(
- name: list
  height: 500
  ListComponent:
    source: item
    customRoot: items
    modules: [{type: ListScrollableComponentModule, fadeTop: top, fadeBottom: bottom}]
  ScrollView:
  children:
    - {name: items, anchor: top, height: fit, VerticalLayoutGroup: {}}
    - {name: top, anchor: top, height: 40, Image: {}, WindowComponent: {}}
    - {name: bottom, anchor: bottom, height: 40, Image: {}, WindowComponent: {}}
)";

TEST_F(Lists, AFadeShowsOnlyWhereThereIsMoreToScrollTo) {
    OpenScreen(ScrollingListWithFades);
    const auto fades = [this] { return std::pair(engine.IsVisible("top"), engine.IsVisible("bottom")); };
    // Items are 100 high and the view 500: three fit, so neither fade shows. Nine need 900, and as
    // the list starts at its top, there is more below and nothing above.
    FillAndShow(Get<ListComponent>("list"), 3);
    EXPECT_EQ(fades(), std::pair(false, false));
    FillAndShow(Get<ListComponent>("list"), 9);
    EXPECT_EQ(fades(), std::pair(false, true));
    // A normalized position of 0 is the end of the content, so the fades change places.
    Get<ScrollView>("list").SetNormalizedPosition({0, 0});
    engine.Frames(2);
    EXPECT_EQ(fades(), std::pair(true, false));
}

// Held as the list's sub-objects, the fades would end with the list and then again with their module.
TEST_F(Lists, TheFadesEndOnceAsTheWindowCloses) {
    OpenScreen(ScrollingListWithFades);
    FillAndShow(Get<ListComponent>("list"), 9);
    // The test shares ownership of the counters, so they can still be read once the window has
    // closed.
    std::vector<std::shared_ptr<DeInitCounter>> counters;
    for (const char* fade : {"top", "bottom"}) {
        counters.push_back(std::make_shared<DeInitCounter>());
        Get<WindowComponent>(fade).AddModule(counters.back());
    }

    engine.Await(window->Hide());
    engine.Frames(2);
    EXPECT_EQ(counters[0]->ends, 1);
    EXPECT_EQ(counters[1]->ends, 1);
}

TEST_F(Lists, AWheelTurnsWithASwipeAndSnapsToTheNearestItem) {
    OpenScreen(R"(
- name: list
  Image:
  ListComponent: {modules: [{type: CircleSwipeComponentModule, container: wheel}]}
  children: [{name: wheel, children: [{}, {}, {}, {}, {}, {}, {}, {}]}]
)");
    // Eight children make steps of 45 degrees, so the swipe to the left that snaps to 45 selects
    // index 1.
    std::vector<int> selected;
    Get<ListComponent>("list").GetModule<CircleSwipeComponentModule>()->onSelectedPageChanged =
        [&](int index) { selected.push_back(index); };
    engine.Drag({450, 400}, {50, 400});
    engine.Seconds(0.3);
    EXPECT_EQ(Node("wheel").Transform().LocalRotation(), 45);
    // Both angles lie exactly between two items, and a tap is enough to make the wheel snap. The
    // tie goes to the even step: 112.5 / 45 = 2.5 gives 2, and 337.5 / 45 = 7.5 gives 8, which is
    // a full turn and therefore index 0.
    for (const float angle : {112.5f, 337.5f}) {
        Node("wheel").Transform().SetLocalRotation(angle);
        engine.Tap("list");
        engine.Seconds(0.3);
    }
    EXPECT_THAT(selected, ElementsAre(1, 2, 0));
}

TEST_F(Lists, ArrangementsPlaceItemsOnArcsFansAndLines) {
    // On a circle of radius 1.
    const auto placed = [](CircleParameters parameters, int count) {
        ListArrangementComponentModule module;
        module.circleParameters = parameters;
        std::vector<Vector2> places;
        std::optional<float> rotation;
        for (int i = 0; i < count; ++i) places.push_back(module.GetPosition({}, i, count, {2, 2}, rotation));
        return places;
    };
    // A full circle is divided by the number of items, 360 / 4 = 90 degrees, starting at the top
    // and going clockwise.
    EXPECT_THAT(placed({}, 4), ElementsAre(IsAt(0, 1), IsAt(1, 0), IsAt(0, -1), IsAt(-1, 0)));
    // An open arc has an item at both of its ends, so it is divided by the gaps: 180 / (3 - 1) =
    // 90 degrees.
    EXPECT_THAT(placed({.maxAngle = 180}, 3), ElementsAre(IsAt(0, 1), IsAt(1, 0), IsAt(0, -1)));
    // The items go to the right and the left of the first one in turn, 90 degrees away from it.
    EXPECT_THAT(placed({.side = ArrangementSide::BothSided, .maxAnglePerElement = 90}, 3),
                ElementsAre(IsAt(0, 1), IsAt(1, 0), IsAt(-1, 0)));

    Write("tile", "{size: 100, WindowComponent: {}}");
    OpenScreen(R"(
- name: list
  size: [300, 100]
  ListComponent:
    source: tile
    modules:
      - !ListArrangementComponentModule {type: Carousel, carouselParameters: {directionAngle: 90, spacing: [10, 0]}}
  ScrollView: {horizontal: true, vertical: false}
  children: [{name: content, size: 1}]
)");
    FillAndShow(Get<ListComponent>("list"), 3);
    std::vector<Vector2> places;
    for (const SceneObject* tile : Node("content").Children())
        places.push_back(tile->Transform().AnchoredPosition());
    // The step is a tile's 100 plus the spacing of 10, and the row is centred on its middle tile.
    EXPECT_THAT(places, ElementsAre(IsAt(-110, 0), IsAt(0, 0), IsAt(110, 0)));
    // The tiles take 3 * 100 + 2 * 10 = 320, and the view's own width of 300 is added to that.
    EXPECT_EQ(Node("content").Transform().Width(), 620);
}

TEST_F(Lists, ALoneItemOnACircleIsNotCentredAndNoItemsLeaveTheContentAsLargeAsTheView) {
    Write("tile", "{size: 10, WindowComponent: {}}");
    OpenScreen(R"(
- name: list
  size: [300, 100]
  ListComponent: {source: tile, modules: [!ListArrangementComponentModule {}]}
  ScrollView:
  children: [{name: content, size: 1}]
)");
    FillAndShow(Get<ListComponent>("list"), 1);
    // A single item stands at the start of the circle, its top, which is half the view's height of
    // 100 above the middle.
    EXPECT_THAT(Node("content").Children().front()->Transform().AnchoredPosition(), IsAt(0, 50));
    FillAndShow(Get<ListComponent>("list"), 0);
    EXPECT_EQ(Node("content").Transform().Size(), (Vector2{300, 100}));
}

TEST_F(Lists, ALinkerSpawnsItsTemplateOnRequest) {
    OpenScreen("- {name: linker, LinkerComponent: {linkedTemplate: item}}");
    auto& linker = Get<LinkerComponent>("linker");
    // Opening the screen makes no instance of the template: the linker stays empty until a load is
    // asked for.
    EXPECT_EQ(linker.Get(), nullptr);
    const Handle<TextComponent> first = engine.Await(linker.LoadAsync<TextComponent>());
    EXPECT_EQ(first->GetState(), ObjectState::Initialized);
    // A second load makes another instance instead of handing out the first one, and the linker
    // holds both as sub-objects.
    EXPECT_NE(linker.LoadSync(), first.Get());
    EXPECT_EQ(linker.subObjects.size(), 2u);
}

using Dropdowns = ComponentTest;

TEST_F(Dropdowns, OpenFilterChooseCloseOnATapOutsideAndFollowAResize) {
    OpenScreen(R"(
- VerticalLayoutGroup: {padding: 240, spacing: 24}
  children:
    - {use: common/input, name: search}
    - {use: common/dropdown, name: fruit, text: Choose, searchField: search}
)");
    auto& dropdown = Get<DropdownComponent>("fruit");
    const std::vector<std::string> fruit{"Apple", "Pear", "Plum"};
    engine.Await(dropdown.SetItems<ButtonComponent>(3, [&](ButtonComponent& item, int index) {
        item.SetTag(fruit[index]);
        ExtensionsWindowObject::FindComponent<TextComponent>(item)->SetText(fruit[index]);
    }));
    std::vector<int> chosen;
    dropdown.AddCallback(Callback<int>([&](int index) { chosen.push_back(index); }));
    const auto tap = [this](auto where) {
        engine.Tap(where);
        engine.Seconds(0.3);
    };
    EXPECT_FALSE(engine.IsVisible("Pear"));

    tap("fruit/label");
    // As wide as the dropdown, and as high as three rows of 132 with 24 added once.
    EXPECT_EQ(dropdown.list->Transform().Size(), (Vector2{600, 3 * 132 + 24}));
    EXPECT_LT(engine.AreaOf("Apple").YMax(), engine.AreaOf("fruit").y);
    // This tap lies outside the list but does not close it, because the field is the dropdown's
    // own search field.
    tap("search");
    // Case is ignored and the match may lie anywhere: Apple and Plum both contain "pl", so Pear is
    // the one that disappears.
    engine.Type("pL");
    EXPECT_FALSE(engine.IsVisible("Pear"));

    // Plum moves from index 2 to 1. The callback reports its place among all the items, hidden
    // Pear included, and not its place among the filtered ones, which would be 0.
    dropdown.RemoveItem(0);
    engine.Frames();
    tap("Plum");
    EXPECT_THAT(chosen, ElementsAre(1));
    EXPECT_EQ(engine.TextOf("fruit"), "Plum");

    // Choosing closed the list, so this tap opens it again.
    tap("fruit/label");
    EXPECT_TRUE(engine.IsVisible("Plum"));
    tap(Vector2{10, 10});
    EXPECT_FALSE(engine.IsVisible("Plum"));

    // The list spans the dropdown also once a wider screen has widened it.
    engine.Resize({1280, 1920});
    engine.Frames();
    tap("fruit/label");
    EXPECT_EQ(engine.AreaOf("fruit/list").width, engine.AreaOf("fruit").width);
    // Makes sure that the resize really widened the dropdown: with unchanged widths the comparison
    // above would prove nothing.
    EXPECT_GT(engine.AreaOf("fruit").width, 600);
}

TEST_F(Dropdowns, RecordThemselvesOnTheirListOnceWhenEitherIsValidatedAgain) {
    // The dropdown records itself on its list before it validates its children, the list among them:
    // the list then asks the dropdown again, which must not start over.
    OpenScreen("- {use: common/dropdown, name: fruit}");
    auto& dropdown = Get<DropdownComponent>("fruit");
    ListComponent& list = *dropdown.list;
    // Validates from both sides, first the dropdown and then its list. Either way leads to the
    // same record, which must not be added twice.
    dropdown.ContextValidateEditor();
    list.ContextValidateEditor();
    // An assertion that stops the test, because the lines below read the first entry.
    ASSERT_THAT(list.registry, SizeIs(1));
    EXPECT_EQ(list.registry[0].holder, &dropdown);
    EXPECT_TRUE(list.registry[0].holdHiddenByDefault);
    EXPECT_TRUE(list.hiddenByDefault);
}

}  // namespace
}  // namespace jigsaw
