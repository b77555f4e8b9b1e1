/*
 * Applies the engine settings one after another when the container initializes the list that holds
 * them.
 */
#include "app/startup/setup_bootstrap_environment.hpp"

#include "engine/host/application.hpp"
#include "engine/task/time.hpp"
#include "engine/tween/tween.hpp"

namespace jigsaw::inline app {

void SetupBootstrapEnvironment::Initialize() {
    // Runs in list order, and each pointer is used unchecked, so none may be null.
    for (const auto& bootstrap : _bootstraps) bootstrap->Apply();
}

void SetupBootstrapTweens::Apply() const {
    SetTweensCapacity(_tweensCapacity, _sequencesCapacity);
}

void SetupBootstrapFrameRate::Apply() const {
    Application::SetTargetFrameRate(_targetFrameRate);
}

void SetupBootstrapTimeScale::Apply() const {
    Time::SetScale(1);
}

}  // namespace jigsaw::inline app
