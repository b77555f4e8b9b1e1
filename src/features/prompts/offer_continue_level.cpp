/*
 * Offers the player the most recently started level that is still in progress. The dialog flow
 * asks the handler, which checks the condition, picks the level and hands it to the command; the
 * command builds the view model, shows the dialog and starts the puzzle, offering the dialog again
 * when the start fails. A component on the view model links the command to the dialog's spinner:
 * the command asks through it for the spinner to show or hide, and the spinner's module listens.
 * Remote configuration sets how many completed levels are needed and how long the spinner may wait
 * for an ad.
 */
#include "features/prompts/offer_continue_level.hpp"

#include <optional>

#include "app/values/provider_value.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "features/ads/widgets/module_ad_availability.hpp"
#include "features/catalogue/core/conditions_level_progress.hpp"
#include "features/catalogue/records/service_level_history.hpp"
#include "features/catalogue/records/service_level_statistics.hpp"
#include "features/content/cards/builder_view_model_level.hpp"
#include "features/shell/dialogs/command_show_dialog_confirmation.hpp"
#include "features/shell/dialogs_flow/executor_dialogs_flow.hpp"
#include "features/shell/key_window.hpp"
#include "features/start/context_level.hpp"
#include "features/start/pipeline/command_start_puzzle.hpp"
#include "levels/service_level_progress.hpp"
#include "levels/service_levels.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/remote_bounds.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/components/spinner_component.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline features {
namespace {

/// "vq_dialog_puzzle_continue_last"
struct ConfigDialogOfferContinueLevel {
    // Ties the names used in the remote JSON to the fields. Both are required and both start at
    // zero, so neither a negative count nor a negative wait is within range.
    static void Describe(Fields<ConfigDialogOfferContinueLevel>& fields) {
        fields("need_puzzles_complete", &ConfigDialogOfferContinueLevel::minLevelsCompleted)
            .Within(0, remote_bounds::MostCount)
            .Required();
        fields("duration_show_loading_after_open_sec",
               &ConfigDialogOfferContinueLevel::durationShowLoadingAfterOpenSec)
            .Within(0, remote_bounds::MostSeconds)
            .Required();
    }

    // The count that has to be reached, not passed: with 3, a player with two completed levels
    // gets no offer and one with three does. Zero offers the dialog from the start.
    int minLevelsCompleted = 0;
    /// How long the dialog's spinner waits, at most, for the ad of the start that it would make.
    float durationShowLoadingAfterOpenSec = 0;
};

using RemoteConfigDialogOfferContinueLevel =
    RemoteConfigValueSerializableJson<ConfigDialogOfferContinueLevel>;
JIGSAW_TYPE(RemoteConfigDialogOfferContinueLevel);

/// "dialog" {"puzzle_continue_last": "open" | "close"}
struct EventAnalyticOfferContinueLevelShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    bool state = false;

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, KeyOfferContinueLevel::Placement, state);
    }
};

/// "dialog" {"puzzle_continue_last": "puzzle_continue"}
struct EventAnalyticOfferContinueLevelOpenLevel {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(KeyOfferContinueLevel::Placement, "puzzle_continue");
    }
};

// Decides on the number of completed levels alone. Whether there is a level to continue is found
// out by the handler afterwards.
class ConditionOfferContinueLevel final : public Condition<> {
public:
    ConditionOfferContinueLevel(IProviderValue<ConfigDialogOfferContinueLevel>& config,
                                IServiceLevelStatistics& statistics)
        : _config(config), _statistics(statistics) {}

    bool IsSatisfied() const override {
        // The threshold is read at each call and not stored, so a changed configuration value
        // takes effect at the next check.
        return _statistics.GetCountLevelsCompletedOverall() >= _config.Value().minLevelsCompleted;
    }

private:
    IProviderValue<ConfigDialogOfferContinueLevel>& _config;
    IServiceLevelStatistics& _statistics;
};

/// Asks the dialog's spinner to show or hide: the command does while the confirmed puzzle preloads.
class ComponentViewModelAdAvailableOfferContinueLevel final
    : public IComponentViewModelWidget,
      public std::enable_shared_from_this<ComponentViewModelAdAvailableOfferContinueLevel> {
public:
    // Takes the place of a constructor argument: the object comes from a pool, so it is given its
    // configuration after Spawn and before it is added to a view model.
    void OnSpawn(IProviderValue<ConfigDialogOfferContinueLevel>& providerValueConfig) {
        _providerValueConfig = &providerValueConfig;
    }

    // Zero when no configuration is attached, which is the state before OnSpawn and after Dispose.
    double GetDurationShowSpinner() const {
        return _providerValueConfig ? _providerValueConfig->Value().durationShowLoadingAfterOpenSec : 0;
    }
    void InvokeSpinnerActive(bool value) { OnInvokeLoadingActive.Invoke(value); }

    // Listeners and configuration are dropped before the object goes back to the pool, or its next
    // user would inherit them. Recycling comes last, since from then on the instance may be handed
    // out again. The call needs the object to be held by a shared_ptr, as shared_from_this
    // requires.
    void Dispose() override {
        OnInvokeLoadingActive.Clear();
        _providerValueConfig = nullptr;
        PoolClass<ComponentViewModelAdAvailableOfferContinueLevel>::Recycle(shared_from_this());
    }

    CallbackRegistries<bool> OnInvokeLoadingActive;

private:
    IProviderValue<ConfigDialogOfferContinueLevel>* _providerValueConfig = nullptr;
};

/// Named among the dialog's `customBuilders`.
class BuilderViewModelAdAvailabilityOfferContinueLevel final : public ISubBuilderViewModel {
public:
    explicit BuilderViewModelAdAvailabilityOfferContinueLevel(
        IProviderValue<ConfigDialogOfferContinueLevel>& config)
        : _config(config) {}

    // Puts a component on the view model without looking at the context or the configuration of
    // the widget. Without this builder in the dialog's list, the module and the command find no
    // component and leave the spinner alone.
    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override {
        auto component = PoolClass<ComponentViewModelAdAvailableOfferContinueLevel>::Spawn();
        component->OnSpawn(_config);
        viewModel.AddComponent(std::move(component));
    }

private:
    IProviderValue<ConfigDialogOfferContinueLevel>& _config;
};

/// On the dialog's spinner. Right after the dialog opens, it shows while the ad of the start that the dialog
/// would make is still loading, for a while at most; and it shows while the command asks for it.
class ModuleAdAvailabilityOfferContinueLevel final : public ModuleAdAvailability {
public:
    static void Describe(Fields<ModuleAdAvailabilityOfferContinueLevel>& fields) {
        fields.Base<ModuleAdAvailability>();
        fields("componentSpinner", &ModuleAdAvailabilityOfferContinueLevel::componentSpinner).Required();
    }

    Handle<ComponentSpinner> componentSpinner;

    // Lets go of the previous component first, so that its requests no longer reach this spinner.
    // The base class gets the new view model before the wait starts, because the wait begins by
    // asking the base whether an ad is worth waiting for.
    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        ReleaseComponent();
        ModuleAdAvailability::DoPassViewModel(viewModel);
        _component =
            viewModel ? viewModel->GetComponent<ComponentViewModelAdAvailableOfferContinueLevel>() : nullptr;
        if (!_component) return;
        // The wait runs beside the dialog and is not awaited, so the view model is passed on
        // without delay. Its token comes from the source that CleanupView cancels.
        WaitForAd(_component->GetDurationShowSpinner(), _cancellationTokenSource.Renew()).Forget();
        _component->OnInvokeLoadingActive.Add(
            {this, &ModuleAdAvailabilityOfferContinueLevel::OnInvokeLoadingActive});
    }

    void CleanupViewModel() override {
        ReleaseComponent();
        ModuleAdAvailability::CleanupViewModel();
    }

protected:
    void CleanupView() override {
        // Cancelled before the spinner is hidden, so that a wait still under way does not touch
        // the spinner of a view that has been cleaned up.
        _cancellationTokenSource.Cancel();
        SetSpinner(false);
    }

    void OnShowAdAvailability(bool adAvailable) override {
        // A report that no ad is available changes nothing: the spinner stays as it is, and the
        // running wait decides when to give up.
        if (adAvailable) SetSpinner(false);
    }

private:
    /// An ad that the rules would not show anyway is not worth a wait; one that is there already is told by
    /// the next report of the placements. Without a view model that tells of the ad, nothing says that it
    /// came, and the wait runs its whole length.
    Task<> WaitForAd(double durationWait, CancellationToken token) {
        if (!ShouldWaitPlacementToBeReady()) {
            SetSpinner(false);
            co_return;
        }
        // With a duration of 4, an ad reported after 1.5 seconds hides the spinner at that moment
        // through OnShowAdAvailability; if none is reported, it is hidden when the 4 seconds are
        // over.
        SetSpinner(true);
        // A cancelled wait leaves the spinner to whoever cancelled it.
        if (!co_await WasCanceled(Delay(durationWait, token))) SetSpinner(false);
    }

    void OnInvokeLoadingActive(bool value) { SetSpinner(value); }

    // Removes exactly the pair of object and method that DoPassViewModel added, then forgets the
    // component. A second call finds null and does nothing, so it may be called from both the
    // passing and the cleaning up of a view model.
    void ReleaseComponent() {
        if (_component)
            _component->OnInvokeLoadingActive.Remove(
                {this, &ModuleAdAvailabilityOfferContinueLevel::OnInvokeLoadingActive});
        _component = nullptr;
    }

    void SetSpinner(bool shown) {
        // Showing and hiding return a task that is not awaited, so callers go on while the spinner
        // is still changing.
        if (componentSpinner) componentSpinner->ShowHide(shown).Forget();
    }

    std::shared_ptr<ComponentViewModelAdAvailableOfferContinueLevel> _component;
    CancellationSource _cancellationTokenSource;
};

JIGSAW_TYPE(ModuleAdAvailabilityOfferContinueLevel);

class CommandShowDialogOfferContinueLevel final : public Owner, public ICommandShowDialogOfferContinueLevel {
public:
    CommandShowDialogOfferContinueLevel(IProviderConfigViewModelAsync& configViewModel,
                                        const ICondition<>& condition, ICommandStartPuzzle& startPuzzle,
                                        IBuilderViewModelLevel& builderLevel,
                                        ICommandShowDialogConfirmation& confirmation,
                                        IProviderStateLevel& stateLevel, IServiceNavigation& navigation,
                                        IServiceAnalyticEvents& analytics)
        : _configViewModel(configViewModel),
          _condition(condition),
          _startPuzzle(startPuzzle),
          _builderLevel(builderLevel),
          _confirmation(confirmation),
          _stateLevel(stateLevel),
          _navigation(navigation),
          _analytics(analytics) {}

    // Covers the completed count only; a caller still has to bring a level with progress, as
    // Invoke returns false for one without.
    bool ShouldInvoke() const override { return _condition.IsSatisfied(); }

    Task<bool> Invoke(ModelLevel modelLevel) override {
        _analytics.SendEvent(EventAnalyticOfferContinueLevelShowHide{true});
        // Read once and passed along, so the dialog's view model and the request to start the
        // puzzle are made from the same progress.
        const std::optional<StateLevelProgress> state = _stateLevel.TryGetState(modelLevel);
        if (!state) co_return false;

        const ViewModelPtr viewModel = co_await BuildViewModel(modelLevel, *state);
        // Kept over a start that fails, which offers the same dialog again.
        viewModel->AutoDispose = false;
        const bool started = co_await InvokeInternal(modelLevel, *state, viewModel);
        // With AutoDispose off, the view model has to be disposed of here. This happens once,
        // after the last dialog of the chain has been answered.
        viewModel->Dispose();
        co_return started;
    }

private:
    Task<ViewModelPtr> BuildViewModel(ModelLevel modelLevel, StateLevelProgress state) {
        const ConfigViewModelPtr configViewModel = co_await _configViewModel.Value();
        const ContextPtr context = _builderLevel.CreateContext(modelLevel, *configViewModel);
        // The progress has to be in the context before Build runs, since the view model is made
        // from that context.
        context->AddComponent(ComponentContextStateLevel{.StateLevel = std::move(state)});
        co_return _builderLevel.Build(configViewModel, context, nullptr);
    }

    // One round of the offer: true once the puzzle has started, false when the player declines.
    // The arguments are taken by value because the coroutine goes on after its caller's expression
    // has ended.
    Task<bool> InvokeInternal(ModelLevel modelLevel, StateLevelProgress state, ViewModelPtr viewModel) {
        // The window is not hidden by the answer, so that the spinner on it can be seen while the
        // confirmed puzzle preloads. The paths that end or repeat the offer therefore hide it
        // themselves.
        const ResultShowWindow result = co_await _confirmation.ShowConfirmation(
            KeyWindow::WindowDialogOfferContinueLevel, viewModel, /*autoHideWindow=*/false);
        // Any answer but the confirm key counts as declining, so a new button would close the
        // offer unless it is handled before this test.
        if (result.KeyResponse != _confirmation.ConfigShowConfirmation().KeyActionConfirm()) {
            if (result.Window) co_await _navigation.HideWindowAsync(result.Window);
            _analytics.SendEvent(EventAnalyticOfferContinueLevelShowHide{false});
            co_return false;
        }

        const PlacementStartPuzzle placement{.placement = viewModel->WidgetId()};
        bool waitedPreloading = false;
        // The spinner is optional, the wait is not: a view model without the component still waits
        // for the preloading, only without showing it.
        if (_startPuzzle.ShouldWaitPreloading(modelLevel)) {
            const auto spinner = viewModel->GetComponent<ComponentViewModelAdAvailableOfferContinueLevel>();
            if (spinner) spinner->InvokeSpinnerActive(true);
            co_await _startPuzzle.WaitPreloading(modelLevel, {});
            if (spinner) spinner->InvokeSpinnerActive(false);
            waitedPreloading = true;
        }
        // Made after the wait, so that it can tell the start whether the player has already waited
        // for the preloading.
        const RequestStartPuzzle request =
            _startPuzzle.GetRequestStartPuzzle(modelLevel, state, placement, waitedPreloading);
        if (co_await _startPuzzle.Invoke(request, {})) {
            // Reported only after a successful start; a confirmed offer whose start fails sends
            // nothing.
            _analytics.SendEvent(EventAnalyticOfferContinueLevelOpenLevel{});
            co_return true;
        }
        // The player is back where the dialog was; it is offered again, in a window of its own.
        if (result.Window) co_await _navigation.HideWindowAsync(result.Window);
        // Each failed start adds one nested call, which ends with a start that succeeds or with
        // the player declining. Two failed starts followed by a refusal make three windows from
        // one view model, but a single "open" and a single "close" event.
        co_return co_await InvokeInternal(std::move(modelLevel), std::move(state), std::move(viewModel));
    }

    IProviderConfigViewModelAsync& _configViewModel;
    const ICondition<>& _condition;
    ICommandStartPuzzle& _startPuzzle;
    IBuilderViewModelLevel& _builderLevel;
    ICommandShowDialogConfirmation& _confirmation;
    IProviderStateLevel& _stateLevel;
    IServiceNavigation& _navigation;
    IServiceAnalyticEvents& _analytics;
};

// Connects the offer to the dialog flow: it finds the level, while the command does the showing
// and the starting.
class HandlerShowDialogOfferContinueLevel final : public Owner, public IHandlerShowDialogFlow {
public:
    HandlerShowDialogOfferContinueLevel(ICommandShowDialogOfferContinueLevel& command,
                                        IServiceLevelHistory& history, IServiceLevels& levels,
                                        IProviderStateLevel& stateLevel, std::string keyHandler)
        : _command(command),
          _history(history),
          _levels(levels),
          _stateLevel(stateLevel),
          _keyHandler(std::move(keyHandler)) {}

    std::string KeyHandler() const override { return _keyHandler; }

    // Returns false when there is nothing to offer, and true once the command has run, whether the
    // player continued the level or declined. The condition is tested first, which spares the
    // search through the history when the offer is not due.
    Task<bool> ShowDialog(std::shared_ptr<IContextShowDialogPriority>) override {
        if (!_command.ShouldInvoke()) co_return false;
        const std::optional<ModelLevel> level = TryFindModelLevel();
        if (!level) co_return false;
        co_await _command.Invoke(*level);
        co_return true;
    }

private:
    /// The newest started level that is still in progress. A level gone from the catalogue is passed over.
    std::optional<ModelLevel> TryFindModelLevel() const {
        const std::vector<EntryLevelHistory> entries = _history.GetEntries(KeyLevelHistory::HistoryStarted);
        // Walks from the back, as the history's latest entry stands last. For started levels A, B
        // and C, where C has no progress and B is no longer in the catalogue, A is chosen.
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (entry->IsEmpty()) continue;
            ModelLevel level = _levels.GetModelLevel(entry->levelId);
            if (level.IsEmpty()) continue;
            // The progress is only tested for here. Invoke reads it again for the level that is
            // returned.
            if (_stateLevel.TryGetState(level)) return level;
        }
        return std::nullopt;
    }

    ICommandShowDialogOfferContinueLevel& _command;
    IServiceLevelHistory& _history;
    IServiceLevels& _levels;
    IProviderStateLevel& _stateLevel;
    // Given by the installer, so that the name under which the flow knows this handler is set
    // where it is bound.
    std::string _keyHandler;
};

}  // namespace

void InstallerDialogOfferContinueLevel::InstallBindings(Container& container) {
    ExtensionsContainer::BindRemoteValue<RemoteConfigDialogOfferContinueLevel>(
        container, KeyRemoteConfig::VqDialogPuzzleContinueLast);
    container.Bind<ConditionOfferContinueLevel>()
        .As<ICondition<>>()
        .OnlyFor<CommandShowDialogOfferContinueLevel>();
    // The command and the handler get the same kind of provider, so that both judge by the same
    // progress. With different ones, the handler could pick a level that the command then turns
    // down.
    container.Bind<ProviderStateLevelProgress>()
        .As<IProviderStateLevel>()
        .OnlyFor<CommandShowDialogOfferContinueLevel, HandlerShowDialogOfferContinueLevel>();
    DiExtensions::BindResourceConfigViewModelAsync(
        container, ConfigViewModelAt("viewmodels/dialog_offer_continue_level"))
        .OnlyFor<CommandShowDialogOfferContinueLevel>();
    container.Bind<CommandShowDialogOfferContinueLevel>().As<ICommandShowDialogOfferContinueLevel>();
    // Bound under its own type, since it is looked up by the name given in the dialog's
    // configuration and not through an interface.
    container.Bind<BuilderViewModelAdAvailabilityOfferContinueLevel>();
}

void InstallerOfferContinueLevelDialogsFlow::InstallBindings(Container& container) {
    // The handler depends on the command bound by InstallerDialogOfferContinueLevel, so this
    // installer does not work on its own.
    container.Bind<HandlerShowDialogOfferContinueLevel>().As<IHandlerShowDialogFlow>().WithArguments(
        std::string(KeyOfferContinueLevel::KeyHandler));
}

}  // namespace jigsaw::inline features
