// The start screen's frame, its choice of set-up, its saved run and its buttons. The widgets find their
// components by local tag, and meet through the entities of `start_screen_world.hpp`.
#include <fmt/format.h>

#include <algorithm>

#include "ecs/world/bind_systems.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/core/log.hpp"
#include "engine/core/number_format.hpp"
#include "engine/di/container.hpp"
#include "engine/di/context.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/json.hpp"
#include "engine/task/wait.hpp"
#include "events/bus/event_bus.hpp"
#include "features/content/cards/context_level.hpp"
#include "features/levels/core/conditions_level_progress.hpp"
#include "features/levels/core/provider_options_setup_puzzle.hpp"
#include "features/levels/core/service_level_progress.hpp"
#include "features/levels/records/command_clear_level_progress.hpp"
#include "features/levels/records/service_level_history.hpp"
#include "features/shell/app_routing/navigate_back.hpp"
#include "features/shell/app_routing/navigate_back_to_main.hpp"
#include "features/shell/loading/placement_event_key.hpp"
#include "features/start/pipeline/command_start_puzzle.hpp"
#include "features/start/screen/command_show_confirmation_restart.hpp"
#include "features/start/screen/command_show_screen_start_puzzle.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "puzzle/atlas/atlas.hpp"
#include "puzzle/board/assembly/provider_puzzle_rotation.hpp"
#include "services/analytics/core/event_analytic.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/components/button_component.hpp"
#include "ui/components/text_component.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/viewmodels/world/window_world.hpp"
#include "ui/widgets/paging/model_paging.hpp"
#include "ui/widgets/tools/progressbar_component.hpp"
#include "ui/windows/core/window_system.hpp"
#include "ui/windows/layouts/window_layout.hpp"

namespace jigsaw::inline features {
namespace {

constexpr auto WindowScreenStartPuzzle = "WindowScreenStartPuzzle";

void ReportMissing(std::string_view entity) {
    Log::Exception(fmt::format("Couldn't update system, {} doesn't exist", entity));
}

template <class Marker>
EcsEntity FirstWith(EcsWorld& world) {
    return world.Filter().With<Marker>().First();
}

class CommandShowScreenStartPuzzle final : public Owner, public ICommandShowScreenStartPuzzle {
public:
    CommandShowScreenStartPuzzle(IServiceNavigation& serviceNavigation,
                                 IProviderConfigViewModelAsync& configViewModelWidget)
        : _serviceNavigation(serviceNavigation), _configViewModelWidget(configViewModelWidget) {}

    Task<> Invoke(ModelLevel modelLevel, OptionsScreenStartPuzzle options,
                  PlacementStartPuzzle placement) override {
        const ContextPtr context = MakeContext();
        context->AddComponent(ComponentContextModelLevel{{}, std::move(modelLevel)});
        context->AddComponent(ComponentContextOptionsScreenStartPuzzle{{}, options});
        if (options.buttonBack) {
            context->AddComponent(ComponentContextLabelPageTitle{});
            context->AddComponent(ComponentContextButtonBack{});
        }
        if (options.buttonBackToMain) context->AddComponent(ComponentContextButtonBackToMain{});
        const std::string key = placement.placement;
        context->AddComponent(ComponentContextPlacementStartPuzzle{{}, std::move(placement)});
        context->AddComponent(ComponentContextPlacementEventKey{{}, key});

        const ConfigViewModelPtr config = co_await _configViewModelWidget.Value();
        co_await _serviceNavigation.ShowWindow(WindowScreenStartPuzzle, context, config);
    }

private:
    IServiceNavigation& _serviceNavigation;
    IProviderConfigViewModelAsync& _configViewModelWidget;
};

// The window's show, as the world sees it.

class InitializerWindowLoaded final : public IEcsInitializer {
public:
    InitializerWindowLoaded(EcsWorld& world, WindowWidgets& window) : _world(world), _window(window) {}

    void OnAwake() override {
        WindowSystem::GetEvents().Register(_window, WindowEvent::OnShowEnd, _onShown);
        WindowSystem::GetEvents().Register(_window, WindowEvent::OnHideBegin, _onHide);
    }

    void Dispose() override {
        WindowSystem::GetEvents().UnRegister(_window, WindowEvent::OnShowEnd, _onShown);
        WindowSystem::GetEvents().UnRegister(_window, WindowEvent::OnHideBegin, _onHide);
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    Callback<> _onShown{[this] { _world.Raise(EventWindowShown{}); }};
    Callback<> _onHide{[this] { _world.Raise(EventWindowHide{}); }};
};

class SystemWindowShowState final : public IEcsSystem {
public:
    explicit SystemWindowShowState(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        const EcsEntity core = FirstWith<MarkerWindowWorld>(_world);
        if (!core) return;
        if (!_world.Published<EventWindowShown>().IsEmpty()) core.GetOrAdd<MarkerWindowShown>();
        if (!_world.Published<EventWindowHide>().IsEmpty()) core.Remove<MarkerWindowShown>();
    }

private:
    EcsWorld& _world;
};

struct InstallerWindowFlow final : Installer {
    static void Describe(Fields<InstallerWindowFlow>&) {}
    void InstallBindings(Container& container) override {
        BindSystems<InitializerWindowLoaded, SystemWindowShowState>(container);
    }
};

// The level.

class InitializerLevelFromWindow final : public IEcsInitializer {
public:
    InitializerLevelFromWindow(EcsWorld& world, WindowWidgets& window) : _world(world), _window(window) {}

    void OnAwake() override {
        ModelLevel level;
        if (_window.ViewModel())
            level = _window.ViewModel()->Context()->GetComponent<ComponentContextModelLevel>().ModelLevel;
        _world.CreateEntity(MarkerLevelSelected{});
        _world.Publish(RequestSelectLevel{level});
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
};

class InitializerLevelEmpty final : public IEcsInitializer {
public:
    explicit InitializerLevelEmpty(EcsWorld& world) : _world(world) {}
    void OnAwake() override { _world.CreateEntity(MarkerLevelSelected{}); }

private:
    EcsWorld& _world;
};

class SystemSelectLevel final : public IEcsSystem {
public:
    explicit SystemSelectLevel(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (RequestSelectLevel& request : _world.Consume<RequestSelectLevel>()) {
            const EcsEntity level = FirstWith<MarkerLevelSelected>(_world);
            if (!level) {
                ReportMissing("entityLevel");
                continue;
            }
            level.Get<MarkerLevelSelected>().ModelLevel = request.ModelLevel;
            level.GetOrAdd<SignalLevelChanged>();
        }
    }

private:
    EcsWorld& _world;
};

struct InstallerLevel final : Installer {
    static void Describe(Fields<InstallerLevel>& fields) {
        fields("useInitializerEmpty", &InstallerLevel::useInitializerEmpty);
    }
    void InstallBindings(Container& container) override {
        if (useInitializerEmpty) {
            BindSystem<InitializerLevelEmpty>(container);
        } else {
            BindSystem<InitializerLevelFromWindow>(container);
        }
        BindSystems<SystemCleanup<SignalLevelChanged>, SystemSelectLevel>(container);
    }
    bool useInitializerEmpty = false;
};

class InitializerViewLabelPage final : public IEcsInitializer {
public:
    InitializerViewLabelPage(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdPageLabel)
        : _world(world), _window(window), _configId(configIdPageLabel) {}

    void OnAwake() override {
        TextComponent* label = _window.GetLayoutComponent<TextComponent>(_configId.id);
        if (!label) return;
        const bool titled = _window.ViewModel() &&
                            _window.ViewModel()->Context()->HasComponent<ComponentContextLabelPageTitle>();
        label->hiddenByDefault = !titled;
        label->ShowHide(titled, {.immediately = true}).Forget();
        if (titled)
            _world.Publish(
                RequestLabelUpdateByKey{CreateEntityLabel(_world, *label), "Puzzle.AssemblePuzzle", ""});
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _configId;
};

struct InstallerScreenStartPuzzleWindowLabels final : Installer {
    static void Describe(Fields<InstallerScreenStartPuzzleWindowLabels>& fields) {
        fields("configIdPageLabel", &InstallerScreenStartPuzzleWindowLabels::configIdPageLabel);
    }
    void InstallBindings(Container& container) override {
        BindSystem<InitializerViewLabelPage>(container).WithArguments(configIdPageLabel);
    }
    ConfigIdComponent configIdPageLabel;
};

// The set-up: which the level allows, which is shown, and which the next level selected here gets.

class ProviderOptionsPuzzleDefaultSelected final {
public:
    ProviderOptionsPuzzleDefaultSelected(IProviderOptionsSetupPuzzle& providerOptionsSetupPuzzle,
                                         IServiceLevelProgress& serviceLevelProgress,
                                         IServiceLevelHistory& serviceLevelHistory,
                                         IProviderPuzzleRotation& providerPuzzleRotation)
        : _providerOptionsSetupPuzzle(providerOptionsSetupPuzzle),
          _providerStateLevel(serviceLevelProgress),
          _serviceLevelHistory(serviceLevelHistory),
          _providerPuzzleRotation(providerPuzzleRotation) {}

    /// The last completed set-up, or else the configured default.
    ContainerOptionsPuzzle GetOptions() const {
        const EntryLevelHistory entry = _serviceLevelHistory.GetLastEntry(KeyLevelHistory::HistoryCompleted);
        if (entry.IsEmpty()) return _providerOptionsSetupPuzzle.GetDefaultOptions();
        return _providerOptionsSetupPuzzle.GetContainerOptions(
            entry.cuttingId, entry.modeRotation && _providerPuzzleRotation.IsRotationAvailable());
    }

    /// That of the level's run in progress, with its rotation as saved.
    std::optional<ContainerOptionsPuzzle> TryGetOptionsForStateLevel(const ModelLevel& level) const {
        const std::optional<StateLevelProgress> state = _providerStateLevel.TryGetState(level);
        if (!state) return std::nullopt;
        return _providerOptionsSetupPuzzle.GetContainerOptions(state->cuttingId, state->modeRotation);
    }

private:
    IProviderOptionsSetupPuzzle& _providerOptionsSetupPuzzle;
    ProviderStateLevelProgress _providerStateLevel;
    IServiceLevelHistory& _serviceLevelHistory;
    IProviderPuzzleRotation& _providerPuzzleRotation;
};

class InitializerPuzzleOptions final : public IEcsInitializer {
public:
    InitializerPuzzleOptions(EcsWorld& world, WindowWidgets& window,
                             IProviderOptionsSetupPuzzle& providerOptionsSetupPuzzle)
        : _world(world), _window(window), _providerOptionsSetupPuzzle(providerOptionsSetupPuzzle) {}

    void OnAwake() override {
        // A puzzle begun again is offered as it was played, not as the last one finished.
        MarkerPuzzleCutting cutting;
        MarkerOptionsSetupPuzzle options;
        if (const ViewModelPtr& viewModel = _window.ViewModel()) {
            const OptionsSetupPuzzle& carried = viewModel->Context()
                                                    ->GetComponent<ComponentContextOptionsScreenStartPuzzle>()
                                                    .OptionsScreenStartPuzzle.setupCarried;
            if (!carried.IsEmpty()) {
                cutting.CuttingForNextSelection =
                    _providerOptionsSetupPuzzle.GetContainerOptions(carried.cuttingId, carried.modeRotation)
                        .Cutting;
                options.OptionsForNextSelection = carried;
            }
        }
        _world.CreateEntity(std::move(cutting), std::move(options), MarkerCuttingVariants{},
                            MarkerOptionsVariants{});
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    IProviderOptionsSetupPuzzle& _providerOptionsSetupPuzzle;
};

class SystemSetOptionsOnChangeLevel final : public IEcsSystem {
public:
    SystemSetOptionsOnChangeLevel(EcsWorld& world, IProviderOptionsSetupPuzzle& providerOptionsSetupPuzzle,
                                  ProviderOptionsPuzzleDefaultSelected& providerDefaultSelected)
        : _world(world),
          _providerOptionsSetupPuzzle(providerOptionsSetupPuzzle),
          _providerDefaultSelected(providerDefaultSelected) {}

    void OnUpdate(float) override {
        const EcsEntity levelEntity = _world.Filter().With<MarkerLevelSelected, SignalLevelChanged>().First();
        if (!levelEntity) return;
        const ModelLevel level = levelEntity.Get<MarkerLevelSelected>().ModelLevel;

        const ContainerOptionsPuzzle byDefault = _providerOptionsSetupPuzzle.GetDefaultOptions();
        _world.Publish(RequestSetCuttingsVariants{_providerOptionsSetupPuzzle.GetCuttingVariants(level),
                                                  byDefault.Cutting});
        _world.Publish(RequestSetOptionsVariants{_providerOptionsSetupPuzzle.GetOptionsVariants(level),
                                                 byDefault.OptionsSetupPuzzle});

        const EcsEntity options = FirstWith<MarkerPuzzleCutting>(_world);
        if (!options) return ReportMissing("entityPuzzleOptions");
        ModelPuzzleCutting nextCutting = options.Get<MarkerPuzzleCutting>().CuttingForNextSelection;
        OptionsSetupPuzzle nextOptions = options.Get<MarkerOptionsSetupPuzzle>().OptionsForNextSelection;
        if (nextCutting.IsEmpty() || nextOptions.IsEmpty()) {
            const ContainerOptionsPuzzle selected = _providerDefaultSelected.GetOptions();
            nextCutting = selected.Cutting;
            nextOptions = selected.OptionsSetupPuzzle;
        }
        const ContainerOptionsPuzzle shown =
            _providerDefaultSelected.TryGetOptionsForStateLevel(level).value_or(
                ContainerOptionsPuzzle{nextOptions, nextCutting});
        _world.Publish(RequestSetPuzzleCutting{shown.Cutting, nextCutting});
        _world.Publish(RequestSetPuzzleOptions{shown.OptionsSetupPuzzle, nextOptions});
    }

private:
    EcsWorld& _world;
    IProviderOptionsSetupPuzzle& _providerOptionsSetupPuzzle;
    ProviderOptionsPuzzleDefaultSelected& _providerDefaultSelected;
};

/// Keeps each value once, in the order given.
template <class T>
std::vector<T> Distinct(const std::vector<T>& values) {
    std::vector<T> kept;
    for (const T& value : values) {
        if (std::ranges::find(kept, value) == kept.end()) kept.push_back(value);
    }
    return kept;
}

template <class T>
bool Contains(const std::vector<T>& values, const T& value) {
    return std::ranges::find(values, value) != values.end();
}

class SystemSetCuttingVariants final : public IEcsSystem {
public:
    explicit SystemSetCuttingVariants(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (RequestSetCuttingsVariants& request : _world.Consume<RequestSetCuttingsVariants>()) {
            const EcsEntity entity = FirstWith<MarkerCuttingVariants>(_world);
            if (!entity) {
                ReportMissing("entityVariants");
                continue;
            }
            entity.Set(MarkerCuttingVariants{Distinct(request.CuttingVariants), request.CuttingDefault});
            entity.GetOrAdd<SignalCuttingVariantsChanged>();
        }
    }

private:
    EcsWorld& _world;
};

class SystemSetOptionsVariants final : public IEcsSystem {
public:
    explicit SystemSetOptionsVariants(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (RequestSetOptionsVariants& request : _world.Consume<RequestSetOptionsVariants>()) {
            const EcsEntity entity = FirstWith<MarkerOptionsVariants>(_world);
            if (!entity) {
                ReportMissing("entityVariants");
                continue;
            }
            entity.Set(MarkerOptionsVariants{Distinct(request.OptionsVariants), request.OptionsDefault});
            entity.GetOrAdd<SignalCuttingVariantsChanged>();
        }
    }

private:
    EcsWorld& _world;
};

class SystemUpdatePuzzleCutting final : public IEcsSystem {
public:
    explicit SystemUpdatePuzzleCutting(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (RequestSetPuzzleCutting& request : _world.Consume<RequestSetPuzzleCutting>()) {
            const EcsEntity variants = FirstWith<MarkerCuttingVariants>(_world);
            if (!variants) {
                ReportMissing("entityVariants");
                continue;
            }
            const EcsEntity options = FirstWith<MarkerPuzzleCutting>(_world);
            if (!options) {
                ReportMissing("entityPuzzleOptions");
                continue;
            }
            const MarkerCuttingVariants& allowed = variants.Get<MarkerCuttingVariants>();
            const auto valid = [&](const ModelPuzzleCutting& cutting) {
                return Contains(allowed.CuttingVariants, cutting) ? cutting : allowed.CuttingDefault;
            };
            options.Set(MarkerPuzzleCutting{valid(request.Cutting), valid(request.CuttingForNextSelection)});
            options.GetOrAdd<SignalPuzzleCuttingChanged>();
        }
    }

private:
    EcsWorld& _world;
};

class SystemUpdatePuzzleOptions final : public IEcsSystem {
public:
    explicit SystemUpdatePuzzleOptions(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (RequestSetPuzzleOptions& request : _world.Consume<RequestSetPuzzleOptions>()) {
            const EcsEntity variants = FirstWith<MarkerOptionsVariants>(_world);
            if (!variants) {
                ReportMissing("entityVariants");
                continue;
            }
            const EcsEntity options = FirstWith<MarkerOptionsSetupPuzzle>(_world);
            if (!options) {
                ReportMissing("entityPuzzleOptions");
                continue;
            }
            const MarkerOptionsVariants& allowed = variants.Get<MarkerOptionsVariants>();
            const auto valid = [&](const OptionsSetupPuzzle& setup) {
                return Contains(allowed.OptionsVariants, setup) ? setup : allowed.OptionsDefault;
            };
            options.Set(
                MarkerOptionsSetupPuzzle{valid(request.Options), valid(request.OptionsForNextSelection)});
            options.GetOrAdd<SignalPuzzleOptionsChanged>();
        }
    }

private:
    EcsWorld& _world;
};

/// Has the chosen cutting's masks decoded on a worker while the player looks, so that the puzzle starts
/// sooner.
class SystemPrepareCutting final : public IEcsSystem {
public:
    SystemPrepareCutting(EcsWorld& world, IProviderAtlasPuzzle& atlases) : _world(world), _atlases(atlases) {}

    void OnUpdate(float) override {
        if (const EcsEntity options =
                _world.Filter().With<MarkerPuzzleCutting, SignalPuzzleCuttingChanged>().First())
            _atlases.PrepareAtlasPuzzle(options.Get<MarkerPuzzleCutting>().Cutting.cuttingId);
    }

private:
    EcsWorld& _world;
    IProviderAtlasPuzzle& _atlases;
};

struct InstallerPuzzleOptions final : Installer {
    static void Describe(Fields<InstallerPuzzleOptions>&) {}
    void InstallBindings(Container& container) override {
        BindSystem<InitializerPuzzleOptions>(container);
        BindSystems<SystemSetOptionsOnChangeLevel, SystemCleanup<SignalCuttingVariantsChanged>,
                    SystemSetCuttingVariants, SystemSetOptionsVariants,
                    SystemCleanup<SignalPuzzleCuttingChanged>, SystemUpdatePuzzleCutting,
                    SystemPrepareCutting, SystemCleanup<SignalPuzzleOptionsChanged>,
                    SystemUpdatePuzzleOptions>(container);
        container.Bind<ProviderOptionsPuzzleDefaultSelected>();
    }
};

// The saved run of the shown set-up.

class InitializerPuzzleProgress final : public IEcsInitializer {
public:
    explicit InitializerPuzzleProgress(EcsWorld& world) : _world(world) {}
    void OnAwake() override { _world.CreateEntity(MarkerPuzzleProgress{}); }

private:
    EcsWorld& _world;
};

class SystemPuzzleProgressUpdate final : public IEcsSystem {
public:
    SystemPuzzleProgressUpdate(EcsWorld& world, IServiceLevelProgress& serviceLevelProgress)
        : _world(world), _serviceLevelProgress(serviceLevelProgress) {}

    void OnUpdate(float) override {
        const EcsEntity options =
            _world.Filter().With<MarkerOptionsSetupPuzzle, SignalPuzzleOptionsChanged>().First();
        if (!options) return;
        const EcsEntity progress = FirstWith<MarkerPuzzleProgress>(_world);
        if (!progress) return ReportMissing("entityPuzzleProgress");
        const EcsEntity level = FirstWith<MarkerLevelSelected>(_world);
        if (!level) return ReportMissing("entityLevel");
        progress.Get<MarkerPuzzleProgress>().stateLevelProgress = _serviceLevelProgress.GetStateProgress(
            level.Get<MarkerLevelSelected>().ModelLevel.id, options.Get<MarkerOptionsSetupPuzzle>().Options);
        progress.GetOrAdd<SignalPuzzleProgressChanged>();
    }

private:
    EcsWorld& _world;
    IServiceLevelProgress& _serviceLevelProgress;
};

class SystemPuzzleProgressClear final : public IEcsSystem {
public:
    SystemPuzzleProgressClear(EcsWorld& world, IServiceLevelProgress& serviceLevelProgress,
                              WindowWidgets& window, ICommandClearLevelProgress& commandClearLevelProgress)
        : _world(world),
          _serviceLevelProgress(serviceLevelProgress),
          _window(window),
          _commandClearLevelProgress(commandClearLevelProgress) {}

    void OnUpdate(float) override {
        for ([[maybe_unused]] RequestProgressClear& request : _world.Consume<RequestProgressClear>()) {
            const EcsEntity options = FirstWith<MarkerPuzzleCutting>(_world);
            if (!options) return ReportMissing("entityOptions");
            const EcsEntity progress = FirstWith<MarkerPuzzleProgress>(_world);
            if (!progress) return ReportMissing("entityPuzzleProgress");
            const EcsEntity level = FirstWith<MarkerLevelSelected>(_world);
            if (!level) return ReportMissing("entityLevel");

            const std::string& levelId = level.Get<MarkerLevelSelected>().ModelLevel.id;
            const OptionsSetupPuzzle setup = options.Get<MarkerOptionsSetupPuzzle>().Options;
            _commandClearLevelProgress.ClearStatePuzzleInProgress(levelId, setup);
            progress.GetOrAdd<SignalPuzzleProgressChanged>();
            progress.Get<MarkerPuzzleProgress>().stateLevelProgress =
                _serviceLevelProgress.GetStateProgress(levelId, setup);
            _window.EventBus().Raise(KeyEventScreenStartPuzzle::EventScreenPuzzleProgressClear,
                                     EventScreenPuzzleProgressClear{});
        }
    }

private:
    EcsWorld& _world;
    IServiceLevelProgress& _serviceLevelProgress;
    WindowWidgets& _window;
    ICommandClearLevelProgress& _commandClearLevelProgress;
};

struct InstallerPuzzleProgress final : Installer {
    static void Describe(Fields<InstallerPuzzleProgress>&) {}
    void InstallBindings(Container& container) override {
        BindSystems<InitializerPuzzleProgress, SystemCleanup<SignalPuzzleProgressChanged>,
                    SystemPuzzleProgressUpdate, SystemPuzzleProgressClear>(container);
    }
};

/// The bar, the share done and the count of pieces.
struct MarkerProgressbarPuzzleLabelCountPieces {};
struct MarkerProgressbarPuzzleLabelPercentage {};
struct MarkerProgressbarPuzzle {};

struct ConfigProgressbarView {
    static void Describe(Fields<ConfigProgressbarView>& fields) {
        fields("formatProgressPercentage", &ConfigProgressbarView::formatProgressPercentage);
    }
    /// A number pattern for the share itself, as the level cards use: "0%" writes 0.187 as 19%.
    std::string formatProgressPercentage = "0%";
};

/// A share of 0.996 is not done, and never reads 100.
constexpr float SpecialProgress = 0.99f;

struct ConfigIdsProgressbar {
    static void Describe(Fields<ConfigIdsProgressbar>& fields) {
        fields("labelCountPieces", &ConfigIdsProgressbar::labelCountPieces);
        fields("labelPercentage", &ConfigIdsProgressbar::labelPercentage);
        fields("progressbar", &ConfigIdsProgressbar::progressbar);
    }
    int labelCountPieces = 0;
    int labelPercentage = 0;
    int progressbar = 0;
};

class InitializerViewProgressbarPuzzle final : public IEcsInitializer {
public:
    InitializerViewProgressbarPuzzle(EcsWorld& world, WindowWidgets& window, ConfigIdsProgressbar ids)
        : _world(world), _window(window), _ids(ids) {}

    void OnAwake() override {
        if (auto* label = _window.GetLayoutComponent<TextComponent>(_ids.labelCountPieces))
            CreateEntityLabel(_world, *label).Set<MarkerProgressbarPuzzleLabelCountPieces>();
        if (auto* label = _window.GetLayoutComponent<TextComponent>(_ids.labelPercentage))
            CreateEntityLabel(_world, *label).Set<MarkerProgressbarPuzzleLabelPercentage>();
        if (auto* bar = _window.GetLayoutComponent<ProgressbarComponent>(_ids.progressbar))
            CreateEntityProgressbar(_world, *bar).Set<MarkerProgressbarPuzzle>();
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdsProgressbar _ids;
};

class SystemUpdateProgressbarViews final : public IEcsSystem {
public:
    SystemUpdateProgressbarViews(EcsWorld& world, ConfigProgressbarView config)
        : _world(world), _config(std::move(config)) {}

    void OnUpdate(float) override {
        if (const EcsEntity progress =
                _world.Filter().With<MarkerPuzzleProgress, SignalPuzzleProgressChanged>().First()) {
            const float share = progress.Get<MarkerPuzzleProgress>().stateLevelProgress.progress;
            if (const EcsEntity label = FirstWith<MarkerProgressbarPuzzleLabelPercentage>(_world)) {
                const float shown = std::clamp(share, 0.f, SpecialProgress);
                _world.Publish(
                    RequestLabelUpdate{label, FormatNumber(shown, _config.formatProgressPercentage)});
            }
            if (const EcsEntity bar = FirstWith<MarkerProgressbarPuzzle>(_world))
                _world.Publish(RequestProgressbarUpdate{bar, share});
        }
        if (const EcsEntity options =
                _world.Filter().With<MarkerPuzzleCutting, SignalPuzzleCuttingChanged>().First()) {
            if (const EcsEntity label = FirstWith<MarkerProgressbarPuzzleLabelCountPieces>(_world)) {
                _world.Publish(RequestLabelUpdate{
                    label, std::to_string(options.Get<MarkerPuzzleCutting>().Cutting.CountPieces())});
            }
        }
    }

private:
    EcsWorld& _world;
    ConfigProgressbarView _config;
};

struct InstallerProgressbarView final : Installer {
    static void Describe(Fields<InstallerProgressbarView>& fields) {
        fields("configIdsProgressbar", &InstallerProgressbarView::configIdsProgressbar);
        fields("configProgressbarView", &InstallerProgressbarView::configProgressbarView);
    }
    void InstallBindings(Container& container) override {
        BindSystem<InitializerViewProgressbarPuzzle>(container).WithArguments(configIdsProgressbar);
        BindSystem<SystemUpdateProgressbarViews>(container).WithArguments(configProgressbarView);
    }
    ConfigIdsProgressbar configIdsProgressbar;
    ConfigProgressbarView configProgressbarView;
};

// The start and continue layouts.

struct MarkerLayoutPlayStart {};
struct MarkerLayoutPlayContinue {};
constexpr auto KeyPlacementContinue = "dialog_puzzle_continue_current";
/// What analytics calls the screen while a puzzle in progress is on view.
constexpr auto KeyScreenContinue = "puzzle_continue_current";
constexpr auto KeyScreenStart = "puzzle_choice_size";

class InitializerLayoutStart final : public IEcsInitializer {
public:
    InitializerLayoutStart(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdLayoutPlay,
                           ConfigIdComponent configIdLayoutContinue)
        : _world(world), _window(window), _idPlay(configIdLayoutPlay), _idContinue(configIdLayoutContinue) {}

    void OnAwake() override {
        Make<MarkerLayoutPlayStart>(_idPlay);
        Make<MarkerLayoutPlayContinue>(_idContinue);
        _world.CreateEntity(MarkerLayoutPlay{});
    }

private:
    template <class Marker>
    void Make(ConfigIdComponent id) {
        if (WindowLayoutElement* element = _window.GetLayoutElement(id.id))
            SetEntityWindowObjectActivity(_world.CreateEntity(Marker{}), *element);
    }

    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _idPlay;
    ConfigIdComponent _idContinue;
};

class SystemLayoutStartChangedProgress final : public IEcsSystem {
public:
    SystemLayoutStartChangedProgress(EcsWorld& world, WindowWidgets& window)
        : _world(world), _window(window) {}

    void OnAwake() override {
        SetContinue(false, false);
        SetStart(false, false);
    }

    void OnUpdate(float) override {
        const EcsEntity progress =
            _world.Filter().With<MarkerPuzzleProgress, SignalPuzzleProgressChanged>().First();
        if (!progress) return;
        const float share = progress.Get<MarkerPuzzleProgress>().stateLevelProgress.progress;
        if (share > 0 && share < 1) {
            SetStart(false, true);
            SetContinue(true, true);
        } else {
            SetContinue(false, false);
            SetStart(true, true);
        }
    }

private:
    void SetStart(bool shown, bool withEvent) {
        const EcsEntity layout = FirstWith<MarkerLayoutPlayStart>(_world);
        if (!layout) return ReportMissing("entityLayoutStart");
        Update(layout, KeyEventScreenStartPuzzleLayout::KeyLayoutStart, shown, withEvent);
    }

    void SetContinue(bool shown, bool withEvent) {
        const EcsEntity layout = FirstWith<MarkerLayoutPlayContinue>(_world);
        if (!layout) return ReportMissing("entityLayoutContinue");
        _world.Publish(RequestSetPlacementKey{KeyPlacementContinue, shown});
        Update(layout, KeyEventScreenStartPuzzleLayout::KeyLayoutContinue, shown, withEvent);
    }

    void Update(EcsEntity layout, const std::string& key, bool shown, bool withEvent) {
        if (shown) {
            for (const EcsEntity entity : _world.Filter().With<MarkerLayoutPlay>())
                entity.Get<MarkerLayoutPlay>().KeyLayout = key;
        }
        if (layout.Has<ComponentViewWindowObjectActive>() == shown) return;
        if (withEvent) {
            _window.EventBus().Raise(KeyEventScreenStartPuzzle::EventScreenStartPuzzleLayoutShowHide,
                                     EventScreenStartPuzzleLayoutShowHide{key, shown});
        }
        _world.Publish(RequestWindowObjectActivity{
            .Entity = layout, .Value = shown, .Transition = {.immediately = true}});
    }

    EcsWorld& _world;
    WindowWidgets& _window;
};

struct InstallerLayoutStart final : Installer {
    static void Describe(Fields<InstallerLayoutStart>& fields) {
        fields("configIdLayoutPlay", &InstallerLayoutStart::configIdLayoutPlay);
        fields("configIdLayoutContinue", &InstallerLayoutStart::configIdLayoutContinue);
    }
    void InstallBindings(Container& container) override {
        BindSystem<InitializerLayoutStart>(container).WithArguments(configIdLayoutPlay,
                                                                    configIdLayoutContinue);
        BindSystem<SystemLayoutStartChangedProgress>(container);
    }
    ConfigIdComponent configIdLayoutPlay;
    ConfigIdComponent configIdLayoutContinue;
};

// Play and continue.

struct MarkerButtonPlay {};
struct MarkerViewPlayLoading {};

/// The deepest page open in a window, or the window itself.
std::string GetWidgetIdOpened(const WindowWidgets* window) {
    if (!window) return {};
    const ViewModelPtr opened = GetViewModelPageCurrentlyOpened(*window, /*deepRecursive*/ true);
    return opened ? opened->WidgetId() : "";
}

class ProviderPlacementStartPuzzleFromWindow final : public IProviderPlacementStartPuzzle {
public:
    explicit ProviderPlacementStartPuzzleFromWindow(WindowWidgets& window) : _window(window) {}
    PlacementStartPuzzle GetPlacement() override { return {.placement = GetWidgetIdOpened(&_window)}; }

private:
    WindowWidgets& _window;
};

class ProviderPlacementStartPuzzleFromPreviousWindow final : public IProviderPlacementStartPuzzle {
public:
    explicit ProviderPlacementStartPuzzleFromPreviousWindow(IServiceNavigation& serviceNavigation)
        : _serviceNavigation(serviceNavigation) {}
    PlacementStartPuzzle GetPlacement() override {
        return {.placement = GetWidgetIdOpened(
                    dynamic_cast<const WindowWidgets*>(_serviceNavigation.GetWindowPrevious()))};
    }

private:
    IServiceNavigation& _serviceNavigation;
};

class InitializerViewButtonStart final : public IEcsInitializer {
public:
    InitializerViewButtonStart(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdButton,
                               ConfigIdComponent configIdLabel, ConfigIdComponent configIdSpinner,
                               std::string keyLabel)
        : _world(world),
          _window(window),
          _idButton(configIdButton),
          _idLabel(configIdLabel),
          _idSpinner(configIdSpinner),
          _keyLabel(std::move(keyLabel)) {}

    void OnAwake() override {
        auto* button = _window.GetLayoutComponent<ButtonComponent>(_idButton.id);
        if (!button) return;
        CreateEntityButton(_world, *button).Set<MarkerButtonPlay>();
        if (auto* label = _window.GetLayoutComponent<TextComponent>(_idLabel.id))
            _world.Publish(RequestLabelUpdateByKey{CreateEntityLabel(_world, *label), _keyLabel, ""});
        if (auto* spinner = _window.GetLayoutComponent<WindowComponent>(_idSpinner.id))
            SetEntityWindowObjectActivity(_world.CreateEntity(MarkerViewPlayLoading{}), *spinner);
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _idButton;
    ConfigIdComponent _idLabel;
    ConfigIdComponent _idSpinner;
    std::string _keyLabel;
};

class SystemButtonPlay final : public IEcsSystem {
public:
    SystemButtonPlay(EcsWorld& world, ICommandStartPuzzle& commandStartPuzzle,
                     IProviderPlacementStartPuzzle& providerPlacementStartPuzzle, WindowWidgets& window)
        : _world(world),
          _commandStartPuzzle(commandStartPuzzle),
          _providerPlacementStartPuzzle(providerPlacementStartPuzzle),
          _window(window),
          _pressed(world.Filter().With<MarkerButtonPlay, SignalButtonInvoked>()),
          _pressedOther(world.Filter().With<SignalButtonInvoked>().Without<MarkerButtonPlay>()) {}

    void OnUpdate(float) override {
        if (!_pressedOther.IsEmpty() && _start) std::exchange(_start, {})->Cancel();
        if (_pressed.IsEmpty()) return;

        const EcsEntity options = FirstWith<MarkerOptionsSetupPuzzle>(_world);
        if (!options) return ReportMissing("entityPuzzleOptions");
        const EcsEntity level = FirstWith<MarkerLevelSelected>(_world);
        if (!level) return ReportMissing("entityLevel");
        const EcsEntity progress = FirstWith<MarkerPuzzleProgress>(_world);
        if (!progress) return;

        if (_start) _start->Cancel();
        _start = std::make_shared<CancellationSource>();
        _window.EventBus().Raise(
            KeyEventScreenStartPuzzle::EventScreenInvokedStartPuzzle,
            EventScreenInvokedStartPuzzle{progress.Get<MarkerPuzzleProgress>().stateLevelProgress});
        Start(level.Get<MarkerLevelSelected>().ModelLevel, options.Get<MarkerOptionsSetupPuzzle>().Options,
              _start)
            .Forget();
    }

    void Dispose() override {
        if (_wait) _wait->Cancel();
    }

private:
    Task<> Start(ModelLevel level, OptionsSetupPuzzle options, std::shared_ptr<CancellationSource> start) {
        bool waited = false;
        if (_commandStartPuzzle.ShouldWaitPreloading(level)) {
            waited = true;
            if (!co_await WaitPreloading(level)) co_return;
        }
        if (start->IsCancellationRequested()) co_return;

        SetInteractablesActive(_world, false);
        RequestStartPuzzle request{level, options, GetPlacement(), waited};
        bool started = false;
        try {
            started = co_await _commandStartPuzzle.Invoke(std::move(request), start->Token());
        } catch (...) {
            Log::Exception(std::current_exception());
        }
        if (!started && !_world.IsDisposed()) SetInteractablesActive(_world, true);
    }

    /// Each wait has its own source, so that a later one cannot end an earlier one's.
    Task<bool> WaitPreloading(ModelLevel level) {
        if (_wait) _wait->Cancel();
        const auto wait = _wait = std::make_shared<CancellationSource>();
        ShowSpinners(true);
        const bool done = co_await Succeeds(_commandStartPuzzle.WaitPreloading(level, wait->Token())) &&
                          !wait->IsCancellationRequested();
        if (!done) co_return false;
        ShowSpinners(false);
        if (_wait == wait) _wait.reset();
        co_return true;
    }

    void ShowSpinners(bool shown) {
        for (const EcsEntity spinner : _world.Filter().With<MarkerViewPlayLoading>())
            _world.Publish(RequestWindowObjectActivity{.Entity = spinner, .Value = shown});
    }

    PlacementStartPuzzle GetPlacement() {
        const ContextPtr context = _window.ViewModel() ? _window.ViewModel()->Context() : nullptr;
        const std::optional<ComponentContextPlacementStartPuzzle> given =
            context ? context->TryGetComponent<ComponentContextPlacementStartPuzzle>() : std::nullopt;
        if (given && !given->Placement.placement.empty()) return given->Placement;
        PlacementStartPuzzle placement = _providerPlacementStartPuzzle.GetPlacement();
        if (given && !given->Placement.placementParam.empty())
            placement.placementParam = given->Placement.placementParam;
        return placement;
    }

    EcsWorld& _world;
    ICommandStartPuzzle& _commandStartPuzzle;
    IProviderPlacementStartPuzzle& _providerPlacementStartPuzzle;
    WindowWidgets& _window;
    EcsFilter _pressed;
    EcsFilter _pressedOther;
    std::shared_ptr<CancellationSource> _start;
    std::shared_ptr<CancellationSource> _wait;
};

struct ConfigIdsButtonStart {
    static void Describe(Fields<ConfigIdsButtonStart>& fields) {
        fields("button", &ConfigIdsButtonStart::button);
        fields("label", &ConfigIdsButtonStart::label);
        fields("spinner", &ConfigIdsButtonStart::spinner);
    }
    ConfigIdComponent button;
    ConfigIdComponent label;
    ConfigIdComponent spinner;
};

struct InstallerButtonPlay final : Installer {
    static void Describe(Fields<InstallerButtonPlay>& fields) {
        fields("configIdButtonPlay", &InstallerButtonPlay::configIdButtonPlay);
        fields("getStartPlaceFromWindow", &InstallerButtonPlay::getStartPlaceFromWindow);
        fields("getStartPlaceFromWindowPrevious", &InstallerButtonPlay::getStartPlaceFromWindowPrevious);
    }
    void InstallBindings(Container& container) override {
        BindSystem<InitializerViewButtonStart>(container).WithArguments(
            configIdButtonPlay.button, configIdButtonPlay.label, configIdButtonPlay.spinner,
            std::string("Phrases.Play"));
        if (getStartPlaceFromWindow) {
            container.Bind<ProviderPlacementStartPuzzleFromWindow>().As<IProviderPlacementStartPuzzle>();
        } else if (getStartPlaceFromWindowPrevious) {
            container.Bind<ProviderPlacementStartPuzzleFromPreviousWindow>()
                .As<IProviderPlacementStartPuzzle>();
        }
        BindSystem<SystemButtonPlay>(container);
    }
    ConfigIdsButtonStart configIdButtonPlay;
    bool getStartPlaceFromWindow = false;
    bool getStartPlaceFromWindowPrevious = false;
};

struct InstallerContinueView final : Installer {
    static void Describe(Fields<InstallerContinueView>& fields) {
        fields("configIdButtonContinue", &InstallerContinueView::configIdButtonContinue);
    }
    void InstallBindings(Container& container) override {
        BindSystem<InitializerViewButtonStart>(container).WithArguments(
            configIdButtonContinue.button, configIdButtonContinue.label, configIdButtonContinue.spinner,
            std::string("Phrases.Continue"));
    }
    ConfigIdsButtonStart configIdButtonContinue;
};

// Starting again.

struct MarkerButtonRestart {};

class InitializerViewButtonRestart final : public IEcsInitializer {
public:
    InitializerViewButtonRestart(EcsWorld& world, WindowWidgets& window, ConfigIdComponent configIdButton,
                                 ConfigIdComponent configIdLabel)
        : _world(world), _window(window), _idButton(configIdButton), _idLabel(configIdLabel) {}

    void OnAwake() override {
        auto* button = _window.GetLayoutComponent<ButtonComponent>(_idButton.id);
        if (!button) return;
        CreateEntityButton(_world, *button).Set<MarkerButtonRestart>();
        if (auto* label = _window.GetLayoutComponent<TextComponent>(_idLabel.id))
            _world.Publish(
                RequestLabelUpdateByKey{CreateEntityLabel(_world, *label), "Phrases.StartAgain", ""});
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    ConfigIdComponent _idButton;
    ConfigIdComponent _idLabel;
};

class SystemRestartShowConfirmation final : public IEcsSystem {
public:
    SystemRestartShowConfirmation(EcsWorld& world,
                                  ICommandShowConfirmationRestart& commandShowConfirmationRestart)
        : _world(world),
          _commandShowConfirmationRestart(commandShowConfirmationRestart),
          _pressed(world.Filter().With<MarkerButtonRestart, SignalButtonInvoked>()) {}

    void OnUpdate(float) override {
        if (!_pressed.IsEmpty()) Confirm().Forget();
    }

private:
    Task<> Confirm() {
        if (co_await _commandShowConfirmationRestart.ShowConfirmation() && !_world.IsDisposed())
            _world.Publish(RequestProgressClear{});
    }

    EcsWorld& _world;
    ICommandShowConfirmationRestart& _commandShowConfirmationRestart;
    EcsFilter _pressed;
};

struct InstallerButtonRestart final : Installer {
    static void Describe(Fields<InstallerButtonRestart>& fields) {
        fields("configIdButtonRestart", &InstallerButtonRestart::configIdButtonRestart);
        fields("configIdLabelRestart", &InstallerButtonRestart::configIdLabelRestart);
    }
    void InstallBindings(Container& container) override {
        BindSystem<InitializerViewButtonRestart>(container).WithArguments(configIdButtonRestart,
                                                                          configIdLabelRestart);
        BindSystem<SystemRestartShowConfirmation>(container);
    }
    ConfigIdComponent configIdButtonRestart;
    ConfigIdComponent configIdLabelRestart;
};

// What analytics hears of the screen.

struct EventAnalyticStartScreen {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    std::string key;
    Json value;
    void BuildEvent(ContainerEventParams& event) const { event.SetParam(key, value); }
};

class ControllerAnalyticsScreenStartPuzzle final : public Owner, public IInitializable {
public:
    ControllerAnalyticsScreenStartPuzzle(IServiceAnalyticEvents& serviceAnalyticEvents,
                                         IRunnerWorld& runnerWorld, WindowWidgets& window)
        : _serviceAnalyticEvents(serviceAnalyticEvents), _runnerWorld(runnerWorld), _window(window) {}

    void Initialize() override {
        IEventBus& bus = _window.EventBus();
        _subscriptions.push_back(bus.Register<EventScreenInvokedStartPuzzle>(
            KeyEventScreenStartPuzzle::EventScreenInvokedStartPuzzle,
            [this](const EventScreenInvokedStartPuzzle& event) {
                const std::string key = ScreenKey();
                const bool continues = key == KeyScreenContinue;
                Send(
                    key,
                    ParamMap({{continues ? "puzzle_continue" : "puzzle_start",
                               ParamMap({{"rotate", GetKeyOnOff(event.StateLevelProgress.modeRotation)}})}}));
            }));
        _subscriptions.push_back(bus.Register<EventScreenPuzzleProgressClear>(
            KeyEventScreenStartPuzzle::EventScreenPuzzleProgressClear,
            [this](const EventScreenPuzzleProgressClear&) {
                Send(KeyScreenContinue, Json("reset_progress"));
            }));
        _subscriptions.push_back(bus.Register<EventScreenStartPuzzleLayoutShowHide>(
            KeyEventScreenStartPuzzle::EventScreenStartPuzzleLayoutShowHide,
            [this](const EventScreenStartPuzzleLayoutShowHide& event) { SendShowHide(event.State); }));
        _subscriptions.push_back(bus.Register<EventScreenNavigateBack>(
            [this](const EventScreenNavigateBack&) { SendShowHide(false); }));
        _subscriptions.push_back(bus.Register<EventScreenNavigateBackMain>(
            [this](const EventScreenNavigateBackMain&) { SendShowHide(false); }));
    }

private:
    void SendShowHide(bool state) { Send(ScreenKey(), Json(GetKeyShowHide(state))); }

    void Send(std::string key, Json value) {
        EventAnalyticStartScreen event;
        event.key = std::move(key);
        event.value = std::move(value);
        _serviceAnalyticEvents.SendEvent(event);
    }

    std::string ScreenKey() const {
        const ContextPtr context = _window.ViewModel() ? _window.ViewModel()->Context() : nullptr;
        if (context) {
            const std::string& name = context->GetComponent<ComponentContextOptionsScreenStartPuzzle>()
                                          .OptionsScreenStartPuzzle.analyticScreenName;
            if (!name.empty()) return name;
        }
        if (EcsWorld* world = _runnerWorld.World()) {
            const EcsEntity layout = FirstWith<MarkerLayoutPlay>(*world);
            if (layout && layout.Get<MarkerLayoutPlay>().KeyLayout ==
                              KeyEventScreenStartPuzzleLayout::KeyLayoutContinue)
                return KeyScreenContinue;
        }
        return KeyScreenStart;
    }

    IServiceAnalyticEvents& _serviceAnalyticEvents;
    IRunnerWorld& _runnerWorld;
    WindowWidgets& _window;
    std::vector<Subscription> _subscriptions;
};

struct InstallerScreenStartPuzzleAnalytics final : Installer {
    static void Describe(Fields<InstallerScreenStartPuzzleAnalytics>&) {}
    void InstallBindings(Container& container) override {
        container.Bind<ControllerAnalyticsScreenStartPuzzle>().As<IInitializable>().NonLazy();
    }
};

JIGSAW_TYPE(InstallerWindowFlow);
JIGSAW_TYPE(InstallerLevel);
JIGSAW_TYPE(InstallerScreenStartPuzzleWindowLabels);
JIGSAW_TYPE(InstallerPuzzleOptions);
JIGSAW_TYPE(InstallerPuzzleProgress);
JIGSAW_TYPE(ConfigProgressbarView);
JIGSAW_TYPE(ConfigIdsProgressbar);
JIGSAW_TYPE(InstallerProgressbarView);
JIGSAW_TYPE(InstallerLayoutStart);
JIGSAW_TYPE(ConfigIdsButtonStart);
JIGSAW_TYPE(InstallerButtonPlay);
JIGSAW_TYPE(InstallerContinueView);
JIGSAW_TYPE(InstallerButtonRestart);
JIGSAW_TYPE(InstallerScreenStartPuzzleAnalytics);

}  // namespace

void InstallerCommandShowScreenStartPuzzle::Install(Container& container) {
    BindResourceConfigViewModelAsync(container, "viewmodels/start_puzzle/screen")
        .WhenInjectedInto<CommandShowScreenStartPuzzle>();
    container.Bind<CommandShowScreenStartPuzzle>().As<ICommandShowScreenStartPuzzle>();
}

}  // namespace jigsaw::inline features
