#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/component_view_model_action.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

/// Lets the back key run one of the view model's actions, while its window has the focus.
class ModuleComponentDeviceBack final : public WindowComponentModule, public IPassViewModel {
public:
    static void Describe(Fields<ModuleComponentDeviceBack>& fields) {
        fields("actionId", &ModuleComponentDeviceBack::_actionId).ShortForm().Required();
    }

    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        _viewModel = viewModel;
        _active = true;
    }

    void CleanupViewModel() override {
        _active = false;
        _viewModel = nullptr;
    }

    void OnInit() override { Poll(++_lifeNumber).Forget(); }
    void OnShowBegin() override { _active = true; }
    void OnHideBegin() override { _active = false; }

    void OnDeInit() override {
        _active = false;
        ++_lifeNumber;
    }

private:
    Task<> Poll(int lifeNumber) {
        while (true) {
            co_await WaitUntil([&] { return lifeNumber != _lifeNumber || IsPressed(); });
            if (lifeNumber != _lifeNumber) co_return;

            // The same press may open or close another window, and this one then no longer has the focus.
            co_await NextFrame();
            if (lifeNumber == _lifeNumber) Guarded([this] { InvokeAction(); });
        }
    }

    bool IsPressed() const { return _active && Input::WasBackPressed() && _viewModel && FocusedWindow(); }

    void InvokeAction() {
        const Handle<WindowWidgets> window = FocusedWindow();
        if (!window || !_viewModel || !window->HoldsFocus()) return;
        if (const auto actions = _viewModel->GetComponent<ComponentViewModelAction>())
            actions->InvokeAction(_actionId, window, _viewModel).Forget();
    }

    WindowWidgets* FocusedWindow() const {
        auto* window = dynamic_cast<WindowWidgets*>(GetWindow());
        return window && window->GetFocusState() == FocusState::Focused ? window : nullptr;
    }

    std::string _actionId;
    ViewModelPtr _viewModel;
    bool _active = false;
    /// Each initialisation has its own loop, which a later one must not revive.
    int _lifeNumber = 0;
};

JIGSAW_TYPE(ModuleComponentDeviceBack);

}  // namespace
}  // namespace jigsaw::inline ui
