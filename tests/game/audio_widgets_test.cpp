/*
 * Opens the window of switches and user widgets in an otherwise empty scene and checks which
 * clips, events, vibrations and links its taps cause. OpenSwitches starts the game, builds the
 * view model and hands it to the window while that is being shown; the tests then tap elements by
 * their ids. TakeSounds keeps a cursor into the list of played sounds, so a read returns what is
 * new since the last one, and the order of reads decides which action a clip is counted for.
 */
#include "engine/graph/graph_owner.hpp"
#include "engine/host/application.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/scene/templates.hpp"
#include "features/audio/audio_switches.hpp"
#include "features/settings/user_widgets.hpp"
#include "platform/vibrator.hpp"
#include "services/analytics/core/service_user_profile.hpp"
#include "services/audio_localization/audio/strategy_allow_audio.hpp"
#include "support/game_test.hpp"
#include "ui/components/button_component.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class AudioWidgets : public GameTest {
protected:
    // Lets the start-up pass, moves to the empty scene and drops the sounds made so far, so that
    // the first read of a test begins from silence.
    void Start() {
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(2);
        game.LoadScene("empty");
        TakeSounds();
    }

    WindowWidgets& OpenSwitches() {
        // The game is started here, so settings such as the vibrator have to be added before this
        // call.
        Start();
        const ViewModelPtr viewModel = game.Resolve<IBuilderViewModelWidget>().Build(
            nullptr, Assets::Load<ConfigViewModelWidgetAsset>("viewmodels/switches"));
        // The view model is captured by reference, which holds because the show is awaited before
        // the function returns. The cast to a reference throws if the window is of another type.
        const auto pass = [&](WindowBase& window) {
            dynamic_cast<WindowWidgets&>(window).DoPassViewModel(viewModel);
        };
        return dynamic_cast<WindowWidgets&>(*game.Await(WindowSystem::Show("Switches", pass)));
    }

    std::vector<std::string> TakeSounds() {
        std::vector<std::string> clips;
        // The cursor is not reset: with two sounds played and one taken, the next call returns the
        // second and moves the cursor to 2.
        for (; _taken < game.PlayedSounds().size(); ++_taken)
            clips.push_back(game.PlayedSounds()[_taken].clip);
        return clips;
    }

    std::vector<std::string> SoundsOfTap(std::string_view id) {
        game.Tap(id);
        // Leaves time for a click's sound, which comes a frame after the click.
        game.Seconds(0.5);
        return TakeSounds();
    }

private:
    std::size_t _taken = 0;
};

TEST_F(AudioWidgets, SwitchingTheSoundOnIsHeardAndOffIsNot) {
    WindowWidgets& window = OpenSwitches();
    std::vector<std::pair<std::string, bool>> told;
    const Subscription listening = window.EventBus.Register<EventScreenAudioAllowChanged>(
        [&](const EventScreenAudioAllowChanged& event) {
            told.emplace_back(event.KeyStrategy, event.Value);
        });
    EXPECT_THAT(TakeSounds(), IsEmpty());

    // The sound is on at first. The first tap turns it off and is itself silent, the copy button
    // then stays silent too, and the second tap is heard because the sound is on again by then.
    EXPECT_THAT(SoundsOfTap("checkbox_sound"), IsEmpty());
    EXPECT_THAT(SoundsOfTap("button_copy"), IsEmpty());
    EXPECT_THAT(SoundsOfTap("checkbox_sound"), ElementsAre("sounds/b_common_02"));
    EXPECT_THAT(SoundsOfTap("checkbox_music"), IsEmpty());

    EXPECT_FALSE(game.Resolve<IStrategyAllowAudio>().IsAllowed(KeyStrategyAllowAudio::Music));
    using testing::Pair;
    EXPECT_THAT(told, ElementsAre(Pair("sound", false), Pair("sound", true), Pair("music", false)));
    // No vibrator was set up for this game, so its switch is hidden.
    EXPECT_FALSE(game.IsVisible("checkbox_vibration"));
}

TEST_F(AudioWidgets, AButtonSoundsAFrameAfterItsClickAndAnEventAtOnce) {
    WindowWidgets& window = OpenSwitches();
    // Interact is called on the component itself so that the first read comes before a frame has
    // run.
    ExtensionsWindowObject::FindComponent<ButtonComponent>(window, [](const auto& button) {
        return button.GetTag() == "button_copy";
    })->Interact();
    EXPECT_THAT(TakeSounds(), IsEmpty());
    game.Frames();
    EXPECT_THAT(TakeSounds(), ElementsAre("sounds/b_common_01"));
    EXPECT_THAT(SoundsOfTap("button_support"), IsEmpty());

    auto& notice = *ExtensionsComponents::FindComponent<WindowComponent>(window, "notice");
    // Hidden first, so that the show below is a real opening. That one is not awaited, since its
    // sound must be there without a frame in between.
    game.Await(notice.Hide());
    notice.Show().Forget();
    EXPECT_THAT(TakeSounds(), ElementsAre("sounds/i_open"));
}

TEST_F(AudioWidgets, SwitchingVibrationOnIsFelt) {
    game.AddSettings("vibrator: {present: true}");
    OpenSwitches();
    int pulses = 0;
    const Subscription listening =
        game.Resolve<VibratorStandIn>().OnPlayed.Subscribe([&](auto&) { ++pulses; });
    // The first tap switches vibration off and the second on. The count runs on, so 1 at the end
    // means that the second tap alone was felt.
    SoundsOfTap("checkbox_vibration");
    EXPECT_EQ(pulses, 0);
    SoundsOfTap("checkbox_vibration");
    EXPECT_EQ(pulses, 1);
}

TEST_F(AudioWidgets, ThePlayersIdCanBeReadCopiedAndSent) {
    WindowWidgets& window = OpenSwitches();
    const std::string id = game.Resolve<IServiceUserProfile>().GetUserId();
    EXPECT_EQ(game.TextOf("label_id"), "ID: " + id);
    game.Tap("button_copy");
    EXPECT_EQ(Application::Clipboard(),
              "User id: " + id + ", app version: " + std::string(Application::Version()));

    int told = 0;
    const Subscription listening =
        window.EventBus.Register<EventScreenSupportLetterSend>([&](auto&) { ++told; });
    game.Tap("button_support");
    EXPECT_EQ(told, 1);
    EXPECT_THAT(game.OpenedUrls(), ElementsAre(testing::HasSubstr(id)));
}

TEST_F(AudioWidgets, AGraphPlaysASoundAndItsLatestFilterWins) {
    Start();
    auto& owner = Instantiate(Templates::Load("audio/graph")).RequireComponent<GraphOwner>();
    // The tasks get their dependencies before the graph starts, as it may run them from then on.
    for (GraphTask* task : owner.Tasks()) ProjectContainer().Inject(*task);
    owner.StartGraph();
    game.Seconds(0.8);
    EXPECT_THAT(TakeSounds(), ElementsAre("sounds/s_reward"));
    // The same value is read 0.8 and 1.8 seconds after the start. It has to move from 700 to
    // 22000, so an earlier filter that still wrote its value at the end would fail the second
    // check.
    EXPECT_EQ(AudioMixer::Instance().GetFloat("music.lowpass"), 700);
    game.Seconds(1);
    EXPECT_EQ(AudioMixer::Instance().GetFloat("music.lowpass"), 22000);
}

}  // namespace
}  // namespace jigsaw
