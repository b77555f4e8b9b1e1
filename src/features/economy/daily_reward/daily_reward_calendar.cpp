/*
 * Keeps the player's place in a calendar of daily rewards: which day is open, which days are
 * claimed and when the last claim was. At project start the service runs UpdateState: any reset
 * condition sends the player back to day 1, otherwise a claimed day whose waiting time is over
 * makes way for the next. ClaimDay records a claim and its date, from which GapDays counts, but
 * does not move the day on; that takes a later UpdateState. The calendar comes from remote
 * configuration, so it can change under a saved state.
 */
#include "features/economy/daily_reward/daily_reward_calendar.hpp"

#include <algorithm>
#include <cstdint>

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/remote_bounds.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {

void ModelDailyReward::Describe(Fields<ModelDailyReward>& fields) {
    fields("coins", &ModelDailyReward::coins).Required();
}

void ConfigOptionDailyReward::Describe(Fields<ConfigOptionDailyReward>& fields) {
    fields("day", &ConfigOptionDailyReward::day).Within(1, remote_bounds::MostDays).Required();
    fields("reward", &ConfigOptionDailyReward::modelLevelReward).Required();
}

void ConfigDailyReward::Describe(Fields<ConfigDailyReward>& fields) {
    fields("need_puzzles_complete", &ConfigDailyReward::minLevelsCompleted)
        .Within(0, remote_bounds::MostCount)
        .Required();
    fields("rewards_list", &ConfigDailyReward::_mapItems).AtMost(remote_bounds::MostCalendarDays).Required();
}

// These short names are the keys of the saved state, so renaming one would cut off progress
// already stored under it.
void StateDailyRewardProgress::Describe(Fields<StateDailyRewardProgress>& fields) {
    fields("p", &StateDailyRewardProgress::current);
    fields("dp", &StateDailyRewardProgress::DateLastClaim);
    fields("c", &StateDailyRewardProgress::claimedRewards);
}

bool StateDailyRewardProgress::IsClaimed(int day) const {
    return claimedRewards && std::ranges::find(*claimedRewards, day) != claimedRewards->end();
}

namespace {

using RemoteContainerConfigDailyReward = RemoteConfigValueSerializableJson<ConfigDailyReward>;
JIGSAW_TYPE(RemoteContainerConfigDailyReward);

/// Whole days from the date on which the next day opens to today: negative before it. Counted from the
/// claim's date, so that a saved claim on the last day there is, which no next day follows, is one still
/// ahead.
int GapDays(const StateDailyRewardProgress& state, const ConfigResetDailyReward& config, DateTime now) {
    // Both times are cut to their dates first, so the hour does not matter: with dayStep 1, a
    // claim on the 10th at 23:50 gives -1 that day, 0 from midnight on the 11th and 1 on the 12th.
    const std::int64_t days = (now.Date() - state.DateLastClaim.Date()).Ticks() / TimeSpan::TicksPerDay;
    return static_cast<int>(days - config.dayStep);
}

struct ConditionStateDailyRewardResetNotInitialized final : IConditionStateDailyRewardReset {
    bool IsSatisfiedBy(const StateDailyRewardProgress& state) const override {
        // A missing list counts as no state even if a day is set. The reset puts in an empty list
        // and day 1, so this does not fire again on the next update.
        return state.current == 0 || !state.claimedRewards;
    }
};

class ConditionStateDailyRewardResetDayPassed final : public IConditionStateDailyRewardReset {
public:
    ConditionStateDailyRewardResetDayPassed(IProviderTime& providerTime, ConfigResetDailyReward config)
        : _providerTime(providerTime), _config(config) {}

    bool IsSatisfiedBy(const StateDailyRewardProgress& state) const override {
        // With dayStep 1 and maxDayPassed 0, a claim on the 10th still stands on the 11th, where
        // the gap is 0, and leads to a reset on the 12th, where it is 1.
        return GapDays(state, _config, _providerTime.GetTimeNow()) > _config.maxDayPassed;
    }

private:
    IProviderTime& _providerTime;
    ConfigResetDailyReward _config;
};

class ConditionStateDailyRewardResetDayLimitReached final : public IConditionStateDailyRewardReset {
public:
    ConditionStateDailyRewardResetDayLimitReached(IProviderValue<ConfigDailyReward>& config,
                                                  IConditionNextRewardAvailable& nextAvailable)
        : _config(config), _nextAvailable(nextAvailable) {}

    // Waits for the next day to open instead of resetting at once: with 7 entries and day 7
    // claimed, the calendar stays complete until then and restarts at 1, where UpdateState would
    // otherwise go on to 8.
    bool IsSatisfiedBy(const StateDailyRewardProgress& state) const override {
        return state.current >= static_cast<int>(_config.Value().MapItems().size()) &&
               _nextAvailable.IsSatisfiedBy(state);
    }

private:
    IProviderValue<ConfigDailyReward>& _config;
    IConditionNextRewardAvailable& _nextAvailable;
};

/// A later calendar may be shorter than the day that was reached: that day has no entry to pay, so the
/// calendar starts again.
class ConditionStateDailyRewardResetBeyondList final : public IConditionStateDailyRewardReset {
public:
    explicit ConditionStateDailyRewardResetBeyondList(IProviderValue<ConfigDailyReward>& config)
        : _config(config) {}

    bool IsSatisfiedBy(const StateDailyRewardProgress& state) const override {
        const int count = static_cast<int>(_config.Value().MapItems().size());
        // Unlike the limit check, this needs no claim: day 7 in a list of 5 resets at the next
        // update, while day 5 does not. An empty list is left out, since every day from 1 on would
        // lie beyond it.
        return count > 0 && state.current > count;
    }

private:
    IProviderValue<ConfigDailyReward>& _config;
};

class ConditionNextRewardAvailable final : public IConditionNextRewardAvailable {
public:
    ConditionNextRewardAvailable(ConfigResetDailyReward config, IProviderTime& providerTime)
        : _config(config), _providerTime(providerTime) {}

    // An unclaimed day stays open rather than being stepped over, and a claimed one gives way only
    // when the gap is exactly 0.
    bool IsSatisfiedBy(const StateDailyRewardProgress& state) const override {
        return state.IsClaimed(state.current) && GapDays(state, _config, _providerTime.GetTimeNow()) == 0;
    }

private:
    ConfigResetDailyReward _config;
    IProviderTime& _providerTime;
};

class ServiceStateDailyReward final : public IServiceStateDailyReward {
public:
    ServiceStateDailyReward(IStorage<StateDailyRewardProgress>& storage, IProviderTime& providerTime,
                            std::vector<IConditionStateDailyRewardReset*> conditionsReset,
                            IConditionNextRewardAvailable& conditionNext)
        : _storage(storage),
          _providerTime(providerTime),
          _conditionsReset(std::move(conditionsReset)),
          _conditionNext(conditionNext) {}

    void Initialize() override { UpdateState(); }
    int GetCurrentDay() const override { return _storage.SmartState().Get().current; }
    bool IsClaimed(int day) const override { return _storage.SmartState().Get().IsClaimed(day); }

    // Works on a copy, then stores it and signals a change each time, even if nothing is
    // different. Resets are looked for before the step forward, because on the last day both would
    // apply. One call moves on by at most one day.
    void UpdateState() override {
        StateDailyRewardProgress state = _storage.SmartState().Get();
        const DateTime now = _providerTime.GetTimeNow();
        const bool reset = std::ranges::any_of(
            _conditionsReset,
            [&](const IConditionStateDailyRewardReset* c) { return c->IsSatisfiedBy(state); });
        if (reset) {
            // The list is set but empty, which marks the state as initialized. The date is the
            // present one although nothing is claimed, so the gap is counted from the reset.
            state = {.current = 1, .DateLastClaim = now, .claimedRewards = std::vector<int>{}};
        } else if (_conditionNext.IsSatisfiedBy(state)) {
            ++state.current;
        }
        _storage.SmartState().Set(std::move(state));
        OnChanged();
    }

    void ClaimDay(int day) override {
        StateDailyRewardProgress state = _storage.SmartState().Get();
        // A repeated claim leaves before the date is touched; otherwise it would push back the
        // opening of the next day.
        if (state.IsClaimed(day)) return;
        if (!state.claimedRewards) state.claimedRewards.emplace();
        state.claimedRewards->push_back(day);
        state.DateLastClaim = _providerTime.GetTimeNow();
        _storage.SmartState().Set(std::move(state));
        OnChanged();
    }

private:
    IStorage<StateDailyRewardProgress>& _storage;
    IProviderTime& _providerTime;
    std::vector<IConditionStateDailyRewardReset*> _conditionsReset;
    IConditionNextRewardAvailable& _conditionNext;
};

class ProviderDailyRewardItems final : public IProviderDailyRewardItems {
public:
    explicit ProviderDailyRewardItems(IProviderValue<ConfigDailyReward>& config) : _config(config) {}

    std::vector<ModelItemDailyReward> Provide() override {
        std::vector<ModelItemDailyReward> items;
        for (const ConfigOptionDailyReward& entry : _config.Value().MapItems())
            items.push_back({.day = entry.day, .reward = entry.modelLevelReward.coins});
        return items;
    }

    std::optional<ModelItemDailyReward> GetModelItemDailyReward(int id) override {
        // The id counts places in the list from 1 and is not compared with the entry's own day: id
        // 3 gives the entry at index 2. The local config keeps the reference to the entry valid
        // until the result is built. An id of 0 or past the end gives no item.
        const ConfigDailyReward config = _config.Value();
        if (id < 1 || id > static_cast<int>(config.MapItems().size())) return std::nullopt;
        const ConfigOptionDailyReward& entry = config.MapItems()[id - 1];
        return ModelItemDailyReward{.day = entry.day, .reward = entry.modelLevelReward.coins};
    }

private:
    IProviderValue<ConfigDailyReward>& _config;
};

class InitializableDailyReward final : public IInitializableProject {
public:
    explicit InitializableDailyReward(IServiceStateDailyReward& service) : _service(service) {}

    Task<> InitializeProject() override {
        _service.Initialize();
        return {};
    }

private:
    IServiceStateDailyReward& _service;
};

}  // namespace

void InstallerDailyRewardsCore::InstallBindings(Container& container, const ConfigResetDailyReward& config) {
    ExtensionsContainer::BindRemoteValue<RemoteContainerConfigDailyReward>(container,
                                                                           KeyRemoteConfig::VqDailyRewards);
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateDailyRewardProgress>(
        container, KeyStorageStateDailyReward::KeySmartState);
    // The reset conditions share one interface and reach the service as a vector; as any one of
    // them suffices, their order does not change the outcome. The passed-day and next-reward
    // conditions must get the same config, or their gaps would be counted with different steps.
    container.Bind<ConditionStateDailyRewardResetNotInitialized>().As<IConditionStateDailyRewardReset>();
    container.Bind<ConditionStateDailyRewardResetDayPassed>()
        .As<IConditionStateDailyRewardReset>()
        .WithArguments(config);
    container.Bind<ConditionStateDailyRewardResetDayLimitReached>().As<IConditionStateDailyRewardReset>();
    container.Bind<ConditionStateDailyRewardResetBeyondList>().As<IConditionStateDailyRewardReset>();
    container.Bind<ConditionNextRewardAvailable>().As<IConditionNextRewardAvailable>().WithArguments(config);
    container.Bind<ProviderDailyRewardItems>().As<IProviderDailyRewardItems>();
    container.Bind<ServiceStateDailyReward>().As<IServiceStateDailyReward>();
}

void InstallerInitializableDailyRewardsCore::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableDailyReward>(stage);
}

}  // namespace jigsaw::inline features
