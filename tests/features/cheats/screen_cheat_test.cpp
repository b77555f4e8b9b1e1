/*
 * Drives the cheat panel by taps, typing and wheel turns in a running game and checks the services
 * behind it: wallet, time scale, bot, shuffle, ad revenue and level completion. StartWithPanel
 * sets the remote values, starts the game and stops at the settings screen, from where OpenPanel
 * goes on. The test of the switch turned on in play starts by hand, because it needs a remote
 * source that it can rewrite while the game runs. State that outlives a screen is read from the
 * services, not from the widgets.
 */
#include "features/cheats/screen_cheat.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/time/service_time_scale.hpp"
#include "engine/core/files.hpp"
#include "engine/core/strings.hpp"
#include "engine/input/input.hpp"
#include "engine/reflect/json.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/core/ad_events.hpp"
#include "features/catalogue/chunks/service_config_levels.hpp"
#include "features/cheats/bot_auto_assembly.hpp"
#include "features/cheats/service_cheat.hpp"
#include "features/cheats/service_cheat_game.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "levels/service_level_events.hpp"
#include "remote_config/service_remote_config.hpp"
#include "support/puzzle_test.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::Not;
using testing::StartsWith;

class CheatPanel : public PuzzleTest {
protected:
    // Ends on the settings screen, which holds the panel's button when the switch is on. The
    // remote values are set before Start so that the game comes up with them.
    void StartWithPanel(bool enabled) {
        game.SetRemote("vq_cheat_panel", enabled ? "{enabled: true}" : "{enabled: false}");
        // With the daily reward inactive its dialog does not come between the start and the tap on
        // the settings button.
        game.SetRemote("vq_dialog_settings", "{dialog_list: {daily_reward: {active: false}}}");
        game.Start();
        game.WaitProjectInitialized();
        game.Seconds(2);
        game.Tap("button_settings");
        game.WaitWindow(KeyWindow::WindowScreenSettings);
        game.Seconds(1);
    }

    // Needs the settings screen in front, as StartWithPanel leaves it.
    void OpenPanel() {
        game.Tap("button_cheat");
        game.WaitWindow(KeyWindow::WindowScreenCheat);
        game.Seconds(1);
    }

    /// Scrolls the panel until that is in view.
    void Reach(std::string_view id) {
        // Gives up after 40 turns of the wheel without failing; an id that is not there shows up
        // as a failure where the caller uses it. The three frames let the list move before
        // visibility is asked again.
        for (int turn = 0; turn < 40 && !game.IsVisible(id); ++turn) {
            game.Wheel(game.AreaOf("WindowScreenCheat/scroll").Center(), -3);
            game.Frames(3);
        }
        game.Seconds(0.5);
    }

    void TurnShuffleOff() {
        // The state is written back as a whole, so it is read first and the other toggles keep
        // their values. Going through the service also works while the panel itself cannot be
        // opened.
        StateCheatGame state = game.Resolve<IServiceCheatGame>().GetState();
        state.entitiesPuzzleShuffle = false;
        game.Resolve<IServiceCheatGame>().SetState(state);
    }

    /// The "is_test" of each event that the collector's stand-in took so far, 1 or 0.
    std::string CollectedIsTest() {
        std::string flags;
        // The file holds one JSON object to a line. The part after the last line break is empty
        // and is dropped, as it could not be parsed. Two events with false and then one with true
        // give "001".
        const std::string events = ReadFile(game.dataFolder / "stand_ins/collector.jsonl");
        for (const std::string& line : Split(events, '\n', EmptyParts::Drop))
            flags += Json::Parse(line).At("event").At("main_data").At("is_test").AsBool() ? '1' : '0';
        return flags;
    }

    /// Every piece kept the place in the order that the cutting gave it.
    bool Unshuffled() {
        // Counts on a board of 16 pieces, whose initial orders run from 0 to 15; the callers open
        // just that.
        for (int index = 0; index < 16; ++index) {
            if (player.Piece(index).Get<ComponentPuzzleOrderInitial>().order != index) return false;
        }
        return true;
    }
};

TEST_F(CheatPanel, SwitchedOffItHasNoButtonAndItsTogglesCountForNothing) {
    StartWithPanel(false);
    EXPECT_FALSE(game.IsVisible("button_cheat"));
    // The pattern has to match the whole text, so a single 1 fails it, and so does a collector
    // that took no event at all.
    EXPECT_THAT(CollectedIsTest(), testing::MatchesRegex("0+"));
    TurnShuffleOff();
    Open({.pieces = 16});
    // The shuffle toggle is off in the stored state, yet the pieces are shuffled: with the panel
    // switched off the toggle has no say. One piece out of its place is enough.
    EXPECT_FALSE(Unshuffled());
}

TEST_F(CheatPanel, SwitchedOnItOpensWithItsTogglesAndTheShuffleObeysThem) {
    StartWithPanel(true);
    OpenPanel();
    // The state is the first word of a checkbox's text. Comparing the start matters, since
    // "unchecked" also contains "checked".
    EXPECT_THAT(game.TextOf("checkbox_cheat_buttons"), StartsWith("checked"));
    EXPECT_THAT(game.TextOf("checkbox_shuffle"), StartsWith("checked"));
    EXPECT_THAT(game.TextOf("checkbox_highlight_groups"), StartsWith("unchecked"));
    // The collector hears that the events come from a tester once the switch has reached it, which is after
    // its own first two of the start.
    EXPECT_THAT(CollectedIsTest(), testing::MatchesRegex("001+"));
    // The box is ticked at first, so one tap turns it off. That has to happen before Open, because
    // the order of the pieces is judged on the board which that call creates.
    game.Tap("checkbox_shuffle");
    game.Seconds(0.5);
    EXPECT_FALSE(game.Resolve<IServiceCheatGame>().GetState().entitiesPuzzleShuffle);
    Open({.pieces = 16});
    EXPECT_TRUE(Unshuffled());
}

// The switch turned on while the game runs is heard at once and opens the panel; asked again while the panel
// holds the focus, the command gives that panel and shows no second one.
TEST_F(CheatPanel, TurnedOnInPlayItOpensOnceHoweverOftenItIsAsked) {
    const std::filesystem::path source = game.dataFolder / "remote.json";
    WriteFile(source, R"({"vq_cheat_panel": {"enabled": false}})");
    // The doubled braces come out of the formatting as single ones, giving {source: '...'}. Within
    // single quotes YAML takes backslashes as they are, so a Windows path survives.
    game.AddSettings(fmt::format("remoteConfig: {{source: '{}'}}", source.string()));
    game.SetRemote("vq_dialog_settings", "{dialog_list: {daily_reward: {active: false}}}");
    game.Start();
    game.WaitProjectInitialized();
    // Declared before the subscription, so the vector is still there while its handler can be
    // called.
    std::vector<bool> heard;
    const Subscription listening = game.Resolve<IServiceCheat>().OnCheatsChanged.Subscribe(
        [&](bool enabled) { heard.push_back(enabled); });
    auto* command = ProjectContainer().ResolveByName<ICommandActionWidget>("CommandShowScreenCheat");
    ASSERT_TRUE(command);
    // With the switch off the command still completes when awaited; it just opens no window.
    game.Await(command->InvokeWidget({}, {}, {}, {}));
    EXPECT_THAT(game.OpenWindows(), Not(Contains(KeyWindow::WindowScreenCheat)));

    WriteFile(source, R"({"vq_cheat_panel": {"enabled": true}})");
    // Synchronize makes the running game take in the rewritten file. Exactly one notice is
    // expected, and it carries true.
    game.Await(game.Resolve<IServiceRemoteConfig>().Synchronize());
    EXPECT_THAT(heard, testing::ElementsAre(true));
    // The second after each ask gives the panel time to open and take the focus, which is the
    // condition for the next ask to find it instead of opening another.
    for (int ask = 0; ask < 2; ++ask) {
        game.Await(command->InvokeWidget({}, {}, {}, {}));
        game.Seconds(1);
    }
    EXPECT_EQ(std::ranges::count(game.OpenWindows(), KeyWindow::WindowScreenCheat), 1);
}

TEST_F(CheatPanel, AnAmountWithADecimalPointIsPaidAsRevenueAndOneWithACommaIsNot) {
    StartWithPanel(true);
    game.Tap("button_cheat");
    game.WaitWindow(KeyWindow::WindowScreenCheat);
    game.Seconds(1);
    std::vector<std::string> paid;
    const Subscription listening =
        game.Resolve<IEventBus>().Register<EventAdRevenue>([&](const EventAdRevenue& event) {
            // std::to_string writes a floating-point number with six decimals, so 0.25 reads
            // "0.250000" in the expected text.
            paid.push_back(event.adFormat + " " + std::to_string(event.containerAdInfo.revenue) + " " +
                           event.containerAdInfo.currency);
        });
    // The field keeps what was typed before: the second press sees "0.25,5".
    for (const char* amount : {"0.25", ",5"}) {
        game.Tap("revenue_rewarded/field");
        game.Type(amount);
        game.Tap("revenue_rewarded/pay");
        game.Frames(2);
    }
    // One payment for two presses: "0.25" is paid, while "0.25,5" is refused as a whole and not
    // read up to the comma, which would have paid 0.25 again.
    EXPECT_THAT(paid, testing::ElementsAre("rewarded 0.250000 USD"));
}

TEST_F(CheatPanel, TheCoinFieldSetsEveryWholeNumberTypedAndNothingElse) {
    StartWithPanel(true);
    OpenPanel();
    auto& wallet = game.Resolve<IServiceWallet>();
    EXPECT_EQ(game.TextOf("coins/field"), std::to_string(wallet.GetCurrencyAmount("coins")));
    game.Tap("coins/field");
    // Selecting the whole text makes the typing replace it; otherwise "-40" would be added to the
    // amount that the field already shows.
    game.Press(EditKey::SelectAll);
    game.Type("-40");
    game.Frames(2);
    // No button is pressed: the wallet follows the field within two frames, and an amount below
    // zero is accepted.
    EXPECT_EQ(wallet.GetCurrencyAmount("coins"), -40);
    // Either text leaves -40 in place. Had "0.5" been cut to its whole part, the wallet would hold
    // 0.
    for (const char* text : {"0.5", "a"}) {
        game.Press(EditKey::SelectAll);
        game.Type(text);
        game.Frames(2);
        EXPECT_EQ(wallet.GetCurrencyAmount("coins"), -40) << text;
    }
}

TEST_F(CheatPanel, TheBotsOrderIsAChoiceOfOneThatOutlivesTheRemoteValue) {
    StartWithPanel(true);
    OpenPanel();
    // Scrolls to the last of the three boxes.
    Reach("checkbox_bot_order#2");
    // One sign for each box, so a single comparison shows both which order is chosen and that it
    // is the only one: ".*." means that just the second is ticked.
    const auto ticked = [&] {
        std::string ticks;
        for (int order = 0; order < 3; ++order) {
            const std::string text = game.TextOf(fmt::format("checkbox_bot_order#{}", order));
            ticks += text.starts_with("checked") ? '*' : '.';
        }
        return ticks;
    };
    EXPECT_EQ(ticked(), "*..");
    game.Tap("checkbox_bot_order#1");
    game.Seconds(0.5);
    EXPECT_EQ(ticked(), ".*.");
    // The chosen one stays chosen when it is tapped again.
    game.Tap("checkbox_bot_order#1");
    game.Seconds(0.5);
    EXPECT_EQ(ticked(), ".*.");

    // The remote value now differs from the kept state in all three fields checked below. After
    // the restart the tapped order, the bot being off and the drag of 0.25 seconds must all have
    // won over it.
    game.SetRemote("vq_bot_auto_assembly", "{enabled: true, type: TypeRandom, duration_drag_puzzle_sec: 2}");
    game.Restart();
    game.WaitProjectInitialized();
    const ConfigBotAutoAssembly kept = game.Resolve<IServiceBotAutoAssembly>().GetState();
    EXPECT_EQ(kept.type, KeyCheatBotAutoAssembly::AutoAssemblyFrameRandom);
    EXPECT_FALSE(kept.enabled);
    EXPECT_EQ(kept.durationDragPuzzleSec, 0.25f);
}

TEST_F(CheatPanel, TheMediationsDebuggersShowWhatTheSdkKnowsUntilClosed) {
    StartWithPanel(true);
    OpenPanel();
    game.Tap("button_mediation_debugger");
    game.Frames(2);
    // Only the start is compared; what follows in the report is left open.
    EXPECT_THAT(game.TextOf("label_debugger_body"), StartsWith("SDK: started"));
    // It takes the back key, which leaves the panel where it was.
    game.Back();
    game.Frames(2);
    // Two checks are needed: the debugger has gone, and a button of the panel is still on view, so
    // the back key closed one layer and not both.
    EXPECT_FALSE(game.IsVisible("label_debugger_body"));
    EXPECT_TRUE(game.IsVisible("button_creative_debugger"));
    game.Tap("button_creative_debugger");
    game.Frames(2);
    // Holds only because no full-screen ad has been shown since this game started.
    EXPECT_EQ(game.TextOf("label_debugger_body"), "No full-screen ad has shown yet.");
    game.Tap("button_debugger_close");
    game.Frames(2);
    EXPECT_FALSE(game.IsVisible("label_debugger_body"));
}

TEST_F(CheatPanel, ATimeScaleOfNothingIsStoredAsTheSlowest) {
    StartWithPanel(true);
    // Goes to the service directly, past the panel's widgets: the zero comes back as 0.01, so the
    // lower bound belongs to the service and holds for other callers too.
    game.Resolve<IServiceTimeScale>().SetState({0});
    EXPECT_FLOAT_EQ(game.Resolve<IServiceTimeScale>().GetState().timeScale, 0.01f);
}

TEST_F(CheatPanel, CompletingAChunkTakesTheNextLevelsEachTime) {
    StartWithPanel(true);
    const ReceivedChunks chunks = game.Resolve<IServiceConfigLevels>().GetReceivedChunks();
    ASSERT_FALSE(chunks.empty());
    const std::string chunk = chunks.front()->IdChunk;
    std::vector<std::string> completed;
    const Subscription listening = game.Resolve<IEventBus>().Register<EventLevelCompleted>(
        [&](const EventLevelCompleted& event) { completed.push_back(event.levelId); });
    auto& cheats = game.Resolve<IServiceCheatLevels>();

    // No set-up has 17 pieces, so nothing may be completed; otherwise the counts below would start
    // from the wrong place.
    cheats.CompleteChunk({.keyChunk = chunk, .countPieces = 17, .countLevelsInChunk = 3});
    EXPECT_TRUE(completed.empty());
    cheats.CompleteChunk({.keyChunk = chunk, .countPieces = 16, .countLevelsInChunk = 3});
    ASSERT_EQ(completed.size(), 3u);
    cheats.CompleteChunk({.keyChunk = chunk, .countPieces = 16, .countLevelsInChunk = 3});
    // Stops the test unless six levels were completed, before `begin() + 6` reaches that far into
    // the chunk. The first call takes the levels at 0 to 2, the second those at 3 to 5.
    ASSERT_EQ(completed.size(), 6u);
    const LevelsInChunk levels = game.Resolve<IServiceConfigLevels>().GetLevelsInChunk(chunk);
    const std::vector<std::string> inChunk(levels.begin(), levels.end());
    EXPECT_EQ(completed, std::vector<std::string>(inChunk.begin(), inChunk.begin() + 6));
}

}  // namespace
}  // namespace jigsaw
