#pragma once

#include <optional>
#include <string>

#include "ui/widgets/list/component_list.hpp"
#include "ui/widgets/scroll/view_scroll.hpp"

namespace jigsaw::inline ui {

/// Shows the items of its tag in the `IViewScroll` on its object, once it is shown and has a size.
class ComponentScroll final : public ComponentViewWidget, public IComponentList {
public:
    static void Describe(Fields<ComponentScroll>& fields);

    /// The items come from a dynamic provider, `countFetch` at a time, and more as the end comes into view.
    bool fetchDynamic = false;
    /// Rounded up to whole rows.
    int countFetch = 0;
    /// Without one the position is not kept. Within a page it is kept under the page's key instead.
    std::string scrollKey;
    /// It opens at the position that was kept.
    bool shouldShowPreviousState = true;

    IViewScroll& GetViewScroll() const { return Object().RequireComponent<IViewScroll>(); }
    /// The position that was kept under its present key, or else the start. None when its view model keeps
    /// no positions.
    std::optional<StateLoadScroll> TryGetScrollState() const;
    /// The same under any key; false, with the start, when its view model keeps no positions.
    bool TryGetScrollState(const std::string& key, StateLoadScroll& state) const;

    const std::string& GetTag() const override { return WindowObject::GetTag(); }
    const ViewModelList& Items() const override { return GetViewScroll().Items(); }
    bool NeedsEntry() const override { return true; }

    void CleanupViewModel() override;

private:
    void OnInit() override;
    void OnLayoutReady() override;
    void OnShowBegin() override { InitializeAdapterSoon().Forget(); }
    void OnHideBegin() override {
        ComponentViewWidget::OnHideBegin();
        GetViewScroll().OnHideBegin();
    }
    void OnPassViewModel(const ViewModelPtr& viewModel) override;

    Task<> InitializeAdapterSoon();
    Task<> SetItems(bool restorePosition);
    void FetchMore();
    void ClearItems();

    /// That of the page it lies in, or else `scrollKey`.
    std::string GetKey() const;
    void LoadScrollState(const std::string& key);
    /// Only when it shows items.
    void SaveScrollState(const std::string& key);

    bool IsDynamic() const { return fetchDynamic; }
    bool CanShowItems() const;
    int GetCountItemsToFetch(std::optional<StateLoadScroll> toReach) const;
    ViewModelList LoadItems(int indexStart, int count) const;

    // Kept from the pass, since the view model may be disposed before the clean-up.
    std::shared_ptr<ComponentViewModelScroll> _positions;
    std::string _keyPosition;

    /// Loaded, and not yet shown.
    ViewModelList _itemsWaiting;
    /// Grows whenever the items are cleared, which abandons a fill that still waits.
    int _fill = 0;
};

}  // namespace jigsaw::inline ui
