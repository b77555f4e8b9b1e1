/*
 * Follows a product from its JSON record to what it grants, without opening a screen. Entry turns
 * one record into a config, ProviderConfigPurchase merges whole documents of records, and
 * ServiceUpdateStoreItems walks the catalogues to fill ServiceStoreItems and the purchase models,
 * where items are then looked up and applied. The doubles stand at the two ends of that path:
 * Documents and FixedCatalogue supply entries, while RecordingWallet and SwitchAds keep in public
 * fields what a grant did to them.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/serialize.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/economy/purchases/catalogue.hpp"
#include "features/economy/purchases/store_items.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;

// Gives every record the same product id, "product", so two calls make two entries that compete
// for one product. A record that cannot be read throws JsonError out of this function, which the
// tests of refused records rely on.
ConfigPurchasePtr Entry(std::string_view record) {
    return MakeConfigPurchase("product", FromJson<ConfigPurchaseRaw>(record), ParserConfigPayment(), false);
}

TEST(PurchaseCatalogue, APaymentIdListGainsTheAndroidPrimaryIdAtItsEndOnlyWhenItLacksIt) {
    struct Case {
        const char* record;
        std::optional<std::string> primary;
        std::vector<std::string> ids;
    };
    // The primary id goes to the end and is not doubled: "a" with ["b"] gives b, a, but with ["a",
    // "b"] the list stays as it is. An android section without a primary id still gains an entry,
    // while a record with only an ios section gets an empty list.
    const Case cases[] = {
        {R"({"payments": {"android": {"payment_primary": "a", "payments_available": ["b"]}}})",
         "a",
         {"b", "a"}},
        {R"({"payments": {"android": {"payment_primary": "a", "payments_available": ["a", "b"]}}})",
         "a",
         {"a", "b"}},
        {R"({"payments": {"android": {"payments_available": ["b"]}}})", std::nullopt, {"b", ""}},
        {R"({"payments": {"ios": {"payment_primary": "a"}}})", std::nullopt, {}},
        {"{}", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        const ConfigPurchasePtr entry = Entry(c.record);
        EXPECT_EQ(entry->PaymentPrimary(), c.primary) << c.record;
        EXPECT_EQ(entry->IdsPaymentsAvailable(), c.ids) << c.record;
        // None of the records names a currency, so this is the default, and it holds even for the
        // empty record.
        EXPECT_EQ(entry->IsoCurrencyCode(), "USD");
    }
}

TEST(PurchaseCatalogue, AProductReadsItsKindPriceAndOrderOrZeroForEachThatItLacks) {
    struct Case {
        const char* record;
        ProductKind kind;
        int price;
        int order;
    };
    // The kinds are numbered from zero, so a record without consumption_type reads as Consumable,
    // 1 is NonConsumable and 2 is Subscription.
    const Case cases[] = {
        {"{}", ProductKind::Consumable, 0, 0},
        {R"({"consumption_type": 2, "price_analytical": 5, "order": 3})", ProductKind::Subscription, 5, 3},
        {R"({"consumption_type": 1})", ProductKind::NonConsumable, 0, 0},
    };
    for (const Case& c : cases) {
        const ConfigPurchasePtr entry = Entry(c.record);
        EXPECT_EQ(entry->ConsumptionType(), c.kind) << c.record;
        EXPECT_EQ(entry->PriceForAnalytics(), c.price) << c.record;
        EXPECT_EQ(entry->Order(), c.order) << c.record;
    }
    // A kind that names nothing would pass every switch over the kinds unnoticed.
    EXPECT_THROW(Entry(R"({"consumption_type": 7})"), JsonError);
}

// A document source driven by hand. Value is null until the first Offer, and afterwards it returns
// the document offered last.
class Documents final : public IProviderShared<IContainerConfigPurchasesRaw> {
public:
    std::shared_ptr<IContainerConfigPurchasesRaw> Value() override { return _document; }

    void Offer(std::string_view json) {
        // The text is parsed before the member is assigned, so a document that throws leaves the
        // old one in place and announces nothing. The member is assigned before OnChanged, so a
        // listener that calls Value from its handler gets the new document.
        _document = std::make_shared<ConfigPurchasesApp>(FromJson<ConfigPurchasesApp>(json));
        OnChanged(_document);
    }

private:
    std::shared_ptr<IContainerConfigPurchasesRaw> _document;
};

TEST(PurchaseCatalogue, ANewDocumentReplacesTheEntriesThatItNamesAndKeepsTheOthers) {
    Documents documents;
    // This document is offered before the catalogue exists, so the two entries below show that
    // Initialize takes up a document already present and does not depend on a later change.
    documents.Offer(R"({"show_shop": true, "items": {"a": {"order": 1}, "b": {"order": 2}}})");
    ParserConfigPayment parser;
    ProviderConfigPurchase catalogue(documents, parser);
    catalogue.Initialize();
    const std::vector<ConfigPurchasePtr> first = catalogue.GetAllConfigs();
    ASSERT_EQ(first.size(), 2u);

    documents.Offer(R"({"show_shop": false, "items": {"b": {"order": 5}, "c": {}}})");
    const std::vector<ConfigPurchasePtr> second = catalogue.GetAllConfigs();
    ASSERT_EQ(second.size(), 3u);
    // The second document does not name "a", so its entry must be the very object from the first
    // list; the comparison would fail if the catalogue rebuilt everything. "b" is replaced in its
    // place and "c", being new, comes last.
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(second[1]->ProductId(), "b");
    EXPECT_EQ(second[1]->Order(), 5);
    EXPECT_EQ(second[2]->ProductId(), "c");
    EXPECT_EQ(second[2]->PriceForAnalytics(), 0);
    EXPECT_THROW(FromJson<ConfigPurchasesApp>(R"({"items": {}})"), JsonError) << "no shop switch";
}

// Keeps a single balance whatever currency name is passed. It starts at zero, so after one grant
// the field equals the amount granted, whether the grant set the balance or added to it.
class RecordingWallet final : public IServiceWallet {
public:
    void Initialize() override {}
    int GetCurrencyAmount(std::string_view) const override { return coins; }
    void SetCurrencyAmount(std::string_view, int value, const OptionsWalletChange&) override {
        coins = value;
    }
    void AddCurrencyAmount(std::string_view, int delta, const OptionsWalletChange&) override {
        coins += delta;
    }
    void SetCurrencyAmountDefault(std::string_view) override { coins = 0; }

    int coins = 0;
};

// Holds only the AdsActive switch, which starts on. The forced and immediate modes read false
// whatever is set, so they cannot affect a result.
class SwitchAds final : public IServiceAds {
public:
    Task<> Initialize() override { return {}; }
    bool AdsActive() const override { return active; }
    void SetAdsActive(bool value) override { active = value; }
    bool AdsActiveForce() const override { return false; }
    void SetAdsActiveForce(bool) override {}
    bool AdsImmediate() const override { return false; }
    void SetAdsImmediate(bool) override {}

    bool active = true;
};

// A store item borrows the map of its components from the running game's pool.
using StoreItems = RuntimeTest;

TEST_F(StoreItems, WhatAProductGrantsIsReadFromItsContentsByTheirJsonKinds) {
    struct Case {
        const char* contents;
        bool adsBefore;
        int coins;
        bool adsAfter;
        bool granted;
    };
    // Coins are read alike from 250, 250.0 and "250", but ads_disable needs the JSON true, and the
    // string "true" grants nothing. Apply answers whether the item had something to give:
    // ads_disable alone gives false when the ads are already off, yet 500 coins beside it turn the
    // answer to true.
    const Case cases[] = {
        {R"({"coins": 250})", true, 250, true, true},
        {R"({"coins": 250.0})", true, 250, true, true},
        {R"({"coins": "250"})", true, 250, true, true},
        {R"({"coins": null})", true, 0, true, false},
        {R"({"ads_disable": true})", true, 0, false, true},
        {R"({"ads_disable": "true"})", true, 0, true, false},
        {R"({"ads_disable": false})", true, 0, true, false},
        {R"({"ads_disable": true})", false, 0, false, false},
        {R"({"coins": 500, "ads_disable": true})", false, 500, false, true},
        {R"({"gems": 5})", true, 0, true, false},
    };
    for (const Case& c : cases) {
        RecordingWallet wallet;
        SwitchAds ads;
        ads.active = c.adsBefore;
        BuilderStoreItemCoins coinsBuilder(wallet);
        BuilderStoreItemNoAds noAdsBuilder(ads, nullptr);
        auto item = std::make_shared<ContainerStoreItem>(
            std::make_shared<ModelPurchase>(Entry(std::string(R"({"contents": )") + c.contents + "}")));
        // Both builders run on every item whatever its contents, so the "gems" case also shows
        // that neither of them grants anything for a key it does not know.
        coinsBuilder.Build(*item);
        noAdsBuilder.Build(*item);

        EXPECT_EQ(item->Apply({}), c.granted) << c.contents;
        EXPECT_EQ(wallet.coins, c.coins) << c.contents;
        EXPECT_EQ(ads.active, c.adsAfter) << c.contents;
    }
}

class FixedCatalogue final : public IProviderConfigPurchase {
public:
    explicit FixedCatalogue(std::vector<ConfigPurchasePtr> entries) : _entries(std::move(entries)) {}
    void Initialize() override {}
    // Returns a copy, so a list already handed out does not change when Replace is called; only
    // the next call sees the new entries.
    std::vector<ConfigPurchasePtr> GetAllConfigs() const override { return _entries; }
    void Replace(std::vector<ConfigPurchasePtr> entries) { _entries = std::move(entries); }

private:
    std::vector<ConfigPurchasePtr> _entries;
};

TEST_F(StoreItems, OfTwoEntriesForOneProductTheFirstDecidesWhatItGrantsAndTheLastStaysInItsModel) {
    RecordingWallet wallet;
    BuilderStoreItemCoins coins(wallet);
    ServiceStoreItems items({&coins});
    ProviderModelPurchase models;
    FixedCatalogue first({Entry(R"({"contents": {"coins": 100}, "order": 1})")});
    FixedCatalogue second({Entry(R"({"contents": {"coins": 200}, "order": 2})")});
    // Both catalogues hold an entry for "product". The item gets its coins component from the
    // first one, and the second one then replaces the config in the model. That is why Order reads
    // 2 below while the wallet receives 100 and not 200.
    ServiceUpdateStoreItems update(items, models, {&first, &second});
    update.SetupPurchases();

    ASSERT_EQ(items.GetStoreItems().size(), 1u);
    const StoreItemPtr item = items.GetByProductId("product");
    EXPECT_EQ(item->Order(), 2);
    EXPECT_TRUE(item->Apply({}));
    EXPECT_EQ(wallet.coins, 100);
    const auto granted = item->GetComponent<ComponentStoreItemCoins>();
    ASSERT_NE(granted, nullptr);
    // The component must point to this very item and to the item's own model. Addresses are
    // compared, so a copy of either would fail.
    EXPECT_EQ(granted->ContainerStoreItem(), item.get());
    EXPECT_EQ(granted->ModelPurchase(), &item->ModelPurchase());

    // A second fill makes nothing new, and the item stays as it was made.
    update.SetupPurchases();
    EXPECT_EQ(items.GetByProductId("product"), item);
}

TEST_F(StoreItems, TheReceivedEntriesAreThoseThatEachProviderHoldsWhenTheWalkReachesIt) {
    RecordingWallet wallet;
    BuilderStoreItemCoins coins(wallet);
    ServiceStoreItems items({&coins});
    ProviderModelPurchase models;
    FixedCatalogue first({Entry(R"({"order": 1})")});
    FixedCatalogue second({});
    ServiceUpdateStoreItems update(items, models, {&first, &second});

    SequenceConfigsPurchase entries = update.GetAllReceivedConfigs();
    // The sequence is already in hand when the second provider receives its entries. Had the lists
    // been gathered up front, the walk would end after 1; since a provider is asked only when the
    // walk reaches it, 2 and 3 follow.
    second.Replace({Entry(R"({"order": 2})"), Entry(R"({"order": 3})")});
    std::vector<int> orders;
    while (const ConfigPurchasePtr entry = entries.Next()) orders.push_back(entry->Order());
    EXPECT_THAT(orders, ElementsAre(1, 2, 3));
}

// A pack must not take coins, nor wrap round to a number it does not say; the document is refused whole.
TEST_F(StoreItems, AProductWhoseCoinsAreNotANumberOfCoinsIsRefused) {
    // 4294967396 is 2^32 + 100 and would become a plausible 100 if cut to 32 bits; 2147483648 is
    // one more than the largest signed 32-bit number. The others are a negative count, a fraction,
    // a text without a number and a boolean.
    for (const char* coins : {"-100", "4294967396", "2147483648", "2.5", "\"many\"", "true"}) {
        EXPECT_THROW(Entry(std::string(R"({"contents": {"coins": )") + coins + "}}"), JsonError) << coins;
    }
    // The largest signed 32-bit number is still accepted, which pins the upper limit from its
    // other side.
    EXPECT_EQ(Entry(R"({"contents": {"coins": 2147483647}})")->Contents().at("coins").AsInteger(),
              2147483647);
}

TEST_F(StoreItems, APriceComesWithTheStoresProductAndFallsBackToTheCatalogueWithoutOne) {
    // Each pack made here lists "shared" besides its own primary id, so a lookup by that id has
    // two candidates. The doubled braces are how fmt writes a literal brace.
    const auto paid = [](std::string_view id, std::string_view payment) {
        return MakeConfigPurchase(std::string(id),
                                  FromJson<ConfigPurchaseRaw>(fmt::format(
                                      R"({{"price_analytical": 3, "payments": {{"android": )"
                                      R"({{"payment_primary": "{}", "payments_available": ["shared"]}}}}}})",
                                      payment)),
                                  ParserConfigPayment(), false);
    };
    ServiceStoreItems items({});
    ProviderModelPurchase models;
    FixedCatalogue catalogue({paid("first", "p1"), paid("second", "p2"), Entry("{}")});
    ServiceUpdateStoreItems update(items, models, {&catalogue});
    int fills = 0;
    const Subscription counted = items.OnUpdated.Subscribe([&] { ++fills; });
    update.SetupPurchases();

    const StoreItemPtr first = items.GetByProductId("first");
    ASSERT_NE(first, nullptr);
    // Both packs list "shared", and the one that comes first in the catalogue answers to it. An id
    // that no product lists gives null, not an exception.
    EXPECT_EQ(items.GetByPaymentId("shared"), first);
    EXPECT_EQ(items.GetByPaymentId("p2"), items.GetByProductId("second"));
    EXPECT_EQ(items.GetByPaymentId("unknown"), nullptr);
    EXPECT_EQ(first->ModelPurchase().PriceDecimal(), Decimal(3));
    EXPECT_EQ(first->ModelPurchase().IsoCurrencyCode(), "USD");
    // The prices above fall back to the catalogue, but GetProduct has nothing to fall back to and
    // throws while the store has given no record for the item.
    EXPECT_THROW(first->ModelPurchase().GetProduct(), NullError);

    update.SetupPurchases(
        {{.paymentId = "p1", .localizedPrice = Decimal::Parse("1.99"), .isoCurrencyCode = "EUR"},
         {.paymentId = "p2", .localizedPrice = std::nullopt, .isoCurrencyCode = ""}});
    EXPECT_EQ(first->ModelPurchase().PriceDecimal(), *Decimal::Parse("1.99"));
    EXPECT_EQ(first->ModelPurchase().IsoCurrencyCode(), "EUR");
    // The store did list p2, but without a price, so the catalogue's 3 and USD stay in force: a
    // record alone does not displace them.
    const IModelPurchase& second = items.GetByProductId("second")->ModelPurchase();
    EXPECT_EQ(second.PriceDecimal(), Decimal(3));
    EXPECT_EQ(second.IsoCurrencyCode(), "USD");

    // A list without the product takes its record away again; no fill makes a new item.
    update.SetupPurchases({});
    EXPECT_EQ(first->ModelPurchase().PriceDecimal(), Decimal(3));
    EXPECT_THROW(first->ModelPurchase().GetProduct(), NullError);
    EXPECT_EQ(items.GetStoreItems().size(), 3u);
    EXPECT_EQ(items.GetByProductId("first"), first);
    // One announcement for each of the three SetupPurchases calls, not one for each item; three
    // items filled three times would have made nine.
    EXPECT_EQ(fills, 3);
}

TEST_F(StoreItems, AFillThatABuilderBreaksIsNotAnnounced) {
    struct Breaking final : IBuilderStoreItem {
        void Build(IContainerStoreItem&) override { throw std::runtime_error("broken"); }
    };
    Breaking breaking;
    ServiceStoreItems items({&breaking});
    ProviderModelPurchase models;
    FixedCatalogue catalogue({Entry("{}")});
    ServiceUpdateStoreItems update(items, models, {&catalogue});
    int fills = 0;
    const Subscription counted = items.OnUpdated.Subscribe([&] { ++fills; });
    // The builder's exception passes through to the caller before OnUpdated is raised, and the
    // product being built does not stay in the list, so no listener hears of a half-built item.
    EXPECT_THROW(update.SetupPurchases(), std::runtime_error);
    EXPECT_EQ(fills, 0);
    EXPECT_THAT(items.GetStoreItems(), IsEmpty());
}

}  // namespace
}  // namespace jigsaw
