/*
 * Picks the page on which my puzzles opens, and ties the page's removal mode to the blocker of the
 * daily tutorial. For the first, `ProviderModelPageToShowPageMyPuzzle` walks the configured order
 * and asks a handler per page whether it has any level; the first that has one wins. For the
 * second, `BuilderBlockerTutorialDailyRemoveMode` puts a component on the page's view model that
 * follows one modifier. Page keys hold the first half together: the order, the paging model and
 * the handlers must all use the same ones.
 */
#include "features/content/my_puzzles/page_my_puzzles.hpp"

#include <map>
#include <optional>
#include <utility>

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "features/catalogue/records/provider_models_levels.hpp"
#include "features/shell/screen_main/key_pages_window_main.hpp"
#include "features/tutorial/screen_tutorial_daily.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"
#include "ui/viewmodels/core/owner_modifiers.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/widgets/paging/model_paging.hpp"

namespace jigsaw::inline features {

void ConfigProviderModelPageToShowPageMyPuzzle::Describe(
    Fields<ConfigProviderModelPageToShowPageMyPuzzle>& fields) {
    fields("orderPage", &ConfigProviderModelPageToShowPageMyPuzzle::orderPage);
}

// Unwraps the dropdown values on the first call and keeps the result, so a later change to
// `orderPage` has no effect. The reference stays good for as long as this configuration lives.
const std::vector<std::string>& ConfigProviderModelPageToShowPageMyPuzzle::Get() const {
    // Tests whether the list was made, not whether it has entries, so an empty order is also built
    // just once.
    if (!_orderPage) {
        _orderPage.emplace();
        for (const ValueTextDropdown& page : orderPage) _orderPage->push_back(page.value);
    }
    return *_orderPage;
}

JIGSAW_TYPE(ConfigProviderModelPageToShowPageMyPuzzle);

namespace {

/// Whether a page has something to show.
class IHandlerProviderPageToShow {
public:
    virtual ~IHandlerProviderPageToShow() = default;
    // Has to equal the `KeyPage` of the page that it speaks for, as the two are matched by this
    // string.
    virtual const std::string& PageId() const = 0;
    virtual bool Handle() const = 0;
};

// Asks the level provider anew on each call and keeps no answer, so the result follows the
// player's progress.
class HandlerProviderPageToShow final : public IHandlerProviderPageToShow {
public:
    HandlerProviderPageToShow(IProviderModelsLevels& providerModelsLevels, std::string pageId)
        : _providerModelsLevels(providerModelsLevels), _pageId(std::move(pageId)) {}

    const std::string& PageId() const override { return _pageId; }
    /// Stops at the first level of the page.
    bool Handle() const override {
        bool any = false;
        // One level is enough, and returning false ends the walk; with no levels the callback does
        // not run and `any` stays false.
        _providerModelsLevels.Provide().ForEach([&any](const ModelLevel&) {
            any = true;
            return false;
        });
        return any;
    }

private:
    IProviderModelsLevels& _providerModelsLevels;
    std::string _pageId;
};

using PagesByKey = std::map<std::string, const ModelPage*, std::less<>>;

class ProviderModelPageToShowPageMyPuzzle final : public IProviderModelPageToShow {
public:
    // Indexes the handlers by page. A second handler for one page throws here, at creation, since
    // `emplace` would otherwise quietly keep the first.
    ProviderModelPageToShowPageMyPuzzle(std::shared_ptr<const ConfigProviderModelPageToShowPageMyPuzzle>
                                            configProviderModelPageToShowPageMyPuzzle,
                                        std::vector<IHandlerProviderPageToShow*> handlers)
        : _configProviderModelPageToShowPageMyPuzzle(std::move(configProviderModelPageToShowPageMyPuzzle)) {
        for (IHandlerProviderPageToShow* handler : handlers) {
            if (!_mapKeyToHandlerProviderPageToShow.emplace(handler->PageId(), handler).second)
                throw std::logic_error("Two handlers for the page " + handler->PageId());
        }
    }

    // Returns the first page in the configured order that has a level, or null if none has. With
    // the order completed, in progress, not started, and levels in the last two, the page in
    // progress is returned and the third handler is not asked. The pointer belongs to `root` and
    // is good only while that holds the page.
    const ModelPage* TryGet(IViewModelWidget&, const ModelPaging& root) override {
        PagesByKey pages;
        for (const ModelPagePtr& page : root.Pages()) {
            if (!pages.emplace(page->KeyPage, page.get()).second)
                throw std::logic_error("Two pages have the key " + page->KeyPage);
        }
        // A slip in the order stops the search, so that it shows at once rather than in some later case.
        for (const std::string& pageId : _configProviderModelPageToShowPageMyPuzzle->Get()) {
            if (!IsPageIdCorrect(pages, pageId)) return nullptr;
            IHandlerProviderPageToShow* handler = nullptr;
            if (!TryGetHandler(pageId, handler)) return nullptr;
            // The lookup cannot miss, as `IsPageIdCorrect` has just found the same key in the same
            // map.
            if (handler->Handle()) return pages.find(pageId)->second;
        }
        return nullptr;
    }

    // Tells an id that the paging model lacks from one without a handler; each case has its own
    // message with the id in it.
    static bool IsPageIdCorrect(const PagesByKey& pages, const std::string& pageId) {
        if (pages.contains(pageId)) return true;
        RirEreruv::Exception("no page with pageId=" + pageId);
        return false;
    }

    // Writes `handler` in both cases, null when there is none, so the caller is not left with a
    // stale pointer.
    bool TryGetHandler(const std::string& pageId, IHandlerProviderPageToShow*& handler) const {
        const auto found = _mapKeyToHandlerProviderPageToShow.find(pageId);
        handler = found == _mapKeyToHandlerProviderPageToShow.end() ? nullptr : found->second;
        if (!handler) RirEreruv::Exception("Can't get handler for pageId=" + pageId);
        return handler != nullptr;
    }

private:
    // Shared ownership keeps alive the vector whose reference `Get` returns while `TryGet` loops
    // over it.
    std::shared_ptr<const ConfigProviderModelPageToShowPageMyPuzzle>
        _configProviderModelPageToShowPageMyPuzzle;
    // The handlers are not owned here and must outlive this object.
    std::map<std::string, IHandlerProviderPageToShow*, std::less<>> _mapKeyToHandlerProviderPageToShow;
};

/// Holds the daily tutorial off while the watched modifier is on, as seen through its changes: the removal
/// mode of my puzzles would otherwise be interrupted by it.
class ComponentViewModelTutorialDailyBlocker final : public IComponentViewModelWidget {
public:
    /// Watches from now on; the modifier's present state is not looked at.
    void OnSpawn(ContextPtr context, IBlockerCommandShowScreenTutorialDaily& blocker,
                 ValueTextDropdown keyModifier) {
        _context = std::move(context);
        _blocker = &blocker;
        _keyModifier = std::move(keyModifier);
        // A component that is reused may still watch an earlier context. Dropping that first
        // matters when the new context has no modifiers, as nothing would then replace the old
        // subscription.
        _subscription = {};
        if (_context && _context->OwnerModifiers)
            _subscription = _context->OwnerModifiers->OnChangedModifier.Subscribe(
                {this, &ComponentViewModelTutorialDailyBlocker::OnChangedModifier});
    }

    // Called for a change of any modifier, hence the test of the key. The event does not say
    // whether the modifier went on or off, so that is read back from the owner.
    void OnChangedModifier(const std::string& key) {
        if (key != _keyModifier.value || !_context || !_context->OwnerModifiers) return;
        if (_context->OwnerModifiers->IsModifierActive(key))
            _blocker->AddBlock(this);
        else
            _blocker->RemoveBlock(this);
    }

    /// Stops watching. A block that it holds stays laid.
    void Dispose() override {
        _subscription = {};
        // Lets go of the context, and makes `OnChangedModifier` return early should it still be
        // called.
        _context = nullptr;
        IComponentViewModelWidget::Dispose();
    }

private:
    ContextPtr _context;
    // Set in `OnSpawn`, ahead of the subscription, so it is not null by the time a change can
    // arrive.
    IBlockerCommandShowScreenTutorialDaily* _blocker = nullptr;
    ValueTextDropdown _keyModifier;
    Subscription _subscription;
};

/// Named among the `customBuilders` of the page of my puzzles.
class BuilderBlockerTutorialDailyRemoveMode final : public SubBuilderViewModel {
public:
    BuilderBlockerTutorialDailyRemoveMode(ValueTextDropdown keyModifier,
                                          IBlockerCommandShowScreenTutorialDaily& blocker)
        : _keyModifier(std::move(keyModifier)), _blocker(blocker) {}

    // Building the same view model again reuses its component, so there are not two of them laying
    // blocks for one page.
    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override {
        GetOrCreateComponent<ComponentViewModelTutorialDailyBlocker>(viewModel).OnSpawn(
            viewModel.Context(), _blocker, _keyModifier);
    }

private:
    ValueTextDropdown _keyModifier;
    IBlockerCommandShowScreenTutorialDaily& _blocker;
};

/// The handlers of the pages of my puzzles, each with the levels of its page in a container of its own.
struct DiExtensionsHandlerProviderPageToShow {
    // The three handlers need different providers under the one interface `IProviderModelsLevels`.
    // A container of its own for each keeps them from clashing, and only the handler's interface
    // is offered outside.
    static void BindHandlerLevel(Container& container, std::string keyPage,
                                 Binder<IProviderModelsLevels> (*installProviderLevels)(Container&)) {
        // Captures by value, so the installation does not depend on this function's arguments
        // still being there when it runs.
        container
            .BindSubContainer<HandlerProviderPageToShow>([keyPage, installProviderLevels](Container& sub) {
                installProviderLevels(sub);
                sub.Bind<HandlerProviderPageToShow>()
                    .WithArguments(keyPage)
                    .As<HandlerProviderPageToShow, IHandlerProviderPageToShow>();
            })
            .As<IHandlerProviderPageToShow>();
    }

    // The key and the provider must speak of the same page; a mismatched pair would open one page
    // because of another's levels.
    static void BindHandlerLevelNotStarted(Container& container) {
        BindHandlerLevel(container, KeyPagesWindowMain::PageLevelsNotStarted,
                         &DiExtensions::BindProviderLevelsNotStarted);
    }
    static void BindHandlerLevelInProgress(Container& container) {
        BindHandlerLevel(container, KeyPagesWindowMain::PageLevelsInProgress,
                         &DiExtensions::BindProviderLevelsInProgress);
    }
    static void BindHandlerLevelCompleted(Container& container) {
        BindHandlerLevel(container, KeyPagesWindowMain::PageLevelsCompleted,
                         &DiExtensions::BindProviderLevelsCompleted);
    }
};

}  // namespace

void InstallerPageMyPuzzle::InstallBindings(Container& container) {
    // The configuration is passed by hand, while the handlers bound below reach the constructor as
    // a list.
    container.Bind<ProviderModelPageToShowPageMyPuzzle>().WithArguments(
        configProviderModelPageToShowPageMyPuzzle);
    container.Bind<BuilderBlockerTutorialDailyRemoveMode>().WithArguments(keyModifier);
    // The order of these three lines does not decide which page wins; `orderPage` does. A page
    // added to that order needs a handler here too, or the search ends with null on reaching it.
    DiExtensionsHandlerProviderPageToShow::BindHandlerLevelCompleted(container);
    DiExtensionsHandlerProviderPageToShow::BindHandlerLevelInProgress(container);
    DiExtensionsHandlerProviderPageToShow::BindHandlerLevelNotStarted(container);
}

}  // namespace jigsaw::inline features
