/*
 * Plays the part of a store from settings: prices come from a table, and a purchase is either
 * answered by a setting or put to the player on a sheet. In the second case `Purchase` builds the
 * sheet from its template, translates and fills it, and then sleeps until the sheet's object is
 * gone. The answer travels through a shared `outcome`, which the coroutine holds as well, so that
 * it can be read after the sheet has been destroyed.
 */
#include "platform/store_billing.hpp"

#include <memory>
#include <optional>

#include "engine/controls/button.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/host/settings.hpp"
#include "engine/input/event_system.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/wait.hpp"
#include "engine/text/text.hpp"

namespace jigsaw::inline platform {
namespace {

// `Ask` brings up the sheet; the other three end a purchase without one.
enum class StoreAnswer { Ask, Bought, Cancelled, Failed };

struct SettingsStore {
    static constexpr std::string_view Section = "store";
    static void Describe(Fields<SettingsStore>& fields) {
        fields("answer", &SettingsStore::answer);
        fields("currency", &SettingsStore::currency);
        fields("prices", &SettingsStore::prices);
    }

    StoreAnswer answer = StoreAnswer::Ask;
    std::string currency;
    OrderedMap<std::string, std::string> prices;
};

/// What shows in place of the store's payment sheet. It answers once, and then goes.
class StoreSheet final : public Component {
public:
    static void Describe(Fields<StoreSheet>& fields) {
        fields("buttonBuy", &StoreSheet::_buttonBuy);
        fields("buttonDecline", &StoreSheet::_buttonDecline);
        fields("buttonCancel", &StoreSheet::_buttonCancel);
        fields("labelProduct", &StoreSheet::_labelProduct);
        fields("labelPrice", &StoreSheet::_labelPrice);
    }

    // Shared rather than a plain member, because `Purchase` reads it once this component no longer
    // exists. It stays empty until a button or the input capture answers.
    std::shared_ptr<std::optional<StorePurchaseOutcome>> outcome =
        std::make_shared<std::optional<StorePurchaseOutcome>>();

    void Show(const std::string& title, const std::string& price) {
        _labelProduct->SetText(title);
        _labelPrice->SetText(price);
    }

private:
    void OnAwake() override {
        Object().KeepAcrossScenes();
        _buttonBuy->OnClick += {this, &StoreSheet::Buy};
        _buttonDecline->OnClick += {this, &StoreSheet::Decline};
        _buttonCancel->OnClick += {this, &StoreSheet::Cancel};
        // The capture gets the same callback as the cancel button, so whatever it reports counts
        // as a cancelled purchase.
        _capture.emplace(Object(), Callback<>{this, &StoreSheet::Cancel});
    }

    void Buy() { Answer(StorePurchaseOutcome::Bought); }
    /// As a card that the bank turns down: the purchase fails.
    void Decline() { Answer(StorePurchaseOutcome::Failed); }
    void Cancel() { Answer(StorePurchaseOutcome::Cancelled); }

    // The first answer stands: a further click before the object is really gone changes nothing.
    void Answer(StorePurchaseOutcome value) {
        if (*outcome) return;
        *outcome = value;
        Object().Destroy();
    }

    Handle<Button> _buttonBuy;
    Handle<Button> _buttonDecline;
    Handle<Button> _buttonCancel;
    Handle<Text> _labelProduct;
    Handle<Text> _labelPrice;
    std::optional<InputCapture> _capture;
};

JIGSAW_TYPE(StoreSheet);

}  // namespace

Task<std::vector<StoreProduct>> StoreBillingStandIn::FetchProducts(std::vector<std::string> paymentIds) {
    co_await NextFrame();
    const SettingsStore& settings = Settings::Get<SettingsStore>();
    std::vector<StoreProduct> products;
    for (const std::string& id : paymentIds) {
        const auto price = settings.prices.find(id);
        // An id without a price is left out, so the result can be shorter than the request. An id
        // asked for twice is given twice.
        if (price == settings.prices.end()) continue;
        products.push_back(
            {.paymentId = id, .localizedPrice = price->second, .isoCurrencyCode = settings.currency});
    }
    co_return products;
}

Task<StorePurchaseOutcome> StoreBillingStandIn::Purchase(std::string paymentId, std::string title) {
    const SettingsStore& settings = Settings::Get<SettingsStore>();
    // Fails before the settings are consulted, so an empty id fails even when the setting says
    // `Bought`, and without waiting a frame.
    if (paymentId.empty()) co_return StorePurchaseOutcome::Failed;
    switch (settings.answer) {
        case StoreAnswer::Bought: co_await NextFrame(); co_return StorePurchaseOutcome::Bought;
        case StoreAnswer::Cancelled: co_await NextFrame(); co_return StorePurchaseOutcome::Cancelled;
        case StoreAnswer::Failed: co_await NextFrame(); co_return StorePurchaseOutcome::Failed;
        case StoreAnswer::Ask: break;
    }
    SceneObject& object = Instantiate(Templates::Load("stand_ins/store_sheet"));
    Translate(object, _texts);
    StoreSheet& sheet = object.RequireComponent<StoreSheet>();
    const auto price = settings.prices.find(paymentId);
    // A price of 4.99 with the currency USD reads "4.99 USD". A product without a price shows an
    // empty label but can still be bought.
    sheet.Show(title,
               price == settings.prices.end() ? std::string() : price->second + " " + settings.currency);
    // Both are taken before the wait, since `sheet` and `object` must not be touched after it.
    const std::shared_ptr<std::optional<StorePurchaseOutcome>> outcome = sheet.outcome;
    const Handle<SceneObject> handle = &object;
    co_await WaitUntil([&handle] { return !handle; });
    // The sheet may also go without an answer, destroyed by something other than its buttons; that
    // counts as cancelled.
    co_return outcome->value_or(StorePurchaseOutcome::Cancelled);
}

}  // namespace jigsaw::inline platform
