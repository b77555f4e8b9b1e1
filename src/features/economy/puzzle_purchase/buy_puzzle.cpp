/*
 * Turns the remotely set price of a level into the one purchase entry that the store's catalogue
 * needs. The value is read field by field through the Describe methods and reaches the provider,
 * which builds a fresh entry from it at start and again on each change. Initialize has to run
 * before GetAllConfigs has anything to give.
 */
#include "features/economy/puzzle_purchase/buy_puzzle.hpp"

#include <memory>
#include <utility>

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "features/catalogue/records/service_level_purchase.hpp"
#include "remote_config/bind_remote_value.hpp"

namespace jigsaw::inline features {

void ConfigPurchaseCoinsAndAd::Describe(Fields<ConfigPurchaseCoinsAndAd>& fields) {
    fields("active", &ConfigPurchaseCoinsAndAd::active).Required();
    // Not marked Required, unlike its neighbour: the optional keeps a range that was left out
    // apart from one that was given.
    fields("not_enough_coins_min_max", &ConfigPurchaseCoinsAndAd::rangeCoinsLack);
}

void ConfigPurchasePuzzle::Describe(Fields<ConfigPurchasePuzzle>& fields) {
    fields("price_in_coins", &ConfigPurchasePuzzle::priceInCoins).Required();
    fields("product_id", &ConfigPurchasePuzzle::productId).Required();
    fields("button_with_payment_show", &ConfigPurchasePuzzle::buttonWithPaymentShow).Required();
    fields("price_in_coins_and_ad_setting", &ConfigPurchasePuzzle::configPurchaseCoinsAndAd).Required();
    fields("product_purchase", &ConfigPurchasePuzzle::configPurchaseRaw).Required();
}

using RemoteConfigPurchasePuzzle = RemoteConfigValueSerializableJson<ConfigPurchasePuzzle>;
JIGSAW_TYPE(RemoteConfigPurchasePuzzle);

namespace {

/// The one hidden product that buys a level with money, kept as the price changes.
class ProviderConfigPurchasePuzzle final : public IProviderConfigPurchase, public Owner {
public:
    ProviderConfigPurchasePuzzle(IProviderValue<ConfigPurchasePuzzle>& config, IParserConfigPayment& parser)
        : _config(config), _parser(parser) {}

    void Initialize() override {
        // The subscription serves later changes; the direct call after it builds from the value
        // held now, without waiting for one.
        _config.OnChanged += {this, &ProviderConfigPurchasePuzzle::Build};
        Build(_config.Value());
    }

    std::vector<ConfigPurchasePtr> GetAllConfigs() const override {
        // Before the first build the list is empty, so a caller never meets a null entry in it.
        return _entry ? std::vector<ConfigPurchasePtr>{_entry} : std::vector<ConfigPurchasePtr>{};
    }

private:
    /// From every value as it stands. The product has no place in the shop, so no order either.
    void Build(const ConfigPurchasePuzzle& config) {
        // Each build makes a new object and leaves the old one alone, so an entry handed out
        // earlier does not change under its holder.
        const std::shared_ptr<ConfigPurchase> entry =
            MakeConfigPurchase(config.productId, config.configPurchaseRaw, _parser, true);
        entry->order = 0;
        _entry = std::move(entry);
    }

    IProviderValue<ConfigPurchasePuzzle>& _config;
    IParserConfigPayment& _parser;
    ConfigPurchasePtr _entry;
};

}  // namespace

void InstallerPurchasePuzzle::InstallBindings(Container& container) {
    container.Bind<ProviderConfigPurchasePuzzle>().As<IProviderConfigPurchase>();
    ExtensionsContainer::BindRemoteValue<RemoteConfigPurchasePuzzle>(container,
                                                                     KeyRemoteConfig::VqPuzzlePrice);
    InstallerLevelPurchase::Install(container);
}

}  // namespace jigsaw::inline features
