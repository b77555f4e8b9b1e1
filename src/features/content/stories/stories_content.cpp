#include "features/content/stories/stories_content.hpp"

#include <algorithm>
#include <ranges>

#include "app/startup/container_order.hpp"
#include "app/support/random_selection.hpp"
#include "app/time/provider_time.hpp"
#include "app/values/provider_value.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "features/content/conditions_level_content.hpp"
#include "features/content/content_pools.hpp"
#include "features/content/provider_models_levels.hpp"
#include "features/content/service_level_content_update.hpp"
#include "features/economy/puzzle_purchase/service_level_purchase.hpp"
#include "features/levels/daily/service_levels_daily.hpp"
#include "features/levels/tags/provider_categories.hpp"
#include "levels/service_levels.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {

void ConfigContentStoriesRaw::Describe(Fields<ConfigContentStoriesRaw>& fields) {
    fields("stories_show_time_sec", &ConfigContentStoriesRaw::storiesShowTimeSec);
    fields("stories_count", &ConfigContentStoriesRaw::categoriesCount);
    fields("exclude_puzzles_for_last_n_days", &ConfigContentStoriesRaw::daysDuringExcludePuzzles);
    fields("puzzles_type_in_stories", &ConfigContentStoriesRaw::puzzlesTypeInStories);
    fields("stories_category_list", &ConfigContentStoriesRaw::storiesCategoryList);
    fields("puzzles_sort", &ConfigContentStoriesRaw::profilesTypesOrder);
    fields("stories_cooldown_after_tap", &ConfigContentStoriesRaw::storiesCooldownAfterTap);
    fields("stories_cooldown_after_tap_sec", &ConfigContentStoriesRaw::storiesCooldownAfterTapSec);
}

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

StateStory StateProfileStories::GetState(std::string_view levelId) const {
    return states ? states->GetOr(levelId, StateStory{}) : StateStory{};
}

void StateProfileStories::SetState(std::string_view levelId, StateStory story) {
    if (!states) states.emplace();
    (*states)[levelId] = story;
}

namespace {

using RemoteConfigContentStoriesRaw = RemoteConfigValueSerializableJson<ConfigContentStoriesRaw>;
JIGSAW_TYPE(RemoteConfigContentStoriesRaw);

constexpr auto KeyContentStories = "ContentStories";
constexpr auto FileStories = "storage/content/stories/stories";
constexpr auto PoolLevelsFreeNoStateStories = "PoolLevelsFreeNoStateStories";
constexpr auto PoolLevelsFallbackStories = "PoolLevelsFallbackStories";
constexpr auto PuzzleTypeFree = "free";

/// The profile-type order in force at the last generation.
struct StateContentStoriesOrder {
    static constexpr std::string_view Key = "ContentStoriesOrder";

    std::vector<std::string> orders;

    static void Describe(Fields<StateContentStoriesOrder>& fields) {
        fields("s", &StateContentStoriesOrder::orders);
    }
};

class ServiceOrderStories {
public:
    ServiceOrderStories(IProviderValue<ConfigContentStoriesRaw>& config,
                        IStorage<StateContentStoriesOrder>& storage)
        : _config(config), _state(storage.SmartState()) {}

    void UpdateOrder() {
        const std::vector<std::string> order = _config.Value().profilesTypesOrder;
        _order.UpdateOrder(order);
        _loaded = true;
        _state.Set({.orders = order});
    }

    const ContainerOrder& GetContainerOrder() {
        LoadOnce();
        return _order;
    }

    /// The saved order must begin with the configured one.
    bool IsOrderValid() {
        LoadOnce();
        const std::vector<std::string> order = _config.Value().profilesTypesOrder;
        const std::vector<std::string> saved = _state.Get().orders;
        if (saved.size() < order.size()) return false;
        for (int i = 0; i < std::ssize(order); ++i) {
            if (_order.GetOrder(order[i]) != i) return false;
        }
        return true;
    }

private:
    void LoadOnce() {
        if (_loaded) return;
        _loaded = true;
        if (_state.Has()) _order.UpdateOrder(_state.Get().orders);
    }

    IProviderValue<ConfigContentStoriesRaw>& _config;
    const StorageSmartState<StateContentStoriesOrder>& _state;
    ContainerOrder _order;
    bool _loaded = false;
};

/// The configured tags that are also known categories, in the configured order.
class ProviderStoriesCategories {
public:
    ProviderStoriesCategories(IProviderCategories& categories,
                              IProviderValue<ConfigContentStoriesRaw>& config)
        : _categories(categories), _config(config) {}

    std::vector<std::string> ProvideTags() const {
        std::vector<std::string> tags;
        for (const std::string& tag : _config.Value().storiesCategoryList) {
            if (_categories.ExistsCategory(tag) && std::ranges::find(tags, tag) == tags.end())
                tags.push_back(tag);
        }
        return tags;
    }

private:
    IProviderCategories& _categories;
    IProviderValue<ConfigContentStoriesRaw>& _config;
};

/// A level that has been visible for at least the configured number of days.
class ConditionLevelAppropriateForStories final : public ICondition<ModelLevel> {
public:
    ConditionLevelAppropriateForStories(IProviderValue<ConfigContentStoriesRaw>& config, IProviderTime& time)
        : _config(config), _time(time) {}

    bool IsSatisfiedBy(const ModelLevel& level) const override {
        const double days = (_time.GetTimeNow() - level.DateTimeVisible()).TotalDays();
        return days >= _config.Value().daysDuringExcludePuzzles;
    }

private:
    IProviderValue<ConfigContentStoriesRaw>& _config;
    IProviderTime& _time;
};

struct ProfileGenerated {
    std::string ProfileId;
    std::vector<std::string> Levels;
};

class IHandlerGenerateProfiles {
public:
    virtual ~IHandlerGenerateProfiles() = default;
    virtual const char* ProfileType() const = 0;
    virtual std::vector<ProfileGenerated> Generate() = 0;
};

/// The day's puzzle, not drawn from a pool.
class HandlerGenerateProfilesDaily final : public IHandlerGenerateProfiles {
public:
    explicit HandlerGenerateProfilesDaily(IServiceLevelsDaily& daily) : _daily(daily) {}

    const char* ProfileType() const override { return KeyProfileType::Daily; }
    std::vector<ProfileGenerated> Generate() override {
        const ModelLevel today = _daily.GetLevelToday();
        if (today.IsEmpty()) return {};
        return {{.ProfileId = KeyProfileStories::Daily, .Levels = {today.id}}};
    }

private:
    IServiceLevelsDaily& _daily;
};

/// One story for each configured slot, from the slot's first pool when it has one for the tag, else from the
/// fallback. Every drawn level leaves every pool, so no level is in two profiles.
class HandlerGenerateProfilesFromTags final : public IHandlerGenerateProfiles {
public:
    HandlerGenerateProfilesFromTags(IContainerPools& pools, IProviderValue<ConfigContentStoriesRaw>& config,
                                    ProviderStoriesCategories& categories)
        : _pools(pools), _config(config), _categories(categories) {}

    const char* ProfileType() const override { return KeyProfileType::Regular; }

    std::vector<ProfileGenerated> Generate() override {
        const ConfigContentStoriesRaw config = _config.Value();
        std::vector<std::string> tags = _categories.ProvideTags();
        Shuffle(tags);
        std::vector<ProfileGenerated> profiles;
        for (const std::string& tag : tags) {
            // At least one profile, whatever the count says.
            if (!profiles.empty() && std::ssize(profiles) >= config.categoriesCount) break;
            std::vector<std::string> levels;
            for (const std::string& type : config.puzzlesTypeInStories) {
                if (type == PuzzleTypeFree &&
                    PopNextRandomFromTag(_pools, PoolLevelsFreeNoStateStories, tag, 1, levels) > 0)
                    continue;
                PopNextRandomFromTag(_pools, PoolLevelsFallbackStories, tag, 1, levels);
            }
            if (!levels.empty()) profiles.push_back({.ProfileId = tag, .Levels = std::move(levels)});
        }
        return profiles;
    }

private:
    IContainerPools& _pools;
    IProviderValue<ConfigContentStoriesRaw>& _config;
    ProviderStoriesCategories& _categories;
};

/// Whether saved stories may still be shown: every profile is still claimed and all its levels exist.
class ServiceValidateStories {
public:
    ServiceValidateStories(IProviderCategories& categories, IServiceLevels& levels,
                           ServiceOrderStories& order)
        : _categories(categories), _levels(levels), _order(order) {}

    bool EnsureValidContent(const StateContentStoriesGenerated& state) {
        if (state.Count() == 0) return false;
        for (const auto& [id, profile] : *state.states) {
            if (GetProfileType(id).empty() || !profile.states) return false;
            for (const auto& [levelId, story] : *profile.states) {
                if (_levels.GetModelLevel(levelId).IsEmpty()) return false;
            }
        }
        return _order.IsOrderValid();
    }

    std::string GetProfileType(const std::string& profileId) const {
        if (_categories.ExistsCategory(profileId)) return KeyProfileType::Regular;
        if (profileId == KeyProfileStories::Daily) return KeyProfileType::Daily;
        return {};
    }

private:
    IProviderCategories& _categories;
    IServiceLevels& _levels;
    ServiceOrderStories& _order;
};

class ServiceGenerateStories {
public:
    ServiceGenerateStories(std::vector<IHandlerGenerateProfiles*> handlers, ServiceOrderStories& order)
        : _handlers(std::move(handlers)), _order(order) {}

    StateContentStoriesGenerated RegenerateModels() {
        _order.UpdateOrder();
        std::vector<IHandlerGenerateProfiles*> handlers = _handlers;
        const ContainerOrder& order = _order.GetContainerOrder();
        std::ranges::stable_sort(handlers, {}, [&](const IHandlerGenerateProfiles* h) {
            return order.GetOrder(h->ProfileType());
        });
        StateContentStoriesGenerated state{.states = OrderedMap<std::string, StateProfileStories>{}};
        for (IHandlerGenerateProfiles* handler : handlers) {
            for (ProfileGenerated& generated : handler->Generate()) {
                StateProfileStories profile{.order = state.Count()};
                for (int k = 0; k < std::ssize(generated.Levels); ++k)
                    profile.SetState(generated.Levels[k], {.order = k, .seen = false});
                (*state.states)[generated.ProfileId] = std::move(profile);
            }
        }
        return state;
    }

private:
    std::vector<IHandlerGenerateProfiles*> _handlers;
    ServiceOrderStories& _order;
};

class ServiceLevelContentStories final : public IServiceLevelContentStories,
                                         public IHandlerLevelContentUpdate {
public:
    ServiceLevelContentStories(IStorage<StateContentStoriesGenerated>& storage,
                               ServiceGenerateStories& generate, ServiceValidateStories& validate)
        : _storage(storage), _generate(generate), _validate(validate) {}

    std::optional<OrderedMap<std::string, StateProfileStories>> GetStatesProfiles() const override {
        return _storage.Get(KeyContentStories).states;
    }

    ModelProfileStories GetModelProfile(const std::string& profileId) override {
        return {.ProfileId = profileId, .ProfileType = _validate.GetProfileType(profileId)};
    }

    std::optional<StateProfileStories> GetState(std::string_view profileId) const override {
        const StateContentStoriesGenerated state = _storage.Get(KeyContentStories);
        if (!state.states || !state.states->contains(profileId)) return std::nullopt;
        return state.states->at(profileId);
    }

    void SetState(std::string_view profileId, StateProfileStories profile) override {
        StateContentStoriesGenerated state = _storage.Get(KeyContentStories);
        if (!state.states) state.states.emplace();
        (*state.states)[profileId] = std::move(profile);
        _storage.Set(KeyContentStories, std::move(state));
    }

    bool EnsureValidContent() override {
        return _validate.EnsureValidContent(_storage.Get(KeyContentStories));
    }
    void OnRegenerateContent() override { _storage.Set(KeyContentStories, _generate.RegenerateModels()); }

private:
    IStorage<StateContentStoriesGenerated>& _storage;
    ServiceGenerateStories& _generate;
    ServiceValidateStories& _validate;
};

class ProviderOrderStoriesProfiles final : public IProviderOrderStoriesProfiles {
public:
    ProviderOrderStoriesProfiles(IServiceLevelContentStories& stories, IServiceLevelContentUpdate& update)
        : _stories(stories), _update(update) {}

    std::vector<std::string> GetOrderProfiles() override {
        _update.TryUpdate();
        const auto profiles = _stories.GetStatesProfiles();
        if (!profiles) return {};
        std::vector<std::pair<std::string, StateProfileStories>> sorted(profiles->begin(), profiles->end());
        std::ranges::stable_sort(sorted, {}, [](const auto& entry) {
            return std::pair(entry.second.IsSeen(), entry.second.order);
        });
        std::vector<std::string> ids;
        for (const auto& [id, profile] : sorted) ids.push_back(id);
        return ids;
    }

private:
    IServiceLevelContentStories& _stories;
    IServiceLevelContentUpdate& _update;
};

SharedConditionLevel ConditionFallbackStories(Container& container) {
    return ConditionLevelType(KeyLevelType::Regular)
        .And(container.Resolve<IConditionLevelFree>())
        .And(container.Resolve<IConditionLevelVisible>())
        .AsOperand();
}

SharedConditionLevel ConditionFreeNoStateStories(Container& container) {
    return ConditionFreeNoState(container)
        ->And(container.Resolve<ConditionLevelAppropriateForStories>())
        .AsOperand();
}

}  // namespace

void InstallerLevelsContentStories::Install(Container& container) {
    container.Bind<ProviderStoriesCategories>();
    BindHandlerPool(container, [](Container& sub) {
        BindProviderLevelsCondition(sub, ConditionFreeNoStateStories);
        sub.Bind<HandlerContentPoolLevels>().As<IHandlerContentPool>().WithArguments(
            std::string(PoolLevelsFreeNoStateStories));
    }).WhenInjectedInto<ServiceLevelContentUpdate>();
    BindHandlerPool(container, [](Container& sub) {
        BindProviderLevelsCondition(sub, ConditionFallbackStories);
        sub.Bind<HandlerContentPoolLevels>().As<IHandlerContentPool>().WithArguments(
            std::string(PoolLevelsFallbackStories));
    }).WhenInjectedInto<ServiceLevelContentUpdate>();
    BindRemoteValue<RemoteConfigContentStoriesRaw>(container, KeyRemoteConfig::VqStoriesSettings);
    container.Bind<ConditionLevelAppropriateForStories>();
    container.Bind<ServiceValidateStories>();
    container.Bind<HandlerGenerateProfilesFromTags>().As<IHandlerGenerateProfiles>();
    container.Bind<HandlerGenerateProfilesDaily>().As<IHandlerGenerateProfiles>();
    container.Bind<ServiceGenerateStories>();
    container.Bind<ServiceLevelContentStories>()
        .As<IServiceLevelContentStories, IHandlerLevelContentUpdate>();
    container.Bind<ServiceOrderStories>();
    BindStorageStateInFile<StateContentStoriesGenerated>(container, FileStories);
    BindStorageStateToDefaultStorage<StateContentStoriesOrder>(container, StateContentStoriesOrder::Key);
    container.Bind<ProviderOrderStoriesProfiles>().As<IProviderOrderStoriesProfiles>();
}

}  // namespace jigsaw::inline features
