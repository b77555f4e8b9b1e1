#include "features/content/my_puzzles/page_my_puzzles.hpp"

#include <map>

#include "app/values/provider_value_resource.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "features/catalogue/records/provider_models_levels.hpp"
#include "features/content/remove/mode_remove_puzzles.hpp"
#include "features/shell/screen_main/key_pages_window_main.hpp"
#include "features/tutorial/screen_tutorial_daily.hpp"
#include "levels/service_levels.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"
#include "ui/viewmodels/core/owner_modifiers.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/widgets/paging/model_paging.hpp"

namespace jigsaw::inline features {
namespace {

struct ConfigProviderModelPageToShowPageMyPuzzle {
    static void Describe(Fields<ConfigProviderModelPageToShowPageMyPuzzle>& fields) {
        fields("orderPage", &ConfigProviderModelPageToShowPageMyPuzzle::orderPage);
    }

    /// The keys of pages, in the order in which they are tried.
    std::vector<std::string> orderPage;
};

JIGSAW_TYPE(ConfigProviderModelPageToShowPageMyPuzzle);

/// Whether a page has something to show.
class IHandlerProviderPageToShow {
public:
    virtual ~IHandlerProviderPageToShow() = default;
    virtual const std::string& PageId() const = 0;
    virtual bool Handle() const = 0;
};

class HandlerProviderPageToShow final : public IHandlerProviderPageToShow {
public:
    HandlerProviderPageToShow(std::shared_ptr<IProviderModelsLevels> levels, std::string pageId)
        : _levels(std::move(levels)), _pageId(std::move(pageId)) {}

    const std::string& PageId() const override { return _pageId; }
    /// Stops at the first level of the page.
    bool Handle() const override {
        bool any = false;
        _levels->Provide().ForEach([&any](const ModelLevel&) {
            any = true;
            return false;
        });
        return any;
    }

private:
    std::shared_ptr<IProviderModelsLevels> _levels;
    std::string _pageId;
};

class ProviderModelPageToShowPageMyPuzzle final : public IProviderModelPageToShow {
public:
    ProviderModelPageToShowPageMyPuzzle(IProviderShared<ConfigProviderModelPageToShowPageMyPuzzle>& config,
                                        std::vector<IHandlerProviderPageToShow*> handlers)
        : _config(config) {
        for (IHandlerProviderPageToShow* handler : handlers) {
            if (!_handlers.emplace(handler->PageId(), handler).second)
                throw std::logic_error("Two handlers for the page " + handler->PageId());
        }
    }

    const ModelPage* TryGet(ViewModelWidget&, const ModelPaging& root) override {
        std::map<std::string, const ModelPage*, std::less<>> pages;
        for (const ModelPage& page : root.Pages()) {
            if (!pages.emplace(page.KeyPage, &page).second)
                throw std::logic_error("Two pages have the key " + page.KeyPage);
        }
        // A slip in the order stops the search, so that it shows at once rather than in some later case.
        for (const std::string& pageId : _config.Value()->orderPage) {
            const auto page = pages.find(pageId);
            if (page == pages.end()) {
                Log::Exception("no page with pageId=" + pageId);
                return nullptr;
            }
            const auto handler = _handlers.find(pageId);
            if (handler == _handlers.end()) {
                Log::Exception("Can't get handler for pageId=" + pageId);
                return nullptr;
            }
            if (handler->second->Handle()) return page->second;
        }
        return nullptr;
    }

private:
    IProviderShared<ConfigProviderModelPageToShowPageMyPuzzle>& _config;
    std::map<std::string, IHandlerProviderPageToShow*, std::less<>> _handlers;
};

/// Holds the daily tutorial off while the watched modifier is on, as seen through its changes: the removal
/// mode of my puzzles would otherwise be interrupted by it.
class ComponentViewModelTutorialDailyBlocker final : public IComponentViewModelWidget {
public:
    ComponentViewModelTutorialDailyBlocker(const ContextViewModel& context,
                                           IBlockerCommandShowScreenTutorialDaily& blocker,
                                           std::string keyModifier)
        : _modifiers(context.OwnerModifiers), _blocker(blocker), _keyModifier(std::move(keyModifier)) {
        if (_modifiers)
            _subscription = _modifiers->OnChangedModifier.Subscribe(
                {this, &ComponentViewModelTutorialDailyBlocker::OnChangedModifier});
    }

    /// Stops watching. A block that it holds stays laid.
    void Dispose() override { _subscription = {}; }

private:
    void OnChangedModifier(const std::string& name) {
        if (name != _keyModifier || !_modifiers) return;
        if (_modifiers->IsModifierActive(name))
            _blocker.AddBlock(this);
        else
            _blocker.RemoveBlock(this);
    }

    std::shared_ptr<OwnerModifiers> _modifiers;
    IBlockerCommandShowScreenTutorialDaily& _blocker;
    std::string _keyModifier;
    Subscription _subscription;
};

/// Named among the `customBuilders` of the page of my puzzles.
class BuilderBlockerTutorialDailyRemoveMode final : public ISubBuilderViewModel {
public:
    BuilderBlockerTutorialDailyRemoveMode(IBlockerCommandShowScreenTutorialDaily& blocker,
                                          std::string keyModifier)
        : _blocker(blocker), _keyModifier(std::move(keyModifier)) {}

    void Build(ViewModelWidget& viewModel, ContextViewModel& context,
               const ConfigViewModelWidgetAsset&) override {
        viewModel.AddComponent(
            std::make_shared<ComponentViewModelTutorialDailyBlocker>(context, _blocker, _keyModifier));
    }

private:
    IBlockerCommandShowScreenTutorialDaily& _blocker;
    std::string _keyModifier;
};

void BindHandlerLevel(Container& container, std::string keyPage,
                      SharedConditionLevel (*condition)(Container&)) {
    container
        .BindMethod<HandlerProviderPageToShow>([keyPage, condition](Container& creator) {
            auto levels = std::make_shared<ProviderModelsLevelsCondition>(creator.Resolve<IServiceLevels>(),
                                                                          condition(creator));
            return std::make_shared<HandlerProviderPageToShow>(std::move(levels), keyPage);
        })
        .As<IHandlerProviderPageToShow>();
}

}  // namespace

void InstallerPageMyPuzzle::Install(Container& container) {
    BindValueResource<ConfigProviderModelPageToShowPageMyPuzzle>(container, "config/page_my_puzzles")
        .WhenInjectedInto<ProviderModelPageToShowPageMyPuzzle>();
    container.Bind<ProviderModelPageToShowPageMyPuzzle>();
    container.Bind<BuilderBlockerTutorialDailyRemoveMode>().WithArguments(
        std::string(KeyModeRemoveRemovePuzzles::ModifierModeRemovePuzzles));
    BindHandlerLevel(container, KeyPagesWindowMain::PageLevelsCompleted, &ConditionCompleted);
    BindHandlerLevel(container, KeyPagesWindowMain::PageLevelsInProgress, &ConditionInProgress);
    BindHandlerLevel(container, KeyPagesWindowMain::PageLevelsNotStarted, &ConditionNotStarted);
}

}  // namespace jigsaw::inline features
