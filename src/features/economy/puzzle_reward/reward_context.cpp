/*
 * Prepares what the final screen shows about the rewards of a finished puzzle; it pays nothing
 * itself. The builder puts the basic reward and the balance before it into a context, then lets
 * the first handler with a matching key add the further reward, or adds a record that says there
 * is none. Conditions and labels read these components back, so Build has to run before them. The
 * free flag in the shared record is set once, during the build, and picks the caption with or
 * without the ad's icon.
 */
#include "features/economy/puzzle_reward/reward_context.hpp"

#include <cstdint>
#include <optional>

#include "engine/core/format.hpp"
#include "engine/core/math.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "features/economy/rewards/reward_labels.hpp"
#include "features/wallet/service_wallet.hpp"
#include "services/audio_localization/localization/key_localization.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/widgets/label/provider_label_value.hpp"

namespace jigsaw::inline features {
namespace {

// Coins puts this on each reward it makes, so a free claim carries the same currency type,
// "coins_and_ads", as one that was paid for with an ad.
const OptionsWalletChange ChangeRewardAdditional{.CurrencyType = "coins_and_ads",
                                                 .Place = "dialog_final_reward_ads"};

CurrencyReward Coins(int count) {
    return {
        .keyCurrency = KeyCurrency::KeyCoins, .count = count, .optionsWalletChange = ChangeRewardAdditional};
}

// One kind of further reward. BuildReward does not look at the key again, so CanBuildReward has to
// be asked first.
class IHandlerBuildRewardAdditional {
public:
    virtual ~IHandlerBuildRewardAdditional() = default;
    virtual bool CanBuildReward(const std::string& keyReward) const = 0;
    virtual void BuildReward(const OptionsSetupPuzzle& options, IContextViewModel& context) = 0;
};

/// Adds the record that every kind shares; a kind adds its own after it.
class HandlerBuildRewardAdditional : public IHandlerBuildRewardAdditional {
public:
    HandlerBuildRewardAdditional(IServicePuzzleRewardAdditional& service, std::string key)
        : _service(service), _key(std::move(key)) {}

    bool CanBuildReward(const std::string& keyReward) const override { return keyReward == _key; }

    // The shared steps are fixed here and the amount comes from the virtual TryGetCurrencyReward,
    // so a kind can change the amount without repeating how the record is made.
    void BuildReward(const OptionsSetupPuzzle& options, IContextViewModel& context) override {
        ComponentContextLevelRewardAdditional record;
        record.KeyRewardAdditional = _key;
        // Strictly below the limit: with 3 free claims allowed, used counts of 0, 1 and 2 give a
        // free claim, and at 3 an ad is needed.
        record.OptionsApplyReward.ApplyRewardForFree =
            _service.GetCountFreeRewardApplies() < _service.GetCountFreeRewardAppliesAvailable();
        // A kind without an amount still gets its record, with a default reward in it, because the
        // captions and conditions need the key and the free flag.
        record.CurrencyReward = TryGetCurrencyReward(options).value_or(CurrencyReward{});
        context.AddComponent(record);
    }

protected:
    // The answer for kinds that have no amount to name while the context is built.
    virtual std::optional<CurrencyReward> TryGetCurrencyReward(const OptionsSetupPuzzle&) { return {}; }

    IServicePuzzleRewardAdditional& _service;

private:
    std::string _key;
};

class HandlerBuildRewardAdditionalMultiplied final : public HandlerBuildRewardAdditional {
public:
    HandlerBuildRewardAdditionalMultiplied(IServicePuzzleRewardAdditional& service,
                                           IServicePuzzleReward& servicePuzzleReward, std::string key)
        : HandlerBuildRewardAdditional(service, std::move(key)), _servicePuzzleReward(servicePuzzleReward) {}

    void BuildReward(const OptionsSetupPuzzle& options, IContextViewModel& context) override {
        HandlerBuildRewardAdditional::BuildReward(options, context);
        // Adds the whole entry, from which the caption takes its multiplier. When no entry fits
        // the set-up, the component is still added, with a multiplier of 0.
        context.AddComponent(ComponentContextLevelRewardAdditionalMultiplied{
            .ConfigPuzzleRewardMultiplier = _service.GetConfigPuzzleRewardMultiplier(options)});
    }

private:
    /// Pays only what lies above the basic reward, so that both together make the multiple.
    std::optional<CurrencyReward> TryGetCurrencyReward(const OptionsSetupPuzzle& options) override {
        const int multiplier = _service.GetConfigPuzzleRewardMultiplier(options).multiplier;
        // A multiplier of 0 means that no entry fits, and 1 adds nothing to the basic reward, so
        // neither makes a reward. With 50 basic coins and a multiplier of 3, the claim is 50 * 2 =
        // 100, which makes 150 with the basic 50. The cast to double comes before the product, as
        // a product of two ints could overflow before it was cut to size.
        if (multiplier < 2) return {};
        // The tables come from outside: a product beyond an int pays the most that there is.
        return Coins(
            TruncateToInt(static_cast<double>(_servicePuzzleReward.GetConfigPuzzleReward(options).coins) *
                          (multiplier - 1)));
    }

    IServicePuzzleReward& _servicePuzzleReward;
};

// Offers one fixed amount, whatever the piece count or rotation of the puzzle.
class HandlerBuildRewardAdditionalAddAmount final : public HandlerBuildRewardAdditional {
public:
    using HandlerBuildRewardAdditional::HandlerBuildRewardAdditional;

    void BuildReward(const OptionsSetupPuzzle& options, IContextViewModel& context) override {
        HandlerBuildRewardAdditional::BuildReward(options, context);
        context.AddComponent(ComponentContextLevelRewardAdditionalAddAmount{
            .ModelLevelRewardAdd = _service.GetRewardAddAmount()});
    }

private:
    std::optional<CurrencyReward> TryGetCurrencyReward(const OptionsSetupPuzzle&) override {
        // Taken from the same setting as the component that the caption reads, so the text and the
        // reward name the same number. An amount of 0 still makes a reward, with a count of 0.
        return Coins(_service.GetRewardAddAmount().coins);
    }
};

/// The amount is known only once the wheel has been spun.
class HandlerBuildRewardAdditionalRoulette final : public HandlerBuildRewardAdditional {
public:
    using HandlerBuildRewardAdditional::HandlerBuildRewardAdditional;

    // TryGetCurrencyReward is not overridden, so the shared record holds a default reward and the
    // amounts are found only in the sectors.
    void BuildReward(const OptionsSetupPuzzle& options, IContextViewModel& context) override {
        HandlerBuildRewardAdditional::BuildReward(options, context);
        context.AddComponent(
            ComponentContextLevelRewardAdditionalRoulette{.Sectors = _service.GetRewardsRoulette()});
    }
};

class BuilderContextPuzzleReward final : public IBuilderContextPuzzleReward {
public:
    BuilderContextPuzzleReward(std::vector<IHandlerBuildRewardAdditional*> handlers,
                               IServicePuzzleReward& servicePuzzleReward, IServiceWallet& serviceWallet)
        : _handlers(std::move(handlers)),
          _servicePuzzleReward(servicePuzzleReward),
          _serviceWallet(serviceWallet) {}

    void Build(IContextViewModel& context, const OptionsSetupPuzzle& options,
               const std::string& keyRewardAdditional) override {
        // The same lookup as the one that pays the basic reward, with the same rule for a set-up
        // that the table lacks: 0 coins.
        const ModelLevelReward basic = _servicePuzzleReward.GetConfigPuzzleReward(options);
        // Expected to hold the basic reward already, since the level's completion pays it. With
        // 150 coins in the wallet and a reward of 50, the screen starts from 100; built before the
        // payment, it would start 50 too low.
        const int balance = _serviceWallet.GetCurrencyAmount(KeyCurrency::KeyCoins);
        // The subtraction below is done in 64 bits, where two int values cannot overflow, and only
        // its result is brought back into the range of coins.
        context.AddComponent(ComponentContextLevelRewardBasic{.ModelLevelReward = basic});
        // A saved balance may lie below nothing, and the table's reward near the most there is.
        context.AddComponent(ComponentContextCurrencyBeforeReward{
            .KeyCurrency = KeyCurrency::KeyCoins,
            .CurrencyBeforeReward = SaturateCoins(std::int64_t{balance} - basic.coins)});
        // The return after the first match keeps the context to a single record of a further
        // reward.
        for (IHandlerBuildRewardAdditional* handler : _handlers) {
            if (!handler->CanBuildReward(keyRewardAdditional)) continue;
            handler->BuildReward(options, context);
            return;
        }
        // Reached by the key for no reward, which has no handler, and by any unknown key. A record
        // is added even so, because the condition for this case holds only when there is one.
        ComponentContextLevelRewardAdditional none;
        none.KeyRewardAdditional = KeyRewardAdditional::None;
        // Marked free so that nothing waits for an ad: readiness is then given at once, and a
        // caption would go without the icon.
        none.OptionsApplyReward.ApplyRewardForFree = true;
        context.AddComponent(none);
    }

private:
    // Plain pointers that are not owned here, so the handlers have to outlive the builder.
    std::vector<IHandlerBuildRewardAdditional*> _handlers;
    IServicePuzzleReward& _servicePuzzleReward;
    IServiceWallet& _serviceWallet;
};

// For contexts that already hold the shared record; the condition below checks for it before
// calling this.
ComponentContextLevelRewardAdditional Additional(const IContextViewModel& context) {
    return context.GetComponent<ComponentContextLevelRewardAdditional>();
}

/// A paid claim's caption carries the ad's icon.
std::string_view ChooseTemplate(const IContextViewModel& context, std::string_view templatePaid,
                                std::string_view templateApplyForFree) {
    return Additional(context).OptionsApplyReward.ApplyRewardForFree ? templateApplyForFree : templatePaid;
}

// Gives the same text in two ways: GetLabel for an amount that the caller has at hand, and
// GetValue for a widget, with the basic reward from its context.
class ProviderLabelLevelReward final : public IProviderLabelLevelReward, public IProviderLabelValueString {
public:
    // The first place takes the translated word and the second the number of coins; the icon
    // between them is part of the text.
    static constexpr std::string_view Template = "{0}:  <sprite name=\"vqcoin\">{1}";

    explicit ProviderLabelLevelReward(IServiceLocalization& localization) : _localization(localization) {}

    std::string GetLabel(int coins) const override {
        return FormatText(Template, _localization.GetText(KeyLocalization::PhrasesReward), coins);
    }

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return GetLabel(context.GetComponent<ComponentContextLevelRewardBasic>().ModelLevelReward.coins);
    }

private:
    IServiceLocalization& _localization;
};

class ProviderLabelLevelRewardClaimCurrent final : public IProviderLabelValueString {
public:
    explicit ProviderLabelLevelRewardClaimCurrent(IServiceLocalization& localization)
        : _localization(localization) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        // The translated text is itself the pattern, so each language decides where the number
        // stands.
        return FormatText(
            _localization.GetText(KeyLocalization::PhrasesClaimCoins),
            context.GetComponent<ComponentContextLevelRewardBasic>().ModelLevelReward.coins.value);
    }

private:
    IServiceLocalization& _localization;
};

class ProviderLabelLevelRewardClaimAddAmount final : public IProviderLabelValueString {
public:
    static constexpr std::string_view Template = "+{0}  <sprite name=\"iconad\">";
    static constexpr std::string_view TemplateApplyForFree = "+{0}";

    explicit ProviderLabelLevelRewardClaimAddAmount(IServiceLocalization& localization)
        : _localization(localization) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        // Reads a component that only the handler for the added amount puts in, so this label
        // belongs on screens where the condition for that kind holds.
        const int coins =
            context.GetComponent<ComponentContextLevelRewardAdditionalAddAmount>().ModelLevelRewardAdd.coins;
        // Formats twice: the number goes into the translated phrase, and the result into the
        // template. Were the phrase "{0} coins", 50 would give "+50 coins", followed by the icon
        // if the claim needs an ad.
        return FormatText(ChooseTemplate(context, Template, TemplateApplyForFree),
                          FormatText(_localization.GetText(KeyLocalization::PhrasesCoins), coins));
    }

private:
    IServiceLocalization& _localization;
};

class ProviderLabelLevelRewardClaimMultiplied final : public IProviderLabelValueString {
public:
    static constexpr std::string_view Template = "{0} x{1}  <sprite name=\"iconad\">";
    static constexpr std::string_view TemplateApplyForFree = "{0} x{1}";

    explicit ProviderLabelLevelRewardClaimMultiplied(IServiceLocalization& localization)
        : _localization(localization) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        // The caption names the whole multiple, while the claim pays one share less: "x3" goes
        // with a claim of twice the basic reward, as the first share was paid on completion.
        const int multiplier = context.GetComponent<ComponentContextLevelRewardAdditionalMultiplied>()
                                   .ConfigPuzzleRewardMultiplier.multiplier;
        return FormatText(ChooseTemplate(context, Template, TemplateApplyForFree),
                          _localization.GetText(KeyLocalization::PhrasesClaim), multiplier);
    }

private:
    IServiceLocalization& _localization;
};

// Names no amount, since the spin decides it. The shared record is therefore the only component
// that this label reads.
class ProviderLabelLevelRewardRoulette final : public IProviderLabelValueString {
public:
    static constexpr std::string_view Template = "{0}  <sprite name=\"iconad\">";
    static constexpr std::string_view TemplateApplyForFree = "{0}";

    explicit ProviderLabelLevelRewardRoulette(IServiceLocalization& localization)
        : _localization(localization) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return FormatText(ChooseTemplate(context, Template, TemplateApplyForFree),
                          FormatText(_localization.GetText(KeyLocalization::PhrasesSpin)));
    }

private:
    IServiceLocalization& _localization;
};

/// Holds for the screens that offer this kind of further reward.
class ConditionPuzzleRewardAdditional : public Condition<IContextViewModel> {
public:
    // Keeps a view and not a copy, so the key has to live as long as the condition. The string
    // literals passed by the types below last for the whole run; a temporary string would not.
    explicit ConditionPuzzleRewardAdditional(std::string_view key) : _key(key) {}

    bool IsSatisfiedBy(const IContextViewModel& context) const final {
        // The check for the record comes first and guards the read after it, so a context without
        // a further reward fails the condition for each kind.
        return context.HasComponent<ComponentContextLevelRewardAdditional>() &&
               Additional(context).KeyRewardAdditional == _key;
    }

private:
    std::string_view _key;
};

// Each kind is a type of its own with a constructor that takes nothing, so it can be bound and
// asked for by type alone.
struct ConditionPuzzleRewardAdditionalMultipliedAmount final : ConditionPuzzleRewardAdditional {
    ConditionPuzzleRewardAdditionalMultipliedAmount()
        : ConditionPuzzleRewardAdditional(KeyRewardAdditional::Multiplier) {}
};

struct ConditionPuzzleRewardAdditionalAddAmount final : ConditionPuzzleRewardAdditional {
    ConditionPuzzleRewardAdditionalAddAmount()
        : ConditionPuzzleRewardAdditional(KeyRewardAdditional::Extra) {}
};

struct ConditionPuzzleRewardAdditionalRoulette final : ConditionPuzzleRewardAdditional {
    ConditionPuzzleRewardAdditionalRoulette() : ConditionPuzzleRewardAdditional(KeyRewardAdditional::Spin) {}
};

// Also holds when the remote setting names an unknown kind, because the builder then writes this
// key into the record in place of the unknown one.
struct ConditionPuzzleRewardAdditionalNone final : ConditionPuzzleRewardAdditional {
    ConditionPuzzleRewardAdditionalNone() : ConditionPuzzleRewardAdditional(KeyRewardAdditional::None) {}
};

/// The builder asks the kinds in the order of these bindings.
template <class T>
void BindHandlerRewardAdditional(Container& container, std::string_view key) {
    // The view is copied into a string because the handlers' constructors take one to keep. The
    // word template is needed since the type of Bind's result depends on T.
    container.Bind<T>().template As<IHandlerBuildRewardAdditional>().WithArguments(std::string(key));
}

// The conditions and labels are listed here as well as bound below, while the builder and its
// handlers are only bound.
JIGSAW_TYPE(ConditionPuzzleRewardAdditionalMultipliedAmount);
JIGSAW_TYPE(ConditionPuzzleRewardAdditionalAddAmount);
JIGSAW_TYPE(ConditionPuzzleRewardAdditionalRoulette);
JIGSAW_TYPE(ConditionPuzzleRewardAdditionalNone);
JIGSAW_TYPE(ProviderLabelLevelReward);
JIGSAW_TYPE(ProviderLabelLevelRewardClaimCurrent);
JIGSAW_TYPE(ProviderLabelLevelRewardClaimAddAmount);
JIGSAW_TYPE(ProviderLabelLevelRewardClaimMultiplied);
JIGSAW_TYPE(ProviderLabelLevelRewardRoulette);

}  // namespace

void InstallerGamePuzzleRewardUi::InstallBindings(Container& container) {
    container.Bind<BuilderContextPuzzleReward>().As<IBuilderContextPuzzleReward>();
    // Bound as itself, like the other labels, and also as the interface that offers GetLabel for
    // an amount without a context.
    container.Bind<ProviderLabelLevelReward>().As<ProviderLabelLevelReward, IProviderLabelLevelReward>();
    container.Bind<ProviderLabelLevelRewardClaimMultiplied>();
    container.Bind<ProviderLabelLevelRewardClaimAddAmount>();
    container.Bind<ProviderLabelLevelRewardRoulette>();
    container.Bind<ProviderLabelLevelRewardClaimCurrent>();
    container.Bind<ConditionPuzzleRewardAdditionalNone>();
    container.Bind<ConditionPuzzleRewardAdditionalRoulette>();
    container.Bind<ConditionPuzzleRewardAdditionalAddAmount>();
    container.Bind<ConditionPuzzleRewardAdditionalMultipliedAmount>();
    // The three keys differ, so at most one handler answers and their order does not change the
    // outcome. A new kind needs its handler bound here with its key, or the builder treats it as
    // no further reward.
    BindHandlerRewardAdditional<HandlerBuildRewardAdditionalMultiplied>(container,
                                                                        KeyRewardAdditional::Multiplier);
    BindHandlerRewardAdditional<HandlerBuildRewardAdditionalAddAmount>(container, KeyRewardAdditional::Extra);
    BindHandlerRewardAdditional<HandlerBuildRewardAdditionalRoulette>(container, KeyRewardAdditional::Spin);
}

}  // namespace jigsaw::inline features
