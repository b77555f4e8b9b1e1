/*
 * Announces an interstitial ad with a dialog that also offers to buy the ads away. Nothing is
 * shown unless the ad is ready. The player's answer then decides: the purchase button starts the
 * purchase, and a successful one ends the flow without an ad, while a failed one shows the dialog
 * again. Any other answer plays the ad. Each stage sends its analytics event, and the await
 * options live through all showings until one of the two endings disposes of them.
 */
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

// The keys of the two answers that the dialog waits for. The second is also compared with the
// response to recognise a purchase.
void ConfigShowDialogPartCompleted::Describe(Fields<ConfigShowDialogPartCompleted>& fields) {
    fields("keyActionClose", &ConfigShowDialogPartCompleted::keyActionClose);
    fields("keyActionDisableAds", &ConfigShowDialogPartCompleted::keyActionDisableAds);
}

namespace {

constexpr auto ProductDisableAds = "disable_ads";

// The three events share one dialog name and differ only in the answer.
struct KeyAnalyticDialogPartCompleted {
    static constexpr char EventBeforeAds[] = "before_ads";
    static constexpr char Open[] = "open";
    static constexpr char Confirm[] = "confirm";
    static constexpr char RemoveAds[] = "remove_ads";
};

using EventAnalyticDialogPartCompletedShow =
    EventAnalyticDialogAnswer<KeyAnalyticDialogPartCompleted::EventBeforeAds,
                              KeyAnalyticDialogPartCompleted::Open>;
using EventAnalyticDialogPartCompletedRemoveAds =
    EventAnalyticDialogAnswer<KeyAnalyticDialogPartCompleted::EventBeforeAds,
                              KeyAnalyticDialogPartCompleted::RemoveAds>;
using EventAnalyticDialogPartCompletedConfirm =
    EventAnalyticDialogAnswer<KeyAnalyticDialogPartCompleted::EventBeforeAds,
                              KeyAnalyticDialogPartCompleted::Confirm>;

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
        // Asks about the same format and placement that are shown at the end; the two must stay
        // alike, or the dialog would announce one ad and play another.
        return _commandShowAd.IsAdReady(KeyAdFormat::Interstitial, KeyAdPlacement::InterDialogBeforeAds);
    }

    Task<> Show(ConfigShowDialogPartCompleted configShowDialogPartCompleted, ContextPtr context) override {
        // Without an ad there is neither a dialog nor an event, and the caller simply continues.
        if (!IsReady()) co_return;
        // Sent here and not in ShowInternal, so that a dialog brought back after a failed purchase
        // isn't counted as opened again.
        SendShow();
        // Kept for every showing, so that the one key list serves them all; given back when the dialog ends.
        OptionsAwaitActions options(true, false);
        options.AddAction(configShowDialogPartCompleted.KeyActionClose())
            .AddAction(configShowDialogPartCompleted.KeyActionDisableAds());
        co_await ShowInternal(context, options, configShowDialogPartCompleted.KeyActionDisableAds());
    }

private:
    /// A failed purchase brings the dialog back, until the player lets the ad play or buys.
    Task<> ShowInternal(ContextPtr context, OptionsAwaitActions options, std::string keyActionDisableAds) {
        // Awaited anew for every showing, before the window is asked for.
        const ConfigViewModelPtr configViewModel = co_await _configViewModel.Value();
        const ResultShowWindow result = co_await _commandShowWindow.ShowWindow(
            KeyWindow::WindowDialogPartCompleted, configViewModel, context, options);
        if (result.KeyResponse == keyActionDisableAds) {
            // Counts presses of the button, not purchases, as it is sent before the outcome is
            // known. Two failed purchases followed by closing the dialog give one open, two
            // remove_ads and one confirm.
            SendPurchase();
            if (co_await _commandPurchase.Invoke(ProductDisableAds, {})) {
                // The purchase succeeded, so the flow ends here with neither the ad nor the
                // confirm event.
                options.ExecuteDispose();
                co_return;
            }
            // The options must not be disposed of before this call, since the next showing waits
            // on the same ones. The inner call disposes of them at its own end, so this one
            // returns without doing so.
            co_await ShowInternal(context, options, keyActionDisableAds);
            co_return;
        }
        // The dialog won't be shown again from here on, so the options are released before the ad
        // starts and not held while it plays.
        options.ExecuteDispose();
        // Any other answer, none included, lets the ad play, whether or not it is still ready.
        _analytics.SendEvent(EventAnalyticDialogPartCompletedConfirm{});
        // Awaited, so that Show completes only after the ad command has, and the caller's next
        // step doesn't run underneath the ad.
        co_await _commandShowAd.ShowAd(KeyAdFormat::Interstitial,
                                       ViewModelAd(KeyAdPlacement::InterDialogBeforeAds));
    }

    void SendShow() { _analytics.SendEvent(EventAnalyticDialogPartCompletedShow{}); }
    void SendPurchase() { _analytics.SendEvent(EventAnalyticDialogPartCompletedRemoveAds{}); }

    // The command only borrows these services, so they have to outlive it and any dialog still
    // being awaited.
    IProviderConfigViewModelAsync& _configViewModel;
    ICommandShowWindowAwaitActions& _commandShowWindow;
    ICommandPurchase& _commandPurchase;
    IServiceAnalyticEvents& _analytics;
    ICommandShowAdFullscreen& _commandShowAd;
};

}  // namespace

void InstallerDialogPartCompleted::InstallBindings(Container& container) {
    // The dialog's config is bound for this command alone, so other classes can bind theirs under
    // the same interface.
    DiExtensions::BindResourceConfigViewModelAsync(container,
                                                   ConfigViewModelAt("viewmodels/dialog_part_completed"))
        .OnlyFor<CommandShowDialogPartCompleted>();
    container.Bind<CommandShowDialogPartCompleted>().As<ICommandShowDialogPartCompleted>();
}

}  // namespace jigsaw::inline features
