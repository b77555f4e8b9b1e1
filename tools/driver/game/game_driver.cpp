#include "driver/game/game_driver.hpp"

#include "app/startup/service_initialize_project.hpp"
#include "engine/core/files.hpp"
#include "game/start_game.hpp"
#include "platform/analytics/mobile_suite_sdk.hpp"
#include "services/analytics/core/service_analytic_events.hpp"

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
