#include "app/support/value_text_dropdown.hpp"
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
        fields("actionId", &ModuleComponentDeviceBack::actionId).ShortForm().Required();
    }

    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        ViewModel = viewModel;
        _active = true;
    }

    void CleanupViewModel() override {
        _active = false;
        ViewModel = nullptr;
    }

    void OnInit() override {
        WindowComponentModule::OnInit();
        _initialized = true;
        // A module deinitialised and initialised again within a frame keeps its one loop: two would run the
        // action twice for one press.
        if (_polling.IsCompleted()) _polling = Poll();
    }

    void OnDeInit() override {
        WindowComponentModule::OnDeInit();
        _active = false;
        _initialized = false;
    }

    void OnShowBegin() override {
        WindowComponentModule::OnShowBegin();
        _active = true;
    }

    void OnHideBegin() override {
        WindowComponentModule::OnHideBegin();
        _active = false;
    }

    ValueTextDropdown actionId;
    ViewModelPtr ViewModel;

private:
    Task<> Poll() {
        while (_initialized) {
            co_await NextFrame();
            if (_active) Check();
        }
    }

    void Check() {
        if (!Input::WasBackPressed() || !ViewModel) return;
        auto* window = dynamic_cast<WindowWidgets*>(GetWindow());
        if (!window || window->GetFocusState() != FocusState::Focused) return;
        InvokeDelayed(window).Forget();
    }

    /// The same press may open or close another window, and this one then no longer has the focus.
    Task<> InvokeDelayed(Handle<WindowWidgets> window) {
        co_await NextFrame();
        // Nor does it while one of its buttons' actions runs, which may be about to open another window over
        // it: the two would then open together.
        if (!window || !window->HoldsFocus() || !ViewModel) co_return;
        if (const auto actions = ViewModel->GetComponent<ComponentViewModelAction>())
            actions->InvokeAction(actionId.value, window, ViewModel).Forget();
    }

    bool _active = false;
    bool _initialized = false;
    Task<> _polling;
};

JIGSAW_TYPE(ModuleComponentDeviceBack);

}  // namespace
}  // namespace jigsaw::inline ui
