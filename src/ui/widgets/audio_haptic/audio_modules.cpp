// Modules with which a template sounds or vibrates without code of its own. They act only while their
// component has a view model. See docs/sound.md.
#include <fmt/format.h>

#include "app/support/rect_layout.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/references.hpp"
#include "engine/task/wait.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/widgets/audio_haptic/component_view_model_audio.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

class ModuleFeedback : public WindowComponentModule, public IPassViewModel {
public:
    void DoPassViewModel(const ViewModelPtr& viewModel) final { _viewModel = viewModel; }
    void CleanupViewModel() final { _viewModel = nullptr; }

protected:
    template <class T>
    std::shared_ptr<T> GetViewModelComponent() const {
        return _viewModel ? _viewModel->GetComponent<T>() : nullptr;
    }

private:
    ViewModelPtr _viewModel;
};

class ModuleAudio : public ModuleFeedback {
public:
    static void Describe(Fields<ModuleAudio>& fields) { fields("keyAudio", &ModuleAudio::_keyAudio); }

protected:
    void PlayAudio() {
        if (const auto audio = GetViewModelComponent<ComponentViewModelAudio>()) audio->PlayAudio(_keyAudio);
    }

    /// After the press has had its effect, so that switching the sound on is heard.
    Task<> PlayAudioDelayed() {
        co_await NextFrame();
        PlayAudio();
    }

    /// The audio service reports a key that it does not know. A template that is to stay silent leaves its
    /// module out.
    std::string _keyAudio;
};

class ModuleAudioButton final : public ModuleAudio {
public:
    void OnInit() override {
        if (const auto button = windowComponent.As<ButtonComponent>()) {
            button->AddCallback({this, &ModuleAudioButton::OnInvoke});
        } else {
            RirEreruv::Exception(fmt::format("On {} at {}", _keyAudio,
                                             ExtensionsRectLayout::GetScenePath(windowComponent->Object())));
            RirEreruv::Exception("ModuleAudioButton is not on a button");
        }
    }

    void OnDeInit() override {
        if (const auto button = windowComponent.As<ButtonComponent>())
            button->RemoveCallback({this, &ModuleAudioButton::OnInvoke});
    }

private:
    void OnInvoke() { PlayAudioDelayed().Forget(); }
};

/// Sounds when the checkbox becomes checked.
class ModuleAudioCheckbox final : public ModuleAudio {
public:
    static void Describe(Fields<ModuleAudioCheckbox>& fields) {
        fields.Base<ModuleAudio>();
        fields("checkboxComponent", &ModuleAudioCheckbox::_checkbox);
    }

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

    Handle<CheckboxComponent> _checkbox;
};

/// Sounds at an event of its own component.
class ModuleAudioOnEvent final : public ModuleAudio {
public:
    static void Describe(Fields<ModuleAudioOnEvent>& fields) {
        fields.Base<ModuleAudio>();
        fields("windowEvent", &ModuleAudioOnEvent::_windowEvent);
        fields("skipFirst", &ModuleAudioOnEvent::_skipFirst);
    }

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

    void OnInvoke() { PlayAudio(); }

    WindowEvent _windowEvent = WindowEvent::None;
    bool _skipFirst = false;
};

class ModuleCheckboxHaptic final : public ModuleFeedback {
public:
    static void Describe(Fields<ModuleCheckboxHaptic>& fields) {
        fields("checkboxComponent", &ModuleCheckboxHaptic::_checkbox);
        fields("hapticOnTrue", &ModuleCheckboxHaptic::_hapticOnTrue);
        fields("hapticOnFalse", &ModuleCheckboxHaptic::_hapticOnFalse);
    }

    void OnInit() override { _checkbox->AddCallback(Listener()); }

    void OnDeInit() override {
        if (_checkbox) _checkbox->RemoveCallback(Listener());
    }

private:
    Callback<bool> Listener() { return {this, &ModuleCheckboxHaptic::OnInvokeCheckbox}; }

    void OnInvokeCheckbox(bool value) {
        const auto haptic = GetViewModelComponent<ComponentViewModelHaptic>();
        if (haptic && (value ? _hapticOnTrue : _hapticOnFalse)) haptic->DoHapticLight();
    }

    Handle<CheckboxComponent> _checkbox;
    bool _hapticOnTrue = false;
    bool _hapticOnFalse = false;
};

JIGSAW_TYPE(ModuleAudioButton);
JIGSAW_TYPE(ModuleAudioCheckbox);
JIGSAW_TYPE(ModuleAudioOnEvent);
JIGSAW_TYPE(ModuleCheckboxHaptic);

}  // namespace
}  // namespace jigsaw::inline ui
