// The start screen's choice of set-up: which the level allows, which is shown, and which the next level
// selected here gets.

#include "ecs/world/bind_systems.hpp"
#include "ecs/world/missing_entity.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "features/catalogue/core/conditions_level_progress.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/catalogue/records/service_level_history.hpp"
#include "features/start/screen/command_show_screen_start_puzzle.hpp"
#include "features/start/screen/start_screen_lookup.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "levels/service_level_progress.hpp"
#include "puzzle/board/assembly/provider_puzzle_rotation.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"

namespace jigsaw::inline features {
namespace {

using start_screen_detail::FirstWith;

/// The set-up that the screen offers for a level before the player chooses one.
class IProviderOptionsPuzzleDefaultSelected {
public:
    // Virtual because implementations are handled through this interface.
    virtual ~IProviderOptionsPuzzleDefaultSelected() = default;

    /// For a screen without a choice yet.
    virtual ContainerOptionsPuzzle GetOptions() const = 0;
    /// That of the level's puzzle in progress, if there is one.
    virtual std::optional<ContainerOptionsPuzzle> TryGetOptionsForStateLevel(
        const ModelLevel& level) const = 0;
};

// Draws on two sources that differ in how they treat rotation: a finished set-up is only a
// suggestion and is adapted to what is available now, while a run in progress is returned as it
// was saved.
class ProviderOptionsPuzzleDefaultSelected final : public IProviderOptionsPuzzleDefaultSelected {
public:
    ProviderOptionsPuzzleDefaultSelected(IProviderOptionsSetupPuzzle& providerOptionsSetupPuzzle,
                                         IProviderStateLevel& providerStateLevelInitial,
                                         IServiceLevelHistory& serviceLevelHistory,
                                         IProviderPuzzleRotation& providerPuzzleRotation)
        : _providerOptionsSetupPuzzle(providerOptionsSetupPuzzle),
          _providerStateLevel(providerStateLevelInitial),
          _serviceLevelHistory(serviceLevelHistory),
          _providerPuzzleRotation(providerPuzzleRotation) {}

    /// The last completed set-up, or else the configured default.
    ContainerOptionsPuzzle GetOptions() const override {
        const EntryLevelHistory entry = _serviceLevelHistory.GetLastEntry(KeyLevelHistory::HistoryCompleted);
        // With nothing completed yet there is no cutting id to look up, so the configured default
        // is used.
        if (entry.IsEmpty()) return _providerOptionsSetupPuzzle.GetDefaultOptions();
        // The remembered rotation survives only if rotation is available now. An entry with
        // rotation on gives on when it is available and off when it is not; an entry with rotation
        // off stays off in both cases.
        return _providerOptionsSetupPuzzle.GetContainerOptions(
            entry.cuttingId, entry.modeRotation && _providerPuzzleRotation.IsRotationAvailable());
    }

    /// That of the level's run in progress, with its rotation as saved.
    std::optional<ContainerOptionsPuzzle> TryGetOptionsForStateLevel(const ModelLevel& level) const override {
        const std::optional<StateLevelProgress> state = _providerStateLevel.TryGetState(level);
        // An empty result means no run is saved, which lets the caller fall back to the set-up for
        // the next selection.
        if (!state) return std::nullopt;
        return _providerOptionsSetupPuzzle.GetContainerOptions(state->cuttingId, state->modeRotation);
    }

private:
    IProviderOptionsSetupPuzzle& _providerOptionsSetupPuzzle;
    IProviderStateLevel& _providerStateLevel;
    IServiceLevelHistory& _serviceLevelHistory;
    IProviderPuzzleRotation& _providerPuzzleRotation;
};

// Creates the one entity that carries the set-up and the lists of what is allowed. The systems
// below find it by its markers and report it missing otherwise, so this has to run before they
// handle their first request.
class InitializerPuzzleOptions final : public IEcsInitializer {
public:
    InitializerPuzzleOptions(EcsWorld& world, WindowWidgets& window,
                             IProviderOptionsSetupPuzzle& providerOptionsSetupPuzzle)
        : _world(world), _window(window), _providerOptionsSetupPuzzle(providerOptionsSetupPuzzle) {}

    void OnAwake() override {
        // A puzzle begun again is offered as it was played, not as the last one finished.
        MarkerPuzzleCutting cutting;
        // Both markers start out empty, and stay so unless a set-up is carried in.
        // SystemSetOptionsOnChangeLevel takes emptiness as "nothing chosen yet" and asks for the
        // default.
        MarkerOptionsSetupPuzzle options;
        if (const ViewModelPtr& viewModel = _window.ViewModel()) {
            const OptionsSetupPuzzle& carried = viewModel->Context()
                                                    ->GetComponent<ComponentContextOptionsScreenStartPuzzle>()
                                                    .OptionsScreenStartPuzzle.setupCarried;
            if (!carried.IsEmpty()) {
                // Cutting and options are filled together, because a single empty one would make
                // the system discard both. The carried set-up names its cutting only by id, hence
                // the lookup of the full model.
                cutting.CuttingForNextSelection =
                    _providerOptionsSetupPuzzle.GetContainerOptions(carried.cuttingId, carried.modeRotation)
                        .Cutting;
                options.OptionsForNextSelection = carried;
            }
        }
        // The four markers share one entity, yet each system looks it up by the marker it needs,
        // so none of them depends on the sharing. The lists of variants stay empty until a level
        // change fills them.
        _world.CreateEntity(std::move(cutting), std::move(options), MarkerCuttingVariants{},
                            MarkerOptionsVariants{});
    }

private:
    EcsWorld& _world;
    WindowWidgets& _window;
    IProviderOptionsSetupPuzzle& _providerOptionsSetupPuzzle;
};

// On a level change, works out the allowed variants and two set-ups: the one shown for this level
// and the one kept for the next selection. It writes nothing itself but publishes four requests,
// which the systems below check and store.
class SystemSetOptionsOnChangeLevel final : public IEcsSystem {
public:
    SystemSetOptionsOnChangeLevel(EcsWorld& world, IProviderOptionsSetupPuzzle& providerOptionsSetupPuzzle,
                                  IProviderOptionsPuzzleDefaultSelected& providerDefaultSelected)
        : _world(world),
          _providerOptionsSetupPuzzle(providerOptionsSetupPuzzle),
          _providerDefaultSelected(providerDefaultSelected) {}

    void OnUpdate(float) override {
        const EcsEntity levelEntity = _world.Filter().With<MarkerLevelSelected, SignalLevelChanged>().First();
        // The filter needs both the selection and the change signal, so a level that merely stays
        // selected does not reset the player's choice.
        if (!levelEntity) return;
        const ModelLevel level = levelEntity.Get<MarkerLevelSelected>().ModelLevel;

        // This configured default goes with both lists as the replacement for values the level
        // does not allow. It is not the last completed set-up, which comes in only as a suggestion
        // further down and must pass the same check.
        const ContainerOptionsPuzzle byDefault = _providerOptionsSetupPuzzle.GetDefaultOptions();
        const auto cuttingVariants = _providerOptionsSetupPuzzle.GetCuttingVariants(level);
        // The lists are published ahead of the set-ups because the update systems judge a set-up
        // by the list stored at that time; against the former level's list a valid choice could be
        // replaced.
        _world.Publish(
            RequestSetCuttingsVariants{{cuttingVariants.begin(), cuttingVariants.end()}, byDefault.Cutting});
        const auto optionVariants = _providerOptionsSetupPuzzle.GetOptionsVariants(level);
        _world.Publish(RequestSetOptionsVariants{{optionVariants.begin(), optionVariants.end()},
                                                 byDefault.OptionsSetupPuzzle});

        const EcsEntity options = FirstWith<MarkerPuzzleCutting>(_world);
        if (!options) return ReportMissingEntity("entityPuzzleOptions");
        ModelPuzzleCutting nextCutting = options.Get<MarkerPuzzleCutting>().CuttingForNextSelection;
        OptionsSetupPuzzle nextOptions = options.Get<MarkerOptionsSetupPuzzle>().OptionsForNextSelection;
        // If either half is missing both are taken from the provider, so that cutting and options
        // come from the same source and match.
        if (nextCutting.IsEmpty() || nextOptions.IsEmpty()) {
            const ContainerOptionsPuzzle selected = _providerDefaultSelected.GetOptions();
            nextCutting = selected.Cutting;
            nextOptions = selected.OptionsSetupPuzzle;
        }
        // A saved run decides what is shown but not what is kept. Say the kept set-up is A and
        // this level has a run with B: B is shown and A stays for the next selection. A later
        // level without a run then shows A, provided both levels allow it.
        const ContainerOptionsPuzzle shown =
            _providerDefaultSelected.TryGetOptionsForStateLevel(level).value_or(
                ContainerOptionsPuzzle{nextOptions, nextCutting});
        _world.Publish(RequestSetPuzzleCutting{shown.Cutting, nextCutting});
        _world.Publish(RequestSetPuzzleOptions{shown.OptionsSetupPuzzle, nextOptions});
    }

private:
    EcsWorld& _world;
    IProviderOptionsSetupPuzzle& _providerOptionsSetupPuzzle;
    IProviderOptionsPuzzleDefaultSelected& _providerDefaultSelected;
};

/// Keeps each value once, in the order given.
template <class T>
std::vector<T> Distinct(const std::vector<T>& values) {
    // Compares each value with those already kept, so T needs only equality, neither an order nor
    // a hash. {4, 2, 4, 3} gives {4, 2, 3}: the first occurrence holds the place. The cost grows
    // with the square of the length, which suits short lists.
    std::vector<T> kept;
    for (const T& value : values) {
        if (std::ranges::find(kept, value) == kept.end()) kept.push_back(value);
    }
    return kept;
}

template <class T>
bool Contains(const std::vector<T>& values, const T& value) {
    // A linear search by equality, so an empty list contains nothing and the callers then fall
    // back to their default.
    return std::ranges::find(values, value) != values.end();
}

// Stores the cuttings allowed for the level together with the default that replaces others.
// SystemUpdatePuzzleCutting reads both.
class SystemSetCuttingVariants final : public IEcsSystem {
public:
    explicit SystemSetCuttingVariants(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (RequestSetCuttingsVariants& request : _world.Consume<RequestSetCuttingsVariants>()) {
            const EcsEntity entity = FirstWith<MarkerCuttingVariants>(_world);
            if (!entity) {
                ReportMissingEntity("entityVariants");
                // The request is dropped, but the loop goes on with the rest.
                continue;
            }
            // Replaces the whole marker, so no variant of the former level remains. With several
            // requests in one update the last one stands.
            entity.Set(MarkerCuttingVariants{Distinct(request.CuttingVariants), request.CuttingDefault});
            // GetOrAdd, since the signal may already be there: from an earlier request in this
            // loop, or from the options system, which raises the same signal on the same entity.
            entity.GetOrAdd<SignalCuttingVariantsChanged>();
        }
    }

private:
    EcsWorld& _world;
};

// The counterpart for whole set-ups, rotation included, where the system above handles cuttings.
class SystemSetOptionsVariants final : public IEcsSystem {
public:
    explicit SystemSetOptionsVariants(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (RequestSetOptionsVariants& request : _world.Consume<RequestSetOptionsVariants>()) {
            const EcsEntity entity = FirstWith<MarkerOptionsVariants>(_world);
            if (!entity) {
                ReportMissingEntity("entityVariants");
                continue;
            }
            entity.Set(MarkerOptionsVariants{Distinct(request.OptionsVariants), request.OptionsDefault});
            // The same signal as for cuttings, so whoever listens for it learns that one of the
            // two lists was set, not which.
            entity.GetOrAdd<SignalCuttingVariantsChanged>();
        }
    }

private:
    EcsWorld& _world;
};

// Checks the requested cuttings against the level's list and stores the result. Requests may
// therefore carry values the level does not allow, as the carried or last completed set-up can be.
class SystemUpdatePuzzleCutting final : public IEcsSystem {
public:
    explicit SystemUpdatePuzzleCutting(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (RequestSetPuzzleCutting& request : _world.Consume<RequestSetPuzzleCutting>()) {
            const EcsEntity variants = FirstWith<MarkerCuttingVariants>(_world);
            if (!variants) {
                ReportMissingEntity("entityVariants");
                continue;
            }
            const EcsEntity options = FirstWith<MarkerPuzzleCutting>(_world);
            if (!options) {
                ReportMissingEntity("entityPuzzleOptions");
                continue;
            }
            const MarkerCuttingVariants& allowed = variants.Get<MarkerCuttingVariants>();
            const auto valid = [&](const ModelPuzzleCutting& cutting) {
                // The default is returned without being looked up in the list, so an empty list
                // yields the default for both values.
                return Contains(allowed.CuttingVariants, cutting) ? cutting : allowed.CuttingDefault;
            };
            // The value for the next selection is checked too, and what is stored is what later
            // levels start from. A kept cutting that this level does not allow is thus replaced by
            // the default for the following levels as well.
            options.Set(MarkerPuzzleCutting{valid(request.Cutting), valid(request.CuttingForNextSelection)});
            // Raised for each stored request, even if the values are the same as before.
            options.GetOrAdd<SignalPuzzleCuttingChanged>();
        }
    }

private:
    EcsWorld& _world;
};

// Does for set-ups what the system above does for cuttings, against its own list and default. What
// it stores as Options is what SystemButtonPlay starts the puzzle with.
class SystemUpdatePuzzleOptions final : public IEcsSystem {
public:
    explicit SystemUpdatePuzzleOptions(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (RequestSetPuzzleOptions& request : _world.Consume<RequestSetPuzzleOptions>()) {
            const EcsEntity variants = FirstWith<MarkerOptionsVariants>(_world);
            if (!variants) {
                ReportMissingEntity("entityVariants");
                continue;
            }
            const EcsEntity options = FirstWith<MarkerOptionsSetupPuzzle>(_world);
            if (!options) {
                ReportMissingEntity("entityPuzzleOptions");
                continue;
            }
            const MarkerOptionsVariants& allowed = variants.Get<MarkerOptionsVariants>();
            const auto valid = [&](const OptionsSetupPuzzle& setup) {
                return Contains(allowed.OptionsVariants, setup) ? setup : allowed.OptionsDefault;
            };
            // Each value is checked by itself. With A plain and A rotated allowed and A plain as
            // default, a request to show B rotated and keep A rotated stores A plain as shown and
            // A rotated as kept.
            options.Set(
                MarkerOptionsSetupPuzzle{valid(request.Options), valid(request.OptionsForNextSelection)});
            options.GetOrAdd<SignalPuzzleOptionsChanged>();
        }
    }

private:
    EcsWorld& _world;
};

struct InstallerPuzzleOptions final : Installer {
    static void Describe(Fields<InstallerPuzzleOptions>&) {}
    void InstallBindings(Container& container) override {
        BindSystem<InitializerPuzzleOptions>(container);
        // The listed order follows the data: level change, then lists, then the set-ups checked
        // against them. Each cleanup stands before the systems that raise its signal, so that a
        // fresh signal is not removed before others see it. The cleanup for variants comes ahead
        // of both systems that raise it; between them it would take away the first one's signal.
        BindSystems<SystemSetOptionsOnChangeLevel, SystemCleanup<SignalCuttingVariantsChanged>,
                    SystemSetCuttingVariants, SystemSetOptionsVariants,
                    SystemCleanup<SignalPuzzleCuttingChanged>, SystemUpdatePuzzleCutting,
                    SystemCleanup<SignalPuzzleOptionsChanged>, SystemUpdatePuzzleOptions>(container);
        // Limited to the one consumer, so this choice of state provider does not affect other
        // classes that ask for IProviderStateLevel.
        container.Bind<ProviderStateLevelProgress>()
            .As<IProviderStateLevel>()
            .OnlyFor<ProviderOptionsPuzzleDefaultSelected>();
        container.Bind<ProviderOptionsPuzzleDefaultSelected>().As<IProviderOptionsPuzzleDefaultSelected>();
    }
};

JIGSAW_TYPE(InstallerPuzzleOptions);

}  // namespace

}  // namespace jigsaw::inline features
