// Modules with which a template sounds or vibrates without code of its own. They act only while their
// component has a view model. See docs/sound.md.
#include <fmt/format.h>

#include "app/support/rect_layout.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/references.hpp"
#include "engine/task/wait.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/components/button_component.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/widgets/audio_haptic/component_view_model_audio.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

/// Plays a key on the sound of the window that the view model belongs to; silent without one.
void PlayAudio(const ViewModelPtr& viewModel, const std::string& keyAudio) {
    if (const auto audio = viewModel ? viewModel->GetComponent<ComponentViewModelAudio>() : nullptr)
        audio->PlayAudio(keyAudio);
}

// The audio service reports a key that it does not know. A template that is to stay silent leaves its
// module out.

class ModuleAudioButton final : public ButtonComponentModule, public IPassViewModel {
public:
    static void Describe(Fields<ModuleAudioButton>& fields) {
        fields("keyAudio", &ModuleAudioButton::_keyAudio);
    }

    void DoPassViewModel(const ViewModelPtr& viewModel) override { _viewModel = viewModel; }
    void CleanupViewModel() override { _viewModel = nullptr; }

    void OnInit() override {
        if (buttonComponent) {
            buttonComponent->AddCallback({this, &ModuleAudioButton::OnInvoke});
        } else {
            RirEreruv::Exception(fmt::format("On {} at {}", _keyAudio,
                                             ExtensionsRectLayout::GetScenePath(windowComponent->Object())));
            RirEreruv::Exception("ModuleAudioButton is not on a button");
        }
    }

    void OnDeInit() override {
        if (buttonComponent) buttonComponent->RemoveCallback({this, &ModuleAudioButton::OnInvoke});
    }

private:
    void OnInvoke() { PlayAudioDelayed().Forget(); }

    /// After the press has had its effect, so that switching the sound on is heard.
    Task<> PlayAudioDelayed() {
        co_await NextFrame();
        PlayAudio(_viewModel, _keyAudio);
    }

    std::string _keyAudio;
    ViewModelPtr _viewModel;
};

/// Sounds when the checkbox becomes checked.
class ModuleAudioCheckbox final : public WindowComponentModule, public IPassViewModel {
public:
    static void Describe(Fields<ModuleAudioCheckbox>& fields) {
        fields("keyAudio", &ModuleAudioCheckbox::_keyAudio);
        fields("checkboxComponent", &ModuleAudioCheckbox::_checkbox);
    }

    void DoPassViewModel(const ViewModelPtr& viewModel) override { _viewModel = viewModel; }
    void CleanupViewModel() override { _viewModel = nullptr; }

    void OnInit() override {
        if (_checkbox) {
            _checkbox->AddCallback(Listener());
        } else {
            RirEreruv::Exception(fmt::format("On {} ModuleAudioCheckbox has no checkbox", _keyAudio));
        }
    }

    void OnDeInit() override {
        if (_checkbox) _checkbox->RemoveCallback(Listener());
    }

private:
    Callback<bool> Listener() { return {this, &ModuleAudioCheckbox::OnInvoke}; }

    void OnInvoke(bool value) {
        if (value) PlayAudioDelayed().Forget();
    }

    /// After the switch has stored its state, so that switching the sound on is heard.
    Task<> PlayAudioDelayed() {
        co_await NextFrame();
        PlayAudio(_viewModel, _keyAudio);
    }

    std::string _keyAudio;
    Handle<CheckboxComponent> _checkbox;
    ViewModelPtr _viewModel;
};

/// Sounds at an event of its own component.
class ModuleAudioOnEvent final : public WindowComponentModule, public IPassViewModel {
public:
    static void Describe(Fields<ModuleAudioOnEvent>& fields) {
        fields("keyAudio", &ModuleAudioOnEvent::_keyAudio);
        fields("windowEvent", &ModuleAudioOnEvent::_windowEvent);
        fields("skipFirst", &ModuleAudioOnEvent::_skipFirst);
    }

    void DoPassViewModel(const ViewModelPtr& viewModel) override { _viewModel = viewModel; }
    void CleanupViewModel() override { _viewModel = nullptr; }

    void OnInit() override {
        WindowSystemEvents* events = WindowSystem::GetEvents();
        if (_windowEvent == WindowEvent::None || !events) return;
        if (!_skipFirst) return events->Register(*windowComponent, _windowEvent, Listener());
        // What is registered during an event hears it from its next time on: the first stays silent.
        events->RegisterOnce(*windowComponent, _windowEvent,
                             {this, [this] {
                                  if (WindowSystemEvents* later = WindowSystem::GetEvents())
                                      later->Register(*windowComponent, _windowEvent, Listener());
                              }});
    }

    void OnDeInit() override {
        WindowSystemEvents* events = WindowSystem::GetEvents();
        if (_windowEvent != WindowEvent::None && events)
            events->UnRegister(*windowComponent, _windowEvent, Listener());
    }

private:
    Callback<> Listener() { return {this, &ModuleAudioOnEvent::OnInvoke}; }

    void OnInvoke() { PlayAudio(_viewModel, _keyAudio); }

    std::string _keyAudio;
    WindowEvent _windowEvent = WindowEvent::None;
    bool _skipFirst = false;
    ViewModelPtr _viewModel;
};

class ModuleCheckboxHaptic final : public WindowComponentModule, public IPassViewModel {
public:
    static void Describe(Fields<ModuleCheckboxHaptic>& fields) {
        fields("checkboxComponent", &ModuleCheckboxHaptic::_checkbox);
        fields("hapticOnTrue", &ModuleCheckboxHaptic::_hapticOnTrue);
        fields("hapticOnFalse", &ModuleCheckboxHaptic::_hapticOnFalse);
    }

    void DoPassViewModel(const ViewModelPtr& viewModel) override { _viewModel = viewModel; }
    void CleanupViewModel() override { _viewModel = nullptr; }

    void OnInit() override { _checkbox->AddCallback(Listener()); }

    void OnDeInit() override {
        if (_checkbox) _checkbox->RemoveCallback(Listener());
    }

private:
    Callback<bool> Listener() { return {this, &ModuleCheckboxHaptic::OnInvokeCheckbox}; }

    void OnInvokeCheckbox(bool value) {
        const auto haptic = _viewModel ? _viewModel->GetComponent<ComponentViewModelHaptic>() : nullptr;
        if (haptic && (value ? _hapticOnTrue : _hapticOnFalse)) haptic->DoHapticLight();
    }

    Handle<CheckboxComponent> _checkbox;
    bool _hapticOnTrue = false;
    bool _hapticOnFalse = false;
    ViewModelPtr _viewModel;
};

JIGSAW_TYPE(ModuleAudioButton);
JIGSAW_TYPE(ModuleAudioCheckbox);
JIGSAW_TYPE(ModuleAudioOnEvent);
JIGSAW_TYPE(ModuleCheckboxHaptic);

}  // namespace
}  // namespace jigsaw::inline ui
