/*
 * Connects the settings checkboxes to the audio and haptic services. Each container reads its
 * value straight from the service and keeps no copy, so the checkbox and the setting cannot drift
 * apart. A change is written to the service first and then announced on the window's bus, when
 * there is a window.
 */
#include "features/audio/audio_switches.hpp"

#include "engine/di/container.hpp"
#include "services/audio_localization/audio/strategy_allow_audio.hpp"
#include "services/audio_localization/haptic/service_haptic.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/checkbox/container_checkbox.hpp"

namespace jigsaw::inline features {
namespace {

// Holds all the logic for the music and sound switches. A derived class supplies only its strategy
// key, and the `final` methods keep both switches behaving alike.
class ContainerCheckboxAudio : public IContainerCheckbox {
public:
    bool GetValue(IViewModelWidget&) final { return _strategyAllowAudio.IsAllowed(_keyStrategy); }

    void SetValue(bool value, IViewModelWidget&, WindowWidgets* window) final {
        // Written before the event is raised, so a listener that reads the setting back finds the
        // new value.
        _strategyAllowAudio.SetAudioAllowed(_keyStrategy, value);
        // Without a window the setting still changes, but no screen event is raised.
        if (window) window->EventBus.Raise(EventScreenAudioAllowChanged{_keyStrategy, value});
    }

protected:
    ContainerCheckboxAudio(IStrategyAllowAudio& strategyAllowAudio, std::string keyStrategy)
        : _keyStrategy(std::move(keyStrategy)), _strategyAllowAudio(strategyAllowAudio) {}

private:
    std::string _keyStrategy;
    IStrategyAllowAudio& _strategyAllowAudio;
};

struct ContainerCheckboxAudioMusic final : ContainerCheckboxAudio {
    explicit ContainerCheckboxAudioMusic(IStrategyAllowAudio& strategyAllowAudio)
        : ContainerCheckboxAudio(strategyAllowAudio, KeyStrategyAllowAudio::Music) {}
};

struct ContainerCheckboxAudioSound final : ContainerCheckboxAudio {
    explicit ContainerCheckboxAudioSound(IStrategyAllowAudio& strategyAllowAudio)
        : ContainerCheckboxAudio(strategyAllowAudio, KeyStrategyAllowAudio::Sound) {}
};

class ContainerCheckboxVibration final : public IContainerCheckbox {
public:
    explicit ContainerCheckboxVibration(IServiceHaptic& serviceHaptic) : _serviceHaptic(serviceHaptic) {}

    bool GetValue(IViewModelWidget&) override { return _serviceHaptic.IsHapticEnabled(); }

    void SetValue(bool value, IViewModelWidget&, WindowWidgets* window) override {
        _serviceHaptic.SetHapticEnabled(value);
        if (window) window->EventBus.Raise(EventScreenVibrationChanged{value});
    }

private:
    IServiceHaptic& _serviceHaptic;
};

class ConditionVibrationAvailable final : public Condition<IContextViewModel> {
public:
    explicit ConditionVibrationAvailable(IServiceHaptic& serviceHaptic) : _serviceHaptic(serviceHaptic) {}

    // The context plays no part. This asks whether haptics are available, not whether the player
    // has enabled them, so switching vibration off does not by itself fail the condition.
    bool IsSatisfiedBy(const IContextViewModel&) const override { return _serviceHaptic.IsHapticAvailable(); }

private:
    IServiceHaptic& _serviceHaptic;
};

}  // namespace

void InstallerAudioUi::InstallBindings(Container& container) {
    // Bound under their own class names, because a screen's configuration picks a container by
    // name.
    container.Bind<ContainerCheckboxAudioMusic>();
    container.Bind<ContainerCheckboxAudioSound>();
}

void InstallerVibrationUi::InstallBindings(Container& container) {
    container.Bind<ContainerCheckboxVibration>();
    container.Bind<ConditionVibrationAvailable>();
}

}  // namespace jigsaw::inline features
