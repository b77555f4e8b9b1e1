/*
 * Turns a level into the context and view models of its card, and supplies the pictures, labels,
 * badges and conditions that read that context back. `CreateViewModel` fills a context from the
 * configuration, runs the bound steps over it and hands it to the general widget builder. The
 * steps leave two components behind, the level and the chosen badge with its run, which the card
 * providers read through `LevelOf` and `BadgeOf`. A second group of providers reads a run through
 * `StateOf` instead. The installers at the end bind all this, and binding order decides both the
 * order of the steps and which badge wins.
 */
#include "features/content/cards/builder_view_model_level.hpp"

#include <algorithm>

#include "app/time/time_formatters.hpp"
#include "engine/di/container.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/fields.hpp"
#include "features/catalogue/core/conditions_level_progress.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/catalogue/records/service_level_purchase.hpp"
#include "features/content/remove/mode_remove_puzzles.hpp"
#include "features/start/context_level.hpp"
#include "features/start/provider_graphics_level_grid.hpp"
#include "puzzle/pictures/service_load_texture_level.hpp"
#include "services/audio_localization/localization/localized_texts.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"
#include "ui/widgets/label/provider_label_value.hpp"

namespace jigsaw::inline features {

// Defined beside the list providers in provider_view_models_levels.cpp and declared here by hand,
// so a change to its signature has to be made in both places or linking fails.
void InstallerViewModelLevelLists(Container& container, const ConfigViewModelLevel& config);

namespace {

/// The highest share that a badge shows: a finished run reads 99 %, never 100.
constexpr float SpecialProgress = 0.99f;

// Relies on the component that `BuilderContextModelLevelComponentModel` adds, so it may be called
// on a card's context once that step has run.
ModelLevel LevelOf(const IContextViewModel& context) {
    return context.GetComponent<ComponentContextModelLevel>().ModelLevel;
}

// Works for a card without a badge too, because `BuilderContextModelLevelBadgeState` adds this
// component whether or not a candidate applied.
ComponentContextBadgeState BadgeOf(const IContextViewModel& context) {
    return context.GetComponent<ComponentContextBadgeState>();
}

// Reads a component that neither step in this file adds. A screen about one run has to put it into
// the context itself before using the providers built on this.
StateLevelProgress StateOf(const IContextViewModel& context) {
    return context.GetComponent<ComponentContextStateLevel>().StateLevel;
}

class BuilderViewModelLevel final : public IBuilderViewModelLevel {
public:
    // The steps arrive in the order in which they were bound. The builder keeps plain pointers and
    // does not delete them, so they must live as long as it does.
    BuilderViewModelLevel(IBuilderViewModelWidget& builder, std::vector<IBuilderContextModelLevel*> steps)
        : _builder(builder), _steps(std::move(steps)) {}

    ContextPtr CreateContext(const ModelLevel& modelLevel, const IConfigViewModelWidget& config) override {
        auto context = std::make_shared<ContextViewModel>();
        // The configuration goes in before the steps, since the badge step asks the context which
        // badge properties the card declares. With the order reversed that question would come too
        // early.
        context->Build(config);
        for (IBuilderContextModelLevel* step : _steps) step->BuildContext(*context, modelLevel, config);
        return context;
    }

    // Takes a finished context and adds nothing to it. A context that skipped `CreateContext`
    // would lack the level and badge components that the providers below read.
    ViewModelPtr Build(const ConfigViewModelPtr& config, const ContextPtr& context,
                       IViewModelWidget* parent) override {
        return _builder.Build(context, config, parent);
    }

    ViewModelPtr CreateViewModel(const ModelLevel& modelLevel, const ConfigViewModelPtr& config,
                                 IViewModelWidget* parent) override {
        // The check has to come first, because the next line dereferences the pointer to build the
        // context.
        if (!config) throw std::invalid_argument("A level card needs a configuration");
        return Build(config, CreateContext(modelLevel, *config), parent);
    }

private:
    IBuilderViewModelWidget& _builder;
    std::vector<IBuilderContextModelLevel*> _steps;
};

// Makes the level available to everything that later sees just the context. It is bound ahead of
// the badge step, so the level is already there for the steps that follow.
class BuilderContextModelLevelComponentModel final : public IBuilderContextModelLevel {
public:
    void BuildContext(IContextViewModel& context, const ModelLevel& modelLevel,
                      const IConfigViewModelWidget&) override {
        context.AddComponent(ComponentContextModelLevel{.ModelLevel = modelLevel});
    }
};

// Pictures. A card with both qualities shows the small one at once and the large one once it is in sight.

/// The step that every level picture provider shares: a loading container per texture key, loaded by the
/// widget that it is given to.
GraphicsLoader GetContainerLoadTexture(IServiceLoadTextureLevel& textures, const IContextViewModel& context,
                                       const char* quality, const char* usage) {
    // The key has three parts: the level, the quality and the usage. The providers below differ in
    // the last two alone, and the level is looked up again on each call.
    return textures.GetContainerLoadTexture({LevelOf(context), quality, usage});
}

class ProviderGraphicsModelLevel : public IProviderGraphicsByContainerLoad {
public:
    // Quality and usage are kept as pointers, not as copies, so the strings behind them must
    // outlive the provider. Constants are meant here, not the text of a temporary string.
    ProviderGraphicsModelLevel(IServiceLoadTextureLevel& textures, const char* quality, const char* usage)
        : _textures(textures), _quality(quality), _usage(usage) {}

    GraphicsLoader GetValue(const IContextViewModel& context) override {
        return GetContainerLoadTexture(_textures, context, _quality, _usage);
    }

private:
    IServiceLoadTextureLevel& _textures;
    const char* _quality;
    const char* _usage;
};

// The container and the configurations tell providers apart by type, so each pair of quality and
// usage has a small type of its own instead of a constructor argument at the binding.
struct ProviderGraphicsModelLevelLow final : ProviderGraphicsModelLevel {
    explicit ProviderGraphicsModelLevelLow(IServiceLoadTextureLevel& textures)
        : ProviderGraphicsModelLevel(textures, KeyTextureQuality::Low, KeyTextureLevelUsage::View) {}
};

struct ProviderGraphicsModelLevelHighView final : ProviderGraphicsModelLevel {
    explicit ProviderGraphicsModelLevelHighView(IServiceLoadTextureLevel& textures)
        : ProviderGraphicsModelLevel(textures, KeyTextureQuality::High, KeyTextureLevelUsage::View) {}
};

// Asks for the same quality as the view variant but under another usage, which makes it a
// different key for the texture service.
struct ProviderGraphicsModelLevelHighGame final : ProviderGraphicsModelLevel {
    explicit ProviderGraphicsModelLevelHighGame(IServiceLoadTextureLevel& textures)
        : ProviderGraphicsModelLevel(textures, KeyTextureQuality::High, KeyTextureLevelUsage::Game) {}
};

// Implements two interfaces, so that a widget can get the small picture from `GetValue` and then
// the large one from `GetValueBetterQuality`. Both use the same usage, so just the quality changes
// between the two loads.
class ProviderGraphicsModelLevelLowWithBetterQualityView final
    : public IProviderGraphicsByContainerLoad,
      public IProviderGraphicsByContainerLoadBetterQuality {
public:
    explicit ProviderGraphicsModelLevelLowWithBetterQualityView(IServiceLoadTextureLevel& textures)
        : _textures(textures) {}

    GraphicsLoader GetValue(const IContextViewModel& context) override {
        return GetContainerLoadTexture(_textures, context, KeyTextureQuality::Low,
                                       KeyTextureLevelUsage::View);
    }
    GraphicsLoader GetValueBetterQuality(const IContextViewModel& context) override {
        return GetContainerLoadTexture(_textures, context, KeyTextureQuality::High,
                                       KeyTextureLevelUsage::View);
    }

private:
    IServiceLoadTextureLevel& _textures;
};

/// Before a level is played its large picture is not worth a file.
class ProviderGraphicsModelLevelLowWithBetterQualityViewPreviewGame final
    : public IProviderGraphicsByContainerLoad,
      public IProviderGraphicsByContainerLoadBetterQuality {
public:
    explicit ProviderGraphicsModelLevelLowWithBetterQualityViewPreviewGame(IServiceLoadTextureLevel& textures)
        : _textures(textures) {}

    GraphicsLoader GetValue(const IContextViewModel& context) override {
        return GetContainerLoadTexture(_textures, context, KeyTextureQuality::Low,
                                       KeyTextureLevelUsage::View);
    }
    // The one difference from the class above is the usage given here. The small picture still
    // goes by the `View` usage, and so has the same key as on other cards.
    GraphicsLoader GetValueBetterQuality(const IContextViewModel& context) override {
        return GetContainerLoadTexture(_textures, context, KeyTextureQuality::High,
                                       KeyTextureLevelUsage::PreviewGame);
    }

private:
    IServiceLoadTextureLevel& _textures;
};

// What a card is called and when it came.

/// A card's widget id is its level's id, which the driver and list selections go by.
class ProviderWidgetIdViewLevel final : public IProviderWidgetId {
public:
    std::string GetWidgetId(const IContextViewModel& context) override { return LevelOf(context).id; }
};

// Hands over the raw date and leaves its wording to the label. It expects the level to carry
// `ComponentConfigLevelDateVisible`, as does the day and month variant below.
class ProviderLabelLevelDateVisible final : public IProviderLabelValueDateTime {
public:
    DateTime GetValue(const IContextViewModel& context) override {
        return LevelOf(context).GetComponent<ComponentConfigLevelDateVisible>().DateTimeVisible;
    }
};

// Leaves the order and names of day and month to the localization service, so no date format is
// fixed here.
class ProviderLabelLevelDateVisibleDayMonth final : public IProviderLabelValueString {
public:
    explicit ProviderLabelLevelDateVisibleDayMonth(IServiceLocalizationDate& dates) : _dates(dates) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return _dates.GetLabelDayMonth(
            LevelOf(context).GetComponent<ComponentConfigLevelDateVisible>().DateTimeVisible);
    }

private:
    IServiceLocalizationDate& _dates;
};

/// Keeps a label empty on purpose: the id is for code, through `GetLevelId`, and never for the player.
class ProviderLabelLevelId final : public IProviderLabelValueString {
public:
    std::string GetValue(const IContextViewModel&, IViewModelWidget&) override { return {}; }

    // Static, so code can ask for the id without an instance. It reads the same field as
    // `ProviderWidgetIdViewLevel`, so the two agree for a given context.
    static std::string GetLevelId(const IContextViewModel& context) { return LevelOf(context).id; }
};

// Badges.

/// One badge that a card may show, and the saved run behind it.
class IBuilderContextBadgeStateLevel {
public:
    virtual ~IBuilderContextBadgeStateLevel() = default;
    virtual const char* KeyBadge() const = 0;
    /// Whether the badge applies; `state` is emptied first.
    virtual bool BuildContextBadge(const ModelLevel& modelLevel, StateLevelProgress& state) const = 0;
};

// Lets the badge apply exactly when its provider finds a run, and passes that run on. Which runs
// count is decided by the provider that the installer binds for each subclass.
class BuilderContextBadgeStateLevelFromState : public IBuilderContextBadgeStateLevel {
public:
    explicit BuilderContextBadgeStateLevelFromState(IProviderStateLevel& provider) : _provider(provider) {}

    bool BuildContextBadge(const ModelLevel& modelLevel, StateLevelProgress& state) const override {
        // Clearing comes before the lookup, so a caller that reuses a state never sees an earlier
        // run after a `false`.
        state = {};
        const std::optional<StateLevelProgress> found = _provider.TryGetState(modelLevel);
        if (!found) return false;
        state = *found;
        return true;
    }

private:
    IProviderStateLevel& _provider;
};

// Differs from the completed badge in its key and in the `IProviderStateLevel` that the installer
// reserves for this type.
struct BuilderContextBadgeStateLevelProgress final : BuilderContextBadgeStateLevelFromState {
    using BuilderContextBadgeStateLevelFromState::BuilderContextBadgeStateLevelFromState;
    const char* KeyBadge() const override { return KeyBadgeLevelState::Progress; }
};

struct BuilderContextBadgeStateLevelCompleted final : BuilderContextBadgeStateLevelFromState {
    using BuilderContextBadgeStateLevelFromState::BuilderContextBadgeStateLevelFromState;
    const char* KeyBadge() const override { return KeyBadgeLevelState::Completed; }
};

/// Neither free nor bought.
class BuilderContextBadgeStateLevelLocked final : public IBuilderContextBadgeStateLevel {
public:
    // The condition must be true for a level that is still locked. The installer gets this by
    // wrapping the purchased or free check in a negation.
    explicit BuilderContextBadgeStateLevelLocked(const ICondition<ModelLevel>& locked) : _locked(locked) {}

    const char* KeyBadge() const override { return KeyBadgeLevelState::Locked; }

    bool BuildContextBadge(const ModelLevel& modelLevel, StateLevelProgress& state) const override {
        // A locked badge has no run behind it, so the state stays empty even when the badge
        // applies.
        state = {};
        return _locked.IsSatisfiedBy(modelLevel);
    }

private:
    const ICondition<ModelLevel>& _locked;
};

/// The first badge, in binding order, that the card declares and that applies.
class BuilderContextModelLevelBadgeState final : public IBuilderContextModelLevel {
public:
    explicit BuilderContextModelLevelBadgeState(std::vector<IBuilderContextBadgeStateLevel*> candidates)
        : _candidates(std::move(candidates)) {}

    void BuildContext(IContextViewModel& context, const ModelLevel& modelLevel,
                      const IConfigViewModelWidget&) override {
        // Both values keep their defaults if no candidate applies, which is how a card without a
        // badge is recorded.
        StateLevelProgress stateLevel;
        std::optional<std::string> keyBadge;
        for (const IBuilderContextBadgeStateLevel* candidate : _candidates) {
            // Asking the card first spares a lookup for a badge that it could not show. A card
            // that declares just the completed and locked badges skips the progress candidate, so
            // a level under way gets no progress badge there, and its run is not stored either.
            if (!context.HasProperty(candidate->KeyBadge())) continue;
            // A fresh state for each candidate keeps what a rejected one may have written out of
            // the component.
            StateLevelProgress state;
            if (!candidate->BuildContextBadge(modelLevel, state)) continue;
            stateLevel = state;
            keyBadge = candidate->KeyBadge();
            // Stopping here makes earlier bindings win: a level with both a run in progress and a
            // lock gets the progress badge if the card declares both.
            break;
        }
        // Added in every case, since the labels and conditions below fetch it without asking
        // whether it exists.
        context.AddComponent(ComponentContextBadgeState(modelLevel, stateLevel, keyBadge));
    }

private:
    std::vector<IBuilderContextBadgeStateLevel*> _candidates;
};

class ProviderBadgeStateLevelProgress final : public IProviderLabelValueFloat {
public:
    float GetValue(const IContextViewModel& context) override {
        // A stored progress of 1.0 gives 0.99, 0.42 stays as it is, and a negative value becomes
        // 0.
        return std::clamp(BadgeOf(context).GetStateProgress().progress, 0.0f, SpecialProgress);
    }
};

// A run stores the id of its cutting and not a number of pieces, so the count is looked up in the
// puzzle options. With a locked badge or none, the id comes from an empty state.
class ProviderBadgeStateLevelCountPieces final : public IProviderLabelValueInt {
public:
    explicit ProviderBadgeStateLevelCountPieces(IProviderOptionsSetupPuzzle& options) : _options(options) {}

    int GetValue(const IContextViewModel& context) override {
        return _options.GetCountPiecesForCuttingId(BadgeOf(context).GetStateProgress().cuttingId);
    }

private:
    IProviderOptionsSetupPuzzle& _options;
};

// Formats the seconds of the run behind the badge. The formatter is one that the installer
// reserves for the two assembly time labels.
class ProviderBadgeStateLevelAssemblyTime final : public IProviderLabelValueString {
public:
    explicit ProviderBadgeStateLevelAssemblyTime(ITimeFormatter& formatter) : _formatter(formatter) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return _formatter.FormatTime(TimeSpan::FromSeconds(BadgeOf(context).GetStateProgress().timeSecLast));
    }

private:
    ITimeFormatter& _formatter;
};

class ProviderLabelLevelPlayFromState final : public IProviderLabelValueString {
public:
    explicit ProviderLabelLevelPlayFromState(IServiceLocalization& localization)
        : _localization(localization) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        // The run comes from the chosen badge and is not looked up anew, so a card that does not
        // declare the progress badge does not get that badge's run here.
        const float progress = BadgeOf(context).GetStateProgress().progress;
        // Both ends are excluded: 0.3 gives the continue text, while 0 and 1 give the play text,
        // so a finished puzzle offers a new start.
        return _localization.GetText(progress > 0 && progress < 1 ? "Phrases.Continue" : "Phrases.Play");
    }

private:
    IServiceLocalization& _localization;
};

// The same values for a screen about one run of a level.

class ProviderLabelStateLevelProgress final : public IProviderLabelValueFloat {
public:
    // Unlike the badge's figure, this one is not clamped, so a finished run reports its full 1.0.
    float GetValue(const IContextViewModel& context) override { return StateOf(context).progress; }
};

class ProviderLabelStateLevelCountPieces final : public IProviderLabelValueInt {
public:
    explicit ProviderLabelStateLevelCountPieces(IProviderOptionsSetupPuzzle& options) : _options(options) {}

    int GetValue(const IContextViewModel& context) override {
        return _options.GetCountPiecesForCuttingId(StateOf(context).cuttingId);
    }

private:
    IProviderOptionsSetupPuzzle& _options;
};

class ProviderLabelStateLevelAssemblyTime final : public IProviderLabelValueString {
public:
    explicit ProviderLabelStateLevelAssemblyTime(ITimeFormatter& formatter) : _formatter(formatter) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return _formatter.FormatTime(TimeSpan::FromSeconds(StateOf(context).timeSecLast));
    }

private:
    ITimeFormatter& _formatter;
};

// The key is a template argument, which must be an object with static storage and not a string
// literal; the key arrays of `KeyBadgeLevelState` meet that. The comparison is by text, and a card
// without a badge matches no key.
template <const char* Key>
struct ConditionBadgeKey : IConditionContext {
    bool IsSatisfiedBy(const IContextViewModel& context) const override {
        return BadgeOf(context).GetKeyBadge() == Key;
    }
};

struct ConditionBadgeStateLevelProgress final : ConditionBadgeKey<KeyBadgeLevelState::Progress> {};
struct ConditionBadgeStateLevelCompleted final : ConditionBadgeKey<KeyBadgeLevelState::Completed> {};
struct ConditionBadgeStateLevelLocked final : ConditionBadgeKey<KeyBadgeLevelState::Locked> {};

// Independent of which badge was chosen: it looks at the run stored beside it, which is empty for
// a locked card.
struct ConditionBadgeStateLevelModeRotation final : IConditionContext {
    bool IsSatisfiedBy(const IContextViewModel& context) const override {
        return BadgeOf(context).GetStateProgress().modeRotation;
    }
};

// The same question for a screen about one run, so the context needs `ComponentContextStateLevel`.
struct ConditionStateLevelModeRotation final : IConditionContext {
    bool IsSatisfiedBy(const IContextViewModel& context) const override {
        return StateOf(context).modeRotation;
    }
};

struct InstallerViewModelLevelCore
    : FeatureInstaller<InstallerViewModelLevelCore, const ConfigViewModelLevel&> {
    void InstallBindings(Container& container, const ConfigViewModelLevel& config);
};

void InstallerViewModelLevelCore::InstallBindings(Container& container, const ConfigViewModelLevel& config) {
    // Bound before the badge step, which a later installer adds, so the level is the first
    // component that the steps of this feature put in.
    container.Bind<BuilderContextModelLevelComponentModel>().As<IBuilderContextModelLevel>();
    container.Bind<BuilderViewModelLevel>().As<IBuilderViewModelLevel>();

    container.Bind<ProviderGraphicsModelLevelHighView>();
    container.Bind<ProviderGraphicsModelLevelHighGame>();
    container.Bind<ProviderGraphicsModelLevelLow>();
    container.Bind<ProviderGraphicsModelLevelLowWithBetterQualityView>();
    container.Bind<ProviderGraphicsModelLevelLowWithBetterQualityViewPreviewGame>();
    InstallerGraphicsLevelGrid::Install(container, config.configLevelImageGrid);

    container.Bind<ProviderLabelStateLevelProgress>();
    container.Bind<ProviderLabelStateLevelCountPieces>();
    container.Bind<ProviderLabelLevelId>();
    container.Bind<ProviderLabelLevelPlayFromState>();
    container.Bind<ProviderLabelLevelDateVisible>();
    container.Bind<ProviderLabelLevelDateVisibleDayMonth>();
    InstallerModeRemovePuzzles::Install(container, config.configViewModelConfirmationRemovePuzzles);

    container.Bind<ProviderWidgetIdViewLevel>();
}

/// The badges of a card, and the labels of the saved run behind them.
struct InstallerUiViewModelLevelBadge : FeatureInstaller<InstallerUiViewModelLevelBadge> {
    void InstallBindings(Container& container);
};

void InstallerUiViewModelLevelBadge::InstallBindings(Container& container) {
    container.Bind<ConditionBadgeStateLevelProgress>();
    container.Bind<ConditionBadgeStateLevelCompleted>();
    container.Bind<ConditionBadgeStateLevelLocked>();
    container.Bind<ConditionBadgeStateLevelModeRotation>();
    container.Bind<ConditionStateLevelModeRotation>();

    container.Bind<ProviderBadgeStateLevelProgress>();
    container.Bind<ProviderBadgeStateLevelCountPieces>();
    // The restriction keeps this formatter away from other classes that ask for an
    // `ITimeFormatter`.
    container.Bind<FormatterTimerThreeValue>()
        .As<ITimeFormatter>()
        .OnlyFor<ProviderBadgeStateLevelAssemblyTime, ProviderLabelStateLevelAssemblyTime>();
    container.Bind<ProviderBadgeStateLevelAssemblyTime>();
    container.Bind<ProviderLabelStateLevelAssemblyTime>();

    container.Bind<BuilderContextModelLevelBadgeState>().As<IBuilderContextModelLevel>();
    // The order of the candidates is the order in which they are tried.
    container.Bind<ProviderStateLevelProgress>()
        .As<IProviderStateLevel>()
        .OnlyFor<BuilderContextBadgeStateLevelProgress>();
    // This candidate and the next take the same interface in their constructors. The `OnlyFor` on
    // each provider binding tells them apart; without it the container could not know which runs
    // belong to which badge.
    container.Bind<BuilderContextBadgeStateLevelProgress>().As<IBuilderContextBadgeStateLevel>();
    container.Bind<ProviderStateLevelCompleted>()
        .As<IProviderStateLevel>()
        .OnlyFor<BuilderContextBadgeStateLevelCompleted>();
    container.Bind<BuilderContextBadgeStateLevelCompleted>().As<IBuilderContextBadgeStateLevel>();
    // Wraps the ownership check in a negation: a free or purchased level yields false and shows no
    // lock.
    container.Bind<ConditionNotWrap<ModelLevel, ConditionLevelPurchasedOrFree>>()
        .As<ICondition<ModelLevel>>()
        .OnlyFor<BuilderContextBadgeStateLevelLocked>();
    // Stands last, so a level with a run shows that run's badge in preference to the lock, and the
    // lock condition is not evaluated for it.
    container.Bind<BuilderContextBadgeStateLevelLocked>().As<IBuilderContextBadgeStateLevel>();
}

}  // namespace

// The members are listed by hand, so a field added to the structure needs its own entry here.
void ConfigViewModelLevel::Describe(Fields<ConfigViewModelLevel>& fields) {
    fields("configLevelImageGrid", &ConfigViewModelLevel::configLevelImageGrid);
    fields("configViewModelLevelCompleted", &ConfigViewModelLevel::configViewModelLevelCompleted);
    fields("configViewModelLevelInProgress", &ConfigViewModelLevel::configViewModelLevelInProgress);
    fields("configViewModelLevelPurchasedNoState",
           &ConfigViewModelLevel::configViewModelLevelPurchasedNoState);
    fields("configViewModelConfirmationRemovePuzzles",
           &ConfigViewModelLevel::configViewModelConfirmationRemovePuzzles);
}

void InstallerViewModelLevel::InstallBindings(Container& container) {
    // The pages take an `IBuilderViewModelLevel`, which the next line binds, so no page may be
    // resolved before this method has finished.
    InstallerViewModelLevelLists(container, config);
    InstallerViewModelLevelCore::Install(container, config);
    InstallerUiViewModelLevelBadge::Install(container);
}

}  // namespace jigsaw::inline features
