/*
 * Holds the stories' settings, saved state and services, and wires them into the content update.
 * At an update, two pools are filled through the conditions below, then ServiceLevelContentStories
 * has the stories generated from the previous ones and saves the result. Between updates, its
 * validity check can ask for a new generation early. Readers go through
 * ProviderOrderStoriesProfiles, which runs the update before it reads, so that they see current
 * profiles. The types' order is saved separately, which lets a changed configuration be noticed.
 */
#include "features/content/stories/stories_content.hpp"

#include <algorithm>
#include <ranges>

#include "app/time/provider_time.hpp"
#include "app/values/provider_value.hpp"
#include "engine/core/owner.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/serialize.hpp"
#include "features/catalogue/records/conditions_level_content.hpp"
#include "features/catalogue/records/provider_models_levels.hpp"
#include "features/catalogue/records/service_level_purchase.hpp"
#include "features/catalogue/tags/provider_categories.hpp"
#include "features/content/content_pools.hpp"
#include "features/content/service_level_content_update.hpp"
#include "features/content/stories/stories_generate.hpp"
#include "levels/service_levels.hpp"
#include "platform/rir_ereruv.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/remote_bounds.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {

// The keys are those of the remote settings and do not always match the member names:
// "stories_count" is the number of category profiles, not of stories in one. Limits on numbers and
// list lengths are declared here, next to the key that they guard.
void ConfigContentStoriesRaw::Describe(Fields<ConfigContentStoriesRaw>& fields) {
    fields("stories_show_time_sec", &ConfigContentStoriesRaw::storiesShowTimeSec)
        .Within(0, remote_bounds::MostSeconds);
    fields("stories_count", &ConfigContentStoriesRaw::categoriesCount)
        .Within(0, remote_bounds::MostShownItems);
    fields("exclude_puzzles_for_last_n_days", &ConfigContentStoriesRaw::daysDuringExcludePuzzles)
        .Within(0, remote_bounds::MostDays);
    fields("puzzles_type_in_stories", &ConfigContentStoriesRaw::puzzlesTypeInStories)
        .AtMost(remote_bounds::MostShownItems);
    fields("stories_category_list", &ConfigContentStoriesRaw::storiesCategoryList)
        .AtMost(remote_bounds::MostShownItems);
    // Holds profile types, not puzzles; a type's position in the list is its rank.
    fields("puzzles_sort", &ConfigContentStoriesRaw::profilesTypesOrder);
    fields("stories_cooldown_after_tap", &ConfigContentStoriesRaw::storiesCooldownAfterTap);
    fields("stories_cooldown_after_tap_sec", &ConfigContentStoriesRaw::storiesCooldownAfterTapSec)
        .Within(0, remote_bounds::MostSeconds);
}

// The short keys are the saved format. Changing one would leave the seen marks already on players'
// devices unread.
void StateStory::Describe(Fields<StateStory>& fields) {
    fields("i", &StateStory::order);
    fields("s", &StateStory::seen);
}

void StateProfileStories::Describe(Fields<StateProfileStories>& fields) {
    fields("i", &StateProfileStories::order);
    fields("m", &StateProfileStories::states);
}

void StateContentStoriesGenerated::Describe(Fields<StateContentStoriesGenerated>& fields) {
    fields("m", &StateContentStoriesGenerated::states);
}

// An empty map counts as seen because all_of holds for no elements, while an absent map counts as
// unseen. GetOrderProfiles therefore puts a profile without a map in the front group and one with
// an empty map in the back group.
bool StateProfileStories::IsSeen() const {
    return states && std::ranges::all_of(*states, [](const auto& entry) { return entry.second.seen; });
}

int StateProfileStories::GetCountStoriesSeen() const {
    if (!states) return 0;
    return static_cast<int>(
        std::ranges::count_if(*states, [](const auto& entry) { return entry.second.seen; }));
}

int StateProfileStories::GetCountStories() const {
    return states ? static_cast<int>(states->size()) : 0;
}

// An unknown level reads as order 0 and unseen, just like a real first story that has not been
// watched, so the result does not tell whether the level belongs to the profile.
StateStory StateProfileStories::GetState(std::string_view levelId) const {
    return states ? states->GetOr(levelId, StateStory{}) : StateStory{};
}

// Replaces the whole entry, order included. To mark a story as seen, start from GetState and
// change only the flag, or its order falls back to 0.
void StateProfileStories::SetState(std::string_view levelId, StateStory story) {
    if (!states) states.emplace();
    (*states)[levelId] = story;
}

std::optional<StateProfileStories> StateContentStoriesGenerated::GetState(std::string_view profileId) const {
    if (!states || !states->contains(profileId)) return std::nullopt;
    // A copy: changes to it reach the saved stories only through SetState.
    return states->at(profileId);
}

void StateContentStoriesGenerated::SetState(std::string_view profileId, StateProfileStories profile) {
    if (!states) states.emplace();
    (*states)[profileId] = std::move(profile);
}

void StateContentStoriesGenerated::Clear() {
    // The map is emptied but stays present, so afterwards the state reads as generated with no
    // profiles, not as never generated.
    if (states) states->clear();
}

std::string StateContentStoriesGenerated::ToString() const {
    std::string text;
    if (!states) return text;
    for (const auto& [profileId, profile] : *states) {
        std::vector<std::string> levels;
        if (profile.states) {
            // Only the ids are listed; order and seen marks are left out.
            for (const auto& [levelId, story] : *profile.states) levels.push_back(levelId);
        }
        text += profileId + ": " + RirEreruv::Pretty(levels);
    }
    return text;
}

namespace {

using RemoteConfigContentStoriesRaw = RemoteConfigValueSerializableJson<ConfigContentStoriesRaw>;
JIGSAW_TYPE(RemoteConfigContentStoriesRaw);

// ContentStories is the record's key within the stories' own file; the other is the key of the
// order in the default storage.
struct KeyContentStories {
    static constexpr auto ContentStories = "ContentStories";
    static constexpr auto KeySmartStateContentStoriesOrder = "ContentStoriesOrder";
};
constexpr auto KeyStorageStories = "storage/content/stories/stories";

/// The profile-type order in force at the last generation.
struct StateContentStoriesOrder {
    std::vector<std::string> orders;

    static void Describe(Fields<StateContentStoriesOrder>& fields) {
        fields("s", &StateContentStoriesOrder::orders);
    }
};

// Works from the order saved at the last generation, not the configured one, until UpdateOrder is
// called. The saved stories were arranged by that order, and comparing the two is how a change of
// settings is found.
class ServiceOrderStories final : public IServiceOrderStories {
public:
    ServiceOrderStories(IProviderValue<ConfigContentStoriesRaw>& providerValueConfig,
                        IStorage<StateContentStoriesOrder>& storageStoriesOrder)
        : _providerValueConfig(providerValueConfig), _storageStoriesOrder(storageStoriesOrder) {}

    void UpdateOrder() override {
        // One copy serves both the memory and the storage, so the two hold the same list.
        const std::vector<std::string> order = _providerValueConfig.Value().profilesTypesOrder;
        _order.UpdateOrder(order);
        // What is in memory is now the newest order, so a later LoadOnce has nothing to read.
        _loaded = true;
        _storageStoriesOrder.SmartState().Set({.orders = order});
    }

    const ContainerOrder& GetContainerOrder() override {
        LoadOnce();
        return _order;
    }

    bool IsOrderValid() override {
        LoadOnce();
        const std::vector<std::string> order = _providerValueConfig.Value().profilesTypesOrder;
        // Each configured type must have its own index as its saved rank. With "daily", "regular"
        // saved, a configured "daily" alone is valid, but "regular", "daily" fails at the first
        // step, as "regular" has rank 1 and not 0. An empty configured list is valid with any
        // saved order.
        for (int i = 0; i < std::ssize(order); ++i) {
            if (_order.GetOrder(order[i]) != i) return false;
        }
        return true;
    }

private:
    void LoadOnce() {
        if (_loaded) return;
        // Set before the look into storage, so that a missing record is not searched for again.
        // The order then stays empty until the first UpdateOrder.
        _loaded = true;
        if (_storageStoriesOrder.SmartState().Has())
            _order.UpdateOrder(_storageStoriesOrder.SmartState().Get().orders);
    }

    IProviderValue<ConfigContentStoriesRaw>& _providerValueConfig;
    IStorage<StateContentStoriesOrder>& _storageStoriesOrder;
    ContainerOrder _order;
    bool _loaded = false;
};

/// The categories that the stories may draw: those of the stories' settings that the game offers.
class ProviderStoriesCategories final : public IProviderCategories, public Owner {
public:
    ProviderStoriesCategories(IProviderCategories& providerCategories,
                              IProviderValue<ConfigContentStoriesRaw>& providerValueConfig)
        : _providerCategories(providerCategories), _providerValueConfig(providerValueConfig) {
        // A remote value passes on its changes only once it has been read.
        SetTags(_providerValueConfig.Value());
        _providerValueConfig.OnChanged += {this, &ProviderStoriesCategories::OnConfigChanged};
    }

    /// In the configured order.
    void ProvideTags(std::vector<std::string>& list) const override {
        // The list is replaced, not appended to. The game's categories are asked again at each
        // call, so a tag appears or drops out as the game offers it or not.
        list.clear();
        for (const std::string& tag : _providerValueConfig.Value().storiesCategoryList) {
            if (_providerCategories.ExistsCategory(tag)) list.push_back(tag);
        }
    }

    // Looks only in the configured set, without asking _providerCategories.
    bool ExistsCategory(std::string_view tag) const override { return _tags.contains(tag); }

private:
    void OnConfigChanged(const ConfigContentStoriesRaw& config) {
        // The tags are replaced before OnUpdated, so a listener that calls ExistsCategory in
        // response gets the new answer.
        SetTags(config);
        OnUpdated();
    }

    void SetTags(const ConfigContentStoriesRaw& config) {
        _tags.clear();
        _tags.insert(config.storiesCategoryList.begin(), config.storiesCategoryList.end());
    }

    IProviderCategories& _providerCategories;
    IProviderValue<ConfigContentStoriesRaw>& _providerValueConfig;
    // For quick lookup only. A set does not keep the configured order, which is why ProvideTags
    // walks the settings' list instead.
    OrderedSet<std::string> _tags;
};

/// A level that has been visible for at least the configured number of days.
class ConditionLevelAppropriateForStories final : public ICondition<ModelLevel> {
public:
    ConditionLevelAppropriateForStories(IProviderValue<ConfigContentStoriesRaw>& providerValueConfig,
                                        IProviderTime& providerTime)
        : _providerValueConfig(providerValueConfig), _providerTime(providerTime) {}

    bool IsSatisfiedBy(const ModelLevel& level) const override {
        // Days count with their fractions: a level visible for 36 hours has 1.5, which passes a
        // setting of 1 and fails 2. With a setting of 0, a level passes from the moment it becomes
        // visible; a date still ahead gives a negative number and fails.
        const double days = (_providerTime.GetTimeNow() - level.DateTimeVisible()).TotalDays();
        return days >= _providerValueConfig.Value().daysDuringExcludePuzzles;
    }

private:
    IProviderValue<ConfigContentStoriesRaw>& _providerValueConfig;
    IProviderTime& _providerTime;
};

// Keeps all profiles in a single storage record and hands out copies of it. As an update handler
// it also takes part in TryUpdate: it can call for an update and redraws its stories during one.
class ServiceLevelContentStories final : public IServiceLevelContentStories,
                                         public IHandlerLevelContentUpdate {
public:
    ServiceLevelContentStories(IStorage<StateContentStoriesGenerated>& storage,
                               IServiceGenerateStories& serviceGenerateStories,
                               IServiceValidateStories& serviceValidateStories)
        : _storage(storage),
          _serviceGenerateStories(serviceGenerateStories),
          _serviceValidateStories(serviceValidateStories) {}

    std::optional<OrderedMap<std::string, StateProfileStories>> GetStatesProfiles() const override {
        return _storage.Get(KeyContentStories::ContentStories).states;
    }

    ModelProfileStories GetModelProfile(const std::string& profileId) override {
        // The type is worked out once for each profile and then served from the cache, even when
        // it came out empty.
        if (const auto found = _modelsProfiles.find(profileId); found != _modelsProfiles.end())
            return found->second;
        ModelProfileStories model{.ProfileId = profileId,
                                  .ProfileType = _serviceValidateStories.GetProfileType(profileId)};
        _modelsProfiles[profileId] = model;
        return model;
    }

    std::optional<StateProfileStories> GetState(std::string_view profileId) const override {
        return _storage.Get(KeyContentStories::ContentStories).GetState(profileId);
    }

    void SetState(std::string_view profileId, StateProfileStories profile) override {
        // Read, change and write back: the record is saved whole, so the other profiles have to be
        // carried along.
        StateContentStoriesGenerated state = _storage.Get(KeyContentStories::ContentStories);
        state.SetState(profileId, std::move(profile));
        _storage.Set(KeyContentStories::ContentStories, std::move(state));
    }

    bool EnsureValidContent() override {
        // A false answer makes TryUpdate refill all pools and redraw every consumer's content, not
        // just the stories.
        return _serviceValidateStories.EnsureValidContent(_storage.Get(KeyContentStories::ContentStories));
    }

    void OnRegenerateContent() override {
        // The previous stories go into the generator and are overwritten only once it returns. If
        // it throws, the saved stories and the cached models both stay as they were.
        _storage.Set(KeyContentStories::ContentStories, _serviceGenerateStories.RegenerateModels(
                                                            _storage.Get(KeyContentStories::ContentStories)));
        // The cached types belong to the old profiles; kept longer, an id drawn again could report
        // an outdated type.
        _modelsProfiles.clear();
    }

private:
    IStorage<StateContentStoriesGenerated>& _storage;
    IServiceGenerateStories& _serviceGenerateStories;
    IServiceValidateStories& _serviceValidateStories;
    OrderedMap<std::string, ModelProfileStories> _modelsProfiles;
};

class ProviderOrderStoriesProfiles final : public IProviderOrderStoriesProfiles {
public:
    ProviderOrderStoriesProfiles(IServiceLevelContentStories& serviceLevelContentStories,
                                 IServiceLevelContentUpdate& serviceLevelContentUpdate)
        : _serviceLevelContentStories(serviceLevelContentStories),
          _serviceLevelContentUpdate(serviceLevelContentUpdate) {}

    std::vector<std::string> GetOrderProfiles() override {
        // Must come before the read below, or the caller would get the profiles of the last
        // generation even when an update is due.
        _serviceLevelContentUpdate.TryUpdate();
        const auto profiles = _serviceLevelContentStories.GetStatesProfiles();
        if (!profiles) return {};
        // Copied into a vector because a map keyed by id cannot be sorted by other values.
        std::vector<std::pair<std::string, StateProfileStories>> sorted(profiles->begin(), profiles->end());
        std::ranges::stable_sort(sorted, {}, [](const auto& entry) {
            // Pairs compare the seen flag first, and false sorts before true. Given A seen with
            // order 0, B unseen with order 2 and C unseen with order 1, the result is C, B, A. The
            // stable sort leaves equal pairs in the map's order.
            return std::pair(entry.second.IsSeen(), entry.second.order);
        });
        std::vector<std::string> ids;
        for (const auto& [id, profile] : sorted) ids.push_back(id);
        return ids;
    }

private:
    IServiceLevelContentStories& _serviceLevelContentStories;
    IServiceLevelContentUpdate& _serviceLevelContentUpdate;
};

// The stricter of the two pools. It has all the conditions of the fallback below and adds the
// minimum age and three exclusions by the level's progress, so a level accepted here is accepted
// there as well.
SharedConditionLevel ConditionFreeNoStateStories(Container& container) {
    return ConditionLevelType(KeyLevelType::Regular)
        .And(container.Resolve<IConditionLevelFree>())
        .And(container.Resolve<ConditionLevelAppropriateForStories>())
        .AndNot(container.Resolve<IConditionLevelInProgress>())
        .AndNot(container.Resolve<IConditionLevelCompleted>())
        .AndNot(container.Resolve<ConditionLevelNotStarted>())
        .And(container.Resolve<IConditionLevelVisible>())
        .AsOperand();
}

// Without the age and progress conditions, this pool can still offer levels when the strict one
// has run short.
SharedConditionLevel ConditionFallbackStories(Container& container) {
    return ConditionLevelType(KeyLevelType::Regular)
        .And(container.Resolve<IConditionLevelFree>())
        .And(container.Resolve<IConditionLevelVisible>())
        .AsOperand();
}

// Each pool gets a sub-container of its own, so the same handler class can be bound twice with
// different conditions. OnlyFor passes the handlers to the content update, which fills the pools
// through them. The lambda keeps keyPool as a bare pointer, so it has to be a constant that
// outlives the container, as the KeyContentPoolStories names are.
void BindPoolStories(Container& container, const char* keyPool,
                     SharedConditionLevel (*resolveCondition)(Container&)) {
    DiExtensions::BindHandlerPool(container, [keyPool, resolveCondition](Container& sub) {
        DiExtensions::BindProviderLevelsCondition(sub, resolveCondition);
        sub.Bind<HandlerContentPoolLevels>().As<IHandlerContentPool>().WithArguments(std::string(keyPool));
    }).OnlyFor<ServiceLevelContentUpdate>();
}

}  // namespace

void InstallerLevelsContentStories::InstallBindings(Container& container) {
    // Restricted to the one class that makes profiles from tags; elsewhere IProviderCategories
    // keeps its usual meaning. The class itself takes an IProviderCategories too, and that has to
    // be the game's provider, not this one.
    container.Bind<ProviderStoriesCategories>()
        .As<IProviderCategories>()
        .OnlyFor<HandlerGenerateProfilesFromTags>();
    BindPoolStories(container, KeyContentPoolStories::PoolLevelsFreeNoStateStories,
                    ConditionFreeNoStateStories);
    BindPoolStories(container, KeyContentPoolStories::PoolLevelsFallbackStories, ConditionFallbackStories);
    ExtensionsContainer::BindRemoteValue<RemoteConfigContentStoriesRaw>(container,
                                                                        KeyRemoteConfig::VqStoriesSettings);
    // Bound under its own type, as ConditionFreeNoStateStories resolves it by that type.
    container.Bind<ConditionLevelAppropriateForStories>();
    InstallerStoriesGenerateValidate::Install(container);
    // One object under two interfaces: readers and the content update must share it, or a redraw
    // would not clear the cached models that readers are served from. Its place among the bindings
    // counts too, since update handlers draw in that order.
    container.Bind<ServiceLevelContentStories>()
        .As<IServiceLevelContentStories, IHandlerLevelContentUpdate>();
    container.Bind<ServiceOrderStories>().As<IServiceOrderStories>();
    InstallerStoriesGenerateStories::Install(container, KeyContentPoolStories::PoolLevelsFallbackStories);
    // The stories go to a file of their own, while the short order list below goes to the default
    // storage.
    ExtensionsStorageState::BindStorageStateInFile<StateContentStoriesGenerated>(container,
                                                                                 KeyStorageStories);
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateContentStoriesOrder>(
        container, KeyContentStories::KeySmartStateContentStoriesOrder);
    container.Bind<ProviderOrderStoriesProfiles>().As<IProviderOrderStoriesProfiles>();
}

}  // namespace jigsaw::inline features
