/*
 * Works out which coin parts of each daily puzzle month are reached, and pays them. A store caches
 * one model per computed month, built from the completed share of its puzzles, the configured
 * thresholds and the recorded payments. The service, the level handler and the start-up step all
 * work through that store. A claim copies the reached unpaid parts, sums their coins, pays the sum
 * and then records each part, which recomputes its month. Progress itself is not saved, so a
 * change in completions, configuration or payments shows only after a recompute.
 */
#include "features/economy/month_reward/reward_month.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>

#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "events/conditions/filter.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/catalogue/chunks/service_config_levels.hpp"
#include "features/catalogue/core/conditions_level_progress.hpp"
#include "features/catalogue/core/config_levels.hpp"
#include "features/catalogue/daily/service_levels_daily.hpp"
#include "features/wallet/coin_amount.hpp"
#include "levels/service_level_events.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {

// The quoted names are the ones a stored state is read by. Renaming one would leave payments
// already recorded unread, and their parts would count as unpaid again.
void StateRewardMonth::Describe(Fields<StateRewardMonth>& fields) {
    fields("progressPercent", &StateRewardMonth::progressPercent);
    fields("received", &StateRewardMonth::received);
}

void StateRewardMonthOverall::Describe(Fields<StateRewardMonthOverall>& fields) {
    fields("rewards", &StateRewardMonthOverall::rewards);
    fields("received", &StateRewardMonthOverall::received);
}

// A payment is found by its threshold and not by its place in the configuration, so reordering
// parts is harmless to it. Moving a part from 50 to 60 percent makes it a new, unpaid part, while
// the entry for 50 stays stored without a part to match.
StateRewardMonth StateRewardMonthOverall::GetStateOrDefault(int progressPercent) const {
    if (rewards) {
        for (const StateRewardMonth& reward : *rewards) {
            if (reward.progressPercent == progressPercent) return reward;
        }
    }
    return {.progressPercent = progressPercent, .received = false};
}

// The first entry for a threshold wins, whatever `value` a later call brings: 50 with true
// followed by 50 with false leaves true. Recording the same part twice therefore adds no
// duplicate.
void StateRewardMonthOverall::SetReceivedAtProgress(int progressPercent, bool value) {
    if (!rewards) rewards.emplace();
    if (std::ranges::any_of(*rewards,
                            [&](const StateRewardMonth& r) { return r.progressPercent == progressPercent; }))
        return;
    rewards->push_back({.progressPercent = progressPercent, .received = value});
}

ContainerRewardsMonthToApply::ContainerRewardsMonthToApply()
    : _rewards(PoolList<ModelRewardMonthPart>::Spawn()) {}

// A container that was moved from holds no list, since moving a shared pointer empties it. The
// test keeps such a container from handing anything to the pool, so only the one that ended up
// with the list recycles it.
ContainerRewardsMonthToApply::~ContainerRewardsMonthToApply() {
    if (_rewards) PoolList<ModelRewardMonthPart>::Recycle(_rewards);
}

namespace {

struct KeyAnalyticsRewardMonth {
    static constexpr auto EventId = "month_reward";
    static constexpr auto SubProgress = "progress";
    static constexpr auto KeyMonth = "month";
};

// Nests the progress under the month's date: for progress 50, the parameter "month" holds an
// object whose one member is the date, and that holds "progress" with 50. The raw event below
// shares the event id but sends the number flat, without the month.
struct EventAnalyticsMonthRewardProgress {
    static constexpr auto EventId = KeyAnalyticsRewardMonth::EventId;
    std::string date;
    int progress = 0;

    void BuildEvent(IContainerEventParams& container) const {
        Json month = Json::Object();
        month[date] = Json::Object();
        month[date][KeyAnalyticsRewardMonth::SubProgress] = progress;
        container.SetParam(KeyAnalyticsRewardMonth::KeyMonth, std::move(month));
    }
};

struct EventAnalyticsMonthRewardProgressRaw {
    static constexpr auto EventId = KeyAnalyticsRewardMonth::EventId;
    int progress = 0;

    void BuildEvent(IContainerEventParams& container) const {
        container.SetParam(KeyAnalyticsRewardMonth::SubProgress, progress);
    }
};

/// Only a part with whole coins pays; any other pays nothing, and can still be reached and received. The
/// daily puzzles' configuration refused any document with a whole number that is no number of coins.
CurrencyReward RewardOf(const ConfigRewardMonthComplete& part) {
    const auto coins = part.contents.find(KeyCurrency::KeyCoins);
    if (coins == part.contents.end() || !coins->second.IsInteger()) return {};
    return {.keyCurrency = KeyCurrency::KeyCoins, .count = CoinAmount::Read(coins->second)};
}

// The completed share, from 0 to 1: 12 of 30 puzzles give 0.4. Both counts become floats before
// the division, as whole numbers would give 0 until the last puzzle was done.
float ProgressOf(const ContainerLevelsDaily& month, const IConditionLevelCompleted& completed) {
    const std::vector<ModelLevel> levels = month.GetLevels();
    // Without this a month with no puzzles would divide 0 by 0, and the resulting NaN fails every
    // comparison with a threshold.
    if (levels.empty()) return 0;
    const auto count =
        std::ranges::count_if(levels, [&](const ModelLevel& level) { return completed(level); });
    return static_cast<float>(count) / static_cast<float>(levels.size());
}

class IStorageRewardMonth {
public:
    virtual ~IStorageRewardMonth() = default;

    virtual void UpdateRewardStates() = 0;
    /// A month that the daily puzzles know is computed on its first read; any other is the default model.
    virtual const ModelRewardMonth& GetRewardMonth(std::string_view key) = 0;
    virtual void UpdateRewardState(std::string_view key) = 0;
    virtual void SetRewardApplied(const ModelRewardMonthPart& part) = 0;
};

// Caches the models by month key. The map matters for the references handed out: adding other
// months does not move an entry, and recomputing a month overwrites its entry in place, so a held
// reference then shows the new values.
class StorageRewardMonth final : public IStorageRewardMonth {
public:
    StorageRewardMonth(IStorage<StateRewardMonthOverall>& storage, IProviderValue<ConfigLevelsDaily>& config,
                       IServiceLevelsDaily& levelsDaily, IConditionLevelCompleted& completed)
        : _storage(storage), _config(config), _levelsDaily(levelsDaily), _completed(completed) {}

    // Refreshes the listed months and adds new ones; it erases nothing. The service's walks over
    // all months start from the daily levels' list, so a cached month outside that list is not
    // offered there.
    void UpdateRewardStates() override {
        for (const ContainerLevelsDaily& month : _levelsDaily.GetLevelsDaily()) Compute(month);
    }

    const ModelRewardMonth& GetRewardMonth(std::string_view key) override {
        if (const auto found = _models.find(std::string(key)); found != _models.end()) return found->second;
        const ContainerLevelsDaily month = _levelsDaily.GetLevelsDaily(key);
        // An empty key marks a month that the daily levels do not have. It is not cached, so a
        // month that becomes known later is computed on the next read.
        if (month.Key.empty()) return Empty;
        return Compute(month);
    }

    void UpdateRewardState(std::string_view key) override {
        const ContainerLevelsDaily month = _levelsDaily.GetLevelsDaily(key);
        if (!month.Key.empty()) Compute(month);
    }

    // Reads the month's whole state, adds one entry and writes it back, so earlier payments are
    // kept. The recompute comes after the write because it reads the storage; without it the
    // cached part would still count as unpaid and could be claimed again.
    void SetRewardApplied(const ModelRewardMonthPart& part) override {
        StateRewardMonthOverall state = _storage.Get(part.Key);
        state.SetReceivedAtProgress(part.ProgressPercent, true);
        _storage.Set(part.Key, std::move(state));
        UpdateRewardState(part.Key);
    }

private:
    const ModelRewardMonth& Compute(const ContainerLevelsDaily& month) {
        const float progress = ProgressOf(month, _completed);
        const StateRewardMonthOverall state = _storage.Get(month.Key);
        ModelRewardMonth model{.Key = month.Key, .Progress = progress};
        // Parts are rebuilt from the configuration each time. Two parts with the same threshold
        // share one payment entry, so recording either marks both as received.
        for (const ConfigRewardMonthComplete& part : _config.Value().configRewardMonthComplete) {
            // The threshold is inclusive. With 30 puzzles, a part at 50 percent needs 15: 15 / 30
            // is 0.5, which meets 50 / 100, while 14 / 30 is about 0.467 and does not.
            model.Rewards.push_back({.Key = month.Key,
                                     .ProgressPercent = part.percent,
                                     .Received = state.GetStateOrDefault(part.percent).received,
                                     .Achieved = static_cast<float>(part.percent) / 100.0f <= progress,
                                     .CurrencyReward = RewardOf(part)});
        }
        model.Received = std::ranges::all_of(model.Rewards, &ModelRewardMonthPart::Received);
        return _models[month.Key] = std::move(model);
    }

    static inline const ModelRewardMonth Empty{};

    IStorage<StateRewardMonthOverall>& _storage;
    IProviderValue<ConfigLevelsDaily>& _config;
    IServiceLevelsDaily& _levelsDaily;
    IConditionLevelCompleted& _completed;
    std::map<std::string, ModelRewardMonth, std::less<>> _models;
};

class ServiceRewardMonth final : public IServiceRewardMonth {
public:
    ServiceRewardMonth(IServiceLevelsDaily& levelsDaily, IStorageRewardMonth& storage,
                       IProviderValue<ConfigLevelsDaily>& config)
        : _levelsDaily(levelsDaily), _storage(storage), _config(config) {}

    bool IsActiveRewardMonth() const override { return _config.Value().rewardMonthCompleteActive; }
    ModelRewardMonth GetRewardMonth(std::string_view key) override { return _storage.GetRewardMonth(key); }

    // Copies the parts out of the cached models. Recording a payment replaces the model of its
    // month, and with it the list of parts, so a claim must not walk the live lists while it
    // records.
    ContainerRewardsMonthToApply GetContainerRewardsToApply() override {
        ContainerRewardsMonthToApply container;
        GetRewardsToApply().ForEach(
            [&container](const ModelRewardMonthPart& part) { container.Rewards().push_back(part); });
        return container;
    }

    void SetRewardsApplied(const ContainerRewardsMonthToApply& container) override {
        for (const ModelRewardMonthPart& part : container.Rewards()) _storage.SetRewardApplied(part);
    }

    bool HasRewardsToApply() override {
        for (const ContainerLevelsDaily& month : _levelsDaily.GetLevelsDaily()) {
            const ModelRewardMonth& model = _storage.GetRewardMonth(month.Key);
            // A shortcut for finished months, and for those without parts, which also count as
            // received.
            if (model.Received) continue;
            if (std::ranges::any_of(model.Rewards, [](const auto& p) { return p.Achieved && !p.Received; }))
                return true;
        }
        return false;
    }

private:
    /// The reached parts not yet paid, month by month in the daily levels' order, read as they are walked.
    Candidates<ModelRewardMonthPart> GetRewardsToApply() {
        // The walk runs only when the candidates are visited, through the captured `this`, so the
        // service must outlive them. A visitor must not record payments, since that would replace
        // the list being walked.
        return Candidates<ModelRewardMonthPart>([this](const Candidates<ModelRewardMonthPart>::Visit& visit) {
            for (const ContainerLevelsDaily& month : _levelsDaily.GetLevelsDaily()) {
                for (const ModelRewardMonthPart& part : _storage.GetRewardMonth(month.Key).Rewards) {
                    // The order of the tests matters: the visitor sees only reached, unpaid parts,
                    // and its false ends the walk across all months, not just this one.
                    if (part.Achieved && !part.Received && !visit(part)) return;
                }
            }
        });
    }

    IServiceLevelsDaily& _levelsDaily;
    IStorageRewardMonth& _storage;
    IProviderValue<ConfigLevelsDaily>& _config;
};

class CommandRewardMonthApply final : public ICommandRewardMonthApply {
public:
    CommandRewardMonthApply(IServiceRewardInflow& inflow, IServiceRewardMonth& service)
        : _inflow(inflow), _service(service) {}

    bool ShouldInvoke() override { return _service.IsActiveRewardMonth() && _service.HasRewardsToApply(); }

    // Takes the parts once and uses the same copy for both the sum and the record, so what is paid
    // is what is marked. The sum is formed in 64 bits and brought back into the coin range after
    // each part, so it cannot wrap. For parts of 100 and 250 coins, one reward of 350 is applied.
    CurrencyReward Invoke(const OptionsWalletChange& options) override {
        const ContainerRewardsMonthToApply container = _service.GetContainerRewardsToApply();
        CurrencyReward reward{.keyCurrency = KeyCurrency::KeyCoins, .optionsWalletChange = options};
        for (const ModelRewardMonthPart& part : container.Rewards())
            reward.count = SaturateCoins(std::int64_t{reward.count} + part.CurrencyReward.count);
        // The coins go in before the parts are recorded, with nothing awaited between.
        _inflow.ApplyReward(reward);
        _service.SetRewardsApplied(container);
        return reward;
    }

private:
    IServiceRewardInflow& _inflow;
    IServiceRewardMonth& _service;
};

/// Recomputes the month of a completed daily puzzle, and reports the parts that this completion reached.
class HandlerLevelEventsRewardMonth final : public IHandlerLevelEvents {
public:
    HandlerLevelEventsRewardMonth(IStorageRewardMonth& storage, IServiceLevelsDaily& levelsDaily,
                                  IServiceAnalyticEvents& analytics)
        : _storage(storage), _levelsDaily(levelsDaily), _analytics(analytics) {}

    // Other level types, and daily puzzles that belong to no known month, leave the models alone.
    void CompleteLevel(const ModelLevel& level, const OptionsSetupPuzzle&,
                       const StateLevelProgress&) override {
        if (level.GetComponent<ComponentConfigLevelType>().Type != KeyLevelType::Daily) return;
        const ContainerLevelsDaily month = _levelsDaily.GetLevelsDailyForLevel(level);
        if (month.Key.empty()) return;

        const auto countAchieved = [](const ModelRewardMonth& model) {
            return std::ranges::count_if(model.Rewards, &ModelRewardMonthPart::Achieved);
        };
        // The count has to be taken before the update, as the update overwrites the very model it
        // reads. If a month goes from one reached part to two, the events are sent; if the count
        // stays the same, nothing is reported.
        const auto before = countAchieved(_storage.GetRewardMonth(month.Key));
        _storage.UpdateRewardState(month.Key);
        const ModelRewardMonth& after = _storage.GetRewardMonth(month.Key);
        if (countAchieved(after) <= before) return;

        // The parts are walked in configuration order, and the last reached one gives the number
        // for both events. If one completion reaches several parts, they are still reported once.
        int last = 0;
        for (const ModelRewardMonthPart& part : after.Rewards) {
            if (part.Achieved) last = part.ProgressPercent;
        }
        _analytics.SendEvent(
            EventAnalyticsMonthRewardProgress{.date = month.DateTime.ToString("yyyy_MM"), .progress = last});
        _analytics.SendEvent(EventAnalyticsMonthRewardProgressRaw{.progress = last});
    }

private:
    IStorageRewardMonth& _storage;
    IServiceLevelsDaily& _levelsDaily;
    IServiceAnalyticEvents& _analytics;
};

// Fills the store at start-up, so that the level handler finds a model from before a completion to
// compare with. Each later update of the level configuration recomputes the listed months, since
// cached parts would otherwise keep the old thresholds and coins.
class InitializableRewardMonth final : public Owner, public IInitializableProject {
public:
    InitializableRewardMonth(IStorageRewardMonth& storage, IServiceConfigLevels& configLevels)
        : _storage(storage), _configLevels(configLevels) {}

    Task<> InitializeProject() override {
        _storage.UpdateRewardStates();
        _configLevels.OnUpdatedConfig.Subscribe({this, [this] { _storage.UpdateRewardStates(); }}).Detach();
        return {};
    }

private:
    IStorageRewardMonth& _storage;
    IServiceConfigLevels& _configLevels;
};

}  // namespace

// The payments are stored as a nested dictionary with one state per month key. The service, the
// handler and the start-up step must be given the same store, because each relies on models that
// another has refreshed.
void InstallerRewardMonthCore::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateToDefaultStorageNestedDict<StateRewardMonthOverall>(
        container, KeyStorageRewardMonth::StateRewardMonth);
    container.Bind<StorageRewardMonth>().As<IStorageRewardMonth>();
    container.Bind<ServiceRewardMonth>().As<IServiceRewardMonth>();
    container.Bind<CommandRewardMonthApply>().As<ICommandRewardMonthApply>();
    container.Bind<HandlerLevelEventsRewardMonth>().As<IHandlerLevelEvents>();
}

void InstallerInitializableRewardMonth::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableRewardMonth>(stage);
}

}  // namespace jigsaw::inline features
