#include "features/cheats/service_cheat_game.hpp"

#include "engine/reflect/fields.hpp"
#include "features/cheats/service_cheat.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {
namespace {

class ServiceCheatGame final : public IServiceCheatGame {
public:
    ServiceCheatGame(IStorage<StateCheatGame>& storage, IServiceCheat& serviceCheat)
        : _storage(storage), _serviceCheat(serviceCheat) {}

    bool CheatsEnabled() const override { return _serviceCheat.CheatsEnabled(); }
    StateCheatGame GetState() const override { return _storage.SmartState().Get(); }

    bool ShufflesPieces() const override { return !CheatsEnabled() || GetState().entitiesPuzzleShuffle; }
    bool TintsShuffleGroups() const override {
        return CheatsEnabled() && GetState().enabledHighlightPuzzleGroups;
    }

    void SetState(StateCheatGame state) override {
        _storage.SmartState().Set(state);
        OnStateChanged();
    }

private:
    IStorage<StateCheatGame>& _storage;
    IServiceCheat& _serviceCheat;
};

}  // namespace

void StateCheatGame::Describe(Fields<StateCheatGame>& fields) {
    fields("enableCheatButtons", &StateCheatGame::enableCheatButtons);
    fields("entitiesPuzzleShuffle", &StateCheatGame::entitiesPuzzleShuffle);
    fields("enabledHighlightPuzzleGroups", &StateCheatGame::enabledHighlightPuzzleGroups);
}

void InstallerCheatGame::Install(Container& container) {
    BindStorageStateToDefaultStorage<StateCheatGame>(container, KeyCheatGame::StateCheatGame);
    container.Bind<ServiceCheatGame>().As<IServiceCheatGame, ISwitchesDebugPieces>();
}

}  // namespace jigsaw::inline features
