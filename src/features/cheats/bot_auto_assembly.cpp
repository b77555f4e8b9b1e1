/*
 * Supplies the settings and the piece orders for a bot that assembles a puzzle by itself, along
 * with the debug panel's controls for them. The settings come from the saved state if there is
 * one, else from the remote configuration. Each control reads the whole record from the service,
 * changes one field and sets it back, which saves it and notifies the subscribers. The chosen type
 * selects a strategy, and the strategy returns the order of piece indexes for a given count and
 * caches it.
 */
#include "features/cheats/bot_auto_assembly.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/support/random_selection.hpp"
#include "engine/core/pools.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/json.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/remote_bounds.hpp"
#include "storage/states/bind_storage.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/widgets/checkbox/container_checkbox.hpp"
#include "ui/widgets/input/container_input.hpp"

namespace jigsaw::inline features {
namespace {

constexpr float MostDurationSec = static_cast<float>(remote_bounds::MostSeconds);

using DurationMember = float ConfigBotAutoAssembly::*;
// The one table of durations: the remote check, the field description and the clamping after a
// load all loop over it, so a new entry here is covered by all three.
constexpr std::pair<const char*, DurationMember> Durations[] = {
    {"duration_smooth_scroll_sec", &ConfigBotAutoAssembly::durationSmoothScrollSec},
    {"duration_wait_after_smooth_scroll_sec", &ConfigBotAutoAssembly::durationWaitAfterSmoothScrollSec},
    {"duration_drag_puzzle_sec", &ConfigBotAutoAssembly::durationDragPuzzleSec},
    {"duration_wait_after_place_puzzle_sec", &ConfigBotAutoAssembly::durationWaitAfterPlacePuzzleSec},
};

/// The same record is the saved state, which clamps the durations that an earlier build kept: a remote text
/// with one out of range is refused whole, as any count is.
class RemoteConfigBotAutoAssembly final : public RemoteConfigValueSerializableJson<ConfigBotAutoAssembly> {
public:
    static void Describe(Fields<RemoteConfigBotAutoAssembly>& fields) {
        fields.Base<RemoteConfigValueSerializableJson<ConfigBotAutoAssembly>>();
    }

private:
    // The text is checked before the base class reads it, because the record's own loading clamps:
    // a duration of -1 would arrive as 0 and the mistake would go unnoticed.
    bool ProcessUpdate(const std::string& text) override {
        return remote_detail::OfferJson(Key(), [this, &text] {
            const Json written = Json::Parse(text);
            for (const auto& [member, duration] : Durations) {
                const Json* value = written.IsObject() ? written.Find(member) : nullptr;
                // Written as a negated range so that NaN, which fails every comparison, is refused
                // too. A member that is absent or not a number passes here and is left to the base
                // class's reading.
                if (value && value->IsNumber() &&
                    !(value->AsDouble() >= 0 && value->AsDouble() <= MostDurationSec))
                    throw JsonError(
                        fmt::format("{}: a number is not within 0 and {}", member, MostDurationSec));
            }
            return RemoteConfigValueSerializableJson::ProcessUpdate(text);
        });
    }
};
JIGSAW_TYPE(RemoteConfigBotAutoAssembly);

class ServiceBotAutoAssembly final : public IServiceBotAutoAssembly {
public:
    ServiceBotAutoAssembly(IStorage<ConfigBotAutoAssembly>& storage,
                           std::vector<IStrategyBotAutoAssembly*> strategies,
                           IProviderValue<ConfigBotAutoAssembly>& config)
        : _storage(storage), _strategies(std::move(strategies)), _config(config) {}

    void SetState(ConfigBotAutoAssembly state) override {
        // Stored before the event is raised, so that a subscriber which calls `GetState` sees the
        // new settings.
        _storage.SmartState().Set(std::move(state));
        OnStateChanged();
    }

    ConfigBotAutoAssembly GetState() override {
        // The saved record wins as a whole, not field by field. Ticking one checkbox saves a copy
        // of all the settings in force at that moment, and from then on a remote change no longer
        // shows through.
        return _storage.SmartState().Has() ? _storage.SmartState().Get() : _config.Value();
    }

    IStrategyBotAutoAssembly* GetStrategyBot() override {
        const std::string type = GetState().type;
        for (IStrategyBotAutoAssembly* strategy : _strategies) {
            // The first strategy with a matching key is taken, so keys have to differ. A type that
            // matches none ends in null, which callers must expect.
            if (strategy->Key() == type) return strategy;
        }
        return nullptr;
    }

private:
    IStorage<ConfigBotAutoAssembly>& _storage;
    std::vector<IStrategyBotAutoAssembly*> _strategies;
    IProviderValue<ConfigBotAutoAssembly>& _config;
};

/// Keeps each count's list for good, so that callers may hold on to it.
class StrategyBotCached : public IStrategyBotAutoAssembly {
public:
    explicit StrategyBotCached(std::string key) : _key(std::move(key)) {}

    const std::string& Key() const override { return _key; }

    // `std::map` leaves its elements in place when others are inserted, which keeps returned
    // references valid for the life of the strategy; a container that moves its elements would
    // break them. Caching also means that a shuffled order is drawn once per count and repeated on
    // later calls.
    const std::vector<int>& GetSequenceOfIndexesPuzzles(int countPieces) override {
        const auto found = _lists.find(countPieces);
        if (found != _lists.end()) return found->second;
        return _lists.emplace(countPieces, Compute(countPieces)).first->second;
    }

protected:
    // Called once for each count, on its first request.
    virtual std::vector<int> Compute(int countPieces) const = 0;

    /// The side of the square nearest to the count, halves going to the even side.
    static int Side(int countPieces) {
        // The orders built on this side hold side times side indexes, so they fit a count that is
        // a square number: 36 gives 6.
        return static_cast<int>(
            std::nearbyint(static_cast<double>(std::sqrt(static_cast<float>(countPieces)))));
    }

    /// One ring of the square of side `n`, clockwise from the top left corner of ring `k`.
    static void AppendRing(std::vector<int>& list, int n, int k) {
        // Row 0 is the bottom row, and an index is row * n + column. With n = 3 and k = 0 the top
        // row gives 6, 7, 8, the right side 5, 2, the bottom row 1, 0 and the left side 3.
        const int top = n - 1 - k;
        const int bottom = k;
        const int left = k;
        const int right = n - 1 - k;
        const auto cell = [n](int row, int column) { return row * n + column; };
        for (int column = left; column <= right; ++column) list.push_back(cell(top, column));
        // Starts one row below the top, as the corner is already in the list. The bottom row
        // likewise starts one column in from the right.
        for (int row = top - 1; row >= bottom; --row) list.push_back(cell(row, right));
        if (bottom <= top - 1) {
            for (int column = right - 1; column >= left; --column) list.push_back(cell(bottom, column));
        }
        // The left side leaves out both corners, which the top and bottom rows have added. A ring
        // of side 2 has no cells between them, so nothing is left to add.
        if (bottom + 1 <= top - 1) {
            for (int row = bottom + 1; row <= top - 1; ++row) list.push_back(cell(row, left));
        }
    }

private:
    std::string _key;
    std::map<int, std::vector<int>> _lists;
};

class StrategyBotAutoAssemblyClockwiseSpiral final : public StrategyBotCached {
public:
    StrategyBotAutoAssemblyClockwiseSpiral()
        : StrategyBotCached(KeyCheatBotAutoAssembly::AutoAssemblyCircle) {}

private:
    std::vector<int> Compute(int countPieces) const override {
        const int n = Side(countPieces);
        std::vector<int> list;
        // Goes inward until the left edge would pass the right one. Side 3 has rings 0 and 1, the
        // second being the centre cell 4; side 4 also has two; side 0 has none, which gives an
        // empty list.
        for (int k = 0; k <= n - 1 - k; ++k) AppendRing(list, n, k);
        return list;
    }
};

class StrategyBotAutoAssemblyFrameThenRandom final : public StrategyBotCached {
public:
    StrategyBotAutoAssemblyFrameThenRandom()
        : StrategyBotCached(KeyCheatBotAutoAssembly::AutoAssemblyFrameRandom) {}

private:
    std::vector<int> Compute(int countPieces) const override {
        const int n = Side(countPieces);
        std::vector<int> list;
        if (n == 0) return list;
        // Ring 0 is the frame, in the same clockwise order as the spiral's first ring.
        AppendRing(list, n, 0);
        std::shared_ptr<std::vector<int>> inner = PoolList<int>::Spawn();
        // The cells inside the frame: for side 4 these are 5, 6, 9 and 10, after the frame's 12.
        // Sides 1 and 2 have none.
        for (int row = 1; row <= n - 2; ++row) {
            for (int column = 1; column <= n - 2; ++column) inner->push_back(row * n + column);
        }
        // Only the inner cells are shuffled, which keeps the frame first.
        ListExtensions::Shuffle(*inner);
        list.insert(list.end(), inner->begin(), inner->end());
        // Given back only after its content is copied, since a pooled list may be reused by the
        // next one to spawn it.
        PoolList<int>::Recycle(inner);
        return list;
    }
};

class StrategyBotAutoAssemblyRandom final : public StrategyBotCached {
public:
    StrategyBotAutoAssemblyRandom() : StrategyBotCached(KeyCheatBotAutoAssembly::AutoAssemblyRandom) {}

private:
    std::vector<int> Compute(int countPieces) const override {
        std::vector<int> list;
        // Uses the count itself and not the side of a square, so each index from 0 to count - 1
        // occurs exactly once.
        for (int index = 0; index < countPieces; ++index) list.push_back(index);
        ListExtensions::Shuffle(list);
        return list;
    }
};

/// The debug panel's checkboxes over one flag of the settings. Each is a class of its own, which the panel's
/// configuration can name.
template <bool ConfigBotAutoAssembly::* Flag>
using ContainerCheckboxBotFlag = ContainerCheckboxStateFlag<IServiceBotAutoAssembly, Flag>;

struct ContainerCheckboxCheatAutoAssembly final : ContainerCheckboxBotFlag<&ConfigBotAutoAssembly::enabled> {
    using ContainerCheckboxStateFlag::ContainerCheckboxStateFlag;
};
struct ContainerCheckboxBotEnablePartCompleted final
    : ContainerCheckboxBotFlag<&ConfigBotAutoAssembly::enablePartCompleted> {
    using ContainerCheckboxStateFlag::ContainerCheckboxStateFlag;
};

/// One of a group: checked while its context's "auto_assembly_type" is the chosen order. Each choice shows
/// the others' change.
class ContainerCheckboxCheatAutoAssemblyType final : public IContainerCheckbox, public ISubscriberOnChanged {
public:
    explicit ContainerCheckboxCheatAutoAssemblyType(IServiceBotAutoAssembly& service) : _service(service) {}

    bool GetValue(IViewModelWidget& viewModel) override {
        return _service.GetState().type == TypeOf(viewModel);
    }

    void SetValue(bool value, IViewModelWidget& viewModel, WindowWidgets*) override {
        // Unchecking names no other type to switch to, so it changes nothing.
        if (!value) return;
        ConfigBotAutoAssembly state = _service.GetState();
        state.type = TypeOf(viewModel);
        _service.SetState(state);
    }

    /// The chosen one stays checked, as in any choice of one: it is left only for another.
    bool CanValueBeSet(bool value, IViewModelWidget& viewModel) override {
        return value || !GetValue(viewModel);
    }

    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        // The event belongs to the service and not to one field, so the action also runs when a
        // flag or a duration changes.
        return _service.OnStateChanged.Subscribe(action);
    }

private:
    static std::string TypeOf(const IViewModelWidget& viewModel) {
        const ContextPtr& context = viewModel.Context();
        // Without a context or the property the type is an empty string, which is then compared
        // and stored like any other.
        return context ? context->GetProperty(KeyCheatBotAutoAssembly::PropertyAutoAssemblyType).value_or("")
                       : std::string();
    }

    IServiceBotAutoAssembly& _service;
};

/// A duration typed into the debug panel, or saved by an earlier build, within what a remote text may give.
float DurationTyped(float value) {
    // The finite test comes first because `std::clamp` would let NaN through. Infinity becomes 0
    // as well, not the upper bound, while -3 is clamped to 0.
    return std::isfinite(value) ? std::clamp(value, 0.f, MostDurationSec) : 0;
}

/// An input field of the debug panel over one duration of the settings.
template <float ConfigBotAutoAssembly::* Duration>
class ContainerInputBotDuration : public IContainerInputFloat {
public:
    explicit ContainerInputBotDuration(IServiceBotAutoAssembly& service) : _service(service) {}

    float GetValue(const IContextViewModel&) override { return _service.GetState().*Duration; }

    void SetValue(float value, const IContextViewModel&, WindowWidgets*) override {
        // Starts from the current settings so that the other fields keep their values when the
        // record is saved.
        ConfigBotAutoAssembly state = _service.GetState();
        state.*Duration = DurationTyped(value);
        _service.SetState(state);
    }

private:
    IServiceBotAutoAssembly& _service;
};

struct ContainerInputBotDurationSmoothScroll final
    : ContainerInputBotDuration<&ConfigBotAutoAssembly::durationSmoothScrollSec> {
    using ContainerInputBotDuration::ContainerInputBotDuration;
};
struct ContainerInputBotDurationWaitAfterSmoothScroll final
    : ContainerInputBotDuration<&ConfigBotAutoAssembly::durationWaitAfterSmoothScrollSec> {
    using ContainerInputBotDuration::ContainerInputBotDuration;
};
struct ContainerInputBotDurationDragPuzzle final
    : ContainerInputBotDuration<&ConfigBotAutoAssembly::durationDragPuzzleSec> {
    using ContainerInputBotDuration::ContainerInputBotDuration;
};
struct ContainerInputBotDurationWaitAfterPlacePuzzle final
    : ContainerInputBotDuration<&ConfigBotAutoAssembly::durationWaitAfterPlacePuzzleSec> {
    using ContainerInputBotDuration::ContainerInputBotDuration;
};

/// The pause after each placed piece, for a widget of the debug panel that names the builder below.
class ComponentViewModelAutoAssemblyDuration final
    : public IComponentViewModelWidget,
      public std::enable_shared_from_this<ComponentViewModelAutoAssemblyDuration> {
public:
    /// Pooled: whoever takes one gives it the service.
    void OnSpawn(IServiceBotAutoAssembly& service) { _service = &service; }

    // Gives 0 while no service is attached, which is the case before `OnSpawn` and after
    // `Dispose`.
    float GetDuration() const { return _service ? _service->GetState().durationWaitAfterPlacePuzzleSec : 0; }

    void SetDuration(float value) {
        // A value set on a component without a service is dropped.
        if (!_service) return;
        ConfigBotAutoAssembly state = _service->GetState();
        state.durationWaitAfterPlacePuzzleSec = DurationTyped(value);
        _service->SetState(state);
    }

    void Dispose() override {
        // Cleared before the component returns to the pool, so that its next user does not find
        // the former service in it.
        _service = nullptr;
        // `shared_from_this` needs a `shared_ptr` that already owns the component, so one created
        // on the stack could not be disposed of this way.
        PoolClass<ComponentViewModelAutoAssemblyDuration>::Recycle(shared_from_this());
    }

private:
    IServiceBotAutoAssembly* _service = nullptr;
};

class BuilderViewModelCheatAutoAssemblyDuration final : public ISubBuilderViewModel {
public:
    explicit BuilderViewModelCheatAutoAssemblyDuration(IServiceBotAutoAssembly& service)
        : _service(service) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override {
        auto component = PoolClass<ComponentViewModelAutoAssemblyDuration>::Spawn();
        // Attached before the view model receives the component, so a widget never reads the 0 of
        // an empty one.
        component->OnSpawn(_service);
        viewModel.AddComponent(std::move(component));
    }

private:
    IServiceBotAutoAssembly& _service;
};

}  // namespace

void ConfigBotAutoAssembly::Describe(Fields<ConfigBotAutoAssembly>& fields) {
    using Self = ConfigBotAutoAssembly;
    fields("enabled", &Self::enabled).Required();
    fields("type", &Self::type).Required();
    for (const auto& [member, duration] : Durations) fields(member, duration).Required();
    // The only field that is not required: a record without it still loads.
    fields("offset_from_entity", &Self::offsetFromEntity);
    fields("enable_part_completed", &Self::enablePartCompleted).Required();
    // Runs once the fields are filled, on every load of the record, so a saved duration of -2 is
    // read as 0.
    fields.AfterLoad([](ConfigBotAutoAssembly& config) {
        for (const auto& [member, duration] : Durations) config.*duration = DurationTyped(config.*duration);
    });
}

void InstallerCheatBotAutoAssembly::InstallBindings(Container& container) {
    // Binds the two sources that the service chooses between: the saved state here and the remote
    // value next.
    ExtensionsStorageState::BindStorageStateToDefaultStorage<ConfigBotAutoAssembly>(
        container, KeyCheatBotAutoAssembly::StateBotAutoAssembly);
    ExtensionsContainer::BindRemoteValue<RemoteConfigBotAutoAssembly>(container,
                                                                      KeyRemoteConfig::VqBotAutoAssembly);
    // The service receives the strategies as a list and finds them by key, so another order needs
    // only a class with its own key and a binding here.
    container.Bind<StrategyBotAutoAssemblyClockwiseSpiral>().As<IStrategyBotAutoAssembly>();
    container.Bind<StrategyBotAutoAssemblyFrameThenRandom>().As<IStrategyBotAutoAssembly>();
    container.Bind<StrategyBotAutoAssemblyRandom>().As<IStrategyBotAutoAssembly>();
    container.Bind<ServiceBotAutoAssembly>().As<IServiceBotAutoAssembly>();
    // This builder and the controls below are bound under their own types, with no interface
    // named.
    container.Bind<BuilderViewModelCheatAutoAssemblyDuration>();
    container.Bind<ContainerCheckboxCheatAutoAssembly>();
    container.Bind<ContainerCheckboxBotEnablePartCompleted>();
    container.Bind<ContainerCheckboxCheatAutoAssemblyType>();
    container.Bind<ContainerInputBotDurationSmoothScroll>();
    container.Bind<ContainerInputBotDurationWaitAfterSmoothScroll>();
    container.Bind<ContainerInputBotDurationDragPuzzle>();
    container.Bind<ContainerInputBotDurationWaitAfterPlacePuzzle>();
}

}  // namespace jigsaw::inline features
