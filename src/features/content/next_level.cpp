/*
 * Picks the id of the level to offer after a given one. The service asks its handlers in turn and
 * returns the first usable id: one handler searches the daily puzzles, the other accepts any level
 * and draws from a pool by tag. That draw keeps its recent choices in storage, so that they are
 * left out of the next ones, while the daily search keeps no state of its own. The installer gives
 * each handler the condition or pool it works with.
 */
#include "features/content/next_level.hpp"

#include <vector>

#include "features/catalogue/daily/service_levels_daily.hpp"
#include "features/catalogue/records/conditions_level_content.hpp"
#include "features/catalogue/records/provider_models_levels.hpp"
#include "features/catalogue/records/service_level_purchase.hpp"
#include "features/content/content_pools.hpp"
#include "features/content/service_level_content_update.hpp"
#include "levels/service_levels.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline features {
namespace {

// The saved history is found under this key; with another key the choices stored so far would no
// longer be left out.
constexpr auto KeyHistory = "ContentNextLevel";

class IHandlerContentNextLevel {
public:
    virtual ~IHandlerContentNextLevel() = default;
    virtual bool CanHandle(const ModelLevel& level) const = 0;
    virtual std::optional<std::string> GetNextLevelId(const ModelLevel& level) = 0;
};

/// The condition of a daily puzzle worth offering: neither finished nor begun.
struct ConditionNextLevelDaily {
    // Wrapped in a type of its own, so that the container can tell this condition from other
    // conditions on a level.
    std::shared_ptr<const ICondition<ModelLevel>> condition;
};

/// Today's puzzle, or else the nearest earlier one, for as long as every day back has one.
class HandlerContentNextLevelDaily final : public IHandlerContentNextLevel {
public:
    HandlerContentNextLevelDaily(IServiceLevelsDaily& daily, ConditionNextLevelDaily condition)
        : _daily(daily), _condition(std::move(condition.condition)) {}

    bool CanHandle(const ModelLevel& level) const override { return level.IsOfType(KeyLevelType::Daily); }

    std::optional<std::string> GetNextLevelId(const ModelLevel&) override {
        const ModelLevel today = _daily.GetLevelToday();
        // Without a puzzle for today there is no date to search back from, so the search ends
        // here.
        if (today.IsEmpty()) return {};
        if (_condition->IsSatisfiedBy(today)) return today.id;
        // If today's puzzle is begun, yesterday's finished and the one before untouched, the loop
        // passes over yesterday's and returns the third.
        for (const ModelLevel& level : _daily.GetLevelsBeforeDate(today.DateTimeVisible()))
            if (_condition->IsSatisfiedBy(level)) return level.id;
        return {};
    }

private:
    IServiceLevelsDaily& _daily;
    std::shared_ptr<const ICondition<ModelLevel>> _condition;
};

class HandlerContentNextLevelDefault final : public IHandlerContentNextLevel {
public:
    HandlerContentNextLevelDefault(IContainerPools& pools, IHandlerContentPool& handlerPool,
                                   IStorage<StateContentGenerated>& storage, ConfigContentNextLevel config)
        : _pools(pools), _handlerPool(handlerPool), _storage(storage), _config(config) {}

    // Accepts daily levels too, so it can still answer for one when the daily handler has found
    // nothing.
    bool CanHandle(const ModelLevel&) const override { return true; }

    std::optional<std::string> GetNextLevelId(const ModelLevel& level) override {
        StateContentGenerated history = _storage.Get(KeyHistory);
        // The pool is built afresh, so that what the player has begun since the last choice drops out.
        _pools.Clear();
        _handlerPool.FillPool(_pools);
        // Recent choices must leave the pool before the draw, or the same level could be offered
        // twice running.
        for (const std::string& id : history.content) _pools.RemoveModel(id);

        // Tags are tried in the order the level lists them, and the first that yields a level
        // decides. A level with no tags gets no offer from here, and the history stays as it was.
        for (const std::string& tag : level.GetComponent<ComponentConfigLevelTags>().Tags) {
            std::optional<std::string> id = ExtensionsContentPool::PopNextRandomOneFromTag(
                _pools, KeyContentPoolNextLevel::PoolNextLevelsFreeNoState, tag);
            if (!id) continue;
            history.content.push_back(*id);
            // The oldest id stands first. With a limit of 3 and a history of a, b, c, choosing d
            // makes four entries, so a is dropped and may be offered again. A limit of 0 drops the
            // new id at once, so nothing is held back.
            if (std::ssize(history.content) > _config.maxLevelsStored)
                history.content.erase(history.content.begin());
            // The history received a copy of the id, so moving the history away leaves the
            // returned id intact.
            _storage.Set(KeyHistory, std::move(history));
            return id;
        }
        return {};
    }

private:
    IContainerPools& _pools;
    IHandlerContentPool& _handlerPool;
    IStorage<StateContentGenerated>& _storage;
    ConfigContentNextLevel _config;
};

class ServiceContentNextLevel final : public IServiceContentNextLevel {
public:
    explicit ServiceContentNextLevel(std::vector<IHandlerContentNextLevel*> handlers)
        : _handlers(std::move(handlers)) {}

    std::optional<std::string> GetNextLevelId(const ModelLevel& level) override {
        for (IHandlerContentNextLevel* handler : _handlers) {
            if (!handler->CanHandle(level)) continue;
            std::optional<std::string> id = handler->GetNextLevelId(level);
            // An empty id counts as no answer, and the next handler gets its turn.
            if (id && !id->empty()) return id;
        }
        return {};
    }

private:
    std::vector<IHandlerContentNextLevel*> _handlers;
};

/// The pool of free regular levels that the player has not touched, for the default handler alone.
Binder<IHandlerContentPool> BindPoolLevelsFreeNoState(Container& container) {
    return DiExtensions::BindHandlerPool(container, [](Container& sub) {
        DiExtensions::BindProviderLevelsCondition(sub, DiExtensions::ConditionFreeNoState);
        sub.Bind<HandlerContentPoolLevels>().As<IHandlerContentPool>().WithArguments(
            std::string(KeyContentPoolNextLevel::PoolNextLevelsFreeNoState));
    });
}

std::shared_ptr<ConditionNextLevelDaily> ResolveConditionNextLevelDaily(Container& container) {
    // Both parts must hold: a puzzle not completed but in progress fails the second and is not
    // offered.
    return std::make_shared<ConditionNextLevelDaily>(
        container.Resolve<IConditionLevelCompleted>()
            .Not()
            .AndNot(container.Resolve<IConditionLevelInProgress>())
            .AsOperand());
}

}  // namespace

void InstallerLevelsContentNextLevel::InstallBindings(Container& container,
                                                      InstallerOptionsLevelsContentNextLevel options) {
    BindPoolLevelsFreeNoState(container).OnlyFor<HandlerContentNextLevelDefault>();
    container.BindMethod<ConditionNextLevelDaily>(&ResolveConditionNextLevelDaily)
        .OnlyFor<HandlerContentNextLevelDaily>();
    container.Bind<HandlerContentNextLevelDaily>().As<IHandlerContentNextLevel>();
    container.Bind<HandlerContentNextLevelDefault>().As<IHandlerContentNextLevel>().WithArguments(
        options.configContentNextLevel);
    container.Bind<ServiceContentNextLevel>().As<IServiceContentNextLevel>();
}

}  // namespace jigsaw::inline features
