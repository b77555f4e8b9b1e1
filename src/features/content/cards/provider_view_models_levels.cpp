// The lists of level cards: the three pages of my puzzles, and the home feed a page at a time.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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
    // The constructor is the same for all pages. What makes a page differ is which configuration,
    // set and comparer its own container supplies.
    ProviderViewModelsLevels(IBuilderViewModelLevel& builder, IProviderConfigViewModel& config,
                             IProviderModelsLevels& levels, IComparer<ModelLevel>& comparer,
                             IEventBus& eventBus)
        : _builder(builder), _config(config), _levels(levels), _comparer(comparer), _eventBus(eventBus) {}

    void GetList(const IContextViewModel&, IViewModelWidget& viewModelParent, ViewModelList& list,
                 ParamsListItemsGet) override {
        const std::shared_ptr<std::vector<ModelLevel>> levels = PoolList<ModelLevel>::Spawn();
        // The levels are copied into a list of their own because sorting needs something to
        // reorder, and the provided set should stay as it is.
        _levels.Provide().ForEach([&levels](const ModelLevel& level) { levels->push_back(level); });
        _comparer.Sort(*levels);
        // Fetched once, so all cards of one filling share the same configuration.
        const ConfigViewModelPtr config = _config.Value();
        for (const ModelLevel& level : *levels)
            list.push_back(_builder.CreateViewModel(level, config, &viewModelParent));
        // Comes after the last card is built, because the list goes back to the pool for others to
        // use. Nothing may hold on to it or to its elements beyond this line.
        PoolList<ModelLevel>::Recycle(levels);
    }

    // A removal is the one event that is listened for. A level that is started or finished while
    // the page is open does not trigger `action` through this subscription. The caller receives
    // the subscription and decides how long it lasts.
    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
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

/// The bindings of the three pages of my puzzles, each page's in a container of its own.
struct DiExtensionsProviderViewModels {
    // The lambda captures the resource by value, because the container may run it after this call
    // has returned, when a captured reference could be dangling.
    static void BindProviderViewModelsLevelsCompleted(Container& container,
                                                      const Resource& configViewModelLevel) {
        BindProviderViewModels<ProviderViewModelsLevelsCompleted>(
            container,
            [configViewModelLevel](Container& sub) { BindProviderCompleted(sub, configViewModelLevel); });
    }

    static void BindProviderViewModelsLevelsInProgress(Container& container,
                                                       const Resource& configViewModelLevel) {
        BindProviderViewModels<ProviderViewModelsLevelsInProgress>(
            container,
            [configViewModelLevel](Container& sub) { BindProviderInProgress(sub, configViewModelLevel); });
    }

    static void BindProviderViewModelsLevelsNotStarted(Container& container,
                                                       const Resource& configViewModelLevel) {
        BindProviderViewModels<ProviderViewModelsLevelsNotStarted>(
            container,
            [configViewModelLevel](Container& sub) { BindProviderNotStarted(sub, configViewModelLevel); });
    }

    /// `T` and its interfaces, made in the container that `method` fills.
    template <class T>
    static void BindProviderViewModels(Container& container, std::function<void(Container&)> method) {
        // A container per page is needed because each page binds the same interfaces, such as
        // `IComparer<ModelLevel>` and `IProviderModelsLevels`. In one shared container the three
        // sets of bindings would collide. Just the page type and its two interfaces are made
        // visible outside.
        container.BindSubContainer<T>(std::move(method))
            .template As<T, IProviderViewModelsList, ISubscriberOnChanged>();
    }

    static void BindProviderCompleted(Container& container, const Resource& resource) {
        BindProvider<ProviderViewModelsLevelsCompleted>(container, KeyLevelUsage::UsageCompleted,
                                                        &DiExtensions::BindProviderLevelsCompleted, resource);
    }

    static void BindProviderInProgress(Container& container, const Resource& resource) {
        BindProvider<ProviderViewModelsLevelsInProgress>(
            container, KeyLevelUsage::UsageStarted, &DiExtensions::BindProviderLevelsInProgress, resource);
    }

    static void BindProviderNotStarted(Container& container, const Resource& resource) {
        BindProvider<ProviderViewModelsLevelsNotStarted>(
            container, KeyLevelUsage::UsageStarted, &DiExtensions::BindProviderLevelsNotStarted, resource);
    }

private:
    // Fills one page's container with what the constructor of `ProviderViewModelsLevels` asks for,
    // apart from the card builder and the event bus, which have to come from outside. `bindLevels`
    // picks the set of levels and `keyHistory` the usage record to sort by.
    template <class Provider>
    static void BindProvider(Container& container, std::string_view keyHistory,
                             Binder<IProviderModelsLevels> (*bindLevels)(Container&),
                             const Resource& resource) {
        // The key is turned into a string of its own, so the comparer does not depend on the
        // characters behind the view.
        container.Bind<ComparerLevelStateUsage>().As<IComparer<ModelLevel>>().WithArguments(
            std::string(keyHistory));
        bindLevels(container);
        DiExtensions::BindResourceConfigViewModel(container, resource).template OnlyFor<Provider>();
        // Bound under the same three types that `BindProviderViewModels` exposes, so the outer
        // container can find each of them in here.
        container.Bind<Provider>().template As<Provider, IProviderViewModelsList, ISubscriberOnChanged>();
    }
};

/// The feed of every visible regular level, newest first, a page at a time.
class ProviderViewModelsLevelsFeedHome final : public IProviderViewModelsListDynamicFetch {
public:
    ProviderViewModelsLevelsFeedHome(IBuilderViewModelLevel& builder, IProviderConfigViewModel& config,
                                     IServiceLevelContentFeed& feed,
                                     IServiceLevelContentUpdate& contentUpdate)
        : _builder(builder), _config(config), _feed(feed), _contentUpdate(contentUpdate) {}

    // Asks the feed for the levels from `indexStart` on and appends their cards to `list`. With a
    // page size of 20, the first call has index 0 and may renew the content; the next has index 20
    // and goes straight to fetching, so this method does not start a renewal in the middle of a
    // scroll.
    void GetList(int indexStart, int count, const IContextViewModel&, ViewModelList& list,
                 IViewModelWidget& viewModelParent) override {
        // The pools and stories are renewed, at most once a day, when the feed is read from its top.
        if (indexStart == 0) _contentUpdate.TryUpdate();
        const ConfigViewModelPtr config = _config.Value();
        // Emptied first, so levels of the page before do not turn up again as cards in this one.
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
    // Kept between calls so that its memory is reused. As all calls share it, `GetList` must not
    // be entered again while its loop is still walking over these levels.
    std::vector<ModelLevel> _buffer;
};

}  // namespace

// Called by `InstallerViewModelLevel`, and pairs each page with its own card resource. The home
// feed is not bound here: it has a separate installer with a resource of its own.
void InstallerViewModelLevelLists(Container& container, const ConfigViewModelLevel& config) {
    using Bind = DiExtensionsProviderViewModels;
    Bind::BindProviderViewModelsLevelsCompleted(container, config.configViewModelLevelCompleted);
    Bind::BindProviderViewModelsLevelsInProgress(container, config.configViewModelLevelInProgress);
    Bind::BindProviderViewModelsLevelsNotStarted(container, config.configViewModelLevelPurchasedNoState);
}

// The card resource is reserved for the feed, so it does not compete with other card
// configurations bound in the same container.
void InstallerProviderLevelsFeed::InstallBindings(Container& container) {
    DiExtensions::BindResourceConfigViewModel(container, configViewModel)
        .OnlyFor<ProviderViewModelsLevelsFeedHome>();
    container.Bind<ProviderViewModelsLevelsFeedHome>();
}

}  // namespace jigsaw::inline features
