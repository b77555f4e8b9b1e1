#include <gmock/gmock.h>

#include "support/runtime_test.hpp"
#include "ui/widgets/list_test_fixture.hpp"
#include "ui/widgets/paging/component_paging.hpp"
#include "ui/widgets/paging/component_view_model_paging.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class PagingWidget : public ListWidgetsTest {
protected:
    PagingWidget() {
        numbers.total = 30;
        Write("bare_tab", "use: common/paging_item");
        Write("feed",
              "{use: common/page, children: [{use: common/scroll, tag: list, item: item, scrollKey: any}]}");
        Write("plain", "use: common/page");
        Write("broken", "Image: {}");
        Write("nested",
              "{use: common/page, children: [{use: common/paging_segments, tag: inner, item: bare_tab}]}");
        Write("feed_config",
              "{type: ConfigViewModelWidgetAsset, configLists: {list: ProviderNumbers}, "
              "customBuilders: [BuilderViewModelScroll]}");
        OpenScreen("- {use: common/paging, tag: pages, item: bare_tab}", R"(
configPaging:
  pages: !pages
    - {keyPage: b, sourcePage: plain, configViewModelMenuItem: {widgetId: b}}
    - {keyPage: a, isDefault: true, sourcePage: feed, configViewModelPage: feed_config, configViewModelMenuItem: {widgetId: a}}
    - {keyPage: c, sourcePage: feed, configViewModelPage: feed_config, configViewModelMenuItem: {widgetId: c}}
    - {keyPage: x, sourcePage: broken, configViewModelMenuItem: {widgetId: x}}
    - keyPage: n
      sourcePage: nested
      configViewModelMenuItem: {widgetId: n}
      configViewModelPage:
        configPaging:
          inner: !pages
            - {keyPage: n1, isDefault: true, sourcePage: plain, configViewModelMenuItem: {widgetId: n1}}
            - {keyPage: n2, sourcePage: feed, configViewModelPage: feed_config, configViewModelMenuItem: {widgetId: n2}})");
        WaitForPage();
        _subscription = window->EventBus.Register<EventPageSelected>([this](const EventPageSelected& event) {
            selections.push_back(event.KeyPagePrevious.value_or("") + ">" + event.KeyPage);
        });
    }

    void WaitForPage() {
        engine.WaitUntil([] {
            return !WindowSystem::FindComponent<ComponentPaging>(
                [](const ComponentPaging& paging) { return paging.IsShowingPage(); });
        });
        engine.Frames(2);
    }

    void GoTo(const std::string& key) {
        engine.Tap(key + "_tab");
        WaitForPage();
    }

    std::vector<std::string> CheckedTabs() {
        std::vector<std::string> tabs;
        for (auto* item : ExtensionsWindowObject::FindComponents<ComponentMenuPagingItem>(*window)) {
            if (item->checkboxComponent->isChecked) tabs.push_back(item->GetUniqueId());
        }
        return tabs;
    }

    std::vector<std::string> selections;

private:
    Subscription _subscription;
};

TEST_F(PagingWidget, APressWhileAPageLoadsDoesNothing) {
    EXPECT_THAT(CheckedTabs(), ElementsAre("a_tab"));
    engine.Tap("b_tab");
    GoTo("c");
    GoTo("b");
    EXPECT_THAT(selections, ElementsAre("a>b"));
    EXPECT_THAT(CheckedTabs(), ElementsAre("b_tab"));
    EXPECT_TRUE(engine.IsVisible("plain"));
    EXPECT_FALSE(engine.IsVisible("feed"));
    EXPECT_EQ(numbers.Alive(), 0);
}

TEST_F(PagingWidget, EachPageKeepsItsScrollPositionThroughOtherPagesAndARefresh) {
    ScrollTo(2000);
    const Rect before = engine.AreaOf("7_item");
    GoTo("c");
    EXPECT_TRUE(engine.IsVisible("0_item"));
    GoTo("b");
    GoTo("a");
    EXPECT_EQ(engine.AreaOf("7_item"), before);

    GoTo("c");
    ScrollTo(2000);
    window->UpdateFromViewModel();
    WaitForPage();
    EXPECT_THAT(CheckedTabs(), ElementsAre("c_tab"));
    EXPECT_EQ(engine.AreaOf("7_item"), before);
}

TEST_F(PagingWidget, SelectingFromCodeClosesTheWindowsAboveButNoOverlay) {
    Write("windows/Above", "{WindowWidgets: {preferences: {addInHistory: true}, layouts: [common/dialog]}}");
    Write("windows/Overlay", "{WindowWidgets: {overlayWindow: true, layouts: [common/snackbar]}}");
    const Handle<WindowWidgets> above = Show("Above");
    const Handle<WindowWidgets> overlay = Show("Overlay");

    window->SelectPageInRoot("a");
    EXPECT_THROW(window->SelectPageInRoot("unknown"), std::invalid_argument);
    EXPECT_THAT(selections, IsEmpty());
    window->SelectPageInRoot("b");
    engine.Seconds(1);
    EXPECT_THAT(selections, ElementsAre("a>b"));
    EXPECT_THAT(CheckedTabs(), ElementsAre("b_tab"));
    EXPECT_FALSE(above);
    EXPECT_TRUE(overlay->IsVisible());
}

TEST_F(PagingWidget, SelectingTheSelectedPageAgainAnnouncesItAgain) {
    const ModelPagingPtr paging = ExtensionsViewModel::GetRootPaging(*window->ViewModel());
    paging->SetPageSelected("a", window);
    WaitForPage();
    paging->SetPageSelected("b", nullptr);
    WaitForPage();
    EXPECT_THAT(selections, ElementsAre("a>a")) << "without a window nothing is raised";
    EXPECT_THAT(CheckedTabs(), ElementsAre("b_tab"));
}

TEST_F(PagingWidget, APageThatFailsLeavesTheMenuUsable) {
    GoTo("x");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("Cannot load the page 'broken'")));
    GoTo("b");
    EXPECT_TRUE(engine.IsVisible("plain"));
}

TEST_F(PagingWidget, PagesWithinAPageTakePressesAndRememberTheirChoice) {
    GoTo("n");
    GoTo("n2");
    EXPECT_THAT(selections, ElementsAre("a>n", ">n1", "n1>n2"));
    EXPECT_TRUE(window->GetViewModelPageCurrentlyOpened(false)->HasComponent<ComponentViewModelPaging>());
    EXPECT_TRUE(window->GetViewModelPageCurrentlyOpened(true)->HasComponent<ComponentViewModelList>());

    GoTo("b");
    GoTo("n");
    EXPECT_THAT(CheckedTabs(), testing::UnorderedElementsAre("n_tab", "n2_tab"));
    EXPECT_TRUE(engine.IsVisible("0_item"));
}

TEST_F(PagingWidget, ClosingTheWindowInTheMiddleOfPageChangesLeavesNothingBehind) {
    const ViewModelPtr page =
        ExtensionsViewModel::GetRootPaging(*window->ViewModel())->GetPageById("c")->ViewModelPage;
    window->SelectPageInRoot("n");
    engine.Frames(2);
    window->SelectPageInRoot("c");
    engine.Frames(2);
    window->SelectPageInRoot("b");
    engine.Await(window->Hide({.data = {.immediately = true}}));
    engine.Seconds(1);
    EXPECT_TRUE(page->IsDisposed());
    EXPECT_EQ(numbers.Alive(), 0);
    EXPECT_FALSE(engine.IsVisible("plain"));
}

TEST_F(PagingWidget, AScreenDestroyedWholeLetsGoOfItsMenuAfterTheMenuHasGone) {
    // As the game ends: the tree goes at once, the menu before the paging that listens to it.
    window->Object().DestroyNow();
    engine.Frames(2);
    EXPECT_EQ(WindowSystem::FindComponent<ComponentPaging>(), nullptr);
}

using ModelPages = RuntimeTest;

TEST_F(ModelPages, AreEqualAndHashAlikeWhateverTheirKeysButNotAcrossSources) {
    ModelPage first;
    first.OnSpawn("a");
    first.IsDefault = true;
    first.SourcePage = Resource::Catalog("windows/plain");
    ModelPage second = first;
    second.KeyPage = "b";
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::hash<ModelPage>()(first), std::hash<ModelPage>()(second));
    EXPECT_EQ(second.ToString(), "b");

    second.SourcePage = Resource::Catalog("windows/feed");
    EXPECT_NE(first, second);
    second.Dispose();
    EXPECT_EQ(second.ToString(), "");
    EXPECT_TRUE(second.SourcePage.IsEmpty());
}

TEST_F(ModelPages, TheFirstProviderThatChoosesDecidesElseTheDefaultAndNeverTheFirstPage) {
    struct LastSelected final : IProviderModelPageToShow {
        const ModelPage* TryGet(IViewModelWidget&, const ModelPaging& root) override {
            return root.GetPageSelected();
        }
    } lastSelected;
    ModelPagingPtr paging = PoolClass<ModelPaging>::Spawn();
    for (const char* key : {"a", "b", "c"}) {
        ModelPagePtr page = PoolClass<ModelPage>::Spawn();
        page->OnSpawn(key);
        paging->AddPage(page);
    }
    ViewModelWidget viewModel(MakeContext(), nullptr);
    const auto toShow = [&] {
        const ModelPage* page = paging->GetPageToShow(viewModel);
        return page ? page->KeyPage : "-";
    };
    EXPECT_EQ(toShow(), "-");
    paging->AddProviderModelPageToShow(lastSelected);
    paging->SetPageDefault("b");
    EXPECT_EQ(toShow(), "b");

    std::string calls;
    paging->OnPageSelected.Add([&calls] { calls += "others "; });
    paging->OnPageSelectedInternal.Add([&calls] { calls += "widget "; });
    paging->SetPageSelected("c", nullptr);
    EXPECT_EQ(calls, "widget others ");
    EXPECT_EQ(toShow(), "c");

    EXPECT_THROW(paging->SetPageSelected("none", nullptr), std::invalid_argument);
    EXPECT_EQ(paging->GetPageSelected()->KeyPage, "c");
    paging->SetPageDefault("none");
    EXPECT_EQ(paging->GetPageDefault(), nullptr);
    paging->Dispose();
}

TEST_F(ModelPages, APagingDisposedComesBackFromItsPoolEmpty) {
    struct ProviderFirst final : IProviderModelPageToShow {
        const ModelPage* TryGet(IViewModelWidget&, const ModelPaging& root) override {
            return root.Pages().empty() ? nullptr : root.Pages().front().get();
        }
    } providerFirst;
    int selections = 0;
    const auto count = [&selections] { ++selections; };

    ModelPagingPtr paging = PoolClass<ModelPaging>::Spawn();
    ModelPagePtr page = PoolClass<ModelPage>::Spawn();
    page->OnSpawn("a");
    page->IsDefault = true;
    paging->AddPage(page);
    paging->AddProviderModelPageToShow(providerFirst);
    paging->OnPageSelected.Add(count);
    paging->SetPageSelected("a", nullptr);
    ASSERT_EQ(selections, 1);

    const ModelPaging* address = paging.get();
    paging->Dispose();
    EXPECT_EQ(page->KeyPage, "");
    paging = nullptr;
    ModelPagingPtr again = PoolClass<ModelPaging>::Spawn();
    ASSERT_EQ(again.get(), address);
    ViewModelWidget viewModel(MakeContext(), nullptr);
    EXPECT_TRUE(again->Pages().empty());
    EXPECT_EQ(again->GetPageSelected(), nullptr);
    EXPECT_EQ(again->GetPageToShow(viewModel), nullptr);

    ModelPagePtr other = PoolClass<ModelPage>::Spawn();
    other->OnSpawn("b");
    again->AddPage(other);
    again->SetPageSelected("b", nullptr);
    EXPECT_EQ(selections, 1);
}

TEST_F(ModelPages, APagingStoredAgainUnderItsKeyDisposesTheOldOneWhichIsNoLongerTheRoot) {
    ComponentViewModelPaging component;
    ModelPagingPtr first = PoolClass<ModelPaging>::Spawn();
    ModelPagePtr page = PoolClass<ModelPage>::Spawn();
    page->OnSpawn("a");
    first->AddPage(page);
    component.AddPaging("menu", first, true);
    ASSERT_EQ(component.GetRootPaging(), first);

    const ModelPagingPtr second = PoolClass<ModelPaging>::Spawn();
    component.AddPaging("menu", second, false);
    EXPECT_EQ(component.GetPaging("menu"), second);
    EXPECT_EQ(component.GetRootPaging(), nullptr);
    EXPECT_TRUE(first->Pages().empty());
    EXPECT_EQ(page->KeyPage, "");
    component.Dispose();
}

}  // namespace
}  // namespace jigsaw
