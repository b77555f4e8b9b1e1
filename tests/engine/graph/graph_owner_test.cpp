/*
 * Runs small behaviour trees and state machines, written as YAML, and compares the order of what
 * happened with an expected text. Make loads a graph into a new object, Start listens for its end
 * and starts it, and Frames lets it run. The Say tasks and the end listener append to one shared
 * Transcript. TakeTranscript empties that text, so a check sees what was written since the last
 * one.
 */
#include "engine/graph/graph_owner.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/templates.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Transcript {
    std::string text;
};

/// Writes its text when it starts, and "-text" when it is abandoned.
struct Say final : ActionTask {
    static void Describe(Fields<Say>& fields) {
        // The short form lets !Say a stand for !Say {text: a}.
        fields("text", &Say::text).ShortForm();
        fields("frames", &Say::frames);
        fields("succeeds", &Say::succeeds);
        fields("at", &Say::at);
    }

    void OnExecute() override {
        remaining = frames;
        if (text.Value() == "throw") throw std::runtime_error("thrown");
        EngineLocal<Transcript>().text += text.Value() + " ";
        if (at) at->SetActive(false);
    }
    void OnUpdate() override {
        // Compares before it counts down: with frames 0 the first update ends the task, with
        // frames 1 the second does. The ending update leaves remaining at -1, so OnStop then
        // writes nothing.
        if (remaining-- == 0) EndAction(succeeds);
    }
    void OnStop() override {
        if (remaining > 0) EngineLocal<Transcript>().text += "-" + text.Value() + " ";
    }

    GraphParameter<std::string> text;
    int frames = 0;
    bool succeeds = true;
    Handle<SceneObject> at;
    int remaining = 0;
};
JIGSAW_TYPE(Say);

struct Always final : ConditionTask {
    bool OnCheck() override { return true; }
};
JIGSAW_TYPE(Always);

class Graph : public RuntimeTest {
protected:
    GraphOwner& Make(const std::string& yaml) {
        auto& owner = SceneObject::Create("graph").AddComponent<GraphOwner>();
        ReadFields(YamlNode::Parse(yaml, "graph"), ObjectRef::Of(&owner));
        return owner;
    }

    static void Start(GraphOwner& owner) {
        owner.OnFinished += [](bool success) { EngineLocal<Transcript>().text += success ? "ok" : "failed"; };
        owner.StartGraph();
    }

    static std::string TakeTranscript() { return std::exchange(EngineLocal<Transcript>().text, {}); }
};

TEST_F(Graph, TreesFollowTheirShapes) {
    // A bar marks a frame after which the graph still runs. In the first case frame one writes a
    // and b and counts b down to 0, then comes the bar; frame two ends b, runs c and ends the
    // graph: "a b | c ok".
    const std::pair<std::string, std::string> cases[] = {
        {"[!Say a, !Say {text: b, frames: 1}, !Say c]", "a b | c ok"},
        {"[!Say {text: a, succeeds: false}, !Say b]", "a failed"},
        {"[!ActionSelector [!Say {text: a, succeeds: false}, !Say b, !Say c]]", "a b ok"},
        {"[!ActionParallel [!Say a, !Say {text: b, frames: 2}], !Say c]", "a b | | c ok"},
        {"[!ActionParallel [!Say {text: a, frames: 9}, !Say {text: b, succeeds: false}]]", "a b -a failed"},
        {"[!ActionRace [!Say {text: a, frames: 9}, !ActionDelay 0.03]]", "a | | -a ok"},
        {"[!ActionRepeat [!Say a]]", "a | a | a | a | "},
        {"[!ActionRepeat {until: Failure, do: [!Say {text: a, succeeds: false}]}]", "a ok"},
        {"[!ActionIf {if: !Always {invert: true}, then: [!Say a], else: [!Say b]}]", "b ok"},
        {"[!ActionWaitUntil {condition: !ConditionTaskList [Always, !Always {invert: true}]}]", "| | | | "},
    };
    for (const auto& [tree, expected] : cases) {
        GraphOwner& owner = Make("tree: " + tree);
        Start(owner);
        EXPECT_EQ(TakeTranscript(), "") << "Starting must not tick";
        // Four frames at most, since the plain ActionRepeat and the wait for a condition that does
        // not hold would go on.
        for (int frame = 0; frame < 4 && owner.IsRunning(); ++frame) {
            Frames();
            if (owner.IsRunning()) EngineLocal<Transcript>().text += "| ";
        }
        EXPECT_EQ(TakeTranscript(), expected) << tree;
        owner.StopGraph();
        // Drops what stopping wrote, or it would stand at the head of the next case.
        TakeTranscript();
    }
}

TEST_F(Graph, ThrowingActionIsLoggedAndFails) {
    Start(Make("tree: [!Say throw, !Say b]"));
    Frames(2);
    EXPECT_EQ(TakeTranscript(), "failed");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("thrown")));
}

TEST_F(Graph, MachineBranchesStaysAndIsTriggered) {
    GraphOwner& owner = Instantiate(Templates::Load<GraphOwner>("graphs/door"));
    Start(owner);
    Frames(3);
    EXPECT_EQ(TakeTranscript(), "hello refused locked ");
    EXPECT_EQ(owner.CurrentStateName(), "Locked");

    EXPECT_THROW(owner.TriggerState("Nowhere"), std::out_of_range);
    EXPECT_THROW(owner.Variables().Set("guest", 5), std::logic_error);
    owner.Variables().Set("guest", std::string("Ada"));
    // No frame runs between here and the next check, so TriggerState itself has to leave the old
    // state and run the new one. The text -waiting shows that its task still had frames to go.
    owner.TriggerState("Waiting");
    owner.TriggerState("Open");
    EXPECT_EQ(TakeTranscript(), "waiting -waiting Ada ok");
    EXPECT_FALSE(owner.Object().Find("bell")->ActiveSelf());
    EXPECT_FALSE(owner.IsRunning());
}

TEST_F(Graph, RingOfInstantStatesDoesNotHangTheFrame) {
    Start(Make("states: [{name: A, do: [!Say a], success: B}, {name: B, do: [!Say b], success: A}]"));
    Frames(2);
    // One round a frame: A and B end at once and hand over to each other, which would otherwise go
    // on without end inside the first frame.
    EXPECT_EQ(TakeTranscript(), "a b a b ");
}

TEST_F(Graph, ListsTasksAtAnyDepthOnceAndEndsThemWithTheOwner) {
    GraphOwner& owner = Make("tree: [!ActionIf {if: !ConditionTaskList [Always], else: [!Say a]}]");
    std::vector<Handle<GraphTask>> leaves;
    for (GraphTask* task : owner.Tasks()) {
        if (dynamic_cast<Say*>(task) || dynamic_cast<Always*>(task)) leaves.push_back(task);
    }
    // Always sits in a list inside the condition and Say in the else branch. A task listed twice
    // would make the count larger than 2.
    ASSERT_EQ(leaves.size(), 2u);
    owner.Object().DestroyNow();
    EXPECT_FALSE(leaves[0] || leaves[1]);
}

TEST_F(Graph, TransitionToAnUnknownStateFailsTheLoad) {
    EXPECT_THAT([&] { Make("states: [{name: A, failure: Typo}]"); },
                testing::ThrowsMessage<AssetError>(HasSubstr("graph:1: The graph has no state Typo")));
}

}  // namespace
}  // namespace jigsaw
