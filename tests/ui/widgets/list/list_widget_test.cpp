#include <gmock/gmock.h>

#include "ui/components/checkbox_component.hpp"
#include "ui/widgets/list/list_selection.hpp"
#include "ui/widgets/list_test_fixture.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class ListWidget : public ListWidgetsTest {
protected:
    void OpenList(const std::string& fields,
                  const std::string& config = "configLists: {list: ProviderNumbers}") {
        OpenScreen("- {use: common/list, tag: list, " + fields + "}", config);
    }

    static ComponentList& List() { return Tagged<ComponentList>("list"); }

    static std::vector<std::string> Views() {
        std::vector<std::string> ids;
        List().targetComponent->ForEach(
            [&](WindowComponent& view, DefaultParameters) { ids.push_back(view.GetUniqueId()); });
        return ids;
    }
};

TEST_F(ListWidget, RefillsWhenItsProviderChangesAndDisposesWhatItShowed) {
    OpenList("item: item");
    EXPECT_THAT(Views(), ElementsAre("0_item", "1_item", "2_item"));
    std::vector<bool> countChanged;
    List().OnItemsSet +=
        [&](EventComponentListItemsSet event) { countChanged.push_back(event.CountItemsChanged); };

    numbers.OnChanged();
    numbers.total = 1;
    numbers.OnChanged();
    EXPECT_THAT(countChanged, ElementsAre(false, true));
    EXPECT_TRUE(engine.IsVisible("0_item"));
    EXPECT_EQ(numbers.Alive(), 1);

    engine.Await(window->Hide());
    EXPECT_EQ(numbers.Alive(), 0);
}

TEST_F(ListWidget, ShowsTheEmptyStateAfterEachFillThatLeavesItEmpty) {
    numbers.total = 0;
    OpenScreen(R"(- use: common/list
  tag: list
  item: item
  ListComponent: {modules: [{type: ModuleListShowViewOnNoItems, windowComponentToShow: empty}]}
- {use: common/empty_state, name: empty, text: Nothing})",
               "configLists: {list: ProviderNumbers}");
    engine.Seconds(0.5);
    EXPECT_TRUE(engine.IsVisible("empty"));

    numbers.total = 1;
    numbers.OnChanged();
    engine.Seconds(0.5);
    EXPECT_FALSE(engine.IsVisible("empty"));
    EXPECT_TRUE(engine.IsVisible("0_item"));

    numbers.total = 0;
    numbers.OnChanged();
    engine.Seconds(0.5);
    EXPECT_TRUE(engine.IsVisible("empty"));
}

TEST_F(ListWidget, ANoticeDuringAFillWipesNothing) {
    OpenList("item: item");
    List().targetComponent->SetOnElementsCallback([this] { numbers.OnChanged(); });
    numbers.OnChanged();
    EXPECT_THAT(Views(), ElementsAre("0_item", "1_item", "2_item"));
    EXPECT_EQ(numbers.Alive(), 3);
    List().targetComponent->SetOnElementsCallback({});
}

TEST_F(ListWidget, APassDuringAFillIsIgnoredWholeAndTheListStillFollowsItsProvider) {
    OpenList("item: item");
    List().targetComponent->SetOnElementsCallback([this] {
        if (List().targetComponent->Count() == 1) List().DoPassViewModel(window->ViewModel());
    });
    numbers.OnChanged();
    List().targetComponent->SetOnElementsCallback({});
    EXPECT_THAT(Views(), ElementsAre("0_item", "1_item", "2_item"));
    EXPECT_EQ(numbers.made.size(), 6u);

    numbers.total = 1;
    numbers.OnChanged();
    EXPECT_THAT(Views(), ElementsAre("0_item"));
    engine.Await(window->Hide());
    EXPECT_EQ(numbers.Alive(), 0);
}

// One of the views may close the window while the fill still adds the others.
TEST_F(ListWidget, AFillThatOneOfItsViewsBrokeOffLeavesNothingBehind) {
    OpenList("item: item");
    List().targetComponent->SetOnElementsCallback([] {
        if (List().targetComponent->Count() == 1) List().CleanupViewModel();
    });
    numbers.OnChanged();
    List().targetComponent->SetOnElementsCallback({});
    EXPECT_THAT(Views(), IsEmpty());
    EXPECT_EQ(numbers.Alive(), 0);
    EXPECT_FALSE(List().ItemsSet());
}

TEST_F(ListWidget, FillsAgainAfterItsProviderFailed) {
    numbers.fails = true;
    OpenList("item: item");
    EXPECT_THAT(log.TakeErrors(), Contains(HasSubstr("no numbers")));
    EXPECT_EQ(numbers.Alive(), 0);

    numbers.fails = false;
    numbers.OnChanged();
    EXPECT_EQ(Views().size(), 3u);
}

TEST_F(ListWidget, PutsEdgesAtTheEndsAndSplittersBetween) {
    for (const char* part : {"left", "right", "line"})
        Write(part, fmt::format("ComponentViewWidget: {{tag: {}}}", part));
    OpenList(
        "item: item, optionsListComponent: {useSplitters: true, useCustomEdges: true, sourceSplitter: line, "
        "sourceLeftEdge: left, sourceRightEdge: right}");
    EXPECT_THAT(Views(), ElementsAre("left", "line", "1_item", "line", "right"));

    numbers.total = 1;
    numbers.OnChanged();
    EXPECT_THAT(Views(), ElementsAre("left"));
}

TEST_F(ListWidget, StaticItemsBringTheirOwnTemplatesAndOneWithoutIsSkipped) {
    Write("other", "ComponentViewWidget: {tag: other}");
    OpenList("sourceFromViewModelItem: true", R"(
configLists:
  list: !static
    - {widgetId: a, configLists: {customListItemSource: !ConfigListItemSourceByResource item}}
    - {widgetId: b}
    - {configLists: {customListItemSource: !ConfigListItemSourceByResource other}})");
    EXPECT_THAT(Views(), ElementsAre("a_item", "other"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("has no template")));
}

TEST_F(ListWidget, KeepsItsItemsWhenItIsSwitchedOffAndOn) {
    OpenList("item: item, activationByComponent: true, keyActivation: shown",
             "{configLists: {list: ProviderNumbers}, configActiveView: {shown: !modifier mode}}");
    EXPECT_FALSE(engine.IsVisible("0_item"));
    window->ViewModel()->Context()->OwnerModifiers->SetModifierActive("mode", true);
    engine.Seconds(0.5);
    EXPECT_TRUE(engine.IsVisible("0_item"));
}

class ListSelection : public ListWidget {
protected:
    void OpenPicker(bool radio, const std::string& fields = "") {
        Write("pick", fmt::format(R"(
use: common/checkbox
height: 300
Image: {{}}
widget: ComponentViewWidget
tag: item
ComponentViewWidget:
  combineWidgetIdWithComponentTagGeneric: true
  modules: [{{type: ModuleListItemSelection, checkboxComponent: ., keySelection: picked, radioSelection: {}}}])",
                                  radio));
        OpenList("item: pick, " + fields);
    }

    void Tap(std::initializer_list<int> items) {
        for (const int item : items) engine.Tap(fmt::format("{}_item", item));
    }

    ComponentViewModelListSelection& Selection() {
        return *window->ViewModel()->GetComponent<ComponentViewModelListSelection>();
    }

    /// The selected numbers, then a slash and those whose checkboxes are checked.
    std::string Picked() {
        std::string text;
        for (const ViewModelPtr& item : Selection().GetItemsSelected("picked")) text += item->WidgetId();
        text += "/";
        List().targetComponent->ForEach<CheckboxComponent>(
            [&](CheckboxComponent& box, DefaultParameters place) {
                if (box.isChecked) text += std::to_string(place.index);
            });
        return text;
    }
};

TEST_F(ListSelection, ARadioChoiceReplacesTheLastAndCannotBeTakenBack) {
    OpenPicker(true);
    Tap({0, 2});
    EXPECT_EQ(Picked(), "2/2");
    Tap({2});
    EXPECT_EQ(Picked(), "2/2");
}

TEST_F(ListSelection, DisposedItemsLeaveAndTheirLeavingIsAnnounced) {
    OpenPicker(false);
    Tap({2, 1, 0, 1});
    EXPECT_EQ(Picked(), "20/02");

    std::size_t announced = 2;
    Selection().OnUpdated.Add(
        [&](const std::string& key) { announced = Selection().GetItemsSelected(key).size(); });
    // Taken before: it is the set itself.
    const HashSetViewModels& picked = Selection().GetItemsSelected("picked");
    numbers.OnChanged();
    EXPECT_THAT(picked, IsEmpty());
    EXPECT_EQ(announced, 0u);
}

TEST_F(ListSelection, EndsWithItsModeWhichARefillSwitchesOff) {
    OpenPicker(
        false,
        "ComponentList: {modules: [{type: ModuleListSelection, keySelection: picked, keyModifier: mode, "
        "componentList: .}, {type: ModuleListSetModifierOnSetItems, keyModifier: mode, value: false, "
        "componentList: .}]}");
    OwnerModifiers& modifiers = *window->ViewModel()->Context()->OwnerModifiers;
    Tap({1});
    modifiers.SetModifierActive("mode", true);
    EXPECT_EQ(Picked(), "1/1");
    modifiers.SetModifierActive("mode", false);
    EXPECT_EQ(Picked(), "/");

    modifiers.SetModifierActive("mode", true);
    numbers.OnChanged();
    EXPECT_FALSE(modifiers.IsModifierActive("mode"));
}

}  // namespace
}  // namespace jigsaw
