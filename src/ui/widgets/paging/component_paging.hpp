#pragma once

#include <optional>

#include "ui/widgets/paging/component_content.hpp"
#include "ui/widgets/paging/component_menu_paging.hpp"

namespace jigsaw::inline ui {

/// Shows the paging of its tag: a menu with an item for each page, and the page that is selected.
class ComponentPaging final : public ComponentViewWidget {
public:
    static void Describe(Fields<ComponentPaging>& fields);

    // Each is the first below it, unless it names one.
    Handle<ComponentMenuPaging> componentMenuPaging;
    Handle<ComponentContent> contentComponent;
    /// The menu is loaded into a slot of the window, `menuLayoutElement`, and found there at the first call.
    bool menuFromLayoutElement = false;
    Handle<WindowLayoutElement> menuLayoutElement;

    /// Empty when there is none.
    Handle<ComponentMenuPaging> GetMenuPaging();
    ModelPagingPtr GetModelPaging() const;
    void SelectPage(const ModelPage& page);
    /// Selects the page that the model would open for the view model; without one, nothing changes.
    void UpdatePageSelected(IViewModelWidget& viewModel, const ModelPaging& modelPaging);
    /// The menu takes no press until the show last started has ended.
    bool IsShowingPage() const { return _taskShowPage && _taskShowPage->IsPending(); }

    bool NeedsEntry() const override { return true; }
    void CleanupViewModel() override;

private:
    void ValidateEditor() override;
    void OnPassViewModel(const ViewModelPtr& viewModel) override;

    void OnInvokeMenuItem(const EventMenuInvokeModelPage& event);
    void OnPageSelected();
    /// Ends without a failure: one is logged.
    Task<> ShowPage();

    /// The latest show; the menu takes no press while it runs.
    std::optional<Task<>> _taskShowPage;
};

}  // namespace jigsaw::inline ui
