// Which levels are free, and which the player has bought.
#pragma once

#include <string_view>
#include <vector>

#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "events/conditions/condition.hpp"
#include "events/conditions/filter.hpp"
#include "levels/model_level.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// Any price type but "free" and the empty text has to be paid for.
struct KeyLevelPriceType {
    // Compared as exact text with the level's configured price type, so it has to match the
    // spelling in the level data.
    static constexpr std::string_view TypeFree = "free";
    static constexpr std::string_view TypeCoins = "coins";
};

struct KeyLevelsPurchaseStateStorage {
    // Names where the purchase records are kept; with a different value, purchases saved under
    // this one would no longer be found.
    static constexpr std::string_view FileName = "storage/levels/purchases/states_purchases";
};

struct StateLevelPurchase {
    // False by default, so a fresh record never grants a level.
    bool purchased = false;

    static void Describe(Fields<StateLevelPurchase>& fields);
};

// Keeps purchase records by level id and knows nothing of prices; whether a level is free is for
// the conditions to say.
class IServiceLevelPurchase {
public:
    virtual ~IServiceLevelPurchase() = default;
    virtual StateLevelPurchase GetState(std::string_view levelId) const = 0;
    // Replaces the whole record, so a field added to the state later must be carried over from
    // GetState by callers that change just one.
    virtual void SetState(std::string_view levelId, StateLevelPurchase state) = 0;
    virtual void RemoveState(std::string_view levelId) = 0;
    /// The saved records in the storage's key order, read at each step of each walk.
    virtual Candidates<StateLevelPurchase> GetStates() const = 0;
};

class ServiceLevelPurchase final : public IServiceLevelPurchase {
public:
    // The storage is not owned and must outlive the service, which passes each call straight on
    // and caches nothing.
    explicit ServiceLevelPurchase(IStorage<StateLevelPurchase>& storage) : _storage(storage) {}

    StateLevelPurchase GetState(std::string_view levelId) const override { return _storage.Get(levelId); }
    void SetState(std::string_view levelId, StateLevelPurchase state) override {
        _storage.Set(levelId, state);
    }
    void RemoveState(std::string_view levelId) override { _storage.Remove(levelId); }
    Candidates<StateLevelPurchase> GetStates() const override;

private:
    IStorage<StateLevelPurchase>& _storage;
};

// Adds no member; it exists as a type of its own, so that the container can tell this condition
// from the others that share ICondition<ModelLevel>.
class IConditionLevelFree : public ICondition<ModelLevel> {};

// Depends on the level's configuration alone, so it needs no service and the player's actions do
// not change its answer.
class ConditionLevelFree final : public IConditionLevelFree {
public:
    bool IsSatisfiedBy(const ModelLevel& level) const override;
};

class IConditionLevelPurchased : public ICondition<ModelLevel> {};

// Looks at the record and not at the price: a free level satisfies this only if its record says
// purchased. ConditionLevelNotStarted relies on that to tell owned levels from merely free ones.
class ConditionLevelPurchased final : public IConditionLevelPurchased {
public:
    explicit ConditionLevelPurchased(IServiceLevelPurchase& purchases) : _purchases(purchases) {}

    bool IsSatisfiedBy(const ModelLevel& level) const override;

private:
    IServiceLevelPurchase& _purchases;
};

/// A level for which this does not hold is locked.
class ConditionLevelPurchasedOrFree final : public ICondition<ModelLevel> {
public:
    ConditionLevelPurchasedOrFree(IServiceLevelPurchase& purchases, ConditionLevelFree& free)
        : _purchases(purchases), _free(free) {}

    bool IsSatisfiedBy(const ModelLevel& level) const override;

private:
    // The record is read directly and not through ConditionLevelPurchased, so a change to what
    // counts as bought has to be made in both conditions.
    IServiceLevelPurchase& _purchases;
    ConditionLevelFree& _free;
};

struct InstallerLevelPurchase : FeatureInstaller<InstallerLevelPurchase> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
