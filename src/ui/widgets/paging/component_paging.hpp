#pragma once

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
    /// For a menu that is loaded into a slot: that slot.
    Handle<WindowLayoutElement> menuLayoutElement;

    /// Empty when there is none.
    Handle<ComponentMenuPaging> GetMenuPaging();
    ModelPagingPtr GetModelPaging() const;
    void SelectPage(const ModelPage& page);
    /// The menu takes no press meanwhile.
    bool IsShowingPage() const { return _showsRunning > 0; }

    bool NeedsEntry() const override { return true; }
    void CleanupViewModel() override;

private:
    void ValidateEditor() override;
    void OnPassViewModel(const ViewModelPtr& viewModel) override;

    void OnInvokeMenuItem(const EventMenuInvokeModelPage& event);
    Task<> ShowPage(ModelPage page);

    int _showsRunning = 0;
};

}  // namespace jigsaw::inline ui
