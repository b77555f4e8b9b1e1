/*
 * Turns changes of a puzzle's progress into interruptions of play, and into coins under the
 * rewards trigger. When the world starts, the initializer copies the remote rule for the level's
 * set-up onto a feature entity, which the systems read from then on. A change is looked at twice:
 * while still scheduled, to pay for a passed threshold, and once published, to raise a show
 * request. Both looks use FindStepPassed, so coins and dialog mean the same step. A request is
 * dropped while the feature is off; otherwise the handler mapped to its trigger runs between a
 * pause and a resume.
 */
#include "features/game_screen/part_completed.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "app/values/provider_dynamic_resolve.hpp"
#include "app/values/provider_value.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/ads/rewards/service_reward_inflow.hpp"
#include "features/economy/purchases/catalogue.hpp"
#include "features/economy/purchases/store_item_views.hpp"
#include "features/economy/rewards/step_progress_bar.hpp"
#include "features/finish/dialog_part_completed_reward.hpp"
#include "features/start/key_scene_game.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/play/level.hpp"
#include "puzzle/state/progress.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/key_remote_config.hpp"
#include "remote_config/remote_bounds.hpp"
#include "remote_config/remote_value_json.hpp"
#include "ui/navigation/scene_graph.hpp"

namespace jigsaw::inline features {

void ConfigDialogStateProgress::Describe(Fields<ConfigDialogStateProgress>& fields) {
    // A size of 0 is an entry that applies to no set-up, not a text to refuse.
    fields("size", &ConfigDialogStateProgress::countPieces).Within(0, remote_bounds::MostPieces);
    fields("mode_rotation", &ConfigDialogStateProgress::modeRotation);
    // Whole percents, which FindStepPassed divides by 100 before comparing them with progress. A
    // threshold of 0 never fires, since progress runs from 0 to 1 and none lies below it.
    fields("progress", &ConfigDialogStateProgress::progressToShow).Within(0, remote_bounds::MostPercent);
    // The coins of one step, not of the whole puzzle: each payment uses this amount as it stands,
    // and only GetModelStepReward multiplies it by the number of thresholds.
    fields("step_reward", &ConfigDialogStateProgress::stepReward);
}

void ConfigDialogPartCompleted::Describe(Fields<ConfigDialogPartCompleted>& fields) {
    fields("trigger_type", &ConfigDialogPartCompleted::triggerType);
    fields("progress_settings", &ConfigDialogPartCompleted::statesToShow);
}

const ConfigDialogStateProgress* ConfigDialogPartCompleted::Find(const OptionsSetupPuzzle& options) const {
    const auto entry = std::ranges::find_if(statesToShow, [&](const auto& state) {
        return ExtensionsLevelConfiguration::IsWithConfiguration(state, options);
    });
    // The result points into statesToShow, so it is good only while this config lives unchanged.
    // Callers that need the entry for longer copy it.
    return entry == statesToShow.end() ? nullptr : &*entry;
}

void InfoHandlerPartCompleted::Describe(Fields<InfoHandlerPartCompleted>& fields) {
    fields("infoType", &InfoHandlerPartCompleted::infoType);
}

void ConfigPartCompleted::Describe(Fields<ConfigPartCompleted>& fields) {
    // The keys must be the trigger texts of KeyDialogPartCompleted, because RunStep looks a
    // handler up by the trigger that its request carries.
    fields("mapHandlerPartCompleted", &ConfigPartCompleted::mapHandlerPartCompleted);
}

namespace {

constexpr auto AdFormatInterstitial = "interstitial";
constexpr auto PlacementDialogBeforeAds = "inter_dialog_before_ads";

class ServiceRewardPartComplete final : public IServiceRewardPartComplete {
public:
    explicit ServiceRewardPartComplete(IProviderValue<ConfigDialogPartCompleted>& config) : _config(config) {}

    // Gives the total that the steps of a set-up can pay, without paying anything. It reads the
    // current config on each call, while a running puzzle keeps the entry copied at its start. Any
    // trigger but rewards, or a set-up with no entry, gives an empty reward.
    ModelStepReward GetModelStepReward(const OptionsSetupPuzzle& options) const override {
        const ConfigDialogPartCompleted& config = _config.Value();
        if (config.triggerType != KeyDialogPartCompleted::KeyTriggerRewards) return {};
        const ConfigDialogStateProgress* entry = config.Find(options);
        if (!entry) return {};
        // Three thresholds at 10 coins give 30. The product is formed in 64 bits and only then
        // brought into range, so a large remote amount does not overflow in the multiplication.
        return {.coins = SaturateCoins(std::int64_t{entry->stepReward.coins} *
                                       static_cast<std::int64_t>(entry->progressToShow.size()))};
    }

private:
    IProviderValue<ConfigDialogPartCompleted>& _config;
};

class InitializerPartCompleted final : public IEcsInitializer {
public:
    InitializerPartCompleted(EcsWorld& world, IProviderValue<ConfigDialogPartCompleted>& config,
                             ICommandShowDialogPartCompletedReward* dialogReward)
        : _world(world), _config(config), _dialogReward(dialogReward) {}

    void OnAwake() override {
        MarkerFeaturePartCompleted feature;
        const EcsEntity level = _world.Filter().With<MarkerLevel>().First();
        // Without a level the feature entity is still created, with an empty trigger and an empty
        // config. The systems then find their entity and match no trigger, instead of reporting a
        // missing one on every change of progress.
        if (!level) {
            RirEreruv::Exception("Couldn't update system, entityLevel doesn't exist");
        } else {
            const ConfigDialogPartCompleted& config = _config.Value();
            // Set even when no entry fits the set-up. Threshold triggers then do nothing, as the
            // config stays empty, but the cooldown trigger still works because it does not look at
            // thresholds.
            feature.KeyTrigger = config.triggerType;
            if (const ConfigDialogStateProgress* entry =
                    config.Find(level.Get<ComponentConfigLevel>().optionsSetupPuzzle)) {
                // A copy, since the entry belongs to the provider's config and the entity must
                // keep its rule for the whole puzzle.
                feature.Config = *entry;
            }
        }
        // Long before the first step, whose dialog then opens without reading its files.
        if (_dialogReward && feature.KeyTrigger == KeyDialogPartCompleted::KeyTriggerRewards &&
            !feature.Config.IsEmpty())
            _dialogReward->ReadAhead();
        // The feature starts switched on; only a RequestEnablePartCompleted with a false value
        // turns it off.
        _world.CreateEntity(std::move(feature), MarkerFeaturePartCompletedEnabled{});
    }

private:
    EcsWorld& _world;
    IProviderValue<ConfigDialogPartCompleted>& _config;
    ICommandShowDialogPartCompletedReward* _dialogReward;
};

struct StepPassed {
    // The position in progressToShow, not a percentage: with thresholds 25, 50 and 75, passing 50
    // gives 1.
    int index = 0;
    /// Of the change that passed it.
    float progress = 0;
};

/// The first threshold of the set-up that one of these changes passes.
template <class Changes>
std::optional<StepPassed> FindStepPassed(const ConfigDialogStateProgress& config, const Changes& changes) {
    if (config.IsEmpty()) return std::nullopt;
    // Changes come first and thresholds second, so the earliest change that passes anything
    // decides. Within a change the list order counts, not the size: going from 0.2 to 0.6 gives 25
    // for the list 25, 50, but 50 for the list 50, 25.
    for (const EventStateProgressChanged& change : changes) {
        for (int index = 0; index < static_cast<int>(config.progressToShow.size()); ++index) {
            const float threshold = static_cast<float>(config.progressToShow[index]) / 100.0f;
            // Strictly below before and at or above after, so landing on a threshold counts once.
            // For 25, a change from 0.2 to 0.25 passes it and the next one from 0.25 to 0.3 does
            // not. Falling progress passes nothing.
            if (change.statePrevious.progress < threshold && change.stateNew.progress >= threshold)
                return StepPassed{index, change.stateNew.progress};
        }
    }
    return std::nullopt;
}

/// Pays a step's coins in the frame whose progress passes it, so that no save pass takes the progress without
/// the coins; the dialog that follows in the next frame shows them. It runs after the system that raises the
/// change and after this frame's switching on or off, and pays at most one step a frame, as one dialog shows.
class SystemPayPartCompleted final : public IEcsSystem {
public:
    SystemPayPartCompleted(EcsWorld& world, IServiceRewardInflow& inflow)
        : _world(world),
          _features(world.Filter().With<MarkerFeaturePartCompleted, MarkerFeaturePartCompletedEnabled>()),
          _inflow(inflow) {}

    void OnUpdate(float) override {
        // Scheduled changes are those raised this frame, which SystemRequestPartCompleted sees as
        // published in the next one. Reading the published list here would pay a frame later and
        // let a save come between progress and coins.
        const auto& changes = _world.Scheduled<EventStateProgressChanged>();
        if (changes.IsEmpty()) return;
        const EcsEntity feature = _features.First();
        // The filter asks for the enabled marker too, so finding nothing is the ordinary
        // switched-off state and is not reported.
        if (!feature) return;
        const MarkerFeaturePartCompleted& marker = feature.Get<MarkerFeaturePartCompleted>();
        if (marker.KeyTrigger != KeyDialogPartCompleted::KeyTriggerRewards) return;
        if (!FindStepPassed(marker.Config, changes)) return;
        // Pays for one step. No handler is consulted, so the coins arrive even when the dialog
        // turns out not to be available.
        _inflow.ApplyReward(
            {.keyCurrency = KeyCurrency::KeyCoins,
             .count = marker.Config.stepReward.coins,
             .optionsWalletChange = {.CurrencyType = KeyOptionsWalletChange::CurrencyTypeCoins,
                                     .Place = KeyOptionsWalletChange::PlaceDialogStepReward}});
    }

private:
    EcsWorld& _world;
    EcsFilter _features;
    IServiceRewardInflow& _inflow;
};

class SystemRequestPartCompleted final : public IEcsSystem {
public:
    // The feature filter leaves out the enabled marker on purpose of its use below: a missing
    // entity is reported as an error, while a switched-off one is not. Requests are therefore
    // raised in both states, and SystemPartCompleted drops them when off.
    explicit SystemRequestPartCompleted(EcsWorld& world)
        : _world(world),
          _features(world.Filter().With<MarkerFeaturePartCompleted>()),
          _progress(world.Filter().With<MarkerProgressState>()) {}

    void OnUpdate(float) override {
        const auto& changes = _world.Published<EventStateProgressChanged>();
        if (changes.IsEmpty()) return;
        const EcsEntity feature = _features.First();
        if (!feature) return RirEreruv::Exception("Couldn't update system, entityFeature doesn't exist");

        const MarkerFeaturePartCompleted& marker = feature.Get<MarkerFeaturePartCompleted>();
        const std::string& trigger = marker.KeyTrigger;
        // These three differ here only in the text passed on, which selects the handler. An
        // unknown or empty trigger falls through both branches and raises nothing.
        if (trigger == KeyDialogPartCompleted::KeyTriggerProgress ||
            trigger == KeyDialogPartCompleted::KeyTriggerRewards ||
            trigger == KeyDialogPartCompleted::KeyTriggerAdsOnly) {
            RequestOnThreshold(marker, changes);
        } else if (trigger == KeyDialogPartCompleted::KeyTriggerCooldown) {
            RequestOnCooldown(marker);
        }
    }

private:
    template <class Changes>
    void RequestOnThreshold(const MarkerFeaturePartCompleted& marker, const Changes& changes) {
        // One request a frame, however many thresholds a move crosses.
        const std::optional<StepPassed> step = FindStepPassed(marker.Config, changes);
        if (!step) return;
        _world.Publish(RequestShowPartCompleted{.Progress = step->progress,
                                                .Trigger = marker.KeyTrigger,
                                                .ConfigDialogStateProgress = marker.Config,
                                                .StepIndex = step->index});
    }

    // Uses the progress as it stands now, not the change that woke the system, so several changes
    // in a frame still give one request. No timer is kept here; it is the handler's IsAvailable
    // that can turn a request down.
    void RequestOnCooldown(const MarkerFeaturePartCompleted& marker) {
        const EcsEntity progress = _progress.First();
        if (!progress)
            return RirEreruv::Exception("Couldn't update system, entityProgressState doesn't exist");
        const float value = progress.Get<MarkerProgressState>().state.progress;
        // A puzzle with no progress, for example after a change back to 0, is not interrupted.
        if (value == 0) return;
        _world.Publish(RequestShowPartCompleted{.Progress = value,
                                                .Trigger = marker.KeyTrigger,
                                                .ConfigDialogStateProgress = marker.Config,
                                                .StepIndex = -1});
    }

    EcsWorld& _world;
    EcsFilter _features;
    EcsFilter _progress;
};

class SystemPartCompleted final : public IEcsSystem {
public:
    SystemPartCompleted(EcsWorld& world, IExecutorGraphStates& executorGraphStates,
                        IProviderHandlerPartCompleted& providerHandler)
        : _world(world),
          _executorGraphStates(executorGraphStates),
          _providerHandler(providerHandler),
          _features(world.Filter().With<MarkerFeaturePartCompleted>()) {}

    void OnUpdate(float) override {
        // Handled before the show requests, so a switch takes effect on shows consumed in the same
        // frame. Of several switches in one frame the last one wins.
        for (const RequestEnablePartCompleted& request : _world.Consume<RequestEnablePartCompleted>()) {
            for (const EcsEntity feature : _features) {
                if (request.Value) {
                    feature.Set<MarkerFeaturePartCompletedEnabled>();
                } else {
                    feature.Remove<MarkerFeaturePartCompletedEnabled>();
                }
            }
        }
        // Dropped, not deferred, while the step is off.
        for (RequestShowPartCompleted& request : _world.Consume<RequestShowPartCompleted>()) {
            // The step is not awaited, as it can last many frames while the update must return.
            // The request is moved into the coroutine's own parameter, because the loop variable
            // is gone by the time the step resumes.
            if (IsEnabled()) RunStep(std::move(request)).Forget();
        }
    }

private:
    /// Read from the entities, which show this frame's enable requests at once.
    bool IsEnabled() const {
        for (const EcsEntity feature : _features)
            if (feature.Has<MarkerFeaturePartCompletedEnabled>()) return true;
        return false;
    }

    Task<> RunStep(RequestShowPartCompleted request) {
        IHandlerPartCompleted* handler = _providerHandler.Get(request.Trigger);
        // Checked before the pause, so a step with nothing to show never touches the game state.
        // The request is not kept for later: further progress does not pass the same threshold
        // again, whereas the cooldown trigger asks again at the next change.
        if (!handler || !handler->IsAvailable()) co_return;
        const Handle<IContainerGraphStates> graph = _executorGraphStates.GetGraphStatesScene();
        if (!graph) co_return;
        graph->TriggerState(KeyStateSceneGame::StateGamePause);
        // A handler that fails must not leave the puzzle paused: its failure is logged, and play goes on.
        co_await Succeeds(handler->Handle(std::move(request)));
        // Tested again because the scene's graph may have gone while the handler was showing;
        // there is then nothing left to resume.
        if (graph) graph->TriggerState(KeyStateSceneGame::StateGamePlaying);
    }

    EcsWorld& _world;
    IExecutorGraphStates& _executorGraphStates;
    IProviderHandlerPartCompleted& _providerHandler;
    EcsFilter _features;
};

class ProviderHandlerPartCompleted final : public IProviderHandlerPartCompleted {
public:
    ProviderHandlerPartCompleted(ConfigPartCompleted config,
                                 ProviderDynamicResolve<IHandlerPartCompleted>& resolver)
        : _config(std::move(config)), _resolver(resolver) {}

    IHandlerPartCompleted* Get(const std::string& key) override {
        // A trigger without an entry and an entry with an empty type both give null, on which
        // RunStep ends before pausing.
        const auto entry = _config.mapHandlerPartCompleted.find(key);
        if (entry == _config.mapHandlerPartCompleted.end() || entry->second.infoType.IsEmpty())
            return nullptr;
        return _resolver.Resolve(entry->second.infoType);
    }

private:
    ConfigPartCompleted _config;
    ProviderDynamicResolve<IHandlerPartCompleted>& _resolver;
};

/// Without an ad service nothing is ever ready, and the step is skipped.
class HandlerPartCompletedAdFullscreen final : public Owner, public IHandlerPartCompleted {
public:
    explicit HandlerPartCompletedAdFullscreen(ICommandShowAdFullscreen* commandShowAd)
        : _commandShowAd(commandShowAd) {}

    bool IsAvailable() override {
        return _commandShowAd && _commandShowAd->IsAdReady(AdFormatInterstitial, PlacementDialogBeforeAds);
    }

    Task<> Handle(RequestShowPartCompleted) override {
        // Uses the pointer without a check, so IsAvailable must have returned true first, as
        // RunStep ensures. Both name the same format and placement, so that the ad shown is the
        // one whose readiness was asked.
        co_await _commandShowAd->ShowAd(AdFormatInterstitial, ViewModelAd(PlacementDialogBeforeAds));
    }

private:
    ICommandShowAdFullscreen* _commandShowAd;
};

/// The dialog before the interstitial, while that is ready.
class HandlerPartCompletedDialogPartCompleted final : public Owner, public IHandlerPartCompleted {
public:
    HandlerPartCompletedDialogPartCompleted(ICommandShowDialogPartCompleted& command,
                                            ConfigShowDialogPartCompleted config)
        : _command(command), _config(std::move(config)) {}

    bool IsAvailable() override { return _command.IsReady(); }

    Task<> Handle(RequestShowPartCompleted request) override {
        co_await _command.Show(_config,
                               MakeContext(ComponentContextPuzzleProgress{.Progress = request.Progress}));
    }

private:
    ICommandShowDialogPartCompleted& _command;
    ConfigShowDialogPartCompleted _config;
};

class HandlerPartCompletedDialogPartCompletedReward final : public Owner, public IHandlerPartCompleted {
public:
    HandlerPartCompletedDialogPartCompletedReward(ICommandShowDialogPartCompletedReward& command,
                                                  IServiceStoreItems& storeItems,
                                                  ConfigShowDialogPartCompletedReward config)
        : _command(command), _storeItems(storeItems), _config(std::move(config)) {}

    bool IsAvailable() override { return _command.IsReady(); }

    // Only passes the amount on to the dialog. SystemPayPartCompleted has already paid it, so a
    // payment added here would give the step's coins twice.
    Task<> Handle(RequestShowPartCompleted request) override {
        // The step count is one more than the thresholds: with 25, 50 and 75 it is 4, while
        // StepIndex runs from 0 to 2.
        const ContextPtr context = MakeContext(
            ComponentContextPuzzleProgress{.Progress = request.Progress},
            ComponentContextStepReward{.RewardCoins = request.ConfigDialogStateProgress.stepReward.coins},
            // For a widget of the dialog that offers more coins for an ad.
            ComponentContextStoreItem{.ContainerStoreItem =
                                          _storeItems.GetByProductId(KeyProductId::ProductCoinsAds)},
            ComponentContextStep{
                .StepIndex = request.StepIndex,
                .StepsCount = static_cast<int>(request.ConfigDialogStateProgress.progressToShow.size()) + 1});
        co_await _command.Show(_config, context);
    }

private:
    ICommandShowDialogPartCompletedReward& _command;
    IServiceStoreItems& _storeItems;
    ConfigShowDialogPartCompletedReward _config;
};

using RemoteConfigDialogPartCompleted = RemoteConfigValueSerializableJson<ConfigDialogPartCompleted>;
JIGSAW_TYPE(RemoteConfigDialogPartCompleted);

}  // namespace

void InstallerGamePartCompletedCore::InstallBindings(Container& container) {
    ExtensionsContainer::BindRemoteValue<RemoteConfigDialogPartCompleted>(
        container, KeyRemoteConfig::VqDialogBeforeAdsSettings);
    container.Bind<ServiceRewardPartComplete>().As<IServiceRewardPartComplete>();
}

void InstallerSystemsGamePartCompleted::InstallBindings(Container& container) {
    // The order matters. SystemPartCompleted applies the enable requests before
    // SystemPayPartCompleted looks for the enabled marker, so a feature switched off this frame
    // pays nothing in it.
    BindSystems<InitializerPartCompleted, SystemRequestPartCompleted, SystemPartCompleted,
                SystemPayPartCompleted>(container);
}

void InstallerGamePartCompleted::Describe(Fields<InstallerGamePartCompleted>& fields) {
    fields("configShowDialogPartCompleted", &InstallerGamePartCompleted::_configShowDialogPartCompleted);
    fields("configPartCompleted", &InstallerGamePartCompleted::_configPartCompleted);
    fields("configShowDialogPartCompletedReward",
           &InstallerGamePartCompleted::_configShowDialogPartCompletedReward);
}

void InstallerGamePartCompleted::InstallBindings(Container& container) {
    // The handlers are bound under their own types, not as IHandlerPartCompleted, because the
    // provider picks one of them by the infoType in the map. A new handler needs both a binding
    // here and an entry there.
    container.Bind<HandlerPartCompletedAdFullscreen>();
    container.Bind<HandlerPartCompletedDialogPartCompleted>().WithArguments(_configShowDialogPartCompleted);
    container.Bind<HandlerPartCompletedDialogPartCompletedReward>().WithArguments(
        _configShowDialogPartCompletedReward);
    container.Bind<ProviderHandlerPartCompleted>().As<IProviderHandlerPartCompleted>().WithArguments(
        _configPartCompleted);
    container.Bind<ProviderDynamicResolve<IHandlerPartCompleted>>();
}

JIGSAW_TYPE(InstallerGamePartCompleted);

}  // namespace jigsaw::inline features
