/*
 * Drives small object trees through frames and compares the order in which their components' hooks
 * run. A HookProbe writes each hook to the Journal, which the fixture points at its own list, and
 * may then run a reaction that the test has set for that hook, so a test can throw, destroy or
 * reparent from inside a hook. Heard() hands over the list and empties it, so an expectation
 * covers just what happened since the last call. What is done between two calls therefore matters
 * as much as the expectation itself.
 */
#include "engine/scene/scene_tree.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/templates.hpp"
#include "support/scene_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Kept in an EngineLocal, so that a probe made from template text finds it without a pointer to
// the fixture.
struct Journal {
    Callback<std::string> write;
};

/// Writes each of its hooks to the journal, and then does what the test gave it for that hook.
class HookProbe final : public Component {
public:
    // Keyed by the hook names that Note() is given, such as "update".
    std::map<std::string, std::function<void()>> reactions;

private:
    // Writes entries such as "a awake". The entry goes in before the reaction runs, so whatever
    // the reaction sets off is listed after the hook that caused it.
    void Note(const std::string& hook) {
        EngineLocal<Journal>().write(Object().Name() + " " + hook);
        if (reactions.contains(hook)) reactions[hook]();
    }

    void OnAwake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};
JIGSAW_TYPE(HookProbe);

class SceneTreeTest : public SceneTest {
protected:
    SceneTreeTest() {
        EngineLocal<Journal>().write = [this](const std::string& entry) { _journal.push_back(entry); };
    }
    // Ends the runtime while _journal still exists. The members of this class die before the base
    // class does, so destroy hooks run from there would write into a dead list.
    ~SceneTreeTest() override { runtime.reset(); }

    std::vector<std::string> Heard() { return std::exchange(_journal, {}); }

    /// Started, and with nothing in the journal.
    SceneObject& Family() {
        // Both probes have been through awake, enable, start and a first update by the time
        // Heard() drops the entries, so a test sees neither of them start.
        SceneObject& root = Spawn("{name: a, HookProbe: , children: [{name: b, HookProbe: }]}");
        Frames();
        Heard();
        return root;
    }

    static auto& ReactionsOf(const SceneObject& object) {
        return object.RequireComponent<HookProbe>().reactions;
    }

private:
    std::vector<std::string> _journal;
};

TEST_F(SceneTreeTest, ASubtreeWakesWholeThenStartsAndUpdates) {
    SceneObject& root = Spawn(R"(
        name: a
        HookProbe:
        children:
          - {name: b, HookProbe: }
          - {name: off, HookProbe: {enabled: false}}
          - {name: hidden, active: false, HookProbe: })");
    // The awakes all come before the first enable. The disabled probe of "off" awakes but is not
    // enabled; "hidden" is inactive and hears nothing at all.
    EXPECT_THAT(Heard(), ElementsAre("a awake", "b awake", "off awake", "a enable", "b enable"));
    Frames();
    EXPECT_THAT(Heard(), ElementsAre("a start", "b start", "a update", "b update", "a late", "b late"));

    root.SetActive(false);
    Frames();
    EXPECT_THAT(Heard(), ElementsAre("a disable", "b disable"));
    // Switching a parent off leaves the child's own flag alone; just its state in the hierarchy
    // changes.
    EXPECT_TRUE(root.Child(0).ActiveSelf());
    EXPECT_FALSE(root.Child(0).ActiveInHierarchy());

    // The enables and disables of these switches are dropped by Heard(). What counts is the next
    // frame, which updates both without a second start.
    root.SetActive(true);
    root.Child(0).SetActive(false);
    root.Child(0).SetActive(true);
    Heard();
    Frames();
    EXPECT_THAT(Heard(), ElementsAre("a update", "b update", "a late", "b late"));

    root.DestroyNow();
    // "off" was never enabled, so it is destroyed without a disable, and "hidden", which never
    // awoke, has no entry even now.
    EXPECT_THAT(Heard(), ElementsAre("a disable", "b disable", "a destroy", "b destroy", "off destroy"));
}

TEST_F(SceneTreeTest, DestructionWaitsForTheEndOfTheFrame) {
    // Handles instead of references, because they are asked after the objects are gone.
    const Handle root = &Family();
    const Handle probe = root->Child(0).GetComponent<HookProbe>();
    const Handle rect = &root->Child(0).Transform();
    // Three overlapping requests: the root twice, and a probe that would go with it anyway. They
    // must still add up to a single "b destroy".
    root->Destroy();
    root->Destroy();
    probe->Destroy();
    EXPECT_TRUE(root && probe);
    Frames();
    EXPECT_FALSE(root || probe || rect);
    EXPECT_EQ(std::ranges::count(Heard(), "b destroy"), 1);
    EXPECT_THAT(SceneTree::Current().Roots(), IsEmpty());
}

TEST_F(SceneTreeTest, AnUpdateMayThrowOrDestroyItsOwnTree) {
    SceneObject& root = Family();
    ReactionsOf(root)["update"] = [] { throw std::runtime_error("boom"); };
    // A chain inside one update: b destroys itself, and its destroy hook then destroys the root
    // above it. The throw from a, just before, must not keep b from its update.
    ReactionsOf(root.Child(0))["update"] = [&] { root.Child(0).DestroyNow(); };
    ReactionsOf(root.Child(0))["destroy"] = [&] { root.DestroyNow(); };
    Frames(2);
    // The second frame adds nothing, and no late update follows for either object.
    EXPECT_THAT(Heard(),
                ElementsAre("a update", "b update", "b disable", "b destroy", "a disable", "a destroy"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("boom")));
}

TEST_F(SceneTreeTest, ADyingParentCanHandItsChildToAPool) {
    SceneObject& root = Family();
    const Handle child = &root.Child(0);
    SceneObject& pool = SceneObject::Create("pool");
    // The root's destroy hook runs before the child's, which leaves time to move the child out of
    // the dying tree.
    ReactionsOf(root)["destroy"] = [&] { child->SetParent(&pool); };
    root.DestroyNow();
    Frames();
    EXPECT_EQ(child->Path(), "/pool/b");
    // b was already disabled with its parent, so it is enabled again under the pool. It is not
    // destroyed and does not start a second time.
    EXPECT_THAT(Heard(),
                ElementsAre("a disable", "b disable", "a destroy", "b enable", "b update", "b late"));
}

TEST_F(SceneTreeTest, TheFirstComponentOfARoleIsFoundUntilItIsRemoved) {
    SceneObject& object = SceneObject::Create("object");
    EXPECT_EQ(object.WithRole(ComponentRole::CanvasGroup), nullptr);
    auto& first = object.AddComponent<CanvasGroup>();
    auto& second = object.AddComponent<CanvasGroup>();
    EXPECT_EQ(object.WithRole(ComponentRole::CanvasGroup), &first);
    // Destroy() takes effect at the end of the frame, so the lookup is repeated after Frames().
    first.Destroy();
    Frames();
    EXPECT_EQ(object.WithRole(ComponentRole::CanvasGroup), &second);
    second.Destroy();
    Frames();
    EXPECT_EQ(object.WithRole(ComponentRole::CanvasGroup), nullptr);
}

TEST_F(SceneTreeTest, SiblingIndexClampsAndCyclesAreRefused) {
    SceneObject& root = Spawn("children: [{name: a}, {name: b}, {name: c}]");
    const auto order = [&] { return root.Child(0).Name() + root.Child(1).Name() + root.Child(2).Name(); };
    // 99 is clamped to the last place, which turns abc into bca; -4 below is clamped to the first,
    // which gives cba.
    root.Find("a")->SetSiblingIndex(99);
    EXPECT_EQ(order(), "bca");
    root.Find("c")->SetSiblingIndex(-4);
    EXPECT_EQ(order(), "cba");
    // The new parent would be the root's own child.
    EXPECT_THROW(root.SetParent(root.Find("a")), std::logic_error);
    EXPECT_THROW(root.Child(3), std::out_of_range);
}

TEST_F(SceneTreeTest, ASceneLoadReplacesAllButTheKeptRoots) {
    WriteTemplate("scenes/Menu", "HookProbe:");
    WriteTemplate("scenes/Broken", "Nonsense:");
    SceneTree& tree = SceneTree::Current();
    const Handle first = &tree.LoadSceneNow("Menu");
    const Handle stray = &SceneObject::Create("stray");
    const Handle kept = &SceneObject::Create("kept", first.Get());
    kept->KeepAcrossScenes();
    // A disabled probe has no disable to report, so the old scene leaves just "Menu destroy" in
    // the journal.
    first->RequireComponent<HookProbe>().SetEnabled(false);
    Heard();

    // The template names an unknown type. The load fails before the running scene is touched, so
    // Menu stays active.
    EXPECT_THROW(Await(tree.LoadScene("Broken")), AssetError);
    EXPECT_EQ(tree.ActiveSceneName(), "Menu");

    // Tells when the event is raised: after the old scene is destroyed and before the new one
    // awakes.
    tree.OnSceneCreated += [](SceneObject&) { EngineLocal<Journal>().write("created"); };
    const Task<> load = tree.LoadScene("Menu");
    // Starting a load destroys nothing yet; the old scene lives on until the task is run by
    // frames.
    EXPECT_TRUE(first);
    Await(load);
    EXPECT_THAT(Heard(), ElementsAre("Menu destroy", "created", "Menu awake", "Menu enable", "Menu start",
                                     "Menu update", "Menu late"));
    // The stray root goes with the old scene although it was never part of the template, while
    // "kept" outlives the parent it was created under.
    EXPECT_FALSE(first || stray);
    EXPECT_TRUE(kept);
}

TEST_F(SceneTreeTest, ShutdownDestroysTheSceneBeforeTheKeptRoots) {
    SceneObject::Create("scene").AddComponent<HookProbe>();
    Spawn("{name: kept, HookProbe: }").KeepAcrossScenes();
    Heard();
    runtime.reset();
    EXPECT_THAT(Heard(), ElementsAre("scene disable", "scene destroy", "kept disable", "kept destroy"));
}

}  // namespace
}  // namespace jigsaw
