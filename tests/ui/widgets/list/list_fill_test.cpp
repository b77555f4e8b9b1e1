#include "ui/widgets/list/list_fill.hpp"

#include <string>
#include <vector>

#include "support/component_test.hpp"

namespace jigsaw {
namespace {

class ListFill : public ComponentTest {
protected:
    ListFill() {
        for (const char* name : {"item", "left", "right", "splitter"})
            Write(name, fmt::format("{{use: common/text, name: {}, height: 10}}", name));
    }

    ListComponent& OpenList() {
        OpenScreen("- {name: list, VerticalLayoutGroup: {}, ListComponent: {source: item}}");
        return Get<ListComponent>("list");
    }

    static OptionsListComponent Options(bool useSplitters, bool useCustomEdges) {
        return {.useSplitters = useSplitters,
                .useCustomEdges = useCustomEdges,
                .sourceSplitter = Resource::Catalog("splitter"),
                .sourceLeftEdge = Resource::Catalog("left"),
                .sourceRightEdge = Resource::Catalog("right")};
    }

    /// The views in order, a shown one with a "+".
    static std::string Views(const ListComponent& list) {
        std::string views;
        for (const Handle<WindowComponent>& item : list.items) {
            const ObjectState state = item->GetState();
            views += item->Object().Name() +
                     (state == ObjectState::Showing || state == ObjectState::Shown ? "+ " : " ");
        }
        return views;
    }
};

struct CaseFill {
    int count;
    bool useSplitters;
    bool useCustomEdges;
    std::string_view views;
};

TEST_F(ListFill, EdgesTakeTheEndsAndShownSplittersStandBetweenTheItems) {
    for (const CaseFill& fill : {CaseFill{1, true, true, "left "}, CaseFill{2, false, true, "left right "},
                                 CaseFill{2, true, true, "left splitter+ right "},
                                 CaseFill{3, true, false, "item splitter+ item splitter+ item "},
                                 CaseFill{3, true, true, "left splitter+ item splitter+ right "}}) {
        ListComponent& list = OpenList();
        const std::vector<int> viewModels(fill.count);
        for (int index = 0; index < fill.count; ++index) {
            WindowComponent* item = ExtensionsListComponent::AddItemSync(
                list, viewModels, index, list.source, Options(fill.useSplitters, fill.useCustomEdges));
            ASSERT_NE(item, nullptr);
            const bool splitterAfter = fill.useSplitters && index != fill.count - 1;
            EXPECT_EQ(item, list.items.at(list.Count() - (splitterAfter ? 2 : 1)).Get());
        }
        engine.Frames(3);
        EXPECT_EQ(Views(list), fill.views) << fill.count;
    }
}

TEST_F(ListFill, SetItemsAppendsAndHandsEachElementFromTheFirst) {
    ListComponent& list = OpenList();
    ASSERT_NE(list.AddItemSync(), nullptr);
    std::string heard;
    const std::vector<std::string> names{"a", "b"};
    ExtensionsListComponent::SetItems<WindowComponent>(
        list, names,
        [&](WindowComponent& item, const DefaultItemListParameters<std::string>& closure) {
            heard += fmt::format("{}={}/{}@{} ", closure.index, closure.data, closure.arr.size(),
                                 list.IndexOf(&item));
        },
        Options(true, false));
    EXPECT_EQ(heard, "0=a/2@1 1=b/2@3 ");
    EXPECT_EQ(Views(list), "item item splitter+ item ");
}

TEST_F(ListFill, TheWaitedFormLeavesItsSplitterHidden) {
    ListComponent& list = OpenList();
    const std::vector<int> viewModels(2);
    const Handle<WindowComponent> item = engine.Await(
        ExtensionsListComponent::AddItemAsync(list, viewModels, 0, list.source, Options(true, true)));
    engine.Frames(3);
    EXPECT_EQ(item.Get(), list.items.at(0).Get());
    EXPECT_EQ(Views(list), "left splitter ");
}

TEST_F(ListFill, ADeInitialisedListTakesNoViewAndCallsNoUpdateUntilItIsInitialisedAgain) {
    ListComponent& list = OpenList();
    const std::vector<int> viewModels{7};
    int updates = 0;
    const auto add = [&] {
        return ExtensionsListComponent::AddItem<WindowComponent>(
            list, viewModels, 0, list.source,
            [&](WindowComponent&, DefaultItemListParameters<int>) { ++updates; });
    };

    list.DoDeInit();
    EXPECT_EQ(list.AddItemSync(), nullptr);
    EXPECT_EQ(add(), nullptr);
    EXPECT_EQ(engine.Await(list.AddItem(list.source)).Get(), nullptr);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(list.Count(), 0);

    engine.Await(list.DoInit());
    EXPECT_NE(add(), nullptr);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace
}  // namespace jigsaw
