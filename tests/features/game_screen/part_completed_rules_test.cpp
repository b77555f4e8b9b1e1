// The rules of the interruptions, on a world of their own with stand-ins for the scene's graph and handlers.
#include "app/support/graph_states.hpp"
#include "app/values/provider_value.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/di/container.hpp"
#include "engine/entity/world.hpp"
#include "engine/task/wait.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/rewards/service_reward_inflow.hpp"
#include "features/game_screen/part_completed.hpp"
#include "puzzle/play/level.hpp"
#include "puzzle/state/progress.hpp"
#include "storage/records/serializer.hpp"
#include "support/progress_world_test.hpp"
#include "ui/navigation/scene_graph.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Records the names of the triggered states in order, which is how the tests see play pause and
// resume.
struct Graph final : Owner, IContainerGraphStates {
    bool IsRunning() override { return true; }
    Task<> ExecuteAsync() override { return {}; }
    void StartExecution() override {}
    void StopExecution() override {}
    void TriggerState(std::string stateName) override { states.push_back(std::move(stateName)); }
    void SetVariableValue(const std::string&, std::any) override {}

    std::vector<std::string> states;
};

struct Executor final : IExecutorGraphStates {
    void ExecuteGraphScene(IContainerGraphStates&) override {}
    Task<> ExecuteGraph(IContainerGraphStates&) override { return {}; }
    Handle<IContainerGraphStates> GetGraphStatesScene() const override { return graph; }

    // Start points this at the fixture's graph before the world is built.
    Handle<IContainerGraphStates> graph;
};

/// Shows for a second, or fails after one frame.
struct Handler final : Owner, IHandlerPartCompleted, IProviderHandlerPartCompleted {
    bool IsAvailable() override { return available; }
    Task<> Handle(RequestShowPartCompleted request) override {
        // Recorded before the outcome is known, so a request whose dialog fails is still counted
        // as handled.
        handled.push_back(request);
        if (fails) {
            // Waiting a frame first makes the failure come out of a dialog already under way,
            // after play was paused, and not out of the call itself.
            co_await DelayFrames(1);
            throw std::runtime_error("the dialog broke");
        }
        // Tests wait 1.1 s to be past this second.
        co_await Delay(1);
    }
    // The key is the trigger's name. Any name but "unmapped" finds this handler, even one that the
    // rules do not know.
    IHandlerPartCompleted* Get(const std::string& key) override { return key == "unmapped" ? nullptr : this; }

    bool available = true;
    bool fails = false;
    std::vector<RequestShowPartCompleted> handled;
};

/// Counts the coins that the steps pay.
struct Inflow final : IServiceRewardInflow {
    void Initialize() override {}
    void AddRewardsStored(const std::vector<CurrencyReward>&) override {}
    bool NeedApplyRewards() const override { return false; }
    void ApplyRewardsStored() override {}
    void Cleanup() override {}
    void ApplyRewards(const std::vector<CurrencyReward>& rewards) override {
        for (const CurrencyReward& reward : rewards) ApplyReward(reward);
    }
    void ApplyReward(const CurrencyReward& reward) override { coins += reward.count; }

    int coins = 0;
};

// Hands out the value held at the time of the call, so Start must fill it before the systems read
// it.
struct Config final : IProviderValue<ConfigDialogPartCompleted> {
    ConfigDialogPartCompleted Value() override { return value; }
    ConfigDialogPartCompleted value;
};

class PartCompletedRules : public ProgressWorldTest {
protected:
    /// A 4 x 4 puzzle under this trigger, whose entry for `pieces` has thresholds [25, 50, 75] that pay 10.
    void Start(std::string trigger, int pieces = 16) {
        config.value = {
            .triggerType = std::move(trigger),
            .statesToShow = {{.countPieces = pieces, .progressToShow = {25, 50, 75}, .stepReward = {10}}}};
        handler.handled.clear();
        graph.states.clear();
        inflow.coins = 0;
        executor.graph = &graph;
        StartWorld(
            [this](Container& container) {
                container.BindInstance(executor).As<IExecutorGraphStates>();
                container.BindInstance(handler).As<IProviderHandlerPartCompleted>();
                container.BindInstance(config).As<IProviderValue<ConfigDialogPartCompleted>>();
                container.BindInstance(inflow).As<IServiceRewardInflow>();
                InstallerSystemsGamePartCompleted::Install(container);
            },
            [](EcsWorld& world) {
                ComponentConfigLevel level;
                // The running puzzle has 4 x 4 = 16 pieces. Passing 36 to Start therefore
                // configures an entry that does not fit it.
                level.optionsSetupPuzzle.puzzleSize = {4, 4};
                world.CreateEntity(MarkerLevel{}, level);
                world.CreateEntity(MarkerProgressState{At(0.3f)});
            });
    }

    // A step is the index of its threshold in [25, 50, 75], so 0 stands for 25 %. A request that
    // belongs to no threshold carries -1.
    std::vector<int> Steps() const {
        std::vector<int> steps;
        for (const RequestShowPartCompleted& request : handler.handled) steps.push_back(request.StepIndex);
        return steps;
    }

    Graph graph;
    Executor executor;
    Handler handler;
    Inflow inflow;
    Config config;
};

TEST_F(PartCompletedRules, AThresholdFiresOnceWhenCrossedFromBelow) {
    Start("rewards");
    // The move from 20 % to 55 % crosses both 25 and 50, yet one request comes, for the lower step
    // 0, and 10 coins are paid.
    Move({{0.2f, 0.55f}});
    ASSERT_EQ(handler.handled.size(), 1u);
    EXPECT_EQ(handler.handled[0].StepIndex, 0);
    EXPECT_FLOAT_EQ(handler.handled[0].Progress, 0.55f);
    EXPECT_EQ(handler.handled[0].Trigger, "rewards");
    EXPECT_EQ(handler.handled[0].ConfigDialogStateProgress.stepReward.coins, 10);
    EXPECT_EQ(inflow.coins, 10);
    EXPECT_THAT(graph.states, ElementsAre("StateGamePause"));
    // Past the handler's second the dialog is over and the graph is told to play on.
    Seconds(1.1);
    EXPECT_THAT(graph.states, ElementsAre("StateGamePause", "StateGamePlaying"));

    // 50 % was passed already; landing on 75 % fires, starting on it does not, and 100 % never comes.
    Move({{0.55f, 0.6f}, {0.6f, 0.75f}});
    // Neither move crosses a threshold from below: the first starts on 75 and ends short of 100,
    // the second falls.
    Move({{0.75f, 0.8f}, {0.8f, 0}});
    EXPECT_THAT(Steps(), ElementsAre(0, 2));
    // Falling back under a threshold lets it fire again.
    Move({{0.8f, 0.4f}});
    // The fall to 40 % put 50 % ahead again, so landing on it fires step 1, which the first move
    // had passed without a request.
    Move({{0.4f, 0.5f}});
    EXPECT_THAT(Steps(), ElementsAre(0, 2, 1));
    // Steps 0, 2 and 1 were shown, at 10 coins each.
    EXPECT_EQ(inflow.coins, 30) << "each step that shows pays once";
}

TEST_F(PartCompletedRules, OnlyTheRunningSetUpAndAKnownTriggerCount) {
    // Only a step of the rewards trigger pays.
    for (const auto& [trigger, pieces, steps, coins] : {std::tuple{"ads_only", 16, std::vector{0}, 0},
                                                        {"progress", 16, {0}, 0},
                                                        {"rewards", 16, {0}, 10},
                                                        {"rewards", 36, {}, 0},
                                                        {"cooldown", 36, {-1, -1}, 0},
                                                        {"", 16, {}, 0},
                                                        {"other", 16, {}, 0}}) {
        // The provider returns a handler for all the names in the table, so the silence for "" and
        // "other" comes from the trigger rule and not from a missing handler.
        Start(trigger, pieces);
        Move({{0.2f, 0.3f}});
        // The first dialog must be over before the second move, so that it cannot hold back a
        // second request.
        Seconds(1.1);
        // No threshold lies between 30 % and 35 %, so the threshold triggers stay silent. The
        // cooldown trigger asks again regardless, and needs no entry for the size, hence its two
        // -1 steps.
        Move({{0.3f, 0.35f}});
        EXPECT_EQ(Steps(), steps) << trigger << " " << pieces;
        EXPECT_EQ(inflow.coins, coins) << trigger << " " << pieces;
    }
}

TEST_F(PartCompletedRules, WhileSwitchedOffRequestsAreDroppedNotDeferred) {
    Start("rewards");
    world->Publish(RequestEnablePartCompleted{false});
    // This crosses 25 % while switched off, so neither a dialog nor a payment follows.
    Move({{0.2f, 0.3f}});
    EXPECT_THAT(Steps(), IsEmpty());
    EXPECT_EQ(inflow.coins, 0);
    // The enable request of a frame counts before that frame's show requests.
    world->Publish(RequestEnablePartCompleted{true});
    // Crosses 50 %, so step 1 shows. Step 0, missed while switched off, is not made up for, and
    // its coins are not paid later.
    Move({{0.3f, 0.5f}});
    EXPECT_THAT(Steps(), ElementsAre(1));
    EXPECT_EQ(inflow.coins, 10);
}

TEST_F(PartCompletedRules, AnUnavailableHandlerPausesNothing) {
    Start("rewards");
    // Set after Start, which leaves this flag alone.
    handler.available = false;
    Move({{0.2f, 0.3f}});
    EXPECT_THAT(graph.states, IsEmpty());
    // The new Start empties the recorded states, so the next check sees this world's alone. For
    // this trigger name the provider returns null in place of a handler.
    Start("unmapped");
    Move({{0.2f, 0.3f}});
    EXPECT_THAT(graph.states, IsEmpty());
}

TEST_F(PartCompletedRules, AFailingHandlerIsLoggedAndPlayResumes) {
    Start("rewards");
    handler.fails = true;
    Move({{0.2f, 0.3f}});
    // Enough frames for the handler's one frame of delay and for play to resume after the
    // exception.
    Frames(2);
    // The resume must follow a failure too, otherwise a broken dialog would leave the puzzle
    // paused.
    EXPECT_THAT(graph.states, ElementsAre("StateGamePause", "StateGamePlaying"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("the dialog broke")));
}

TEST_F(PartCompletedRules, AnEntryOfNoSizeIsReadAsEmptyBesideTheOthers) {
    const auto config = SerializerJson().Deserialize<ConfigDialogPartCompleted>(
        R"({"trigger_type": "progress", "progress_settings": [{"size": 0, "progress": [10]},
            {"size": 16, "progress": [25, 50, 75], "step_reward": {"coins": 10}}]})");
    // The entry of size 0 keeps its place in the list and reads as empty; it is neither dropped
    // nor does it spoil the entry after it.
    ASSERT_EQ(config.statesToShow.size(), 2u);
    EXPECT_TRUE(config.statesToShow[0].IsEmpty());
    OptionsSetupPuzzle options;
    options.puzzleSize = {4, 4};
    // The lookup goes by the number of pieces: 4 x 4 gives 16, which passes over the empty entry
    // and finds the second one.
    ASSERT_NE(config.Find(options), nullptr);
    EXPECT_EQ(config.Find(options)->progressToShow, (std::vector{25, 50, 75}));
}

}  // namespace
}  // namespace jigsaw
