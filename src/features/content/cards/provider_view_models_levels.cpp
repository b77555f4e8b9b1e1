// The lists of level cards: the three pages of my puzzles, and the home feed a page at a time.
#include <memory>
#include <vector>

#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "events/bus/event_bus.hpp"
#include "features/catalogue/records/provider_models_levels.hpp"
#include "features/catalogue/records/service_level_usage.hpp"
#include "features/content/cards/builder_view_model_level.hpp"
#include "features/content/comparers_level.hpp"
#include "features/content/service_level_content_feed.hpp"
#include "levels/service_level_progress.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/widgets/list/provider_list.hpp"

namespace jigsaw::inline features {
namespace {

/// One page of my puzzles: its set of levels, most recently used first. It fills again after a removal.
class ProviderViewModelsLevels : public IProviderViewModelsList, public ISubscriberOnChanged {
public:
    ProviderViewModelsLevels(IBuilderViewModelLevel& builder, IProviderConfigViewModel& config,
                             IProviderModelsLevels& levels, IComparer<ModelLevel>& comparer,
                             IEventBus& eventBus)
        : _builder(builder), _config(config), _levels(levels), _comparer(comparer), _eventBus(eventBus) {}

    void GetList(const ContextViewModel&, ViewModelWidget& viewModelParent, ViewModelList& list,
                 ParamsListItemsGet) override {
        const std::shared_ptr<std::vector<ModelLevel>> levels = PoolList<ModelLevel>::Spawn();
        _levels.Provide().ForEach([&levels](const ModelLevel& level) { levels->push_back(level); });
        _comparer.Sort(*levels);
        const ConfigViewModelPtr config = _config.Value();
        for (const ModelLevel& level : *levels)
            list.push_back(_builder.CreateViewModel(level, config, &viewModelParent));
        PoolList<ModelLevel>::Recycle(levels);
    }

    Subscription SubscribeOnChanged(Callback<> action, ViewModelWidget&) override {
        return _eventBus.Register(KeyOfEvent<EventLevelsRemoved>(), action);
    }

private:
    IBuilderViewModelLevel& _builder;
    IProviderConfigViewModel& _config;
    IProviderModelsLevels& _levels;
    IComparer<ModelLevel>& _comparer;
    IEventBus& _eventBus;
};

// Each page has a type of its own, so that each gets its own set, order and card.
struct ProviderViewModelsLevelsCompleted final : ProviderViewModelsLevels {
    using ProviderViewModelsLevels::ProviderViewModelsLevels;
};
struct ProviderViewModelsLevelsInProgress final : ProviderViewModelsLevels {
    using ProviderViewModelsLevels::ProviderViewModelsLevels;
};
struct ProviderViewModelsLevelsNotStarted final : ProviderViewModelsLevels {
    using ProviderViewModelsLevels::ProviderViewModelsLevels;
};

template <class Provider>
void BindProviderViewModels(Container& container, std::string_view keyHistory,
                            Binder<IProviderModelsLevels> (*bindLevels)(Container&), const Resource& card) {
    container.Bind<ComparerLevelStateUsage>()
        .As<IComparer<ModelLevel>>()
        .WithArguments(std::string(keyHistory))
        .template WhenInjectedInto<Provider>();
    bindLevels(container).template WhenInjectedInto<Provider>();
    BindResourceConfigViewModel(container, card.GetAddress()).template WhenInjectedInto<Provider>();
    container.Bind<Provider>();
}

/// The feed of every visible regular level, newest first, a page at a time.
class ProviderViewModelsLevelsFeedHome final : public IProviderViewModelsListDynamicFetch {
public:
    ProviderViewModelsLevelsFeedHome(IBuilderViewModelLevel& builder, IProviderConfigViewModel& config,
                                     IServiceLevelContentFeed& feed,
                                     IServiceLevelContentUpdate& contentUpdate)
        : _builder(builder), _config(config), _feed(feed), _contentUpdate(contentUpdate) {}

    void GetList(int indexStart, int count, const ContextViewModel&, ViewModelList& list,
                 ViewModelWidget& viewModelParent) override {
        // The pools and stories are renewed, at most once a day, when the feed is read from its top.
        if (indexStart == 0) _contentUpdate.TryUpdate();
        const ConfigViewModelPtr config = _config.Value();
        _buffer.clear();
        _feed.FetchModelsLevels(indexStart, count, _buffer);
        for (const ModelLevel& level : _buffer)
            list.push_back(_builder.CreateViewModel(level, config, &viewModelParent));
    }

private:
    IBuilderViewModelLevel& _builder;
    IProviderConfigViewModel& _config;
    IServiceLevelContentFeed& _feed;
    IServiceLevelContentUpdate& _contentUpdate;
    std::vector<ModelLevel> _buffer;
};

}  // namespace

void InstallerViewModelLevelLists(Container& container, const ConfigViewModelLevel& config) {
    BindProviderViewModels<ProviderViewModelsLevelsCompleted>(container, KeyLevelUsage::UsageCompleted,
                                                              &BindProviderLevelsCompleted,
                                                              config.configViewModelLevelCompleted);
    BindProviderViewModels<ProviderViewModelsLevelsInProgress>(container, KeyLevelUsage::UsageStarted,
                                                               &BindProviderLevelsInProgress,
                                                               config.configViewModelLevelInProgress);
    BindProviderViewModels<ProviderViewModelsLevelsNotStarted>(container, KeyLevelUsage::UsageStarted,
                                                               &BindProviderLevelsNotStarted,
                                                               config.configViewModelLevelPurchasedNoState);
}

void InstallerProviderLevelsFeed::Install(Container& container, const Resource& configViewModel) {
    BindResourceConfigViewModel(container, configViewModel.GetAddress())
        .WhenInjectedInto<ProviderViewModelsLevelsFeedHome>();
    container.Bind<ProviderViewModelsLevelsFeedHome>();
}

}  // namespace jigsaw::inline features
