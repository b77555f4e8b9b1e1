// The graph actions that lead away from the present windows or scene.
#include "app/support/graph_states.hpp"
#include "engine/graph/blackboard.hpp"
#include "engine/reflect/fields.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw::inline ui {
namespace {

/// Overlays stay.
class ActionHideAllWindows final : public ActionTaskAsync {
public:
    void Inject(Injector& inject) override { inject(_serviceNavigation); }

private:
    // The call passes no argument, so the interface's default of `true` applies and overlay
    // windows are spared. The result `true` comes only after the hiding has ended; an exception
    // from it leaves through the `co_await` instead.
    Task<bool> Invoke() override {
        co_await _serviceNavigation->HideAllWindows();
        co_return true;
    }

    Dependency<IServiceNavigation> _serviceNavigation;
};

class ActionSwitchScene final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionSwitchScene>& fields) {
        fields("viewModelScene", &ActionSwitchScene::_viewModelScene).ShortForm();
    }

    void Inject(Injector& inject) override { inject(_serviceSceneLoad); }

private:
    Task<bool> Invoke() override {
        // The parameter is read when the action runs, not when it is injected. The action ends
        // only once the task of the load has ended.
        co_await _serviceSceneLoad->LoadScene(_viewModelScene.Value());
        co_return true;
    }

    GraphParameter<ViewModelScene> _viewModelScene;
    Dependency<IServiceSceneLoad> _serviceSceneLoad;
};

JIGSAW_TYPE(ActionHideAllWindows);
JIGSAW_TYPE(ActionSwitchScene);

}  // namespace
}  // namespace jigsaw::inline ui
