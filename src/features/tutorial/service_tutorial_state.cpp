/*
 * Keeps the finished tutorials as a map in one stored record, where the presence of a key is the
 * whole information. Writes replace the record and reads look into the current one.
 */
#include "features/tutorial/service_tutorial_state.hpp"

#include "engine/reflect/fields.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline features {

void StatesTutorials::Describe(Fields<StatesTutorials>& fields) {
    fields("States", &StatesTutorials::States);
}

void ServiceTutorialState::SetState(std::string_view keyTutorial, StateTutorial state) {
    // Works on a copy and hands the whole record back through `Set`, so the other tutorials'
    // entries are carried over.
    StatesTutorials tutorials = _storage.SmartState().Get();
    tutorials.States[keyTutorial] = state;
    _storage.SmartState().Set(std::move(tutorials));
}

StateTutorial ServiceTutorialState::GetState(std::string_view keyTutorial) const {
    // A missing key gives the same empty value as a saved one; only `HasState` tells them apart.
    return _storage.SmartState().Get().States.GetOr(keyTutorial, {});
}

bool ServiceTutorialState::HasState(std::string_view keyTutorial) const {
    return _storage.SmartState().Get().States.contains(keyTutorial);
}

void InstallerTutorialCore::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StatesTutorials>(container,
                                                                              KeyTutorialStates::KeySmartKey);
    container.Bind<ServiceTutorialState>().As<IServiceTutorialState>();
}

}  // namespace jigsaw::inline features
