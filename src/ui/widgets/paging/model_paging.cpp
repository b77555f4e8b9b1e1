/*
 * Holds the pages of a paging, which of them is selected, and the rule for choosing the one to
 * open. A selection is stored first and announced afterwards, to the widget that shows the paging,
 * then to other listeners, and last on the window's bus if a window was given; loading the view is
 * left to the listeners. The view model helpers follow open pages down from a view model's root
 * paging, and the window's methods apply them to its own view model.
 */
#include "ui/widgets/paging/model_paging.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/pools.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/paging/component_view_model_paging.hpp"

namespace jigsaw::inline ui {

bool ModelPage::operator==(const ModelPage& other) const {
    return IsDefault == other.IsDefault && SourcePage == other.SourcePage &&
           ViewModelPage == other.ViewModelPage && ViewModelMenuItem == other.ViewModelMenuItem;
}

// The view models are disposed while the page still points to them, and the fields are emptied for
// the next user. A page that no shared pointer owns, such as the copy in `ShowPage`, has no `self`
// and would not go to the pool.
void ModelPage::Dispose() {
    if (ViewModelPage) ViewModelPage->Dispose();
    if (ViewModelMenuItem) ViewModelMenuItem->Dispose();
    KeyPage.clear();
    IsDefault = false;
    SourcePage = {};
    ViewModelPage = nullptr;
    ViewModelMenuItem = nullptr;
    // The pool hands it out again only once nobody holds it.
    if (ModelPagePtr self = weak_from_this().lock()) PoolClass<ModelPage>::RecycleIfRunning(self);
}

const ModelPage* ModelPaging::GetPageDefault() const {
    // Takes the first marked page in menu order: with A unmarked and B and C marked, the result is
    // B. With none marked it is null, even if there are pages.
    const auto found = std::ranges::find_if(_pages, [](const ModelPagePtr& page) { return page->IsDefault; });
    return found != _pages.end() ? found->get() : nullptr;
}

const ModelPage* ModelPaging::GetPageSelectedOrDefault() const {
    return _pageSelected ? _pageSelected : GetPageDefault();
}

const ModelPage* ModelPaging::GetPageById(std::string_view keyPage) const {
    const auto found = std::ranges::find_if(
        _pages, [keyPage](const ModelPagePtr& page) { return page->KeyPage == keyPage; });
    return found != _pages.end() ? found->get() : nullptr;
}

const ModelPage* ModelPaging::GetPageToShow(IViewModelWidget& viewModelWidget) const {
    // Take pages A and B, with B the default and the last selected page as the only provider. At
    // first nothing is selected, the provider gives null and B opens; once A has been selected, A
    // opens.
    for (IProviderModelPageToShow* provider : _providersModelPageToShow) {
        if (const ModelPage* page = provider->TryGet(viewModelWidget, *this)) return page;
    }
    return GetPageDefault();
}

void ModelPaging::SetPageSelected(const ModelPage* page, Handle<WindowWidgets> window) {
    // The overload that takes a key ends here when no page has it. The selection is still
    // untouched at this point.
    if (!page) throw std::invalid_argument("There is no such page to select");
    EventPageSelected event{page->KeyPage, std::nullopt};
    // Stored before any listener is called, because `ShowPage` reads the selected page back from
    // the model. Selecting A and then B gives B with A as the previous key; selecting B once more
    // gives B for both.
    if (const ModelPage* previous = std::exchange(_pageSelected, page))
        event.KeyPagePrevious = previous->KeyPage;

    // The closing is started but not awaited, so listeners may run while those windows are still
    // on their way out.
    if (window && _serviceNavigation) _serviceNavigation->HideWindowsAbove(window, true).Forget();
    OnPageSelectedInternal.Invoke();
    OnPageSelected.Invoke();
    if (window) window->EventBus.Raise(event);
}

void ModelPaging::SetPageSelected(std::string_view keyPage, Handle<WindowWidgets> window) {
    SetPageSelected(GetPageById(keyPage), std::move(window));
}

void ModelPaging::SetPageDefault(std::string_view keyPage) {
    // A key that no page has leaves the paging without a default. The current selection does not
    // change.
    for (const ModelPagePtr& page : _pages) page->IsDefault = page->KeyPage == keyPage;
}

void ModelPaging::Dispose() {
    // Listeners are dropped first, so none of them can be called while the pages are being taken
    // apart.
    OnPageSelected.Clear();
    OnPageSelectedInternal.Clear();
    _pageSelected = nullptr;
    for (const ModelPagePtr& page : _pages) page->Dispose();
    _pages.clear();
    _providersModelPageToShow.clear();
    _serviceNavigation = nullptr;
    if (ModelPagingPtr self = weak_from_this().lock()) PoolClass<ModelPaging>::RecycleIfRunning(self);
}

ModelPagingPtr ExtensionsViewModel::GetRootPaging(const IViewModelWidget& viewModel) {
    const auto pagings = viewModel.GetComponent<ComponentViewModelPaging>();
    return pagings ? pagings->GetRootPaging() : nullptr;
}

ViewModelPtr ExtensionsViewModel::GetViewModelPageCurrentlyOpenedOrDefault(const ViewModelPtr& viewModel,
                                                                           bool deepRecursive) {
    return GetViewModelCurrentlyOpenedInternal(viewModel, deepRecursive);
}

ViewModelPtr ExtensionsViewModel::GetViewModelCurrentlyOpenedInternal(const ViewModelPtr& viewModel,
                                                                      bool deepRecursive) {
    if (!viewModel) return nullptr;
    const ModelPagingPtr paging = GetRootPaging(*viewModel);
    const ModelPage* page = paging ? paging->GetPageSelectedOrDefault() : nullptr;
    // The recursion ends at the first view model with no open page, or whose page has no view
    // model. Say V has page P open, and P's view model has page Q open: the plain call gives P's
    // view model, the deep one goes on to Q's.
    if (!page || !page->ViewModelPage) return viewModel;
    return deepRecursive ? GetViewModelCurrentlyOpenedInternal(page->ViewModelPage, true)
                         : page->ViewModelPage;
}

// The window's paging lives with the pagings, above the window's own layer.
ModelPagingPtr WindowWidgets::GetModelPagingRoot() const {
    return _viewModel ? ExtensionsViewModel::GetRootPaging(*_viewModel) : nullptr;
}

ViewModelPtr WindowWidgets::GetViewModelPageCurrentlyOpened(bool deepRecursive) const {
    return ExtensionsViewModel::GetViewModelCurrentlyOpenedInternal(_viewModel, deepRecursive);
}

void WindowWidgets::SelectPageInRoot(std::string_view keyPage) {
    const ModelPagingPtr paging = GetModelPagingRoot();
    if (!paging) throw std::logic_error("The window " + Object().Name() + " has no pages");
    const ModelPage* open = paging->GetPageSelectedOrDefault();
    // Unlike `SetPageSelected`, this does nothing for the page that is already open, even if it is
    // open only as the default: no window is closed and no event raised. An unknown key throws.
    if (!open || open->KeyPage != keyPage) paging->SetPageSelected(keyPage, this);
}

}  // namespace jigsaw::inline ui

// Must cover no member that equality ignores, or equal pages could hash differently. Since
// disposal and `SetPageDefault` change these members, a page should not change while it is a key
// in a hashed container.
std::size_t std::hash<jigsaw::ModelPage>::operator()(const jigsaw::ModelPage& page) const {
    std::size_t seed = std::hash<bool>()(page.IsDefault);
    const auto combine = [&seed](std::size_t value) {
        // The shifts make the order of the values count, and the added constant lets a zero leave
        // its mark: seed 0 with value 0 becomes 0x9e3779b9.
        seed ^= value + 0x9e3779b9 + (seed << 6) + (seed >> 2);
    };
    combine(std::hash<jigsaw::Resource>()(page.SourcePage));
    combine(std::hash<const void*>()(page.ViewModelPage.get()));
    combine(std::hash<const void*>()(page.ViewModelMenuItem.get()));
    return seed;
}
