// Graph actions on the window that the graph belongs to, and on its plain scene objects.
#include "app/support/graph_states.hpp"
#include "engine/graph/blackboard.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/tween/rect_tweens.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"

namespace jigsaw::inline ui {
namespace {

/// For a window that lies in a scene. It ends when the show has begun.
class ActionBuildWindow final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionBuildWindow>& fields) {
        fields("configViewModelWindow", &ActionBuildWindow::_configViewModelWindow).ShortForm();
    }

    void Inject(Injector& inject) override { inject(_windowObject, _builderViewModelWidget); }

private:
    Task<bool> Invoke() override {
        _windowObject->Setup(&*_windowObject, nullptr);
        co_await _windowObject->DoInit();
        _windowObject->DoPassViewModel(
            _builderViewModelWidget->Build(MakeContext(), _configViewModelWindow.Value()));
        _windowObject->Show().Forget();
        co_return true;
    }

    GraphParameter<ConfigViewModelAssetPtr> _configViewModelWindow;
    Dependency<WindowWidgets> _windowObject;
    Dependency<IBuilderViewModelWidget> _builderViewModelWidget;
};

class ActionHideWindow final : public ActionTaskAsync {
public:
    void Inject(Injector& inject) override { inject(_windowObject, _serviceNavigation); }

private:
    Task<bool> Invoke() override {
        co_await _serviceNavigation->HideWindowAsync(&*_windowObject);
        co_return true;
    }

    Dependency<WindowWidgets> _windowObject;
    Dependency<IServiceNavigation> _serviceNavigation;
};

/// Tweens a canvas group's alpha. Stopping the graph kills the tween, so a fade cut short does not run on.
class ActionDoFade final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionDoFade>& fields) {
        fields("canvasGroup", &ActionDoFade::_canvasGroup);
        fields("endValue", &ActionDoFade::_endValue);
        fields("duration", &ActionDoFade::_duration);
        fields("ease", &ActionDoFade::_ease);
        fields("delay", &ActionDoFade::_delay);
    }

private:
    Task<bool> Invoke() override {
        CanvasGroup& group = *_canvasGroup.Value();
        _tween = TweenField(&group, group.alpha, _endValue.Value(), _duration.Value())
                     .SetEase(_ease)
                     .SetDelay(_delay);
        co_await _tween;
        co_return true;
    }

    void OnStop() override { _tween.Kill(); }

    GraphParameter<Handle<CanvasGroup>> _canvasGroup;
    GraphParameter<float> _endValue;
    GraphParameter<float> _duration;
    Ease _ease = Ease::Linear;
    float _delay = 0;
    Tween _tween;
};

/// Tweens a rectangle to the world position that another rectangle has when the action starts. Stopping the
/// graph kills the tween.
class ActionDoMove final : public ActionTaskAsync {
public:
    static void Describe(Fields<ActionDoMove>& fields) {
        fields("targetRect", &ActionDoMove::_targetRect);
        fields("endValue", &ActionDoMove::_endValue);
        fields("duration", &ActionDoMove::_duration);
        fields("ease", &ActionDoMove::_ease);
        fields("delay", &ActionDoMove::_delay);
    }

private:
    Task<bool> Invoke() override {
        const Vector2 destination = _endValue.Value()->WorldPosition();
        _tween = TweenWorldPosition(*_targetRect.Value(), destination, _duration.Value())
                     .SetEase(_ease)
                     .SetDelay(_delay);
        co_await _tween;
        co_return true;
    }

    void OnStop() override { _tween.Kill(); }

    GraphParameter<Handle<RectTransform>> _targetRect;
    GraphParameter<Handle<RectTransform>> _endValue;
    GraphParameter<float> _duration;
    Ease _ease = Ease::Linear;
    float _delay = 0;
    Tween _tween;
};

JIGSAW_TYPE(ActionBuildWindow);
JIGSAW_TYPE(ActionHideWindow);
JIGSAW_TYPE(ActionDoFade);
JIGSAW_TYPE(ActionDoMove);

}  // namespace
}  // namespace jigsaw::inline ui
