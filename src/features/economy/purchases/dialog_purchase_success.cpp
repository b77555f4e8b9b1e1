#include "features/economy/purchases/dialog_purchase_success.hpp"

#include "engine/di/container.hpp"
#include "features/economy/purchases/store_item_views.hpp"
#include "features/shell/key_window.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"

namespace jigsaw::inline features {
namespace {

struct ConfigShowDialogPurchaseSuccess {
    std::string keyActionClose;
    std::string keyActionOk;
};

/// The coins earned by an ad are thanks for watching; anything bought is a purchase.
std::string GetSubEventId(const StoreItemPtr& item) {
    return item && item->ProductId() == KeyProductId::ProductCoinsAds ? "thank_watching" : "purchase_success";
}

struct EventAnalyticDialogPurchaseCompletedShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    bool state = false;
    std::string subEventId;

    void BuildEvent(ContainerEventParams& event) const { event.SetParamShowHideKey(subEventId, state); }
};

struct EventAnalyticDialogPurchaseCompletedGreat {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    std::string subEventId;

    void BuildEvent(ContainerEventParams& event) const { event.SetParam(subEventId, "great"); }
};

class CommandShowDialogPurchaseSuccess final : public ICommandShowDialogPurchaseSuccess, public Owner {
public:
    CommandShowDialogPurchaseSuccess(IProviderConfigViewModelAsync& config,
                                     ICommandShowWindowAwaitActions& showWindow,
                                     IServiceAnalyticEvents& analytics, ConfigShowDialogPurchaseSuccess keys)
        : _config(config), _showWindow(showWindow), _analytics(analytics), _keys(std::move(keys)) {}

    Task<> Show(StoreItemPtr item, OptionsAwaitActions customOptionsActions, ContextPtr context) override {
        const std::string subEventId = GetSubEventId(item);
        _analytics.SendEvent(EventAnalyticDialogPurchaseCompletedShowHide{true, subEventId});
        if (!context) context = MakeContext();
        context->AddComponent(ComponentContextStoreItem{.ContainerStoreItem = item});

        OptionsAwaitActions options(true);
        options.AddActions(customOptionsActions);
        options.AddAction(_keys.keyActionClose);
        options.AddAction(_keys.keyActionOk);
        const ConfigViewModelPtr config = co_await _config.Value();
        const ResultShowWindow result = co_await _showWindow.ShowWindow(
            KeyWindow::WindowDialogPurchaseSuccess, config, context, std::move(options));
        if (result.KeyResponse == _keys.keyActionOk)
            _analytics.SendEvent(EventAnalyticDialogPurchaseCompletedGreat{subEventId});
        else
            _analytics.SendEvent(EventAnalyticDialogPurchaseCompletedShowHide{false, subEventId});
    }

private:
    IProviderConfigViewModelAsync& _config;
    ICommandShowWindowAwaitActions& _showWindow;
    IServiceAnalyticEvents& _analytics;
    ConfigShowDialogPurchaseSuccess _keys;
};

}  // namespace

void InstallerDialogPurchaseSuccess::Install(Container& container) {
    BindResourceConfigViewModelAsync(container, "viewmodels/dialog_purchase_success")
        .WhenInjectedInto<CommandShowDialogPurchaseSuccess>();
    container.Bind<CommandShowDialogPurchaseSuccess>().As<ICommandShowDialogPurchaseSuccess>().WithArguments(
        ConfigShowDialogPurchaseSuccess{.keyActionClose = "button_close", .keyActionOk = "button_ok"});
}

}  // namespace jigsaw::inline features
