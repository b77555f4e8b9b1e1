#include "features/finish/dialog_part_completed.hpp"

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/fullscreen/command_show_ad_fullscreen.hpp"
#include "features/economy/purchases/purchases.hpp"
#include "features/shell/dialogs/command_show_window_await_actions.hpp"
#include "features/shell/key_window.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"

namespace jigsaw::inline features {

void ConfigShowDialogPartCompleted::Describe(Fields<ConfigShowDialogPartCompleted>& fields) {
    fields("keyActionClose", &ConfigShowDialogPartCompleted::keyActionClose);
    fields("keyActionDisableAds", &ConfigShowDialogPartCompleted::keyActionDisableAds);
}

namespace {

constexpr auto ProductDisableAds = "disable_ads";

/// "dialog" {"before_ads": answer}
struct EventAnalyticDialogPartCompleted {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    std::string answer;
    void BuildEvent(ContainerEventParams& event) const { event.SetParam("before_ads", answer); }
};

class CommandShowDialogPartCompleted final : public Owner, public ICommandShowDialogPartCompleted {
public:
    CommandShowDialogPartCompleted(IProviderConfigViewModelAsync& configViewModel,
                                   ICommandShowWindowAwaitActions& commandShowWindow,
                                   ICommandPurchase& commandPurchase, IServiceAnalyticEvents& analytics,
                                   ICommandShowAdFullscreen& commandShowAd)
        : _configViewModel(configViewModel),
          _commandShowWindow(commandShowWindow),
          _commandPurchase(commandPurchase),
          _analytics(analytics),
          _commandShowAd(commandShowAd) {}

    bool IsReady() const override {
        return _commandShowAd.IsAdReady(KeyAdFormat::Interstitial, KeyAdPlacement::InterDialogBeforeAds);
    }

    Task<> Show(ConfigShowDialogPartCompleted config, ContextPtr context) override {
        if (!IsReady()) co_return;
        _analytics.SendEvent(EventAnalyticDialogPartCompleted{"open"});
        // Kept for every showing, so that the one key list serves them all; given back when the dialog ends.
        OptionsAwaitActions options(true, false);
        options.AddAction(config.keyActionClose).AddAction(config.keyActionDisableAds);
        // Each failed purchase brings the dialog back, until the player lets the ad play or buys.
        while (true) {
            const ConfigViewModelPtr configViewModel = co_await _configViewModel.Value();
            const ResultShowWindow result = co_await _commandShowWindow.ShowWindow(
                KeyWindow::WindowDialogPartCompleted, configViewModel, context, options);
            if (result.KeyResponse != config.keyActionDisableAds) break;
            _analytics.SendEvent(EventAnalyticDialogPartCompleted{"remove_ads"});
            if (co_await _commandPurchase.Invoke(ProductDisableAds, {})) {
                options.ExecuteDispose();
                co_return;
            }
        }
        options.ExecuteDispose();
        // Any other answer, none included, lets the ad play, whether or not it is still ready.
        _analytics.SendEvent(EventAnalyticDialogPartCompleted{"confirm"});
        co_await _commandShowAd.ShowAd(KeyAdFormat::Interstitial,
                                       ViewModelAd(KeyAdPlacement::InterDialogBeforeAds));
    }

private:
    IProviderConfigViewModelAsync& _configViewModel;
    ICommandShowWindowAwaitActions& _commandShowWindow;
    ICommandPurchase& _commandPurchase;
    IServiceAnalyticEvents& _analytics;
    ICommandShowAdFullscreen& _commandShowAd;
};

}  // namespace

void InstallerDialogPartCompleted::Install(Container& container) {
    BindResourceConfigViewModelAsync(container, "viewmodels/dialog_part_completed")
        .WhenInjectedInto<CommandShowDialogPartCompleted>();
    container.Bind<CommandShowDialogPartCompleted>().As<ICommandShowDialogPartCompleted>();
}

}  // namespace jigsaw::inline features
