/*
 * Connects the widgets of the debug panel to the game's services and opens the panel itself.
 * Simple switches and numbers go straight through a container to a service, and buttons run
 * commands. The ad revenue, wallet and level sections take a longer path: a builder fills a pooled
 * component with its services and adds it to the view model, and the view component looks it up by
 * type when it needs it. Dispose clears that component and returns it to the pool, so a lookup or
 * a service pointer may be empty, and the input then has no effect. The installers at the end bind
 * the builders, containers and commands, but not the view components, which are registered by
 * JIGSAW_TYPE.
 */
#include "features/cheats/screen_cheat.hpp"

#include <algorithm>

#include "app/time/provider_time.hpp"
#include "app/time/service_time_scale.hpp"
#include "app/values/provider_value_resource.hpp"
#include "engine/core/parse.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/core/ad_events.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/ads/revenue/service_ad_revenue.hpp"
#include "features/catalogue/chunks/service_config_levels.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/cheats/service_cheat.hpp"
#include "features/notifications/command_action_send_notification.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "levels/service_level_events.hpp"
#include "levels/service_level_progress.hpp"
#include "levels/service_levels.hpp"
#include "platform/ad_mediation.hpp"
#include "puzzle/pictures/command_cache_texture_level.hpp"
#include "services/device/notifications/provider_notifications.hpp"
#include "services/device/notifications/service_notifications.hpp"
#include "ui/components/button_component.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/components/input_field_component.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/widgets/checkbox/container_checkbox.hpp"
#include "ui/widgets/input/container_input.hpp"

namespace jigsaw::inline features {
namespace {

/// Opens the panel while the remote switch is on; gives the panel itself when it has the focus already.
class CommandShowScreenCheat final : public Owner, public ICommandActionWidget {
public:
    CommandShowScreenCheat(IServiceCheat& serviceCheat, IServiceNavigation& serviceNavigation,
                           IProviderConfigViewModelAsync& configViewModel)
        : _serviceCheat(serviceCheat),
          _serviceNavigation(serviceNavigation),
          _configViewModel(configViewModel) {}

    // The widget's own context and view model are ignored, so the panel opens the same way
    // wherever the button sits.
    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        return Invoke();
    }

    /// Does nothing while the remote switch is off.
    Task<> Invoke() {
        // Asked at every press, so a button that was drawn before the switch went off opens
        // nothing. A panel that is already open is not closed by this.
        if (!_serviceCheat.CheatsEnabled()) co_return;
        co_await InvokeInternal(KeyWindow::WindowScreenCheat);
    }

    bool IsWindowFocused(std::string_view keyWindow) const {
        return _serviceNavigation.IsWindowFocused(keyWindow);
    }

private:
    /// The panel that holds the focus, or else the one shown now.
    Task<Handle<WindowWidgets>> InvokeInternal(std::string keyWindow) {
        // The cast gives null both when nothing is found and when the focused object is no
        // WindowWidgets, and in both cases the panel is shown anew. The key is a parameter by
        // value because this coroutine still uses it after it has been suspended.
        if (auto* focused = dynamic_cast<WindowWidgets*>(_serviceNavigation.GetWindowFocused(keyWindow)))
            co_return focused;
        // Each opening gets a context of its own, so nothing is carried over from an earlier one
        // through it.
        const ContextPtr context = MakeContext();
        // The configuration is awaited only when the panel really has to be shown. A press while
        // the switch is off, or while the panel has the focus, never asks for it.
        const ConfigViewModelPtr config = co_await _configViewModel.Value();
        co_return co_await _serviceNavigation.ShowWindow(keyWindow, context, config, /*withLock=*/true);
    }

    IServiceCheat& _serviceCheat;
    IServiceNavigation& _serviceNavigation;
    IProviderConfigViewModelAsync& _configViewModel;
};

// Holds no copy of the flag: the ad service owns it, so a change made elsewhere shows at the next
// GetValue.
class ContainerCheckboxForceAds final : public IContainerCheckbox {
public:
    explicit ContainerCheckboxForceAds(IServiceAds& ads) : _ads(ads) {}
    bool GetValue(IViewModelWidget&) override { return _ads.AdsActiveForce(); }
    void SetValue(bool value, IViewModelWidget&, WindowWidgets*) override { _ads.SetAdsActiveForce(value); }

private:
    IServiceAds& _ads;
};

// The same arrangement for a second flag. Neither checkbox touches the other's flag.
class ContainerCheckboxImmediateView final : public IContainerCheckbox {
public:
    explicit ContainerCheckboxImmediateView(IServiceAds& ads) : _ads(ads) {}
    bool GetValue(IViewModelWidget&) override { return _ads.AdsImmediate(); }
    void SetValue(bool value, IViewModelWidget&, WindowWidgets*) override { _ads.SetAdsImmediate(value); }

private:
    IServiceAds& _ads;
};

/// Sends a made-up paid impression down the path of a real one, to its receivers and the analytics.
class ComponentViewModelDebugAdRevenue final
    : public IComponentViewModelWidget,
      public std::enable_shared_from_this<ComponentViewModelDebugAdRevenue> {
public:
    /// Pooled: whoever takes one gives it the services.
    void OnSpawn(IServiceAdRevenue& revenue, IEventBus& eventBus) {
        // Pointers and not references, because one instance serves several owners in turn and must
        // be cleared and set again between them.
        _revenue = &revenue;
        _eventBus = &eventBus;
    }

    // The format is given twice, as the argument and as the type inside the record. The amount is
    // passed on as it is, so zero and negative amounts are not held back here.
    void InvokeAdRevenue(const std::string& adFormat, double revenue) {
        // The pointer is null before OnSpawn and after Dispose, and a call at such a time is
        // dropped.
        if (!_revenue) return;
        // Only the format and the revenue differ from call to call. The fixed "debug" labels let
        // the made-up records be told apart in the analytics.
        _revenue->RaiseAdRevenue(
            adFormat,
            ContainerAdInfo{
                .platform = ContainerAdInfo::Platform,
                .adUnitIdentifier = "debug",
                .adType = adFormat,
                .networkName = "debug",
                .networkPlacement = "debug",
                .placement = "debug",
                .creativeIdentifier = "debug",
                .revenue = revenue,
                .revenuePrecision = "debug",
                .dspName = "debug",
                .currency = ContainerAdInfo::Currency,
                .containerWaterfallInfo = {.name = "name", .testName = "testName", .latencyMillis = 6666},
            });
    }

    void Dispose() override {
        // The services are cleared before the object goes back. Once it is in the pool another
        // owner may take it, and clearing it then would wipe the services just given to that
        // owner. Recycle gets a shared pointer to the object itself, so the object must already be
        // owned by one.
        _revenue = nullptr;
        _eventBus = nullptr;
        PoolClass<ComponentViewModelDebugAdRevenue>::Recycle(shared_from_this());
    }

private:
    IServiceAdRevenue* _revenue = nullptr;
    /// The revenue service raises the bus's event itself.
    IEventBus* _eventBus = nullptr;
};

/// Named among the panel's `customBuilders`.
class BuilderViewModelScreenCheatAds final : public ISubBuilderViewModel {
public:
    BuilderViewModelScreenCheatAds(IServiceAdRevenue& revenue, IEventBus& eventBus)
        : _revenue(revenue), _eventBus(eventBus) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override {
        auto component = PoolClass<ComponentViewModelDebugAdRevenue>::Spawn();
        // The services come before AddComponent, so whoever finds the component on the view model
        // finds it ready for use.
        component->OnSpawn(_revenue, _eventBus);
        viewModel.AddComponent(std::move(component));
    }

private:
    IServiceAdRevenue& _revenue;
    IEventBus& _eventBus;
};

/// An amount and a button that pays it as revenue of its ad format. An amount that is no number, a decimal
/// comma included, sends nothing.
class ComponentDebugAdRevenue final : public ComponentViewWidget {
public:
    static void Describe(Fields<ComponentDebugAdRevenue>& fields) {
        fields.Base<ComponentViewWidget>();
        // The fields are marked as required because the methods below use both handles without a
        // check: initialisation reaches for the button, and a press for the input field.
        fields("valueAdFormat", &ComponentDebugAdRevenue::valueAdFormat).Required();
        fields("componentInputField", &ComponentDebugAdRevenue::componentInputField).Required();
        fields("componentButton", &ComponentDebugAdRevenue::componentButton).Required();
    }

    // Set per instance, so the same class serves one row of the panel for each ad format.
    std::string valueAdFormat;
    Handle<InputFieldComponent> componentInputField;
    Handle<ButtonComponent> componentButton;

protected:
    void OnInitInternal() override {
        ComponentViewWidget::OnInitInternal();
        componentButton->AddCallback({this, &ComponentDebugAdRevenue::OnClick});
    }

private:
    void OnClick() {
        // Read at the press and not while typing, so a half-typed amount is never sent.
        const std::optional<double> amount = TryParseDouble(componentInputField->GetText());
        // Looked up at each press and not kept, since the component belongs to the view model and
        // goes back to the pool with Dispose. It is missing when the panel's configuration does
        // not name the builder.
        const auto component = GetViewModelComponent<ComponentViewModelDebugAdRevenue>();
        if (amount && component) component->InvokeAdRevenue(valueAdFormat, *amount);
    }
};

// The class sits in an unnamed namespace and no installer names it, so this registration is what
// makes it reachable from outside.
JIGSAW_TYPE(ComponentDebugAdRevenue);

class ContainerInputTimeScale final : public IContainerInputFloat {
public:
    explicit ContainerInputTimeScale(IServiceTimeScale& timeScale) : _timeScale(timeScale) {}

    float GetValue(const IContextViewModel&) override { return _timeScale.GetState().timeScale; }
    // The number goes on without a range check here. The state is built from it alone and not from
    // a changed copy of the current state.
    void SetValue(float value, const IContextViewModel&, WindowWidgets*) override {
        _timeScale.SetState(StateTimeScale{value});
    }

private:
    IServiceTimeScale& _timeScale;
};

/// The wallet, for the coin field of the panel.
class ComponentViewModelCheatWallet final
    : public IComponentViewModelWidget,
      public std::enable_shared_from_this<ComponentViewModelCheatWallet> {
public:
    /// Pooled: whoever takes one gives it the wallet.
    void OnSpawn(IServiceWallet& wallet) { _wallet = &wallet; }

    // Without a wallet the answer is 0, which a caller cannot tell from an empty balance.
    int GetCurrency(std::string_view currency) const {
        return _wallet ? _wallet->GetCurrencyAmount(currency) : 0;
    }
    // Sets the balance itself and not a difference: with 100 coins, a value of 25 leaves 25 and
    // not 125.
    void SetCurrency(std::string_view currency, int value) {
        if (_wallet) _wallet->SetCurrencyAmount(currency, value, {});
    }

    // The same order as in the ad revenue component: the pointer is cleared first, and only then
    // may another owner get the object.
    void Dispose() override {
        _wallet = nullptr;
        PoolClass<ComponentViewModelCheatWallet>::Recycle(shared_from_this());
    }

private:
    IServiceWallet* _wallet = nullptr;
};

/// Named among the panel's `customBuilders`.
class BuilderViewModelScreenCheatWallet final : public ISubBuilderViewModel {
public:
    explicit BuilderViewModelScreenCheatWallet(IServiceWallet& wallet) : _wallet(wallet) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override {
        auto component = PoolClass<ComponentViewModelCheatWallet>::Spawn();
        component->OnSpawn(_wallet);
        viewModel.AddComponent(std::move(component));
    }

private:
    IServiceWallet& _wallet;
};

/// The coin balance in a field: every whole number typed, negative ones too, becomes the balance at once,
/// and anything else changes nothing.
class ComponentDebugWalletCoins final : public ComponentViewWidget {
public:
    static void Describe(Fields<ComponentDebugWalletCoins>& fields) {
        fields.Base<ComponentViewWidget>();
        fields("componentInputCoins", &ComponentDebugWalletCoins::componentInputCoins).Required();
    }

    Handle<InputFieldComponent> componentInputCoins;

protected:
    void OnInitInternal() override {
        ComponentViewWidget::OnInitInternal();
        // Kept in a variable because the removal below must name the same callback that was added.
        const Callback<std::string> onChanged{this, &ComponentDebugWalletCoins::OnTextChanged};
        componentInputCoins->AddCallbackValueChanged(onChanged);
        // The removal is stored next to the registration, so the two cannot drift apart. The
        // lambda holds its own copy of the handle and tests it, since the input field may be gone
        // before this component is.
        _onChanged = Subscription([input = componentInputCoins, onChanged] {
            if (input) input->RemoveCallbackValueChanged(onChanged);
        });
    }

    void OnDeInitInternal() override {
        // Replacing the subscription with an empty one runs the removal. It comes before the base
        // class is taken down, so no typed text reaches a component that is half closed.
        _onChanged = {};
        ComponentViewWidget::OnDeInitInternal();
    }

    // The balance is copied into the field when a view model arrives and is not followed
    // afterwards. Coins that the game adds later do not show until the next view model is passed.
    void OnPassViewModel(const ViewModelPtr&) override {
        if (const auto wallet = GetViewModelComponent<ComponentViewModelCheatWallet>())
            componentInputCoins->SetText(std::to_string(wallet->GetCurrency(KeyCurrency)));
    }

private:
    // Reading and writing share this key, so the field always shows the currency that it changes.
    static constexpr auto KeyCurrency = "coins";

    void OnTextChanged(std::string text) {
        // Runs at every change of the text and not at its end: typing 150 sets the balance to 1,
        // then 15, then 150. Listeners of the wallet may therefore hear of the steps in between.
        const std::optional<int> value = TryParseInt(text);
        const auto wallet = GetViewModelComponent<ComponentViewModelCheatWallet>();
        if (value && wallet) wallet->SetCurrency(KeyCurrency, *value);
    }

    // Empty before initialisation and after de-initialisation; in between it holds the removal of
    // the listener.
    Subscription _onChanged;
};

JIGSAW_TYPE(ComponentDebugWalletCoins);

/// Opens one of the mediation SDK's own debugging screens.
template <void (IAdMediation::*Show)()>
class CommandShowDebugger : public ICommandActionWidget {
public:
    explicit CommandShowDebugger(IAdMediation& mediation) : _mediation(mediation) {}

    // The method to call is a template argument, so the derived commands differ only in their
    // type, by which the container tells them apart. The screen is asked for at once, and the
    // finished task that is returned says nothing about when it is closed.
    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        (_mediation.*Show)();
        return {};
    }

private:
    IAdMediation& _mediation;
};

/// Its networks and ad units.
struct CommandShowMediationDebugger final : CommandShowDebugger<&IAdMediation::ShowMediationDebugger> {
    using CommandShowDebugger::CommandShowDebugger;
};
/// The creative of the ad on view.
struct CommandShowCreativeDebugger final : CommandShowDebugger<&IAdMediation::ShowCreativeDebugger> {
    using CommandShowDebugger::CommandShowDebugger;
};

/// Every notification that the configuration would give, due ten seconds from now, so that all texts can be
/// seen at once. The ids are "cheat_0", "cheat_1", ... over one press.
class CommandActionCheatSendNotifications final : public ICommandActionWidget {
public:
    CommandActionCheatSendNotifications(IServiceNotifications& notifications,
                                        std::vector<IProviderNotifications*> providers,
                                        IProviderShared<ConfigNotificationsLocal>& config,
                                        IProviderTime& time)
        : _delayFromNow(TimeSpan::FromSeconds(10)),
          _notifications(notifications),
          _providers(std::move(providers)),
          _config(config),
          _time(time) {}

    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        RescheduleNotifications();
        return {};
    }

private:
    void RescheduleNotifications() {
        // A press before the notifications are initialised is lost; it is not kept for later.
        if (!_notifications.Initialized()) return;
        // Taken at each press, so a configuration that has changed since the last one is used. A
        // missing one and an inactive one both schedule nothing.
        const auto config = _config.Value();
        if (!config || !config->active) return;
        // Counts across all entries and providers, which keeps the ids distinct within a press:
        // two entries and three providers with one notification each give "cheat_0" to "cheat_5".
        // The next press starts at 0 again and uses the same ids.
        int counter = 0;
        for (const auto& entry : config->configs) {
            if (!entry) continue;
            // Every provider is asked about every entry. Nothing here matches the two, so a
            // provider itself decides what an entry yields.
            for (IProviderNotifications* provider : _providers) {
                // The model is a copy, so the new id and time do not reach anything that the
                // provider keeps.
                for (ModelNotification model : provider->GetNotifications(*entry)) {
                    model.id = "cheat_" + std::to_string(counter++);
                    // Replaces the due time that the provider worked out. The clock is read for
                    // each model, so the times within a press may lie slightly apart.
                    model.FireTime = _time.GetTimeNow() + _delayFromNow;
                    _notifications.ScheduleNotification(model);
                }
            }
        }
    }

    const TimeSpan _delayFromNow;
    IServiceNotifications& _notifications;
    // The providers are only pointed to and never deleted here, so they must outlive the command.
    std::vector<IProviderNotifications*> _providers;
    IProviderShared<ConfigNotificationsLocal>& _config;
    IProviderTime& _time;
};

// Both public methods take the same steps: find the set-up for the piece count, collect the ids
// that still lack a completion, complete them and return the list to the pool. Without a matching
// set-up nothing is completed.
class ServiceCheatLevels final : public IServiceCheatLevels {
public:
    ServiceCheatLevels(IServiceLevels& levels, IServiceConfigLevels& configLevels,
                       IProviderOptionsSetupPuzzle& options, IServiceLevelProgress& progress,
                       ICommandCacheTextureLevelInFile& cacheTextures, IServiceLevelEvents& events)
        : _levels(levels),
          _configLevels(configLevels),
          _options(options),
          _progress(progress),
          _cacheTextures(cacheTextures),
          _events(events) {}

    void CompleteChunk(const OptionsCompleteLevelsInChunk& options) override {
        // The false asks for a set-up without rotation, so this service never completes levels in
        // a rotation set-up.
        const std::optional<OptionsSetupPuzzle> setup = GetOptionsSetupPuzzle(options.countPieces, false);
        const LevelsInChunk inChunk = _configLevels.GetLevelsInChunk(options.keyChunk);
        std::shared_ptr<std::vector<std::string>> ids = Qualifying(inChunk.begin(), inChunk.end(), setup);
        if (setup) {
            // With 5 open levels, a limit of 3 gives 3 and a limit of 8 gives 5. A limit of -2 is
            // raised to 0 first; cast directly to the unsigned type it would become a huge number,
            // and min would then choose all 5.
            const std::size_t count =
                options.completeAllInChunk
                    ? ids->size()
                    : std::min(ids->size(),
                               static_cast<std::size_t>(std::max(0, options.countLevelsInChunk)));
            // The count is never above the size, so this only cuts the end off and never adds
            // empty ids. The levels that come first in the chunk are kept. Completed ones were
            // left out before, so pressing again with the same limit takes the next ones.
            ids->resize(count);
            Complete(*ids, *setup);
        }
        // Reached without a set-up too, because Qualifying takes a list from the pool in either
        // case. The list must not be used after this.
        PoolList<std::string>::Recycle(ids);
    }

    void CompleteAllLevels(int countPieces) override {
        const std::optional<OptionsSetupPuzzle> setup = GetOptionsSetupPuzzle(countPieces, false);
        std::vector<std::string> all;
        // Only the ids are copied out, so that Qualifying can walk over strings here just as it
        // does over a chunk.
        for (const ModelLevel& level : _levels.GetModelsAll()) all.push_back(level.id);
        std::shared_ptr<std::vector<std::string>> ids = Qualifying(all.begin(), all.end(), setup);
        if (setup) Complete(*ids, *setup);
        PoolList<std::string>::Recycle(ids);
    }

private:
    /// The first set-up of that many pieces and that rotation mode; none when there is no such set-up.
    std::optional<OptionsSetupPuzzle> GetOptionsSetupPuzzle(int countPieces, bool modeRotation) const {
        // When several set-ups fit, the order of the variants decides and the first one wins.
        for (const OptionsSetupPuzzle& variant : _options.GetAllOptionsVariants()) {
            if (variant.CountPieces() == countPieces && variant.modeRotation == modeRotation) return variant;
        }
        return std::nullopt;
    }

    /// The ids not yet completed in the set-up, in a list from the pool.
    template <class Iterator>
    std::shared_ptr<std::vector<std::string>> Qualifying(
        Iterator first, Iterator last, const std::optional<OptionsSetupPuzzle>& setup) const {
        // The caller has to recycle this list, also when it is empty.
        std::shared_ptr<std::vector<std::string>> ids = PoolList<std::string>::Spawn();
        if (!setup) return ids;
        for (; first != last; ++first) {
            const std::string id(*first);
            // A level that was started but never completed in this set-up still qualifies.
            if (!_progress.GetStateProgress(id, *setup).everCompleted) ids->push_back(id);
        }
        return ids;
    }

    void Complete(const std::vector<std::string>& ids, const OptionsSetupPuzzle& setup) {
        for (const std::string& id : ids) {
            // Starts from the stored record, so whatever else it holds about the level is kept and
            // only the completion changes.
            StateLevelProgress record = _progress.GetStateProgress(id, setup);
            record.everCompleted = true;
            // Saved before the event below, so a listener that asks for the progress already finds
            // the level completed.
            _progress.SetStateProgress(id, record);
            const ModelLevel level = _levels.GetModelLevel(id);
            // Its cached picture would otherwise expire while the level counts as played.
            _cacheTextures.BlockTexturesFilesForLevel(level, "Low").Forget();
            // The work on the cached picture is not awaited, so listeners may hear of the
            // completion before it has ended.
            _events.CompleteLevel(level, setup, record);
        }
    }

    IServiceLevels& _levels;
    IServiceConfigLevels& _configLevels;
    IProviderOptionsSetupPuzzle& _options;
    IServiceLevelProgress& _progress;
    ICommandCacheTextureLevelInFile& _cacheTextures;
    IServiceLevelEvents& _events;
};

// Lets the view reach the level service through the view model. Between Dispose and the next
// OnSpawn its calls do nothing.
class ComponentViewModelCheatCompleteLevels final
    : public IComponentViewModelWidget,
      public std::enable_shared_from_this<ComponentViewModelCheatCompleteLevels> {
public:
    /// Pooled: whoever takes one gives it the service.
    void OnSpawn(IServiceCheatLevels& service) { _service = &service; }

    void CompleteChunk(const OptionsCompleteLevelsInChunk& options) {
        if (_service) _service->CompleteChunk(options);
    }
    void CompleteAllLevels(int countPieces) {
        if (_service) _service->CompleteAllLevels(countPieces);
    }

    void Dispose() override {
        _service = nullptr;
        PoolClass<ComponentViewModelCheatCompleteLevels>::Recycle(shared_from_this());
    }

private:
    IServiceCheatLevels* _service = nullptr;
};

/// Named among the panel's `customBuilders`.
class BuilderViewModelScreenCheatLevels final : public ISubBuilderViewModel {
public:
    explicit BuilderViewModelScreenCheatLevels(IServiceCheatLevels& service) : _service(service) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override {
        auto component = PoolClass<ComponentViewModelCheatCompleteLevels>::Spawn();
        component->OnSpawn(_service);
        viewModel.AddComponent(std::move(component));
    }

private:
    IServiceCheatLevels& _service;
};

/// The level completion section: the fields are read when a button is pressed, and a count that does not
/// read as a whole number does nothing.
class ComponentDebugCompleteLevels final : public ComponentViewWidget {
public:
    static void Describe(Fields<ComponentDebugCompleteLevels>& fields) {
        using Self = ComponentDebugCompleteLevels;
        fields.Base<ComponentViewWidget>();
        fields("componentInputCountPieces", &Self::componentInputCountPieces).Required();
        fields("componentInputCountLevels", &Self::componentInputCountLevels).Required();
        fields("componentInputChunkId", &Self::componentInputChunkId).Required();
        fields("componentCheckboxAllLevels", &Self::componentCheckboxAllLevels).Required();
        fields("componentButtonCompleteChunk", &Self::componentButtonCompleteChunk).Required();
        fields("componentButtonCompleteAllLevels", &Self::componentButtonCompleteAllLevels).Required();
    }

    // Shared by both buttons; the other fields below matter only for the chunk.
    Handle<InputFieldComponent> componentInputCountPieces;
    Handle<InputFieldComponent> componentInputCountLevels;
    // Used as the chunk's key exactly as typed, with no trimming or check here.
    Handle<InputFieldComponent> componentInputChunkId;
    Handle<CheckboxComponent> componentCheckboxAllLevels;
    Handle<ButtonComponent> componentButtonCompleteChunk;
    Handle<ButtonComponent> componentButtonCompleteAllLevels;

protected:
    void OnInitInternal() override {
        ComponentViewWidget::OnInitInternal();
        componentButtonCompleteChunk->AddCallback({this, &ComponentDebugCompleteLevels::OnCompleteChunk});
        componentButtonCompleteAllLevels->AddCallback({this, &ComponentDebugCompleteLevels::OnCompleteAll});
    }

private:
    // Takes in every level of the game, whatever the chunk, the limit and the checkbox say.
    void OnCompleteAll() {
        const std::optional<int> pieces = TryParseInt(componentInputCountPieces->GetText());
        const auto component = GetViewModelComponent<ComponentViewModelCheatCompleteLevels>();
        if (pieces && component) component->CompleteAllLevels(*pieces);
    }

    void OnCompleteChunk() {
        const std::optional<int> pieces = TryParseInt(componentInputCountPieces->GetText());
        if (!pieces) return;
        const bool all = componentCheckboxAllLevels->isChecked;
        // With the box ticked the limit is not read, and 0 takes its place, which CompleteChunk
        // ignores in that case. So "abc" in the limit field stops the press only while the box is
        // not ticked.
        const std::optional<int> levels = all ? 0 : TryParseInt(componentInputCountLevels->GetText());
        if (!levels) return;
        const auto component = GetViewModelComponent<ComponentViewModelCheatCompleteLevels>();
        if (!component) return;
        // The designated fields must stay in the order in which the struct declares them, or this
        // does not compile.
        component->CompleteChunk({.keyChunk = componentInputChunkId->GetText(),
                                  .countPieces = *pieces,
                                  .completeAllInChunk = all,
                                  .countLevelsInChunk = *levels});
    }
};

JIGSAW_TYPE(ComponentDebugCompleteLevels);

}  // namespace

// These are bound under their own types. The view component of the revenue section is not among
// them and depends on the builder bound here.
void InstallerCheatAds::InstallBindings(Container& container) {
    container.Bind<CommandShowMediationDebugger>();
    container.Bind<CommandShowCreativeDebugger>();
    container.Bind<ContainerCheckboxForceAds>();
    container.Bind<ContainerCheckboxImmediateView>();
    container.Bind<BuilderViewModelScreenCheatAds>();
}

void InstallerCheatLevels::InstallBindings(Container& container) {
    // Bound by its interface, which is what the builder below asks for; the class itself cannot be
    // named outside this file.
    container.Bind<ServiceCheatLevels>().As<IServiceCheatLevels>();
    container.Bind<BuilderViewModelScreenCheatLevels>();
}

void InstallerCheatTimeScale::InstallBindings(Container& container) {
    container.Bind<ContainerInputTimeScale>();
}

void InstallerCheatNotifications::InstallBindings(Container& container) {
    container.Bind<CommandActionCheatSendNotifications>();
}

void InstallerCheatWallet::InstallBindings(Container& container) {
    container.Bind<BuilderViewModelScreenCheatWallet>();
}

void InstallerCommandShowScreenCheat::InstallBindings(Container& container, Resource configViewModel) {
    // This binding and the next are limited to the one command, so that other windows can have a
    // builder and a configuration of their own in the same container.
    DiExtensions::BindBuilderViewModel(container).OnlyFor<CommandShowScreenCheat>();
    DiExtensions::BindResourceConfigViewModelAsync(container, std::move(configViewModel))
        .OnlyFor<CommandShowScreenCheat>();
    // Bound under two types: as a widget action for buttons, and as itself for code that calls
    // Invoke or needs the focus check.
    container.Bind<CommandShowScreenCheat>().As<CommandShowScreenCheat, ICommandActionWidget>();
}

}  // namespace jigsaw::inline features
