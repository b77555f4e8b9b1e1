/*
 * Asks the player to rate the game and decides when to ask, which dialog follows and what is
 * remembered. RequestReview first checks two conditions, completed levels and cooldown, while
 * ShowReviewForce skips them; both need the remote config to be active. A run stamps the time of
 * the prompt, then goes straight to the in-app review or shows the star dialog, whose count leads
 * to the in-app review or to a second dialog offering a letter to support. The two dialogs keep
 * their count in a ComponentViewModelRateStars on the view model, and the widget modules write it,
 * read it and listen to it. The outcome goes into StateRateApp, which picks the cooldown for the
 * next request.
 */
#include "features/prompts/rate_app.hpp"

#include <utility>

#include "app/support/graph_states.hpp"
#include "app/time/provider_time.hpp"
#include "app/values/provider_value.hpp"
#include "engine/core/log.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "features/catalogue/records/service_level_statistics.hpp"
#include "features/shell/dialogs/command_show_dialog_confirmation.hpp"
#include "features/shell/key_window.hpp"
#include "platform/rir_ereruv.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/device/service_in_app_review.hpp"
#include "services/device/service_support_letter.hpp"
#include "storage/states/bind_storage.hpp"
#include "ui/components/button_component.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/components/list_component.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/viewmodels/modules/module_grayscale.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/windows/core/window_queries.hpp"
#include "ui/windows/utilities/callback_registries.hpp"

namespace jigsaw::inline features {

// The short strings are the keys of the saved state, so they have to stay as they are for states
// already on a device to be read back.
void StateRateApp::Describe(Fields<StateRateApp>& fields) {
    fields("r", &StateRateApp::rated);
    fields("d", &StateRateApp::DateTimeShown);
}

namespace {

struct KeyStorageState {
    static constexpr auto StateRateApp = "StateRateApp";
};

/// "vq_rate_us"
struct ConfigRateApp {
    static void Describe(Fields<ConfigRateApp>& fields) {
        fields("active", &ConfigRateApp::active).Required();
        fields("only_native_dialog", &ConfigRateApp::onlyNativeDialog).Required();
        // The one key that is not marked Required. Left out, it stays at 0, and then
        // ConditionRateAppLevelsCompleted holds for every player.
        fields("need_puzzles_complete", &ConfigRateApp::minLevelsCompleted);
        fields("cooldown_not_rated_days", &ConfigRateApp::cooldownNotRatedDays).Required();
        fields("cooldown_rated_days", &ConfigRateApp::cooldownRatedDays).Required();
        fields("min_stars_to_store", &ConfigRateApp::minStarsToStore).Required();
    }

    /// Off, not even a rating button prompts.
    bool active = false;
    /// Straight to the store's sheet, without the stars.
    bool onlyNativeDialog = false;
    // Compared with the overall count of completed levels by >=, so 10 lets the prompt through
    // from the tenth level on.
    int minLevelsCompleted = 0;
    // Applies when the last prompt ended with `rated` false: the stars dismissed, or the letter
    // declined.
    int cooldownNotRatedDays = 0;
    // Applies after `rated` true, which covers a letter to support as well as the in-app review.
    int cooldownRatedDays = 0;
    /// Fewer stars offer a letter to support instead of the store.
    int minStarsToStore = 0;
};

using RemoteConfigRateApp = RemoteConfigValueSerializableJson<ConfigRateApp>;
JIGSAW_TYPE(RemoteConfigRateApp);

struct KeyAnalyticRateApp {
    static constexpr auto EventRateApp = "rate_us";
    static constexpr auto Result = "result";
};

struct KeyAnalyticRateAppReview {
    static constexpr auto EventRateAppReview = "rate_us_review";
    static constexpr auto Write = "write";
};

// `state` is true as the star dialog opens and false when it ends without a rating. A confirmed
// rating sends EventAnalyticRateAppResult in place of the false one, so each finished dialog sends
// exactly two events.
struct EventAnalyticRateAppShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticRateApp::EventRateApp;
    bool state = false;
    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, SubEventId, state);
    }
};

struct EventAnalyticRateAppResult {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticRateApp::EventRateApp;
    int resultStars = 0;
    void BuildEvent(IContainerEventParams& event) const {
        // The count sits one level down, under the dialog's own key: four stars give rate_us with
        // result 4 inside it.
        event.SetParam(SubEventId, ParamMap({{KeyAnalyticRateApp::Result, resultStars}}));
    }
};

struct EventAnalyticRateAppReviewShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticRateAppReview::EventRateAppReview;
    bool state = false;
    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, SubEventId, state);
    }
};

// Sent in place of the hide event when the player agrees to write. Here the value under the
// dialog's key is plain text, not a nested map.
struct EventAnalyticRateAppReviewWrite {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    static constexpr auto SubEventId = KeyAnalyticRateAppReview::EventRateAppReview;
    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(SubEventId, KeyAnalyticRateAppReview::Write);
    }
};

/// The stars of a dialog: how many it offers and how many are chosen. Pooled: whoever takes one sets it.
class ComponentViewModelRateStars final : public IComponentViewModelWidget,
                                          public std::enable_shared_from_this<ComponentViewModelRateStars> {
public:
    static std::shared_ptr<ComponentViewModelRateStars> Spawn(const ConfigViewRateStars& config) {
        auto stars = PoolClass<ComponentViewModelRateStars>::Spawn();
        // A recycled object still holds the counts of its previous dialog, so both are overwritten
        // before anyone sees it.
        stars->OnSpawn(config);
        return stars;
    }

    void OnSpawn(const ConfigViewRateStars& config) {
        _countStarsOverall = config.countStarsOverall;
        _countRateStars = config.countRateStars;
    }

    int GetCountStarsOverall() const { return _countStarsOverall; }
    int GetRateStars() const { return _countRateStars; }

    /// Tells the listeners also when the count stays.
    void SetRateStars(int count) {
        // Stored before the listeners run, because ModuleRateStarsSetGrayscale ignores the
        // argument and reads GetRateStars again. The other way round it would draw the previous
        // count.
        _countRateStars = count;
        CountRateStarsChanged.Invoke(count);
    }

    void Dispose() override {
        // Listeners go before the object returns to the pool; otherwise the next dialog to take it
        // would call the modules of this one.
        CountRateStarsChanged.DeInitialize();
        // shared_from_this needs the object to be owned by a shared_ptr, as those from Spawn are.
        // After this call the counts may belong to another dialog, so read them earlier.
        PoolClass<ComponentViewModelRateStars>::Recycle(shared_from_this());
    }

    CallbackRegistries<int> CountRateStarsChanged;

private:
    int _countStarsOverall = 0;
    int _countRateStars = 0;
};

/// Logs a view model that lacks the stars, or none at all.
std::shared_ptr<ComponentViewModelRateStars> TryGetComponentViewModelRateStars(
    const ViewModelPtr& viewModel) {
    auto stars = viewModel ? viewModel->GetComponent<ComponentViewModelRateStars>() : nullptr;
    if (!stars) RirEreruv::Exception("componentViewModelRateStars == null");
    return stars;
}

/// Named among the star dialog's `customBuilders`.
class BuilderViewModelRateStars final : public ISubBuilderViewModel {
public:
    explicit BuilderViewModelRateStars(ConfigViewRateStars config) : _config(config) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override {
        // Each build takes its own component from the pool, so two view models do not share a
        // choice.
        viewModel.AddComponent(ComponentViewModelRateStars::Spawn(_config));
    }

private:
    ConfigViewRateStars _config;
};

/// On the list of stars: it holds one star for each that the view model offers. A tap on the k-th checks
/// the first k, and a checked star stays checked.
class ModuleListRateStars final : public ListComponentModule, public IPassViewModel, public ICheckboxGroup {
public:
    static void Describe(Fields<ModuleListRateStars>&) {}

    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        _stars = TryGetComponentViewModelRateStars(viewModel);
        // The handle is copied once, so the check below and the call after it use the same one.
        const Handle<ListBaseComponent> list = listComponent;
        if (!_stars || !list) return;
        const ListBaseComponent::OnItem<WindowComponent, DefaultParameters> onItem{
            this, &ModuleListRateStars::OnItemUpdate};
        // The checks follow once the list has its stars.
        list->SetItems<WindowComponent>(_stars->GetCountStarsOverall(), onItem).Forget();
    }

    // Only the link to the counts is dropped here; the boxes stay registered until the list
    // removes them. A list change in between finds no stars and unchecks them all.
    void CleanupViewModel() override { _stars = nullptr; }

    void OnComponentAdded(WindowComponent& item) override {
        CheckboxComponent* checkbox = CheckboxOf(item);
        if (!checkbox) return;
        checkbox->SetGroup(this);
        // The position in this vector is the star's number less one, so the list has to add its
        // items in the order in which they are shown.
        _checkboxes.emplace_back(checkbox);
        checkbox->AddCallback(checkbox,
                              Callback<CheckboxComponent*>{this, &ModuleListRateStars::OnButtonInvoke});
    }

    void OnComponentRemoved(WindowComponent& item) override {
        CheckboxComponent* checkbox = CheckboxOf(item);
        if (!checkbox) return;
        checkbox->SetGroup(nullptr);
        // Names the same checkbox and method as AddCallback did in OnComponentAdded, so that this
        // registration is the one taken away.
        checkbox->RemoveCallback(checkbox,
                                 Callback<CheckboxComponent*>{this, &ModuleListRateStars::OnButtonInvoke});
        // Erasing closes the gap and later stars move down by one, which keeps index and star
        // number in step.
        std::erase(_checkboxes, checkbox);
    }

    void OnComponentsChanged() override {
        // Turns a count into the last checked index: 3 stars give 2, so boxes 0, 1 and 2 are
        // checked. A count of 0, or no stars at all, gives -1 and checks none.
        SetCheckboxesCheckedUntil(_stars ? _stars->GetRateStars() - 1 : -1);
    }

    // Nothing to do here: the rating is changed by the tap callback, OnButtonInvoke, which knows
    // the position of the box.
    void OnChecked(CheckboxComponent&, bool) override {}
    bool CanBeUnchecked(const CheckboxComponent&) const override { return false; }

private:
    // The list item may be the checkbox itself or merely contain one. With neither the result is
    // null, and the callers leave the item out, so it takes no star number.
    static CheckboxComponent* CheckboxOf(WindowComponent& item) {
        if (auto* checkbox = dynamic_cast<CheckboxComponent*>(&item)) return checkbox;
        return item.Object().GetComponentInChildren<CheckboxComponent>(Search::All);
    }

    void OnItemUpdate(WindowComponent* item, DefaultParameters) {
        if (item) item->Show({.data = {.immediately = true}}).Forget();
    }

    // Sets every box, not just the tapped one, so that a lower choice also clears the stars above
    // it. Returns the count that matches the index: 2 gives 3, and -1 gives 0.
    int SetCheckboxesCheckedUntil(int indexUntil) {
        for (std::size_t i = 0; i < _checkboxes.size(); ++i) {
            // A box that is gone is skipped but keeps its index, so the stars after it do not
            // shift.
            if (!_checkboxes[i]) continue;
            _checkboxes[i]->SetCheckedState(static_cast<int>(i) <= indexUntil, true, false, true);
        }
        return indexUntil + 1;
    }

    // Turns a tap into a rating. With four stars chosen, a tap on the second finds index 1, checks
    // boxes 0 and 1, clears the rest and stores 2. A box that is not in the list gives -1, which
    // clears them all and stores 0.
    void OnButtonInvoke(CheckboxComponent* checkbox) {
        const auto found = std::ranges::find(_checkboxes, checkbox);
        const int index = found == _checkboxes.end() ? -1 : static_cast<int>(found - _checkboxes.begin());
        const int count = SetCheckboxesCheckedUntil(index);
        // Comes after the boxes are set. This call is what wakes the rate button and the greying.
        if (_stars) _stars->SetRateStars(count);
    }

    // In the order of the stars; handles, since the list owns the boxes.
    std::vector<Handle<CheckboxComponent>> _checkboxes;
    std::shared_ptr<ComponentViewModelRateStars> _stars;
};

JIGSAW_TYPE(ModuleListRateStars);

/// On the rate button: it answers only once a star is chosen.
class ModuleRateButton final : public ButtonComponentModule, public IPassViewModel {
public:
    static void Describe(Fields<ModuleRateButton>&) {}

    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        _stars = TryGetComponentViewModelRateStars(viewModel);
        if (!_stars) return;
        _stars->CountRateStarsChanged.Add({this, &ModuleRateButton::OnCountRateStarsChanged});
        // Listeners hear only of later changes, so the count the dialog starts with is applied by
        // hand. At 0 the button starts out disabled.
        ChangeButtonInteractableByCountRateStars(_stars->GetRateStars());
    }

    void CleanupViewModel() override {
        // Unsubscribes while the pointer is still held. The component is pooled, so a listener
        // must not outlast its view model.
        if (_stars) _stars->CountRateStarsChanged.Remove({this, &ModuleRateButton::OnCountRateStarsChanged});
        _stars = nullptr;
    }

private:
    void OnCountRateStarsChanged(int count) { ChangeButtonInteractableByCountRateStars(count); }

    void ChangeButtonInteractableByCountRateStars(int count) {
        if (const Handle<ButtonComponent> button = buttonComponent) button->SetInteractable(count > 0);
    }

    std::shared_ptr<ComponentViewModelRateStars> _stars;
};

JIGSAW_TYPE(ModuleRateButton);

/// Greys what lies under it while no star is chosen. With `enabled` off it never does.
class ModuleRateStarsSetGrayscale final : public WindowComponentModule, public IPassViewModel {
public:
    static void Describe(Fields<ModuleRateStarsSetGrayscale>& fields) {
        fields("enabled", &ModuleRateStarsSetGrayscale::enabled);
    }

    bool enabled = true;

    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        // Looked up directly and not through TryGetComponentViewModelRateStars: here a view model
        // without stars is allowed, leaves the widget in colour and logs nothing.
        _stars = viewModel ? viewModel->GetComponent<ComponentViewModelRateStars>() : nullptr;
        if (_stars) _stars->CountRateStarsChanged.Add({this, &ModuleRateStarsSetGrayscale::OnUpdated});
        UpdateView();
    }

    void CleanupViewModel() override {
        // Gives the colour back whatever the count, so that a widget used again does not start out
        // grey.
        OnUpdateView(true);
        if (_stars) _stars->CountRateStarsChanged.Remove({this, &ModuleRateStarsSetGrayscale::OnUpdated});
        _stars = nullptr;
    }

    // OnHideEnd takes the grey away, so each show has to work it out anew from the current count.
    void OnShowBegin() override { UpdateView(); }
    void OnHideEnd() override { OnUpdateView(true); }

private:
    // Having no stars counts as available, so only an existing count of 0 can grey the widget.
    bool GetStateAvailable() const { return !_stars || _stars->GetRateStars() > 0; }

    void UpdateView() { OnUpdateView(GetStateAvailable() || !enabled); }
    void OnUpdated(int) { UpdateView(); }

    // `state` true means normal colour, hence the negation in the call. Errors from the effect are
    // logged and go no further, so they do not interrupt the passing or cleanup of the view model.
    void OnUpdateView(bool state) {
        if (!windowComponent) return;
        try {
            SetGrayscaleEffect(*windowComponent, !state);
        } catch (const std::exception& error) {
            RirEreruv::Exception(error);
        }
    }

    std::shared_ptr<ComponentViewModelRateStars> _stars;
};

JIGSAW_TYPE(ModuleRateStarsSetGrayscale);

// The defaults mean that the player gave no rating, and the two counts matter only when `result`
// is true. `starsRate` is the number chosen and `StarsAmount` the number offered, for example 3 of
// 5.
struct ResultShowDialogRateApp {
    bool result = false;
    int starsRate = 0;
    int StarsAmount = 0;
};

/// The row of stars.
class ICommandShowDialogRateApp {
public:
    virtual ~ICommandShowDialogRateApp() = default;
    virtual Task<ResultShowDialogRateApp> Invoke() = 0;
};

/// After a poor rating: true when the player wants to write to support.
class ICommandShowDialogRateAppReview {
public:
    virtual ~ICommandShowDialogRateAppReview() = default;
    virtual Task<bool> Invoke(int countStars, int countStarsOverall) = 0;
};

// Shows the star dialog and returns the choice as plain numbers, so the caller does not depend on
// the view model, which is gone by then.
class CommandShowDialogRateApp final : public Owner, public ICommandShowDialogRateApp {
public:
    CommandShowDialogRateApp(IProviderConfigViewModelAsync& configViewModel,
                             ICommandShowDialogConfirmation& confirmation, IServiceAnalyticEvents& analytics,
                             IBuilderViewModelWidget& builder)
        : _configViewModel(configViewModel),
          _confirmation(confirmation),
          _analytics(analytics),
          _builder(builder) {}

    Task<ResultShowDialogRateApp> Invoke() override {
        // Sent before the config is awaited, so it marks the request for the dialog, not the
        // moment the window appears.
        _analytics.SendEvent(EventAnalyticRateAppShowHide{true});
        const ConfigViewModelPtr config = co_await _configViewModel.Value();
        const ViewModelPtr viewModel = _builder.Build(MakeContext(), config, nullptr);
        // The stars are read after the window has gone.
        viewModel->AutoDispose = false;
        const ResultShowWindow result =
            co_await _confirmation.ShowConfirmation(KeyWindow::WindowDialogRateApp, viewModel, true);
        const auto stars = viewModel->GetComponent<ComponentViewModelRateStars>();
        ResultShowDialogRateApp answer;
        // Any response but the confirm key counts as no rating, and so does a view model built
        // without stars.
        if (result.KeyResponse != _confirmation.ConfigShowConfirmation().KeyActionConfirm() || !stars) {
            _analytics.SendEvent(EventAnalyticRateAppShowHide{false});
        } else {
            _analytics.SendEvent(EventAnalyticRateAppResult{stars->GetRateStars()});
            answer = {.result = true,
                      .starsRate = stars->GetRateStars(),
                      .StarsAmount = stars->GetCountStarsOverall()};
        }
        // With AutoDispose off this call has to end the view model. It must follow the reads
        // above, since disposal hands the stars back to the pool.
        viewModel->Dispose();
        co_return answer;
    }

private:
    IProviderConfigViewModelAsync& _configViewModel;
    ICommandShowDialogConfirmation& _confirmation;
    IServiceAnalyticEvents& _analytics;
    IBuilderViewModelWidget& _builder;
};

// Shows the rating just given again and asks about a letter. AutoDispose is left as it is, because
// only the response is needed once the window closes.
class CommandShowDialogRateAppReview final : public Owner, public ICommandShowDialogRateAppReview {
public:
    CommandShowDialogRateAppReview(IProviderConfigViewModelAsync& configViewModel,
                                   ICommandShowDialogConfirmation& confirmation,
                                   IServiceAnalyticEvents& analytics, IBuilderViewModelWidget& builder)
        : _configViewModel(configViewModel),
          _confirmation(confirmation),
          _analytics(analytics),
          _builder(builder) {}

    Task<bool> Invoke(int countStars, int countStarsOverall) override {
        _analytics.SendEvent(EventAnalyticRateAppReviewShowHide{true});
        const ContextPtr context = MakeContext();
        // The counts come from the caller, so the component is made here and not by
        // BuilderViewModelRateStars, which knows only its configured ones.
        auto stars = ComponentViewModelRateStars::Spawn(
            ConfigViewRateStars{.countStarsOverall = countStarsOverall, .countRateStars = countStars});
        const ConfigViewModelPtr config = co_await _configViewModel.Value();
        const ViewModelPtr viewModel = _builder.Build(context, config, nullptr);
        // Has to be added before the window is shown, so that the modules find the stars when they
        // are given the view model.
        viewModel->AddComponent(std::move(stars));
        const ResultShowWindow result =
            co_await _confirmation.ShowConfirmation(KeyWindow::WindowDialogRateAppReview, viewModel, true);
        if (result.KeyResponse == _confirmation.ConfigShowConfirmation().KeyActionConfirm()) {
            _analytics.SendEvent(EventAnalyticRateAppReviewWrite{});
            co_return true;
        }
        _analytics.SendEvent(EventAnalyticRateAppReviewShowHide{false});
        co_return false;
    }

private:
    IProviderConfigViewModelAsync& _configViewModel;
    ICommandShowDialogConfirmation& _confirmation;
    IServiceAnalyticEvents& _analytics;
    IBuilderViewModelWidget& _builder;
};

class ConditionRateAppLevelsCompleted final : public Condition<StateRateApp> {
public:
    ConditionRateAppLevelsCompleted(IProviderValue<ConfigRateApp>& config,
                                    IServiceLevelStatistics& statistics)
        : _config(config), _statistics(statistics) {}

    // The saved state plays no part. The config is read at each check, so a changed remote value
    // counts from the next one.
    bool IsSatisfiedBy(const StateRateApp&) const override {
        return _statistics.GetCountLevelsCompletedOverall() >= _config.Value().minLevelsCompleted;
    }

private:
    IProviderValue<ConfigRateApp>& _config;
    IServiceLevelStatistics& _statistics;
};

/// Counted from the start of the last prompt, longer or shorter as that one ended in a rating or not. A clock
/// set back before that start waits until it has passed it again.
class ConditionRateAppCooldown final : public Condition<StateRateApp> {
public:
    ConditionRateAppCooldown(IProviderValue<ConfigRateApp>& config, IProviderTime& time)
        : _config(config), _time(time) {}

    bool IsSatisfiedBy(const StateRateApp& state) const override {
        const ConfigRateApp config = _config.Value();
        // Dividing as doubles keeps part days: 60 hours are 2.5 days, which fails a cooldown of 3
        // and passes one of 2. Integer division would drop the half.
        const double elapsedDays = static_cast<double>((_time.GetTimeNow() - state.DateTimeShown).Ticks()) /
                                   static_cast<double>(TimeSpan::TicksPerDay);
        // `rated` tells how the last finished run ended, so exactly one of the two cooldowns
        // applies.
        const int threshold = state.rated ? config.cooldownRatedDays : config.cooldownNotRatedDays;
        return elapsedDays >= threshold;
    }

private:
    IProviderValue<ConfigRateApp>& _config;
    IProviderTime& _time;
};

// Runs the whole prompt and is the only writer of StateRateApp here. The dialogs report what the
// player did; the decisions and the saved state stay in this class.
class ServiceRateApp final : public Owner, public IServiceRateApp {
public:
    ServiceRateApp(IStorage<StateRateApp>& storageState, const ICondition<StateRateApp>& conditionShow,
                   IServiceInAppReview& inAppReview, IProviderValue<ConfigRateApp>& config,
                   ICommandShowDialogRateApp& dialogRateApp, ICommandShowDialogRateAppReview& dialogReview,
                   ICommandProcessSupportLetter& supportLetter, IProviderTime& time)
        : _storageState(storageState),
          _conditionShow(conditionShow),
          _inAppReview(inAppReview),
          _config(config),
          _dialogRateApp(dialogRateApp),
          _dialogReview(dialogReview),
          _supportLetter(supportLetter),
          _time(time) {}

    // Covers the levels and the cooldown but not `active`, so true does not yet mean that a dialog
    // will appear. ShowReviewForce makes that check for both routes.
    bool ShouldShow() const override {
        return _conditionShow.IsSatisfiedBy(_storageState.SmartState().Get());
    }

    Task<> RequestReview() override {
        if (ShouldShow()) co_await ShowReviewForce();
    }

    Task<> ShowReviewForce() override {
        // One copy for the whole run: a remote change while the dialogs show does not move its threshold.
        const ConfigRateApp config = _config.Value();
        // Comes before the state is touched, so a call while the prompt is off does not restart
        // the cooldown.
        if (!config.active) co_return;

        StateRateApp state = _storageState.SmartState().Get();
        // Saved before any dialog opens, so a game closed halfway through still has its cooldown
        // running. Until the run ends, `rated` keeps the value of the previous one. Forced prompts
        // are stamped too and so delay the next requested one.
        state.DateTimeShown = _time.GetTimeNow();
        _storageState.SmartState().Set(state);

        if (config.onlyNativeDialog) {
            co_await ReviewNative();
            co_return;
        }
        const ResultShowDialogRateApp rating = co_await _dialogRateApp.Invoke();
        if (!rating.result) {
            SetRated(false);
            co_return;
        }
        // The threshold itself goes to the in-app review: with 4 as the minimum, 4 stars go there
        // and 3 go on to the support dialog. With 0 every confirmed rating goes there.
        if (rating.starsRate >= config.minStarsToStore) {
            co_await ReviewNative();
            co_return;
        }

        const bool write = co_await _dialogReview.Invoke(rating.starsRate, rating.StarsAmount);
        // Agreeing to write counts as rated, though no in-app review was asked for, so the next
        // request waits for cooldownRatedDays.
        SetRated(write);
        if (write) _supportLetter.Invoke();
    }

private:
    Task<> ReviewNative() {
        // Set before the request, so the flag means that the review was asked for, not that one
        // was written. It holds even if the request fails or the game closes meanwhile.
        SetRated(true);
        co_await _inAppReview.RequestReview();
    }

    void SetRated(bool rated) {
        // Reads the state afresh and changes one field, which keeps the DateTimeShown that
        // ShowReviewForce saved earlier in the run.
        StateRateApp state = _storageState.SmartState().Get();
        state.rated = rated;
        _storageState.SmartState().Set(state);
    }

    IStorage<StateRateApp>& _storageState;
    const ICondition<StateRateApp>& _conditionShow;
    IServiceInAppReview& _inAppReview;
    IProviderValue<ConfigRateApp>& _config;
    ICommandShowDialogRateApp& _dialogRateApp;
    ICommandShowDialogRateAppReview& _dialogReview;
    ICommandProcessSupportLetter& _supportLetter;
    IProviderTime& _time;
};

/// Asks for the prompt where a graph has it; it succeeds once the prompt is over, whatever came of it.
class ActionInvokeRateApp final : public ActionTaskAsync {
public:
    void Inject(Injector& inject) override { inject(_serviceRateApp); }

private:
    Task<bool> Invoke() override {
        // Goes through RequestReview, so levels and cooldown apply. If they are not met, the
        // action finishes without a dialog and the graph moves on.
        co_await _serviceRateApp->RequestReview();
        co_return true;
    }

    Dependency<IServiceRateApp> _serviceRateApp;
};

JIGSAW_TYPE(ActionInvokeRateApp);

/// A rating button: the prompt whatever the cooldown.
class CommandShowRateAppForce final : public ICommandActionWidget {
public:
    explicit CommandShowRateAppForce(IServiceRateApp& serviceRateApp) : _serviceRateApp(serviceRateApp) {}

    // Context, view model, widgets and cancellation token are unused: once started, the prompt is
    // not cancelled through this command.
    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        return _serviceRateApp.ShowReviewForce();
    }

private:
    IServiceRateApp& _serviceRateApp;
};

}  // namespace

void InstallerRateApp::InstallBindings(Container& container) {
    // Both conditions have to hold. The lambda runs when the condition is resolved, not here, so
    // it can name two types that are bound further down. OnlyFor keeps the combined condition to
    // ServiceRateApp.
    container
        .BindMethod<ICondition<StateRateApp>>([](Container& creator) {
            return std::make_shared<ConditionCombine<StateRateApp>>(
                creator.Resolve<ConditionRateAppLevelsCompleted>().And(
                    creator.Resolve<ConditionRateAppCooldown>()));
        })
        .OnlyFor<ServiceRateApp>();
    ExtensionsContainer::BindRemoteValue<RemoteConfigRateApp>(container, KeyRemoteConfig::VqRateUs);
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateRateApp>(container,
                                                                           KeyStorageState::StateRateApp);
    container.Bind<ConditionRateAppLevelsCompleted>();
    container.Bind<ConditionRateAppCooldown>();
    container.Bind<CommandShowRateAppForce>();
    container.Bind<ServiceRateApp>().As<IServiceRateApp>();
}

void InstallerDialogRateApp::InstallBindings(Container& container) {
    // Both dialogs ask for the same interface, IProviderConfigViewModelAsync. OnlyFor gives each
    // command its own config; without it the two bindings would compete.
    DiExtensions::BindResourceConfigViewModelAsync(container, configViewModel)
        .OnlyFor<CommandShowDialogRateApp>();
    container.Bind<CommandShowDialogRateApp>().As<ICommandShowDialogRateApp>();
    // Supplies the starting counts of the star dialog from this installer's configuration.
    container.Bind<BuilderViewModelRateStars>().WithArguments(configViewRateStars);
}

// Binds no builder of stars, since CommandShowDialogRateAppReview adds that component itself with
// the rating just given.
void InstallerDialogRateAppReview::InstallBindings(Container& container) {
    DiExtensions::BindResourceConfigViewModelAsync(container, configViewModel)
        .OnlyFor<CommandShowDialogRateAppReview>();
    container.Bind<CommandShowDialogRateAppReview>().As<ICommandShowDialogRateAppReview>();
}

}  // namespace jigsaw::inline features
