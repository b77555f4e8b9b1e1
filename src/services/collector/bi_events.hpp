// Ready-made senders of the collector's standard events (advertising, screens, currency, shop and purchases),
// which fix their names and parameter keys. Each builds its parameters and sends through `IBiAnalytics`.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.hpp"
#include "engine/reflect/json.hpp"

namespace jigsaw::inline services::collector {

class IBiAnalytics;

enum class MonetizationTypes { Free = 0, Rewarded = 1, Iap = 2 };

enum class CurrencyTypes {
    Coins = 0,
    HintOpenFirstLetter = 1,
    HintOpenSeveralLetters = 2,
    HintOpenAnyLetter = 3,
    WheelSpin = 4,
    ElementOfCollection = 5,
    AutoOpener = 6,
    AutoOpenerUnlimited = 7,
    HintMagnet = 8,
    HintCancel = 9,
    HintShuffle = 10,
    HintClear = 11,
    Lives = 12,
};

enum class SourceTypes {
    Meta = 0,
    Core = 1,
    DailyLevel = 2,
    Event = 3,
    DailyBonus = 4,
    Spins = 5,
    PiggyBank = 6,
    Shop = 7,
    Offers = 8
};

/// The collector's texts of the values; a value outside the list gives its number.
struct BiEventsEnums {
    static std::string ToString(MonetizationTypes value);
    static std::string ToString(CurrencyTypes value);
    static std::string ToString(SourceTypes value);
};

class BiEvents {
public:
    static constexpr auto AdAvailableEvent = "ad_available";
    static constexpr auto AdLoadedEvent = "ad_loaded";
    static constexpr auto AdStartedEvent = "ad_started";
    static constexpr auto AdFinishedEvent = "ad_finished";
    static constexpr auto AdFreezedEvent = "ad_freezed";
    static constexpr auto ScreenChangedEvent = "screen_changed";
    static constexpr auto CurrencyIncomeEvent = "currency_income";
    static constexpr auto CurrencyOutcomeEvent = "currency_outcome";
    static constexpr auto ShopOpenEvent = "shop_opened";
    static constexpr auto IapStartedEvent = "iap_started";
    static constexpr auto IapPurchaseFailedEvent = "iap_purchase_failed";
    static constexpr auto IapPurchaseCompletedEvent = "iap_purchase_completed";

    explicit BiEvents(IBiAnalytics& analytics) : _analytics(analytics) {}

    void SendEvent(std::string_view eventName, const Json& eventData);
    void SendAdAvailable(const Json& adType, const Json& placement, const Json& status);
    /// Remembers the information for the ad type.
    void SendAdLoadedEvent(const Json& adType, const Json& status, float revenue, const Json& additionalInfo);
    void SendAdStartedEvent(const Json& adType, const Json& placement, const Json& status,
                            const Json& additionalInfo);
    /// A shown ad sends ad_started with "success" and then ad_finished, and remembers its information; one
    /// that failed sends only ad_started with "failed" and both maps merged.
    void SendAdFinishedEvent(const Json& adType, const Json& placement, bool status, float revenue,
                             const Json& adInfo, const Json& errorInfo);
    /// With the information last remembered for the ad type, or null.
    void SendAdFreezedEvent(const Json& adType, const Json& placement, bool isRewardReceived);
    void SendScreenChanged(bool manual, const Json& screenFrom, const Json& screenTo);
    void SendCurrencyIncome(SourceTypes sourceType, const Json& sourceName, CurrencyTypes currency,
                            MonetizationTypes monetizationType, int amount, int valueInCoins);
    void SendCurrencyOutcome(SourceTypes sourceType, const Json& sourceName, CurrencyTypes currency,
                             int amount, int valueInCoins);
    void SendShopOpen(const Json& locationFrom, const Json& withElements);
    void SendIapStarted(const Json& productId, const Json& currencyCode, double currencyPrice, double price,
                        int discount, const Json& location);
    void SendIapPurchaseFailed(const Json& productId, const Json& currencyCode, double currencyPrice,
                               double price, int discount, const Json& location, const Json& reason);
    void SendIapPurchaseCompleted(const Json& productId, std::string_view receipt, const Json& currencyCode,
                                  double currencyPrice, double price, int discount, const Json& location);

    /// The entries of `first`, then those of `second`, which win over `first`'s of the same key. A null map
    /// counts as none.
    static Json ConcatDictionary(const Json& first, const Json& second);

    /// The order id and the purchase token, from the "json" text inside the "Payload" text of a store
    /// receipt. What cannot be read is left empty; a member that is not a text is null.
    static void ParseReceipt(std::string_view receipt, Json& orderId, Json& transactionId);

private:
    /// "F8": eight decimals and a point.
    static std::string FormatRevenue(float revenue);

    IBiAnalytics& _analytics;
    OrderedMap<std::string, Json> _lastAdditionalInfo;
};

}  // namespace jigsaw::inline services::collector
