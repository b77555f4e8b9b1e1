/*
 * Checks the order in which a completed level is announced: the handlers in the order given, then
 * the event bus. Handlers and the bus listener write into one shared list, so the order can be
 * read off it.
 */
#include "levels/service_level_events.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace jigsaw {
namespace {

using testing::ElementsAre;

struct Recorder final : IHandlerLevelEvents {
    Recorder(std::string name, std::vector<std::string>& heard) : name(std::move(name)), heard(heard) {}
    void CompleteLevel(const ModelLevel&, const OptionsSetupPuzzle&, const StateLevelProgress&) override {
        heard.push_back(name);
        // Thrown after the name is noted, so the list shows that the failing handler was reached.
        if (fails) throw std::runtime_error("refused");
    }
    std::string name;
    std::vector<std::string>& heard;
    bool fails = false;
};

TEST(ServiceLevelEvents, AHandlerThatFailsStopsTheLaterOnesAndTheBus) {
    std::vector<std::string> heard;
    Recorder first("first", heard);
    Recorder second("second", heard);
    EventBus bus;
    ServiceLevelEvents events({&first, &second}, bus);
    const Subscription listening = bus.Register<EventLevelCompleted>([&](const EventLevelCompleted& event) {
        heard.push_back(fmt::format("bus {} {}", event.countPieces, event.modeRotation));
    });
    const ModelLevel level(std::make_shared<ConfigLevel>("level"));
    const OptionsSetupPuzzle options{"c", {6, 6}, true};

    events.CompleteLevel(level, options, {});
    first.fails = true;
    EXPECT_THROW(events.CompleteLevel(level, options, {}), std::runtime_error);
    // The first call gives three entries, with 6 by 6 reported as 36 pieces. The second stops at
    // "first", and its exception reaches the caller.
    EXPECT_THAT(heard, ElementsAre("first", "second", "bus 36 true", "first"));
}

}  // namespace
}  // namespace jigsaw
