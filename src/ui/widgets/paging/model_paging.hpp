#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/resources/resource.hpp"
#include "ui/viewmodels/core/view_model_fwd.hpp"
#include "ui/windows/utilities/callback_registries.hpp"

namespace jigsaw::inline ui {

class IServiceNavigation;
class ModelPaging;

/// One page of a paging, from its class pool; `Dispose` hands it back.
struct ModelPage : std::enable_shared_from_this<ModelPage> {
    void OnSpawn(std::string keyPage) { KeyPage = std::move(keyPage); }

    std::string KeyPage;
    /// It opens when no provider chooses another.
    bool IsDefault = false;
    /// The template of its view.
    Resource SourcePage;
    /// Both are disposed with the paging, and null if they could not be built.
    ViewModelPtr ViewModelPage;
    ViewModelPtr ViewModelMenuItem;

    /// The key does not count.
    bool operator==(const ModelPage& other) const;
    const std::string& ToString() const { return KeyPage; }
    /// Disposes both view models, and leaves a page with no key and nothing in it for its pool.
    void Dispose();
};

using ModelPagePtr = std::shared_ptr<ModelPage>;

struct KeyEventScreenPaging {
    static constexpr std::string_view EventPageSelected = "EventPageSelected";
};

/// On the window's own bus, after every selection that was given the window.
struct EventPageSelected {
    static constexpr std::string_view Key = KeyEventScreenPaging::EventPageSelected;

    std::string KeyPage;
    /// None at the first selection.
    std::optional<std::string> KeyPagePrevious;
};

/// Chooses the page on which a paging opens.
class IProviderModelPageToShow {
public:
    virtual ~IProviderModelPageToShow() = default;
    /// One of `root`'s pages, or null to let the next provider choose.
    virtual const ModelPage* TryGet(IViewModelWidget& rootViewModel, const ModelPaging& root) = 0;
};

/// The pages of a paged screen, and which is selected. From its class pool; `Dispose` hands it back. A
/// pointer to a page holds until the disposal.
class ModelPaging : public std::enable_shared_from_this<ModelPaging> {
public:
    /// Right after it is taken from its pool.
    void OnSpawn(IServiceNavigation& serviceNavigation) { _serviceNavigation = &serviceNavigation; }

    const std::vector<ModelPagePtr>& Pages() const { return _pages; }
    void AddPage(ModelPagePtr page) { _pages.push_back(std::move(page)); }
    void AddProviderModelPageToShow(IProviderModelPageToShow& provider) {
        _providersModelPageToShow.push_back(&provider);
    }

    // Each of these may be null.
    const ModelPage* GetPageSelected() const { return _pageSelected; }
    const ModelPage* GetPageDefault() const;
    const ModelPage* GetPageSelectedOrDefault() const;
    const ModelPage* GetPageById(std::string_view keyPage) const;
    /// The first provider's choice, or else the default page. It never falls back on the first.
    const ModelPage* GetPageToShow(IViewModelWidget& viewModelWidget) const;

    /// Also when it is selected already. With a window it closes those above it, overlays apart, and raises
    /// `EventPageSelected`. Throws when there is no such page.
    void SetPageSelected(const ModelPage* page, Handle<WindowWidgets> window);
    void SetPageSelected(std::string_view keyPage, Handle<WindowWidgets> window);
    /// Takes the mark from all the others.
    void SetPageDefault(std::string_view keyPage);

    void Dispose();
    /// The paging writes no log.
    void Log(std::string_view /*message*/) const {}

private:
    std::vector<IProviderModelPageToShow*> _providersModelPageToShow;
    IServiceNavigation* _serviceNavigation = nullptr;
    const ModelPage* _pageSelected = nullptr;
    std::vector<ModelPagePtr> _pages;

public:
    /// Called on every selection, after the list of the widget that shows the paging.
    CallbackRegistries<> OnPageSelected;
    /// The list of the widget that shows the paging, called first.
    CallbackRegistries<> OnPageSelectedInternal;
};

using ModelPagingPtr = std::shared_ptr<ModelPaging>;

/// The pagings of view models.
struct ExtensionsViewModel {
    /// The view model's own main paging, if it has one.
    static ModelPagingPtr GetRootPaging(const IViewModelWidget& viewModel);
    /// The view model of the page that is open, or with `deepRecursive` of the innermost one. Without a page
    /// it is the view model that was given.
    static ViewModelPtr GetViewModelPageCurrentlyOpenedOrDefault(const ViewModelPtr& viewModel,
                                                                 bool deepRecursive);
    /// The same; null for a null view model.
    static ViewModelPtr GetViewModelCurrentlyOpenedInternal(const ViewModelPtr& viewModel,
                                                            bool deepRecursive);
};

}  // namespace jigsaw::inline ui

/// Of the four members that equality compares.
template <>
struct std::hash<jigsaw::ModelPage> {
    std::size_t operator()(const jigsaw::ModelPage& page) const;
};
