/*
 * Fills the saved stories with freshly drawn profiles and decides whether saved ones still hold,
 * in both cases by asking lists of handlers. For a redraw, the service sorts the profile
 * generators by the configured order of their types, walks what each yields and files every
 * profile under its id with a running position. The category generator in turn asks the story
 * handlers for levels, taking the next handler only when one finds nothing. Validation runs the
 * other way, from a saved id to the handler that claims it, so the ids written by the generators
 * must stay recognisable to the validators.
 */
#include "features/content/stories/stories_generate.hpp"

#include <algorithm>

#include "app/support/random_selection.hpp"
#include "app/values/provider_value.hpp"
#include "engine/di/container.hpp"
#include "features/catalogue/daily/service_levels_daily.hpp"
#include "features/catalogue/tags/provider_categories.hpp"
#include "features/content/content_pools.hpp"
#include "levels/service_levels.hpp"

namespace jigsaw::inline features {

/// A few free puzzles of each of the configured categories, one for each configured story, drawn from the
/// pools. Every drawn level leaves every pool, so no level is in two profiles.
class HandlerGenerateProfilesFromTags final : public IHandlerGenerateProfiles {
public:
    // The limit passed with every request. As each entry of `puzzlesTypeInStories` makes one
    // request, three entries give a profile three levels at most.
    static constexpr int CountGenerateForPuzzleType = 1;

    // The order of `handlers` is the order of preference, since the search for a story ends at the
    // first one that finds a level. The three references are kept, not copied, so their targets
    // must outlive this object.
    HandlerGenerateProfilesFromTags(IContainerPools& containerPools,
                                    IProviderValue<ConfigContentStoriesRaw>& providerValueConfig,
                                    IProviderCategories& providerCategories,
                                    std::vector<IHandlerGenerateStories*> handlers)
        : _containerPools(containerPools),
          _providerValueConfig(providerValueConfig),
          _providerCategories(providerCategories),
          _handlers(std::move(handlers)) {}

    const char* ProfileType() const override { return KeyProfileType::Regular; }

    Candidates<ContainerProfileGenInternal> Generate() override {
        return Candidates<ContainerProfileGenInternal>(
            [this](const Candidates<ContainerProfileGenInternal>::Visit& visit) {
                // A copy, so that one walk keeps to the same count and the same puzzle types from
                // its first profile to its last, whatever the provider answers in between.
                const ConfigContentStoriesRaw config = _providerValueConfig.Value();
                std::vector<std::string> tags;
                _providerCategories.ProvideTags(tags);
                // The walk ends once enough profiles are made, so without the shuffle the
                // categories at the front of the list would be picked at every redraw.
                ListExtensions::Shuffle(tags);
                int generated = 0;
                std::vector<std::string> levels;
                for (const std::string& tag : tags) {
                    // The story handlers append, so a buffer left full would carry the last
                    // category's levels into this one.
                    levels.clear();
                    GenerateLevels(config, tag, levels);
                    // A category without a level makes no profile and does not count. With
                    // `categoriesCount` 2 and the tags A, B and C, of which A has nothing left,
                    // the profiles are B and C.
                    if (levels.empty()) continue;
                    ++generated;
                    if (!visit({.ProfileId = tag, .ProfileType = KeyProfileType::Regular, .Levels = levels}))
                        return;
                    // Asked only after a profile, so that there is one whatever the count says.
                    if (generated >= config.categoriesCount) return;
                }
            });
    }

private:
    // Asks once for each configured type, in the configured order, which becomes the order of the
    // stories. A type for which no handler finds a level is passed over, so the profile may be
    // shorter than the list of types, and a type listed twice is asked for twice.
    void GenerateLevels(const ConfigContentStoriesRaw& config, const std::string& tag,
                        std::vector<std::string>& levels) {
        for (const std::string& type : config.puzzlesTypeInStories)
            GenerateStoriesForPuzzleType(tag, type, levels);
    }

    /// At most one level: from the first handler that finds any.
    void GenerateStoriesForPuzzleType(const std::string& tag, const std::string& type,
                                      std::vector<std::string>& levels) {
        // Stays 0 until a handler finds something, and the loop ends right then, so it never adds
        // up the finds of two handlers.
        int total = 0;
        for (IHandlerGenerateStories* handler : _handlers) {
            total += handler->Generate(
                {.tag = tag, .puzzleType = type, .countGenerateMax = CountGenerateForPuzzleType}, levels,
                _containerPools);
            if (total > 0) return;
        }
    }

    IContainerPools& _containerPools;
    IProviderValue<ConfigContentStoriesRaw>& _providerValueConfig;
    IProviderCategories& _providerCategories;
    std::vector<IHandlerGenerateStories*> _handlers;
};

namespace {

/// The day's puzzle, not drawn from a pool.
class HandlerGenerateProfilesDaily final : public IHandlerGenerateProfiles {
public:
    explicit HandlerGenerateProfilesDaily(IServiceLevelsDaily& serviceLevelsDaily)
        : _serviceLevelsDaily(serviceLevelsDaily) {}

    const char* ProfileType() const override { return KeyProfileType::Daily; }

    Candidates<ContainerProfileGenInternal> Generate() override {
        return Candidates<ContainerProfileGenInternal>(
            [this](const Candidates<ContainerProfileGenInternal>::Visit& visit) {
                // Without a puzzle for today there is no daily profile at all, rather than one
                // that holds an empty level id.
                const ModelLevel today = _serviceLevelsDaily.GetLevelToday();
                if (today.IsEmpty()) return;
                // The visitor's answer is not needed, as no second profile follows. The fixed id
                // is what `HandlerValidateProfilesDaily` later knows the profile by.
                visit({.ProfileId = KeyProfileStories::Daily,
                       .ProfileType = KeyProfileType::Daily,
                       .Levels = {today.id}});
            });
    }

private:
    IServiceLevelsDaily& _serviceLevelsDaily;
};

/// From the first pool of the story's kind of puzzle; nothing for a kind that has none.
class HandlerGenerateStoriesFromPool final : public IHandlerGenerateStories {
public:
    int Generate(const OptionsHandlerStories& options, std::vector<std::string>& bufModels,
                 IContainerPools& containerPools) override {
        const std::optional<std::string_view> pool =
            HelperConvertPuzzleTypesToPool::TryGetKeyPool(options.puzzleType);
        // Answering 0 sends the caller on to the next handler, so a kind without a pool of its own
        // can still be served by the fallback.
        if (!pool) return 0;
        return ExtensionsContentPool::PopNextRandomFromTag(containerPools, *pool, options.tag,
                                                           options.countGenerateMax, bufModels);
    }
};

/// From the fallback pool, whatever the kind of puzzle.
class HandlerGenerateStoriesFallback final : public IHandlerGenerateStories {
public:
    explicit HandlerGenerateStoriesFallback(std::string keyPoolFallback)
        : _keyPoolFallback(std::move(keyPoolFallback)) {}

    int Generate(const OptionsHandlerStories& options, std::vector<std::string>& bufModels,
                 IContainerPools& containerPools) override {
        // The puzzle type is left out of account but the tag is not, so a level from here still
        // belongs to the profile's category.
        return ExtensionsContentPool::PopNextRandomFromTag(containerPools, _keyPoolFallback, options.tag,
                                                           options.countGenerateMax, bufModels);
    }

private:
    std::string _keyPoolFallback;
};

class ServiceGenerateStories final : public IServiceGenerateStories {
public:
    ServiceGenerateStories(std::vector<IHandlerGenerateProfiles*> handlersGenerateProfiles,
                           IServiceOrderStories& serviceOrderStories)
        : _handlersGenerateProfiles(std::move(handlersGenerateProfiles)),
          _serviceOrderStories(serviceOrderStories) {}

    StateContentStoriesGenerated RegenerateModels(StateContentStoriesGenerated state) override {
        // Must come before the profiles are added: their positions are taken from the count, which
        // has to start at 0.
        state.Clear();
        // The sort works on a copy, so the bound list keeps its order. Together with the stable
        // sort this puts types of equal rank in binding order on every run, not in the order that
        // the last run left.
        _buffer.assign(_handlersGenerateProfiles.begin(), _handlersGenerateProfiles.end());
        // The order is brought up to date before it is read, because the sort below ranks the
        // handlers by it.
        _serviceOrderStories.UpdateOrder();
        const ContainerOrder& order = _serviceOrderStories.GetContainerOrder();
        std::ranges::stable_sort(_buffer, {}, [&order](const IHandlerGenerateProfiles* handler) {
            return order.GetOrder(handler->ProfileType());
        });
        // The sorted order also decides who draws first, so where two generators share a pool, the
        // earlier one has the first pick.
        for (IHandlerGenerateProfiles* handler : _buffer) {
            handler->Generate().ForEach([&state](const ContainerProfileGenInternal& generated) {
                // The count is read before the profile is added, so the first profile gets 0 and
                // the second 1, across all the generators.
                StateProfileStories profile{.order = state.Count()};
                const std::vector<std::string>& levels = generated.GetLevels();
                // The position in the list is the story's order and the level id its key. Each
                // story starts unseen, so a redraw forgets what the player had watched.
                for (int k = 0; k < std::ssize(levels); ++k)
                    profile.SetState(levels[k], {.order = k, .seen = false});
                state.SetState(generated.ProfileId, std::move(profile));
            });
        }
        return state;
    }

private:
    std::vector<IHandlerGenerateProfiles*> _handlersGenerateProfiles;
    IServiceOrderStories& _serviceOrderStories;
    std::vector<IHandlerGenerateProfiles*> _buffer;
};

/// Every story of the profile is of a level that is still registered.
bool AllLevelsRegistered(const StateProfileStories& profile, IServiceLevels& serviceLevels) {
    // A profile whose `states` is null fails. One unregistered level is enough to fail the whole
    // profile, while a present but empty map passes.
    return profile.states && std::ranges::none_of(*profile.states, [&serviceLevels](const auto& entry) {
               return serviceLevels.GetModelLevel(entry.first).IsEmpty();
           });
}

class HandlerValidateProfilesDaily final : public IHandlerValidateProfiles {
public:
    explicit HandlerValidateProfilesDaily(IServiceLevels& serviceLevels) : _serviceLevels(serviceLevels) {}

    // `valid` is written only when the answer is true, so a caller must not read it after a false
    // one.
    bool TryValidateProfile(const std::string& profileId, const StateProfileStories& profile,
                            bool& valid) override {
        if (profileId != KeyProfileStories::Daily) return false;
        valid = AllLevelsRegistered(profile, _serviceLevels);
        return true;
    }

    std::string GetProfileType(const std::string& profileId) override {
        return profileId == KeyProfileStories::Daily ? KeyProfileType::Daily : "";
    }

private:
    IServiceLevels& _serviceLevels;
};

/// Claims a profile of a category that the game still offers.
class HandlerValidateProfilesFromTags final : public IHandlerValidateProfiles {
public:
    HandlerValidateProfilesFromTags(IProviderCategories& providerCategories, IServiceLevels& serviceLevels)
        : _providerCategories(providerCategories), _serviceLevels(serviceLevels) {}

    bool TryValidateProfile(const std::string& profileId, const StateProfileStories& profile,
                            bool& valid) override {
        // The id can be looked up as a category because `HandlerGenerateProfilesFromTags` saves
        // each profile under its tag. Once the category is gone no handler claims the profile, and
        // `EnsureValidContent` fails.
        if (!_providerCategories.ExistsCategory(profileId)) return false;
        valid = AllLevelsRegistered(profile, _serviceLevels);
        return true;
    }

    std::string GetProfileType(const std::string& profileId) override {
        return _providerCategories.ExistsCategory(profileId) ? KeyProfileType::Regular : "";
    }

private:
    IProviderCategories& _providerCategories;
    IServiceLevels& _serviceLevels;
};

class ServiceValidateStories final : public IServiceValidateStories {
public:
    ServiceValidateStories(std::vector<IHandlerValidateProfiles*> handlersValidate,
                           IServiceOrderStories& serviceOrderStories)
        : _handlersValidate(std::move(handlersValidate)), _serviceOrderStories(serviceOrderStories) {}

    bool EnsureValidContent(const StateContentStoriesGenerated& state) override {
        // Tested first, as the loop below dereferences `states`.
        if (state.Count() == 0) return false;
        for (const auto& [profileId, profile] : *state.states) {
            // A single invalid profile rejects the whole content, the sound profiles included.
            if (!IsProfileValid(profileId, profile)) return false;
        }
        return _serviceOrderStories.IsOrderValid();
    }

    std::string GetProfileType(const std::string& profileId) override {
        for (IHandlerValidateProfiles* handler : _handlersValidate) {
            std::string type = handler->GetProfileType(profileId);
            if (!type.empty()) return type;
        }
        return {};
    }

private:
    /// A handler that claims the profile and finds it invalid leaves the others to be asked.
    bool IsProfileValid(const std::string& profileId, const StateProfileStories& profile) {
        return std::ranges::any_of(_handlersValidate, [&](IHandlerValidateProfiles* handler) {
            // Starts as false for each handler, so the verdict of one cannot carry over to the
            // next.
            bool valid = false;
            return handler->TryValidateProfile(profileId, profile, valid) && valid;
        });
    }

    std::vector<IHandlerValidateProfiles*> _handlersValidate;
    IServiceOrderStories& _serviceOrderStories;
};

}  // namespace

std::optional<std::string_view> HelperConvertPuzzleTypesToPool::TryGetKeyPool(std::string_view puzzleType) {
    if (puzzleType == KeyStoriesPuzzleType::Free) return KeyContentPoolStories::PoolLevelsFreeNoStateStories;
    return std::nullopt;
}

void InstallerStoriesGenerateValidate::InstallBindings(Container& container) {
    // The category validator comes ahead of the daily one, and `GetProfileType` takes the first
    // type it is given. For the generators the order matters only between types of equal rank, as
    // they are sorted before use.
    container.Bind<HandlerValidateProfilesFromTags>().As<IHandlerValidateProfiles>();
    container.Bind<HandlerValidateProfilesDaily>().As<IHandlerValidateProfiles>();
    container.Bind<ServiceValidateStories>().As<IServiceValidateStories>();
    container.Bind<HandlerGenerateProfilesFromTags>().As<IHandlerGenerateProfiles>();
    container.Bind<HandlerGenerateProfilesDaily>().As<IHandlerGenerateProfiles>();
    container.Bind<ServiceGenerateStories>().As<IServiceGenerateStories>();
}

void InstallerStoriesGenerateStories::InstallBindings(Container& container, std::string keyPoolFallback) {
    // Must stay ahead of the fallback. Bound the other way round, the fallback pool would be drawn
    // on while the kind's own pool still had levels.
    container.Bind<HandlerGenerateStoriesFromPool>().As<IHandlerGenerateStories>();
    container.Bind<HandlerGenerateStoriesFallback>().As<IHandlerGenerateStories>().WithArguments(
        std::move(keyPoolFallback));
}

}  // namespace jigsaw::inline features
