#include "driver/game/game_driver.hpp"

#include <fmt/format.h>

#include "app/startup/service_initialize_project.hpp"
#include "engine/core/files.hpp"
#include "game/start_game.hpp"
#include "platform/analytics/mobile_suite_sdk.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline driver {

GameDriver::GameDriver() : EngineDriver([this] { StartRun(); }) {}

void GameDriver::StartRun() {
    StartGame();
    _events.clear();
    _onEventSent =
        Resolve<IServiceAnalyticEvents>().OnEventSent.Subscribe([this](const ContainerEventParams& event) {
            const bool isBare = event.Params().Members().empty();
            _events.push_back(
                {event.EventId(), event.EventId() + (isBare ? "" : " " + event.Params().Dump())});
        });
}

void GameDriver::WaitProjectInitialized() {
    Await(Resolve<IServiceInitializeProject>().WaitInitialization());
}

WindowBase& GameDriver::WaitWindow(std::string_view key) {
    WindowBase* ready = nullptr;
    const auto isReady = [&] {
        for (const WindowItem& item : WindowSystem::GetCurrentOpened()) {
            WindowBase& window = *item.instance;
            if (window.KeyWindow == key && window.GetState() == ObjectState::Shown && window.LayoutReady)
                ready = &window;
        }
        return ready != nullptr;
    };
    WaitUntil(isReady, fmt::format("the window '{}'", key));
    return *ready;
}

void GameDriver::WaitWindowClosed(std::string_view key) {
    WaitUntil([&] { return !WindowSystem::FindOpened(key) && !IsVisible(key); },
              fmt::format("the window '{}' to close", key));
}

std::vector<std::string> GameDriver::OpenWindows() const {
    std::vector<std::string> keys;
    for (const WindowItem& item : WindowSystem::GetCurrentOpened()) keys.push_back(item.instance->KeyWindow);
    return keys;
}

void GameDriver::SetRemote(const std::string& key, std::string_view yaml) {
    const std::filesystem::path file = ShareFolder() / "assets/config/remote" / (key + ".yaml");
    YamlNode value = YamlNode::Parse(ReadFile(file), file).At("default");
    value.Merge(YamlNode::Parse(yaml, key));

    AddSettings("remoteConfig: {values: {}}");
    settings.Find("remoteConfig")->Find("values")->Set(key, std::move(value));
}

std::vector<std::string> GameDriver::TakeEvents(std::string_view eventId) {
    std::vector<std::string> taken;
    for (SentEvent& event : std::exchange(_events, {})) {
        if (eventId.empty() || event.id == eventId) {
            taken.push_back(std::move(event.text));
        } else {
            _events.push_back(std::move(event));
        }
    }
    return taken;
}

std::string GameDriver::UserProperty(std::string_view key) const {
    return Resolve<MobileSuiteStandIn>().userProperties.GetOr(key, "");
}

}  // namespace jigsaw::inline driver
