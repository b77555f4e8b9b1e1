/*
 * Formats a reward's coins for labels, and drives the label that shows the player's balance on a
 * reward screen. The label providers read the reward's count from the context they are handed and
 * put it into a localized text. The counter actions keep the view model passed to them and take
 * from its context the currency and the balance before the reward. One action writes that earlier
 * balance, the other reads the wallet and moves the label to the present one, so the reward must
 * already be in the wallet when the second runs.
 */
#include "features/economy/rewards/reward_labels.hpp"

#include "app/support/graph_states.hpp"
#include "engine/core/format.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/tween/tween.hpp"
#include "features/wallet/service_wallet.hpp"
#include "services/audio_localization/localization/key_localization.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/viewmodels/graphs/action_on_window_component.hpp"
#include "ui/widgets/label/component_label.hpp"
#include "ui/widgets/label/provider_label_value.hpp"

namespace jigsaw::inline features {
namespace {

// The context must hold the reward component before a label asks for its text. Only the count is
// used, so the currency's kind doesn't alter the wording.
int RewardCount(const IContextViewModel& context) {
    return context.GetComponent<ComponentContextRewardCurrency>().CurrencyReward.count;
}

/// "Reward:  (coin) 150"
class ProviderLabelRewardFormatRewardXCurrency final : public IProviderLabelValueString {
public:
    explicit ProviderLabelRewardFormatRewardXCurrency(IServiceLocalization& localization)
        : _localization(localization) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return FormatLabelRewardCoins(_localization, RewardCount(context));
    }

private:
    IServiceLocalization& _localization;
};

/// "150 coins", in the words of the language.
class ProviderLabelRewardFormatXCurrency final : public IProviderLabelValueString {
public:
    explicit ProviderLabelRewardFormatXCurrency(IServiceLocalization& localization)
        : _localization(localization) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        // The translated phrase holds the placeholder for the count, so each language places the
        // number where it needs it.
        return FormatText(_localization.GetText(KeyLocalization::PhrasesCoins), RewardCount(context));
    }

private:
    IServiceLocalization& _localization;
};

/// The base of the two counter actions: they act on the label `labelTagGenericId` within their component.
class ActionRewardLabelCoins : public ActionOnWindowComponent, public IPassViewModel {
public:
    static void Describe(Fields<ActionRewardLabelCoins>& fields) {
        fields.Base<ActionOnWindowComponent>();
        fields("labelTagGenericId", &ActionRewardLabelCoins::labelTagGenericId).Required();
    }

    void DoPassViewModel(const ViewModelPtr& viewModel) override { _viewModel = viewModel; }
    // After this, Before() falls back to its default values.
    void CleanupViewModel() override { _viewModel.reset(); }

    std::string labelTagGenericId;

protected:
    // Without a live view model or a context this yields an empty currency key and a balance of 0,
    // so callers need no null check of their own.
    ComponentContextCurrencyBeforeReward Before() const {
        const ViewModelPtr viewModel = _viewModel.lock();
        return viewModel && viewModel->Context()
                   ? viewModel->Context()->GetComponent<ComponentContextCurrencyBeforeReward>()
                   : ComponentContextCurrencyBeforeReward{};
    }

    // Looked up on each call and possibly empty, so callers test the handle before they use it.
    Handle<ComponentLabel> Label() const { return GetWindowComponent<ComponentLabel>(labelTagGenericId); }

private:
    // Held weakly, so that an action never keeps its screen's view model alive.
    std::weak_ptr<IViewModelWidget> _viewModel;
};

/// Shows the balance as it was before the reward.
class ActionRewardSetLabelCoinsBeforeReward final : public ActionRewardLabelCoins {
public:
    static void Describe(Fields<ActionRewardSetLabelCoinsBeforeReward>& fields) {
        fields.Base<ActionRewardLabelCoins>();
    }

private:
    Task<bool> Invoke() override {
        if (const Handle<ComponentLabel> label = Label()) label->SetText(Before().CurrencyBeforeReward);
        co_return true;
    }
};

/// Sets the label to the balance, or counts up to it from the balance before the reward.
class ActionRewardSetLabelCoinsActual final : public ActionRewardLabelCoins {
public:
    static void Describe(Fields<ActionRewardSetLabelCoinsActual>& fields) {
        fields.Base<ActionRewardLabelCoins>();
        fields("animated", &ActionRewardSetLabelCoinsActual::animated);
        fields("durationAnimationUpdate", &ActionRewardSetLabelCoinsActual::durationAnimationUpdate);
    }

    void Inject(Injector& inject) override { inject(_serviceWallet); }

    bool animated = false;
    float durationAnimationUpdate = 0;

private:
    Task<bool> Invoke() override {
        const ComponentContextCurrencyBeforeReward before = Before();
        // The currency comes from the same component as the earlier balance, so both ends of the
        // count are in one currency.
        const int actual = _serviceWallet->GetCurrencyAmount(before.KeyCurrency);
        const Handle<ComponentLabel> label = Label();
        if (!animated) {
            if (label) label->SetText(actual);
            co_return true;
        }
        // With 100 coins before and a reward of 50 already paid, the wallet gives 150 and the
        // label runs from 100 to 150 over the configured duration. The lambda holds its own copy
        // of the handle and tests it at every value.
        _tween = TweenValue(this, before.CurrencyBeforeReward, actual, durationAnimationUpdate,
                            [label](int value) {
                                if (label) label->SetText(value);
                            });
        // The action finishes only with the count, so whatever awaits it follows the last value.
        co_await _tween;
        co_return true;
    }

    // Stops a count still under way from writing to the label after the action was stopped. This
    // is why the tween is a member and not a local.
    void OnStop() override { _tween.Kill(); }

    Dependency<IServiceWallet> _serviceWallet;
    Tween _tween;
};

JIGSAW_TYPE(ActionRewardSetLabelCoinsBeforeReward);
JIGSAW_TYPE(ActionRewardSetLabelCoinsActual);

}  // namespace

std::string FormatLabelRewardCoins(const IServiceLocalization& localization, int coins) {
    return FormatText(TemplateLabelRewardCoins, localization.GetText(KeyLocalization::PhrasesReward, true),
                      coins);
}

void InstallerComponentReward::InstallBindings(Container& container) {
    container.Bind<ProviderLabelRewardFormatRewardXCurrency>();
    container.Bind<ProviderLabelRewardFormatXCurrency>();
}

}  // namespace jigsaw::inline features
