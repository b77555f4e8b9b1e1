#include "engine/host/host.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/host/application_state.hpp"
#include "engine/host/device.hpp"
#include "engine/host/preferences.hpp"
#include "engine/host/settings.hpp"
#include "engine/input/event_system.hpp"
#include "engine/input/input_queue.hpp"
#include "engine/scene/screen.hpp"

namespace jigsaw::inline engine {
namespace {

Subscription UseDataFolder(const std::filesystem::path& folder) {
    SetDataFolder(folder);
    return Subscription([] { SetDataFolder({}); });
}

}  // namespace

Host::Host(const HostOptions& options, const IClock& clock)
    : _lock(options.dataFolder),
      _dataFolder(UseDataFolder(options.dataFolder)),
      _runtime(clock),
      _application(EngineLocal<ApplicationState>()) {
    Settings::Load(options.settings);
    Resize(options.screenSize);
    // Made now, it reads the input before anything else in the frame, and outlives the game.
    EventSystem::SetEnabled(true);
}

void Host::Resize(Vector2Int screenSize) {
    // The phone that a window plays is a tablet while it is wide, as a banner opened at its size would be.
    EngineLocal<DeviceState>().isTablet = screenSize.x > screenSize.y;
    Screen::Set(screenSize.x, screenSize.y, Device::DensityFor(screenSize) * Device::BaseDpi);
}

void Host::SetMinimized(bool minimized) {
    _application.minimized = minimized;
}

void Host::SetFocused(bool focused) {
    _application.windowFocused = focused;
}

void Host::Step() {
    AnnounceChanges();
    _runtime.Step();
}

void Host::Step(ManualClock& clock) {
    AnnounceChanges();
    _runtime.Step(clock);
}

bool Host::IsQuitRequested() const {
    return _application.quitRequested;
}

const std::string& Host::Failure() const {
    return _application.failure;
}

void Host::AnnounceQuit() {
    if (!_application.playing) return;
    Guarded([this] { _application.onQuit(); });
    _application.playing = false;
    Preferences::Flush();
}

void Host::AnnounceChanges() {
    // A hold that ended in the frame that began it still pauses once: its maker counts on the resume.
    if (_application.paused) std::erase_if(_application.holds, [](const auto& hold) { return !hold; });
    const bool paused = _application.minimized || !_application.holds.empty();

    // As on a phone, the focus goes before a pause and comes back after the resume.
    if (!_application.windowFocused) AnnounceFocus(false);
    if (paused != _application.paused) {
        _application.paused = paused;
        _runtime.SetPaused(paused);
        Guarded([&] { _application.onPause(paused); });
        if (paused) Preferences::Flush();
    }
    if (_application.windowFocused) AnnounceFocus(true);
}

void Host::AnnounceFocus(bool focused) {
    if (std::exchange(_application.focused, focused) == focused) return;
    // The release of a press under way will go to another window.
    if (!focused) PushDeviceEvent(device_event::Cancel{});
    Guarded([&] { _application.onFocus(focused); });
    if (!focused) Preferences::Flush();
}

}  // namespace jigsaw::inline engine
