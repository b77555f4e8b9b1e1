/*
 * Answers whether a level is free, bought or either, from the price type in the level's
 * configuration and the saved purchase records. The conditions read both at the time of the
 * question, so a new purchase counts at once.
 */
#include "features/catalogue/records/service_level_purchase.hpp"

#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {

void StateLevelPurchase::Describe(Fields<StateLevelPurchase>& fields) {
    fields("p", &StateLevelPurchase::purchased);
}

Candidates<StateLevelPurchase> ServiceLevelPurchase::GetStates() const {
    // The walk uses this service, which must therefore outlive the result. It passes records
    // without their level ids and does not filter them, so a visitor has to check the purchased
    // flag itself.
    return Candidates<StateLevelPurchase>([this](const Candidates<StateLevelPurchase>::Visit& visit) {
        for (const std::string& levelId : _storage.Keys()) {
            if (!visit(GetState(levelId))) return;
        }
    });
}

bool ConditionLevelFree::IsSatisfiedBy(const ModelLevel& level) const {
    const std::string priceType = level.GetComponent<ComponentConfigLevelPriceType>().PriceType;
    // The match is exact: "coins" is neither empty nor equal to "free", so it gives false, and so
    // would "Free".
    return priceType.empty() || priceType == KeyLevelPriceType::TypeFree;
}

bool ConditionLevelPurchased::IsSatisfiedBy(const ModelLevel& level) const {
    return _purchases.GetState(level.id).purchased;
}

bool ConditionLevelPurchasedOrFree::IsSatisfiedBy(const ModelLevel& level) const {
    // The free test comes first, so no purchase record is read for a free level.
    return _free.IsSatisfiedBy(level) || _purchases.GetState(level.id).purchased;
}

void InstallerLevelPurchase::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateInFile<StateLevelPurchase>(
        container, KeyLevelsPurchaseStateStorage::FileName);
    container.Bind<ConditionLevelPurchasedOrFree>();
    // The concrete type is bound beside the interface because ConditionLevelPurchasedOrFree asks
    // for ConditionLevelFree itself.
    container.Bind<ConditionLevelFree>().As<ConditionLevelFree, IConditionLevelFree>();
    container.Bind<ConditionLevelPurchased>().As<ConditionLevelPurchased, IConditionLevelPurchased>();
    container.Bind<ServiceLevelPurchase>().As<IServiceLevelPurchase>();
}

}  // namespace jigsaw::inline features
