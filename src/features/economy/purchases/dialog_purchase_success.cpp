/*
 * Thanks the player for one store item and reports how the dialog ended. Show sends the shown
 * event, hands the item to the window through the context, waits for a key, and sends one closing
 * event chosen by that key. Both event types take their parameter name from the same helper, so
 * the opening and the closing of one dialog are filed under the same id. The installer supplies
 * the two keys that Show registers and later compares.
 */
#include "features/economy/purchases/dialog_purchase_success.hpp"

#include "app/support/value_text_dropdown.hpp"
#include "engine/di/container.hpp"
#include "features/economy/purchases/store_item_views.hpp"
#include "features/shell/key_window.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"

namespace jigsaw::inline features {
namespace {

/// The action keys of the dialog's two buttons.
class IConfigShowDialogPurchaseSuccess {
public:
    virtual ~IConfigShowDialogPurchaseSuccess() = default;
    virtual const std::string& KeyActionClose() const = 0;
    virtual const std::string& KeyActionOk() const = 0;
};

/// The keys as the dialog's installer sets them.
struct ConfigShowDialogPurchaseSuccess final : IConfigShowDialogPurchaseSuccess {
    ConfigShowDialogPurchaseSuccess(std::string close, std::string ok)
        : keyActionClose(std::move(close)), keyActionOk(std::move(ok)) {}

    const std::string& KeyActionClose() const override { return keyActionClose.value; }
    const std::string& KeyActionOk() const override { return keyActionOk.value; }

    // The accessors return references into these fields, so a reference holds only as long as this
    // object does.
    ValueTextDropdown keyActionClose;
    ValueTextDropdown keyActionOk;
};

struct HelperAnalyticDialogPurchaseCompleted {
    /// The coins earned by an ad are thanks for watching; anything bought is a purchase.
    static std::string GetSubEventId(const StoreItemPtr& item) {
        // A null item is allowed and counts as a purchase. "coins_ads" gives "thank_watching",
        // while "disable_ads" gives "purchase_success".
        return item && item->ProductId() == KeyProductId::ProductCoinsAds ? "thank_watching"
                                                                          : "purchase_success";
    }
};

struct EventAnalyticDialogPurchaseCompletedShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    bool state = false;
    std::string SubEventId;

    EventAnalyticDialogPurchaseCompletedShowHide(const StoreItemPtr& item, bool shown)
        : state(shown), SubEventId(HelperAnalyticDialogPurchaseCompleted::GetSubEventId(item)) {}

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, SubEventId, state);
    }
};

struct EventAnalyticDialogPurchaseCompletedGreat {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    std::string SubEventId;

    explicit EventAnalyticDialogPurchaseCompletedGreat(const StoreItemPtr& item)
        : SubEventId(HelperAnalyticDialogPurchaseCompleted::GetSubEventId(item)) {}

    // The id is the parameter's name and not its value: a bought item yields "purchase_success":
    // "great".
    void BuildEvent(IContainerEventParams& event) const { event.SetParam(SubEventId, "great"); }
};

class CommandShowDialogPurchaseSuccess final : public ICommandShowDialogPurchaseSuccess, public Owner {
public:
    CommandShowDialogPurchaseSuccess(IProviderConfigViewModelAsync& config,
                                     ICommandShowWindowAwaitActions& showWindow,
                                     IServiceAnalyticEvents& analytics, ConfigShowDialogPurchaseSuccess keys)
        : _config(config), _showWindow(showWindow), _analytics(analytics), _keys(std::move(keys)) {}

    Task<> Show(StoreItemPtr item, OptionsAwaitActions customOptionsActions, ContextPtr context) override {
        // Sent before the view model is loaded and the window requested, so it marks the request
        // and not the moment the dialog appears.
        _analytics.SendEvent(EventAnalyticDialogPurchaseCompletedShowHide(item, true));
        // The item needs a context to travel in, so a null one is replaced; a caller's own context
        // is changed in place.
        if (!context) context = MakeContext();
        context->AddComponent(ComponentContextStoreItem{.ContainerStoreItem = item});

        OptionsAwaitActions options(true);
        // The caller's actions join the two button keys in one set. The keys carry no handler, as
        // the code after the wait deals with them.
        options.AddActions(customOptionsActions);
        options.AddAction(_keys.KeyActionClose());
        options.AddAction(_keys.KeyActionOk());
        const ConfigViewModelPtr config = co_await _config.Value();
        const ResultShowWindow result = co_await _showWindow.ShowWindow(
            KeyWindow::WindowDialogPurchaseSuccess, config, context, std::move(options));
        // Only the OK key counts as "great", and no hide event follows it. The close key or any
        // other response is reported as hidden.
        if (result.KeyResponse == _keys.KeyActionOk())
            _analytics.SendEvent(EventAnalyticDialogPurchaseCompletedGreat(item));
        else
            _analytics.SendEvent(EventAnalyticDialogPurchaseCompletedShowHide(item, false));
    }

private:
    IProviderConfigViewModelAsync& _config;
    ICommandShowWindowAwaitActions& _showWindow;
    IServiceAnalyticEvents& _analytics;
    ConfigShowDialogPurchaseSuccess _keys;
};

}  // namespace

void InstallerDialogPurchaseSuccess::InstallBindings(Container& container) {
    DiExtensions::BindResourceConfigViewModelAsync(container,
                                                   ConfigViewModelAt("viewmodels/dialog_purchase_success"))
        .OnlyFor<CommandShowDialogPurchaseSuccess>();
    // The order is close, then OK. Both are plain strings, so swapping them would still compile
    // but report a close as "great".
    container.Bind<CommandShowDialogPurchaseSuccess>().As<ICommandShowDialogPurchaseSuccess>().WithArguments(
        ConfigShowDialogPurchaseSuccess("button_close", "button_ok"));
}

}  // namespace jigsaw::inline features
