/*
 * Keeps the debug settings of the game screen in storage and offers each flag as a checkbox. A
 * checkbox works through the service, which saves the whole record and then raises its event.
 */
#include "features/cheats/service_cheat_game.hpp"

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "features/cheats/service_cheat.hpp"
#include "storage/states/bind_storage.hpp"
#include "ui/widgets/checkbox/container_checkbox.hpp"

namespace jigsaw::inline features {
namespace {

class ServiceCheatGame final : public IServiceCheatGame {
public:
    ServiceCheatGame(IStorage<StateCheatGame>& storage, IServiceCheat& serviceCheat)
        : _storage(storage), _serviceCheat(serviceCheat) {}

    void SetState(StateCheatGame state) override {
        // Saved before the event, so a listener that calls GetState gets the new record.
        _storage.SmartState().Set(state);
        OnStateChanged();
    }

    StateCheatGame GetState() const override {
        // The defaults count only until the first SetState. From then on the saved record answers
        // for all flags, so changing a default does not reach those who have one.
        return _storage.SmartState().Has() ? _storage.SmartState().Get() : _stateDefault;
    }

    // GetState does not look at this switch, so whoever uses a flag has to ask for both.
    bool CheatsEnabled() const override { return _serviceCheat.CheatsEnabled(); }

private:
    /// Never saved by itself.
    const StateCheatGame _stateDefault{
        .enableCheatButtons = true, .entitiesPuzzleShuffle = true, .enabledHighlightPuzzleGroups = false};
    IStorage<StateCheatGame>& _storage;
    IServiceCheat& _serviceCheat;
};

// The member pointer picks the flag, so one template serves them all.
template <bool StateCheatGame::* Flag>
using ContainerCheckboxCheatGame = ContainerCheckboxStateFlag<IServiceCheatGame, Flag>;

// Classes of their own, since configurations name them.
struct ContainerCheckboxCheatButtons final : ContainerCheckboxCheatGame<&StateCheatGame::enableCheatButtons> {
    using ContainerCheckboxStateFlag::ContainerCheckboxStateFlag;
};
struct ContainerCheckboxEntitiesPuzzlesShuffle final
    : ContainerCheckboxCheatGame<&StateCheatGame::entitiesPuzzleShuffle> {
    using ContainerCheckboxStateFlag::ContainerCheckboxStateFlag;
};
struct ContainerCheckboxHighlightPuzzleEntityShuffleGroup final
    : ContainerCheckboxCheatGame<&StateCheatGame::enabledHighlightPuzzleGroups> {
    using ContainerCheckboxStateFlag::ContainerCheckboxStateFlag;
};

}  // namespace

void InstallerCheatGame::InstallBindings(Container& container) {
    // Provides the storage that the service's constructor takes.
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateCheatGame>(container,
                                                                             KeyCheatGame::StateCheatGame);
    container.Bind<ServiceCheatGame>().As<IServiceCheatGame>();
    container.Bind<ContainerCheckboxCheatButtons>();
    container.Bind<ContainerCheckboxEntitiesPuzzlesShuffle>();
    container.Bind<ContainerCheckboxHighlightPuzzleEntityShuffleGroup>();
}

}  // namespace jigsaw::inline features
