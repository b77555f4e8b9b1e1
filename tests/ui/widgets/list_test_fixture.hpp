#pragma once

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/strings.hpp"
#include "support/screen_test.hpp"
#include "ui/widgets/list/component_view_model_list.hpp"
#include "ui/widgets/list/list_item_source.hpp"
#include "ui/widgets/list/provider_list.hpp"
#include "ui/widgets/paging/component_view_model_paging.hpp"
#include "ui/widgets/paging/model_paging.hpp"
#include "ui/widgets/scroll/component_scroll.hpp"

namespace jigsaw {

/// Items whose widget ids are their numbers.
struct ProviderNumbers final : IProviderViewModelsList,
                               IProviderViewModelsListDynamicFetch,
                               ISubscriberOnChanged {
    int total = 3;
    bool fails = false;
    Event<> OnChanged;
    /// Each dynamic request, as "start+count".
    std::vector<std::string> requests;
    ViewModelList made;

    int Alive() const {
        return std::ssize(made) - std::ranges::count_if(made, &IViewModelWidget::IsDisposed);
    }

    void GetList(const IContextViewModel&, IViewModelWidget& parent, ViewModelList& list,
                 ParamsListItemsGet) override {
        Make(0, total, list, parent);
        if (fails) throw std::runtime_error("no numbers");
    }

    void GetList(int start, int count, const IContextViewModel&, ViewModelList& list,
                 IViewModelWidget& parent) override {
        requests.push_back(fmt::format("{}+{}", start, count));
        Make(start, std::min(start + count, total), list, parent);
    }

    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        return OnChanged.Subscribe(action);
    }

    void Make(int from, int to, ViewModelList& list, IViewModelWidget& parent) {
        for (int number = from; number < to; ++number) {
            list.push_back(std::make_shared<ViewModelWidget>(MakeContext(), &parent, std::to_string(number)));
            made.push_back(list.back());
        }
    }
};

/// Lists, scroll views and pages. The template "item" is 300 square, and answers to "<number>_item".
class ListWidgetsTest : public ScreenTest {
protected:
    ListWidgetsTest() {
        WidgetKindList::BindChain(project);
        WidgetKindListItemSource::BindChain(project);
        WidgetKindPaging::BindChain(project);
        WidgetKindPaging::BindSharedProviders(project);
        WidgetKindList::BindSharedProviders(project);
        BindResolvers<IProviderViewModelsList, IProviderViewModelsListDynamicFetch,
                      IProviderListItemSourceByContext, IProviderContainerPaging,
                      IProviderPagingFromStaticConfig, IProviderModelPageToShow, IProviderListStatic>(
            project);
        WidgetKindPaging::BindSubBuilder(project);
        WidgetKindList::BindSubBuilder(project);
        WidgetKindListItemSource::BindSubBuilder(project);
        InstallerServiceSaveLoadScrollState::Install(project);
        project.BindInstance(numbers);
        Write("item",
              "{size: 300, Image: {}, ComponentViewWidget: {tag: item, "
              "combineWidgetIdWithComponentTagGeneric: true}}");
    }

    /// Shows a screen with these children, written as a YAML list, and the configuration.
    void OpenScreen(const std::string& children, const std::string& config) {
        const std::string key = fmt::format("Window{}", ++_opened);
        Write("layouts/" + key, "use: common/screen\nchildren:\n  " + ReplaceAll(children, "\n", "\n  "));
        Write("windows/" + key,
              "WindowWidgets: {preferences: {addInHistory: true}, layouts: [layouts/" + key + "]}");
        window = Show(key, Build(config));
    }

    void ScrollTo(float offset) {
        Tagged<ComponentScroll>("list").GetViewScroll().ScrollToViewportInsetStart({.InsetStart = -offset});
        engine.Frames();
    }

    ProviderNumbers numbers;
    Handle<WindowWidgets> window;

private:
    int _opened = 0;
};

}  // namespace jigsaw
