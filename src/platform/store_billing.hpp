// The app store's billing: the local prices of products, and the sheet on which a player pays for one.
#pragma once

#include <string>
#include <vector>

#include "engine/task/task.hpp"
#include "platform/stand_in_texts.hpp"

namespace jigsaw::inline platform {

enum class StorePurchaseOutcome { Bought, Cancelled, Failed };

/// A product as the store sells it where the player lives.
struct StoreProduct {
    std::string paymentId;
    /// A decimal number, with a point.
    std::string localizedPrice;
    std::string isoCurrencyCode;
};

class IStoreBilling {
public:
    virtual ~IStoreBilling() = default;

    /// Those that the store knows, in the order asked.
    virtual Task<std::vector<StoreProduct>> FetchProducts(std::vector<std::string> paymentIds) = 0;

    /// Ends when the player has paid or turned the sheet away.
    virtual Task<StorePurchaseOutcome> Purchase(std::string paymentId, std::string title) = 0;
};

/// A stand-in whose sheet says that it is a test and takes no money; on it the player buys, has the payment
/// declined or cancels. The settings `store.prices` and `store.currency` give the local prices, and
/// `store.answer` answers for the player without a sheet.
class StoreBillingStandIn final : public IStoreBilling, public Owner {
public:
    explicit StoreBillingStandIn(IStandInTexts& texts) : _texts(texts) {}

    Task<std::vector<StoreProduct>> FetchProducts(std::vector<std::string> paymentIds) override;
    Task<StorePurchaseOutcome> Purchase(std::string paymentId, std::string title) override;

private:
    IStandInTexts& _texts;
};

}  // namespace jigsaw::inline platform
