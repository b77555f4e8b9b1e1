/*
 * Checks how the host announces pause, focus and quit, and what minimising, holding, killing and
 * resizing do to the running game. The fixture's listeners append a word to heard for each event,
 * and Take returns the words since the last call, so the order of events is part of what is
 * checked.
 */
#include "engine/host/host.hpp"

#include "engine/host/application.hpp"
#include "engine/host/device.hpp"
#include "engine/host/preferences.hpp"
#include "engine/task/wait.hpp"
#include "support/engine_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class HostTest : public EngineTest {
protected:
    HostTest() {
        Application::OnPause() += [this](bool paused) { heard.push_back(paused ? "pause" : "resume"); };
        Application::OnFocus() += [this](bool focused) { heard.push_back(focused ? "focus" : "blur"); };
        Application::OnQuit() += [this] { heard.push_back("quit"); };
    }
    // Quits while heard still exists. The quit listener writes to it, and the engine lives in the
    // base class, which is destroyed after the members of this one.
    ~HostTest() override { engine.Quit(); }

    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
};

TEST_F(HostTest, MinimisingStopsGameTimeButNotTheStandIns) {
    const Task<> game = Delay(1);
    const Task<> standIn = DelayRealtime(1);
    engine.SetMinimized(true);
    engine.Seconds(5);
    EXPECT_TRUE(standIn.IsCompleted());

    engine.SetMinimized(false);
    // Five seconds went by while minimised, yet the one-second game delay is still open: no game
    // time passed.
    EXPECT_FALSE(game.IsCompleted());
    EXPECT_THAT(Take(), ElementsAre("blur", "pause", "resume", "focus"));
}

TEST_F(HostTest, AHoldPausesBetweenFramesAndSharesItsPauseWithMinimising) {
    std::optional<PauseHold> hold{std::in_place};
    // Making the hold announces nothing by itself; the pause comes with the next frame.
    EXPECT_THAT(Take(), IsEmpty());
    engine.Frames();
    engine.SetMinimized(true);
    hold.reset();
    engine.Frames();
    // Minimising adds a blur but no second pause, and dropping the hold brings no resume, since
    // the window is still minimised.
    EXPECT_THAT(Take(), ElementsAre("pause", "blur"));
    engine.SetMinimized(false);
    EXPECT_THAT(Take(), ElementsAre("resume", "focus"));

    hold.emplace();
    hold.reset();
    engine.Frames(3);
    // A hold that came and went between two frames is still announced as a pause and a resume.
    EXPECT_THAT(Take(), ElementsAre("pause", "resume"));
}

TEST_F(HostTest, AQuitRequestEndsTheRunAfterItsFrameAndIsAnnouncedOnce) {
    Application::Quit();
    EXPECT_THAT(Take(), IsEmpty());
    // Ten frames are asked for, but the run ends after the first.
    engine.Frames(10);
    EXPECT_FALSE(engine.IsRunning());
    engine.Quit();
    EXPECT_THAT(Take(), ElementsAre("quit"));
}

TEST_F(HostTest, WhatListenersStoreOnAPauseSurvivesAKill) {
    Application::OnPause() += [](bool) { Preferences::SetString("session", "closed"); };
    engine.SetMinimized(true);
    Preferences::SetString("session", "unsaved");
    engine.Kill();
    engine.Start();
    // The value set by the pause listener was stored, so the save has to come after the listeners.
    // The one set later was in memory alone when the engine was killed.
    EXPECT_EQ(Preferences::GetString("session"), "closed");
    EXPECT_THAT(Take(), ElementsAre("blur", "pause"));
}

TEST_F(HostTest, AWindowIsATabletWhileItIsWideAndDensityFollowsItsSize) {
    EXPECT_EQ(Device::Density(), 1.5f);
    EXPECT_FALSE(Device::IsTablet());
    engine.Resize({1280, 800});
    EXPECT_EQ(Device::Density(), 1.25f);
    EXPECT_EQ(Device::Orientation(), DeviceOrientation::LandscapeLeft);
    EXPECT_TRUE(Device::IsTablet());
    engine.Restart();
    EXPECT_TRUE(Device::IsTablet());
    engine.Resize({540, 960});
    EXPECT_FALSE(Device::IsTablet());
}

}  // namespace
}  // namespace jigsaw
