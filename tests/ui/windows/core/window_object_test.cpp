/*
 * Checks window objects through their whole life: show and hide transitions, links and searches in
 * the object tree, modules, spawning, pools, and entries whose object was destroyed while still
 * listed. A test describes its objects in YAML, opens a window or loads a template from that,
 * finds its probes by tag and steps the engine by frames or seconds. Hooks go to the shared trace,
 * which is emptied by reading, so a Take with no check around it marks the point from which the
 * next expectation counts.
 */
#include "engine/render/graphic.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/templates.hpp"
#include "probes.hpp"

namespace jigsaw {
namespace {

using namespace testing;
using enum ObjectState;

struct ProbeModule : WindowComponentModule {
    void OnInit() override { Trace::Add("module of " + windowComponent->GetTag() + ":init"); }
};

// Derives from ProbeModule so that a search for ProbeModule finds it too, which lets a test see
// that a failed init leaves the module in its place.
struct BrokenModule final : ProbeModule {
    void OnInit() override { throw std::runtime_error("broken"); }
};

// Keeps the completion callback of its load, so loading lasts until the test calls `finish`.
struct SlowProbe final : Probe, ILoadable {
    Callback<> finish;
    void Load(Callback<> onComplete) override { finish = onComplete; }
};

/// Notes the window that it is set up for.
struct SetupProbe final : Probe {
    void Setup(WindowObject* source, ILayoutedWindowObject* layouted) override {
        Trace::Add(GetTag() + ":setup for " + (source ? source->GetTag() : "none"));
        // Probe's own set-up still has to run, or the object would only be noted and not set up.
        Probe::Setup(source, layouted);
    }
};

/// Hides the object that it holds by default, as a module that shows it on its own terms would.
struct HoldingModule final : WindowComponentModule {
    static void Describe(Fields<HoldingModule>& fields) { fields("held", &HoldingModule::held); }

    Handle<WindowComponent> held;

    // Holding nothing, it returns before it adds a record. Otherwise it forces the flag on the
    // held object and leaves a record there of this module and of the flag that it holds.
    void ValidateEditor() override {
        if (!held) return;
        held->hiddenByDefault = true;
        WindowObject::EditorParametersRegistry record(*this);
        record.holdHiddenByDefault = true;
        held->AddEditorParametersRegistry(record);
    }
};

JIGSAW_TYPE(HoldingModule);
JIGSAW_TYPE(ProbeModule);
JIGSAW_TYPE(SetupProbe);
JIGSAW_TYPE(BrokenModule);
JIGSAW_TYPE(SlowProbe);

class WindowObjects : public ProbeTest {
protected:
    WindowBase& OpenWith(const std::string& children) {
        Define("A", "", children);
        return Open("A");
    }

    // Each call writes under the same key "item", which is also the address that tests use when
    // they load the template themselves.
    static const Probe& Item(const std::string& yaml) {
        Write("item", yaml);
        return Templates::Load<Probe>("item");
    }

    /// What a lazy search gives.
    static auto Collect(auto&& sequence) {
        std::vector<std::remove_pointer_t<decltype(*sequence.begin())>*> all;
        for (auto* found : sequence) all.push_back(found);
        return all;
    }

    // Runs the tags together without a separator, so one-letter tags read as an order: a, b, c, c
    // gives "abcc".
    static std::string TagsOf(auto&& objects) {
        std::string tags;
        for (const WindowObject* object : objects) tags += object->GetTag();
        return tags;
    }
};

TEST_F(WindowObjects, StayAsCodeOrTheirDefaultHasThemThroughTheirParentsTransitions) {
    OpenWith(
        "{Probe: {tag: box}, children: [{Probe: {tag: hint, hiddenByDefault: true}, Image: {}}, "
        "{Probe: {tag: closed}, Image: {}}, {Probe: {tag: plain}, Image: {}}]}");
    const auto visible = [&] {
        std::string tags;
        for (const std::string tag : {"hint", "closed", "plain"})
            tags += engine.IsVisible(tag) ? tag + " " : "";
        return tags;
    };
    const auto cycle = [&](TransitionParameters parameters) {
        engine.Await(Tagged("box").Hide(parameters));
        EXPECT_EQ(visible(), "");
        engine.Await(Tagged("box").Show(parameters));
    };
    EXPECT_EQ(visible(), "closed plain ");

    // A hide asked for by code outlives the parent's cycle, so "closed" stays away when box comes
    // back. In the same way "hint" stays hidden by its default until code shows it, and from then
    // on it returns with box.
    Tagged("closed").Hide().Forget();
    cycle({});
    EXPECT_EQ(visible(), "plain ");
    Tagged("hint").Show().Forget();
    cycle({});
    EXPECT_EQ(visible(), "hint plain ");
    // With the ignoring of such calls switched on, box brings "closed" back although code has
    // hidden it. The check looks for a part of the text only and so leaves open what "hint" does.
    cycle({.data = {.replaceIgnoreTouch = true, .ignoreTouch = true}});
    EXPECT_THAT(visible(), HasSubstr("closed plain "));
}

TEST_F(WindowObjects, ATransitionBeginsInAnyStateFromTheLoadOnButItsOwn) {
    OpenWith("{Probe: {tag: x}}");
    Probe& x = Tagged<Probe>("x");
    const TransitionParameters now{.data = {.immediately = true}};
    // The state before, then after a show, and after a hide, each run within the call.
    const std::tuple<ObjectState, ObjectState, ObjectState> cases[] = {
        {NotInitialized, NotInitialized, NotInitialized},
        {Initializing, Initializing, Initializing},
        {Loading, Shown, Hidden},
        {Shown, Shown, Hidden},
        {Hiding, Shown, Hiding},
        {DeInitializing, Shown, Hidden},
    };
    for (const auto& [before, shown, hidden] : cases) {
        x.SetState(before);
        x.Show(now).Forget();
        EXPECT_EQ(x.GetState(), shown) << static_cast<int>(before);
        // The show may have moved the state on, so it is set again before the hide. From Loading,
        // for example, the show ends in Shown, but the hide has to be measured from Loading as
        // well.
        x.SetState(before);
        x.Hide(now).Forget();
        // Before loading, neither call moves the state. From Hiding, a show goes through to Shown
        // while a further hide leaves the state at Hiding.
        EXPECT_EQ(x.GetState(), hidden) << static_cast<int>(before);
    }
    x.SetState(Hidden);
}

TEST_F(WindowObjects, ATransitionThatLeavesOutTheChildrenStopsOnlyTheParentsOwnAnimations) {
    OpenWith("{Probe: {tag: box}, children: [{Probe: {tag: inner}, Image: {}}]}");
    WindowComponent& box = Tagged("box");
    WindowComponent& inner = Tagged("inner");
    // The call returns a changed copy, and the shared Default must stay as it is. The flag checked
    // below tells that a choice was made, not which one: it is set although the choice is false.
    const TransitionParameters alone = TransitionParameters::Default.ReplaceAffectChildren(false);
    EXPECT_TRUE(alone.data.replaceAffectChilds);
    EXPECT_FALSE(TransitionParameters::Default.data.replaceAffectChilds);

    engine.Await(box.Hide(alone));
    EXPECT_EQ(box.GetState(), Hidden);
    // The first hide leaves the children out, so inner is still Shown while box is Hidden. The
    // later hide names the children explicitly and takes inner along.
    EXPECT_EQ(inner.GetState(), Shown);
    engine.Await(box.Show(alone));
    engine.Await(box.Hide(TransitionParameters::Default.ReplaceAffectChildren(true)));
    EXPECT_EQ(inner.GetState(), Hidden);
}

TEST_F(WindowObjects, AnOvertakenHideDoesNotCutALaterOneShort) {
    OpenWith("{Probe: {tag: x}}");
    WindowComponent& x = Tagged("x");
    // The delay of a frame keeps each transition open when the next call comes, so the show
    // overtakes the first hide and the second hide overtakes the show.
    const TransitionParameters slow{.data = {.delayFrame = 1}};
    x.Hide(slow).Forget();
    x.Show(slow).Forget();
    const Task<> hide = x.Hide(slow);
    engine.Frames(5);
    // Had the end of the overtaken first hide been applied to the second one, x would be Hidden by
    // now.
    EXPECT_EQ(x.GetState(), Hiding);

    // This form lets the running hide finish before it shows: the state is still Hiding right
    // after the call, and Shown comes only after the hide's end hook.
    const Task<> show = x.ShowHideWithAwait(true);
    EXPECT_EQ(x.GetState(), Hiding);
    engine.Await(show);
    // Two hides were started since the window opened, but only the one that was not overtaken
    // writes its end.
    EXPECT_THAT(Trace::Take("x:hide-end"), SizeIs(1));
    EXPECT_EQ(x.GetState(), Shown);
    // Each transition, overtaken or not, has handed its record back.
    const PoolCounters& records =
        PoolClass<WindowSystem::ShowHideClosureParametersClass>::Internal().Counters();
    // The lower bound proves that the pool was used at all; the equality below would also hold
    // with zero on both sides.
    EXPECT_GE(records.spawned, 5);
    EXPECT_EQ(records.despawned, records.spawned);
}

TEST_F(WindowObjects, AHideWaitsUntilTheObjectIsReady) {
    OpenWith("{Probe: {tag: x}}");
    Tagged("x").SetReadyToHide(false);
    const Task<> hide = Tagged("x").Hide();
    // The hide has begun but cannot end while the flag is off, however much time passes. Once the
    // flag is back, stepping the engine is enough to complete the task.
    engine.Seconds(1);
    EXPECT_EQ(Tagged("x").GetState(), Hiding);
    Tagged("x").SetReadyToHide(true);
    engine.Frames();
    EXPECT_TRUE(hide.IsCompleted());
}

TEST_F(WindowObjects, AChildStillFadingOnItsOwnWhenItsParentEndsEndsWithItAndFadesNoFurther) {
    OpenWith(
        "{name: box, CanvasGroup: , Probe: {tag: box, animationParameters: [{type: AlphaAnimationParameters, "
        "canvasGroup: ., durationShow: 0.3, durationHide: 0.3}]}, children: [{name: late, CanvasGroup: , "
        "Probe: {tag: late, hiddenByDefault: true, ignoreHideRecursive: true, animationParameters: "
        "[{type: AlphaAnimationParameters, canvasGroup: ., durationShow: 1, durationHide: 1}]}}]}");
    WindowComponent& box = Tagged("box");
    WindowComponent& late = Tagged("late");
    const CanvasGroup& group = *late.Object().GetComponent<CanvasGroup>();
    // The first case is a show, so box has to start out hidden. The hooks that this hide writes
    // are dropped with those of the opening.
    engine.Await(box.Hide({.data = {.immediately = true}}));
    Trace::Take();
    // The child's own transition begins while its parent's runs, and would outlast it.
    const std::tuple<bool, ObjectState, float, std::vector<std::string>> cases[] = {
        {true, Shown, 1, {"late:show-end", "box:show-end"}},
        {false, Hidden, 0, {"late:hide-end", "box:hide-end"}},
    };
    for (const auto& [show, state, alpha, ends] : cases) {
        const Task<> parent = box.ShowHide(show, {});
        engine.Frames(3);
        // The child fades for 1 second and box for 0.3, so left alone the child would still be
        // fading for about 0.7 seconds after box has ended.
        late.ShowHide(show, {}).Forget();
        engine.Await(parent);
        EXPECT_EQ(late.GetState(), state) << show;
        engine.Frames(3);
        // Alpha is read twice. Shortly after the parent's end a fade that still runs would show a
        // value between 0 and 1; a second later, one that had moved on would show a changed value.
        EXPECT_EQ(group.alpha, alpha) << show;
        engine.Seconds(1);
        EXPECT_EQ(group.alpha, alpha) << show;
        // The child's end has to come before its parent's. Taking the lines also drops the begin
        // hooks that the filter leaves out, so the next case starts with an empty trace.
        EXPECT_EQ(Trace::Take("-end"), ends) << show;
    }
}

TEST_F(WindowObjects, OneThatKeepsItsPlaceCullsOnlyItsOwnDrawingAndUnderAHiddenParentStaysHidden) {
    OpenWith(
        "{Probe: {tag: x, renderBehaviourOnHidden: TurnOffRenderers}, RectMask: {}, Image: {}, children: ["
        "{name: plain, Image: {}}, {Probe: {tag: own, ignoreHideRecursive: true, ignoreShowRecursive: true,"
        " renderBehaviourOnHidden: TurnOffRenderers}, Image: {}}]}");
    WindowComponent& x = Tagged("x");
    WindowComponent& own = Tagged("own");
    // Hiding by renderers culls a graphic and also sets its alpha to 0, as the checks on `plain`
    // show, so an object counts as drawn only when both are back.
    const auto drawn = [](const WindowComponent& object) {
        const auto& graphic = *object.Object().GetComponent<Graphic>();
        return !graphic.culled && graphic.alpha == 1;
    };
    const Graphic& plain = *x.Object().Find("plain")->GetComponent<Graphic>();

    engine.Await(x.Hide());
    // The object itself stays active; only its mask, its image and the image of the plain child
    // below it are turned off. The child `own` is a window object with its own drawing and ignores
    // its parent's hide, so it goes on being drawn.
    EXPECT_TRUE(x.Object().ActiveInHierarchy());
    EXPECT_FALSE(drawn(x));
    EXPECT_TRUE(plain.culled);
    EXPECT_EQ(plain.alpha, 0);
    EXPECT_FALSE(x.Object().GetComponent<RectMask>()->Enabled());
    EXPECT_TRUE(drawn(own));

    // While its parent is hidden, its own show changes only its flag.
    engine.Await(own.Hide());
    EXPECT_FALSE(drawn(own));
    engine.Await(own.Show());
    EXPECT_FALSE(drawn(own));

    engine.Await(x.Show());
    EXPECT_TRUE(drawn(x));
    EXPECT_TRUE(x.Object().GetComponent<RectMask>()->Enabled());
    // Its settings make `own` ignore its parent's show, so the test makes it visible itself, now
    // that x is shown again.
    own.SetVisible();
    EXPECT_TRUE(drawn(own));
}

TEST_F(WindowObjects, ATemplateLinksEachObjectToTheNearestAboveAndListsItsOwnDrawing) {
    const Probe& box = Item(
        "{Probe: {tag: box}, RectMask: {}, Image: {}, Canvas: {}, children: ["
        "{name: plain, Image: {}, children: [{name: shut, active: false, RectMask: {}, Image: {}}]},"
        "{Probe: {tag: out, allowRegisterInRoot: false}, Image: {}},"
        "{Probe: {tag: mid}, children: [{Probe: {tag: deep}, Image: {}}]}]}");
    // Throws on an unknown tag, so a mistyped one fails the test under its own name instead of
    // handing out a null to dereference.
    const auto probe = [&box](const std::string& tag) -> const Probe& {
        for (const Probe* found : box.Object().GetComponentsInChildren<Probe>(Search::All))
            if (found->GetTag() == tag) return *found;
        throw std::out_of_range(tag);
    };
    const SceneObject& plain = *box.Object().Find("plain");
    const SceneObject& shut = *plain.Find("shut");

    // The object `out` is kept off the list by allowRegisterInRoot but still links up to box, so a
    // link upwards does not imply an entry in the list above. The object `deep` belongs to mid,
    // the nearest above it, and so is missing here.
    EXPECT_THAT(box.subObjects, ElementsAre(&probe("mid")));
    EXPECT_EQ(probe("deep").rootObject, &probe("mid"));
    EXPECT_EQ(probe("out").rootObject, &box);
    EXPECT_TRUE(box.isObjectRoot);
    EXPECT_FALSE(probe("mid").isObjectRoot);
    // The canvas counts only for the object that has one on its own node: mid lies below box and
    // its canvas, yet its flag is false.
    EXPECT_TRUE(box.hasObjectCanvas);
    EXPECT_EQ(box.objectCanvas, box.Object().GetComponent<Canvas>());
    EXPECT_FALSE(probe("mid").hasObjectCanvas);

    // Masks first, of the active part only; then every graphic, down to the next window objects.
    using Item = WindowObject::RenderItem;
    // An item for a graphic names the same object twice, since Graphic stands both for the
    // renderer and for what it draws.
    const auto graphic = [](const SceneObject& node) {
        Graphic* found = node.GetComponent<Graphic>();
        return Item{.canvasRenderer = found, .graphics = found};
    };
    // The inactive `shut` is missing among the masks, but its image is listed. The images of `out`
    // and `deep` are left out because those are window objects themselves.
    EXPECT_THAT(box.canvasRenderers, ElementsAre(Item{.rectMask = box.Object().GetComponent<RectMask>()},
                                                 graphic(box.Object()), graphic(plain), graphic(shut)));
    EXPECT_THAT(probe("deep").canvasRenderers, ElementsAre(graphic(probe("deep").Object())));
    // Having no graphic of its own, mid stays empty and does not take over the one that deep has.
    EXPECT_THAT(probe("mid").canvasRenderers, IsEmpty());
}

TEST_F(WindowObjects, AHolderIsRecordedOnWhatItHoldsUntilItNoLongerHoldsIt) {
    Item(
        "{Probe: {tag: holder, modules: [{type: HoldingModule, held: hint}]}, children: ["
        "{name: hint, Probe: {tag: hint}}]}");
    // Works on the loaded template itself, not on a spawned copy. Loading has already run the
    // validation, as the one record below shows, and the test needs write access to run it again
    // and to change what is held.
    Probe& holder = const_cast<Probe&>(Templates::Load<Probe>("item"));
    Probe& hint = *holder.Object().Find("hint")->GetComponent<Probe>();
    auto& module = *holder.GetModule<HoldingModule>();
    ASSERT_THAT(hint.registry, SizeIs(1));
    EXPECT_TRUE(hint.hiddenByDefault);
    EXPECT_EQ(hint.registry[0].holder, &holder);
    EXPECT_EQ(hint.registry[0].moduleHolder, &module);
    EXPECT_TRUE(hint.registry[0].holdHiddenByDefault);
    EXPECT_EQ(hint.registry[0].GetHolderName(), holder.Object().Name());

    // The holder validates its children, which run the holder again: once, and the record is not doubled.
    holder.ContextValidateEditor();
    hint.ContextValidateEditor();
    EXPECT_THAT(hint.registry, SizeIs(1));

    // Now the module's validation returns early and adds nothing, so the old record goes when hint
    // is validated and none takes its place.
    module.held = nullptr;
    hint.ContextValidateEditor();
    EXPECT_THAT(hint.registry, IsEmpty());
}

TEST_F(WindowObjects, NestThroughPlainNodesAndOnOneNode) {
    WindowBase& window = OpenWith(
        "{children: [{Probe: {}, ProbeButton: {tag: b}, tag: a, children: ["
        "{Probe: {tag: c}}, {Probe: {tag: x, allowRegisterInRoot: false}}]}]}, {Probe: {tag: c}}");
    // Two window objects on one node nest: a is the parent of b, and the c below that node hangs
    // under b. The walk goes down before it goes on, hence a, b, the inner c and then the outer c.
    // The object x is not registered with its parent and so is not met.
    EXPECT_EQ(TagsOf(ExtensionsWindowObject::FindComponents<Probe>(window)), "abcc");
    EXPECT_EQ(Tagged("c").rootObject, &Tagged("b"));
    EXPECT_EQ(Tagged("b").rootObject, &Tagged("a"));
    EXPECT_EQ(ExtensionsWindowObject::FindComponentParent<IInteractable>(Tagged("c")),
              &Tagged<ProbeButton>("b"));
    EXPECT_EQ(TagsOf(ExtensionsWindowObject::FindWithSearchId<Probe>(window, "c")), "cc");

    ProbeButton* button = nullptr;
    // True tells only that the tag was found. The object tagged a is no ProbeButton, so the
    // pointer stays null, and a caller has to check it as well.
    EXPECT_TRUE(ExtensionsWindowObject::TryFindWithTagGeneric(window, "a", button));
    EXPECT_EQ(button, nullptr);

    // The list forms add to what the caller's list holds already.
    std::vector<Probe*> probes{&Tagged<Probe>("b")};
    ExtensionsWindowObject::FindComponents<Probe>(window, probes,
                                                  [](const Probe& probe) { return probe.GetTag() == "c"; });
    EXPECT_EQ(TagsOf(probes), "bcc");
    const auto tagged = [](const std::string& tag, const Probe& probe) { return probe.GetTag() == tag; };
    // This form hands its extra argument on to the predicate, so one lambda without captures
    // serves different tags. The hit goes to the end and turns "bcc" into "bcca".
    ExtensionsWindowObject::FindComponents<Probe>(window, std::string("a"), probes, tagged);
    EXPECT_EQ(TagsOf(probes), "bcca");
    EXPECT_EQ(ExtensionsWindowObject::FindComponentParent<Probe>(Tagged("c"), std::string("a"), tagged),
              &Tagged("a"));
    std::vector<WindowObject*> objects{&window};
    ExtensionsWindowObject::FindWithSearchId(window, "b", objects);
    EXPECT_THAT(objects, ElementsAre(&window, &Tagged("b")));
}

TEST_F(WindowObjects, SearchesWalkATreeThatChangesUnderThemAsFarAsTheirCallerGoes) {
    WindowBase& window = OpenWith("{Probe: {tag: a}}, {Probe: {tag: b}}, {Probe: {tag: c}}");
    WindowObject& layout = *Tagged("a").rootObject;

    // The guarded walk reads each list as it goes: what leaves is not met, what comes is.
    std::string tags;
    for (Probe* probe : ExtensionsWindowObject::FindComponents<Probe>(window)) {
        tags += probe->GetTag();
        // The change comes while the walk stands on a, with b and c still ahead: b is taken out
        // before its turn, and d is put below c before the walk goes down there, which gives
        // "acd".
        if (tags == "a") {
            layout.RemoveSubObject(Tagged("b"));
            Tagged("c").SpawnObjectSync(Item("Probe: {tag: d}"));
        }
    }
    EXPECT_EQ(tags, "acd");

    // A caller that stops early has walked no further: a dead entry beyond goes unreported until then.
    Tagged("c").Object().DestroyNow();
    EXPECT_EQ(*ExtensionsWindowObject::FindComponents<Probe>(window).begin(), &Tagged("a"));
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
    // Puts a second entry for the dead c in front, so the list reads dead, a, dead. The first is
    // reported at index 0 and removed, which moves the other from index 2 to 1; that is why the
    // log names 0 and 1.
    layout.subObjects.insert(layout.subObjects.begin(), layout.subObjects.back());
    // No object has this tag, so the search runs to the end of the list and meets both dead
    // entries.
    EXPECT_EQ(ExtensionsWindowObject::FindComponent<Probe>(
                  window, [](const Probe& probe) { return probe.GetTag() == "e"; }),
              nullptr);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("index [0]"), HasSubstr("index [1]")));
    EXPECT_THAT(layout.subObjects, ElementsAre(&Tagged("a")));

    // The plain walk takes a list as it goes into it, at the step after the one that gave its object, so
    // what the caller adds below the object just given is seen. It fails at the step after a list it went
    // into changed, also in place.
    Probe& a = Tagged<Probe>("a");
    a.SpawnObjectSync(Item("Probe: {tag: e}"));
    auto byId = ExtensionsWindowObject::FindWithSearchId<Probe>(window, "a");
    auto step = byId.begin();
    EXPECT_EQ(*step, &a);
    Write("inner", "Probe: {tag: a}");
    Probe& inner = a.SpawnObjectSync(Templates::Load<Probe>("inner"));
    ASSERT_NE(++step, std::default_sentinel);
    EXPECT_EQ(*step, &inner);
    // Swapping the two children leaves the list at the same length, so a check of its size alone
    // would not notice the change.
    std::swap(a.subObjects.front(), a.subObjects.back());
    EXPECT_THROW(++step, std::logic_error);
}

TEST_F(WindowObjects, SearchesByIdAndForModulesPassADestroyedEntryByAndLeaveItWhereItIs) {
    WindowBase& window = OpenWith(
        "{Probe: {tag: t, modules: [ProbeModule]}, children: [{Probe: {tag: dead}}]}, "
        "{Probe: {tag: dead, modules: [ProbeModule]}}, {Probe: {tag: t, modules: [ProbeModule]}}");
    Probe& first = Tagged<Probe>("t");
    WindowObject& layout = *first.rootObject;
    std::vector<WindowObject*> dead;
    ExtensionsWindowObject::FindWithSearchId(window, "dead", dead);
    ASSERT_EQ(dead.size(), 2);
    // One of the two lies below the first t, the other directly in the layout. Neither leaves its
    // parent's list when it is destroyed, so the layout still counts 3.
    for (WindowObject* object : dead) object->Object().DestroyNow();
    ASSERT_EQ(layout.subObjects.size(), 3);
    // Looking up the tag t gives the first of the two objects that carry it, so the other is
    // reached through the end of the list.
    Probe& last = *dynamic_cast<Probe*>(layout.subObjects.back().Get());

    Probe* found = nullptr;
    EXPECT_FALSE(ExtensionsWindowObject::TryFindWithTagGeneric(window, "dead", found));
    EXPECT_TRUE(ExtensionsWindowObject::TryFindWithTagGeneric(window, "t", found));
    EXPECT_EQ(found, &first);
    std::vector<WindowObject*> objects;
    ExtensionsWindowObject::FindWithSearchId(window, "t", objects);
    EXPECT_THAT(objects, ElementsAre(&first, &last));
    EXPECT_THAT(Collect(ExtensionsWindowObject::FindWithSearchId<Probe>(window, "t")),
                ElementsAre(&first, &last));
    std::vector<ProbeModule*> modules;
    extensions::ExtensionsWindowObject::FindModules<ProbeModule>(window, modules);
    // The module of the destroyed middle entry is missing, in the list form and in the lazy form
    // alike.
    EXPECT_THAT(modules, ElementsAre(first.GetModule<ProbeModule>(), last.GetModule<ProbeModule>()));
    EXPECT_THAT(Collect(extensions::ExtensionsWindowObject::FindModules<ProbeModule>(window)),
                ElementsAreArray(modules));

    // These searches only pass dead entries by. FindComponents, in contrast, reports each one it
    // meets and removes it from the list.
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
    EXPECT_EQ(layout.subObjects.size(), 3);
    EXPECT_EQ(first.subObjects.size(), 1);
}

TEST_F(WindowObjects, KeepTheTagOfTheirFirstReadAndPutAPrefixBeforeTheGenericTag) {
    OpenWith("{Probe: {tag: x}}");
    Probe& x = Tagged<Probe>("x");
    // The tag has been read by now and is kept, so the new value stays unseen until SetTagPrefix
    // builds the tag anew as prefix, slash and generic tag.
    x.componentTagGeneric.value = "renamed";
    EXPECT_EQ(x.GetTag(), "x");
    x.SetTagPrefix("list");
    EXPECT_EQ(x.GetTag(), "list/renamed");
    // With an empty generic tag the prefix stands alone, without a slash at its end.
    x.componentTagGeneric.value.clear();
    x.SetTagPrefix("list");
    EXPECT_EQ(x.GetTag(), "list");
}

class WindowObjectsWithoutTheirSystem : public EngineTest {};

TEST_F(WindowObjectsWithoutTheirSystem, KeepTheirStateAndCountAsGone) {
    Probe& probe = SceneObject::Create("probe").AddComponent<Probe>();
    // Without the system the call has no effect and the state stays NotInitialized. The object
    // counts as disposed although its pointer is valid, and ending it writes no hook.
    probe.SetState(Shown);
    EXPECT_EQ(probe.GetState(), NotInitialized);
    EXPECT_TRUE(extensions::ExtensionsWindowObject::IsNullOrDisposed(&probe));
    Trace::Take();
    probe.DoDeInit();
    EXPECT_THAT(Trace::Take(), IsEmpty());
}

TEST_F(WindowObjects, ADestroyedChildIsReportedOnceAndHoldsNoTransitionUp) {
    WindowBase& window = OpenWith("{Probe: {tag: a}}, {Probe: {tag: b}}");
    WindowComponent& a = Tagged("a");
    const Task<> hide = window.Hide();
    Trace::Take();
    // The hide has already begun and the layout still lists a, so the hide must neither wait for
    // it nor fail on it. The child b and then the window still reach their ends.
    a.Object().DestroyNow();
    engine.Await(hide);
    EXPECT_THAT(Trace::Take("hide-end"), ElementsAre("b:hide-end", "A:hide-end"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Null subObject encountered on window [A], object [layout], "
                                              "index [0] at /A/layout"));
}

TEST_F(WindowObjects, TheResetWalkPassesOverADestroyedChild) {
    WindowBase& window = OpenWith("{Probe: {tag: a}}, {Probe: {tag: b}}");
    WindowObject& layout = *window.subObjects.at(0);
    Tagged("a").Object().DestroyNow();
    EXPECT_NO_THROW(layout.SetResetStateHierarchy());
    // The walk removes the dead entry as it reports it, so only b is left.
    EXPECT_THAT(layout.subObjects, ElementsAre(&Tagged("b")));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("index [0]")));
}

TEST_F(WindowObjects, UnloadingTheChildrenEndsTheLiveOnesAndReportsADestroyedOne) {
    WindowBase& window = OpenWith("{Probe: {tag: a}}, {Probe: {tag: b}}");
    WindowObject& layout = *window.subObjects.at(0);
    Tagged("a").Object().DestroyNow();
    // Taken after the destruction, so whatever that wrote does not count and the deinit below can
    // only come from the unloading.
    Trace::Take();
    EXPECT_NO_THROW(layout.UnloadSubObjects());
    EXPECT_THAT(layout.subObjects, IsEmpty());
    EXPECT_THAT(Trace::Take("deinit"), ElementsAre("b:deinit"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("index [0]")));
}

TEST_F(WindowObjects, AWalkerDestroyedWithItsListStillReportsTheDeadWithoutANameOfItsOwn) {
    WindowBase& window = OpenWith("{Probe: {tag: a}}");
    WindowObject& layout = *window.subObjects.at(0);
    layout.Object().DestroyNow();
    // The object is still called after its node is gone. It can walk its list and name its window,
    // but its own name reads as Null and its path no longer starts with the window.
    layout.BreakStateHierarchy();
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Null subObject encountered on window [A], object [Null], "
                                              "index [0] at /layout"));
    engine.Await(window.Hide());
    // Takes whatever the hide has logged about the destroyed layout, so that nothing of it is left
    // in the log.
    log.TakeErrors();
}

TEST_F(WindowObjects, ModulesBelongToTheirOwnCopyAndSurviveEachOthersFailure) {
    WindowBase& window = OpenWith("{Probe: {tag: x, modules: [BrokenModule, ~, ProbeModule]}}");
    // The failure and the empty entry do not stop the module after them, nor the init of x itself,
    // which comes after its modules.
    EXPECT_THAT(Trace::Take("x:init"), ElementsAre("module of x:init", "x:init"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre("At BrokenModule", HasSubstr("broken")));
    // Counts the broken module too, since it derives from ProbeModule and is kept after its
    // failure.
    ASSERT_EQ(std::ranges::distance(extensions::ExtensionsWindowObject::FindModules<ProbeModule>(window)), 2);

    const Handle<ProbeModule> module = Tagged("x").GetModule<ProbeModule>();
    EXPECT_EQ(module->GetWindow(), &window);
    window.Object().DestroyNow();
    // The module goes with its window, and the handle reads false instead of pointing at something
    // destroyed.
    EXPECT_FALSE(module);
    EXPECT_THAT(WindowSystem::GetCurrentOpened(), IsEmpty());
}

TEST_F(WindowObjects, OneThatLoadsIsInitialisedOnceForAllWhoAsk) {
    OpenWith("{Probe: {tag: list}}");
    // The template holds a SlowProbe while Item gives it as a Probe, so the cast back to the
    // derived type is valid.
    auto& slow = static_cast<SlowProbe&>(Tagged("list").SpawnObjectSync(Item("SlowProbe: {tag: slow}")));
    // Spawning has already begun the init, which waits for the load. This second request has to
    // join it: it stays pending until `finish` is called, and the init hook is written once.
    const Task<> second = slow.DoInit();
    engine.Frames(3);
    EXPECT_TRUE(second.IsPending());
    slow.finish();
    engine.Await(second);
    EXPECT_THAT(Trace::Take("slow:"), ElementsAre("slow:init"));
}

TEST_F(WindowObjects, ASpawnedChildIsSetUpForItsWindowAsItComesAndAgainAsItJoins) {
    OpenWith("{Probe: {tag: list}}");
    Trace::Take();
    Tagged("list").SpawnObjectSync(Item("SetupProbe: {tag: item}"), false);
    // Both calls name the same window, so an override of Setup has to bear being run twice with
    // the same source.
    EXPECT_THAT(Trace::Take("item:"), ElementsAre("item:setup for A", "item:setup for A"));
}

TEST_F(WindowObjects, ASpawnedChildEndsInOrderAndItsPoolGivesItBack) {
    WindowBase& window = OpenWith("{Probe: {tag: list}}");
    const Probe& original =
        Item("{Probe: {tag: item, createPool: true}, Image: {}, children: [{Probe: {tag: inner}}]}");
    Probe& item = Tagged("list").SpawnObjectSync(original);
    EXPECT_FALSE(engine.IsVisible("item"));
    item.Show().Forget();
    // The delay leaves this hide unfinished, so the push to the pool comes in the middle of it and
    // has to bring it to its end first.
    item.Hide({.data = {.delayFrame = 1}}).Forget();
    Trace::Take();

    item.PushToPool();
    // Both hides end before the first deinit, and in each step the inner object comes before the
    // one that holds it.
    EXPECT_THAT(Trace::Take(), ElementsAre("inner:hide-end", "item:hide-end", "inner:deinit", "item:deinit"));
    EXPECT_THAT(Tagged("list").subObjects, IsEmpty());

    // Loading the same template again gives back the very instance that was pushed, which shows
    // that the pool reuses it.
    EXPECT_EQ(engine.Await(Tagged("list").LoadAsync<Probe>(Resource::Catalog("item"))), &item);
    item.Show().Forget();
    engine.Seconds(1);
    EXPECT_TRUE(Tagged("inner").IsVisible());
    EXPECT_EQ(Tagged("inner").GetWindow(), &window);
    // What lies within the item's template is still linked to it.
    EXPECT_EQ(Tagged("inner").rootObject, &item);
    EXPECT_EQ(ExtensionsWindowObject::FindComponentParent<Probe>(
                  Tagged("inner"), [](const Probe& p) { return p.GetTag() == "item"; }),
              &item);

    // The window is not pooled, but its item is.
    const Handle<Probe> kept = &item;
    engine.Await(window.Hide());
    engine.Frames(5);
    // The item outlives the window: the handle still resolves after the close, and the state is
    // back at the one it had before its first init.
    EXPECT_EQ(kept->GetState(), NotInitialized);
}

TEST_F(WindowObjects, OneWithoutAPoolLetsGoOfTheLinksOfItsWholeTemplateButKeepsItsShape) {
    WindowBase& window = OpenWith("{Probe: {tag: list}}");
    Probe& item =
        Tagged("list").SpawnObjectSync(Item("{Probe: {tag: item}, children: [{Probe: {tag: inner}}]}"));
    WindowComponent& inner = Tagged("inner");
    ASSERT_EQ(inner.GetWindow(), &window);

    // The template asks for no pool, so the links of inner to its parent and its window are
    // cleared, while item still lists inner. No frame has run since the push, so both objects can
    // still be read here.
    item.PushToPool();
    EXPECT_THAT(Tagged("list").subObjects, IsEmpty());
    EXPECT_EQ(item.GetState(), NotInitialized);
    EXPECT_THAT(item.subObjects, ElementsAre(&inner));
    EXPECT_EQ(inner.rootObject, nullptr);
    EXPECT_EQ(inner.GetWindow(), nullptr);
}

TEST_F(WindowObjects, PoolsReuseTheLatestAndSkipTheDead) {
    WindowSystemPools& pools = *WindowSystem::GetPools();
    const Probe& original = Item("Probe:");
    pools.CreatePool(original);
    std::vector<Handle<Probe>> items;
    for (int i = 0; i < 5; ++i) items.emplace_back(&pools.Spawn(original, nullptr));
    for (const Handle<Probe>& item : items) pools.Despawn(item.Get());
    // Despawning the same instance twice must not enter it twice, or a later spawn would hand it
    // out while it is in use.
    pools.Despawn(items[2].Get());
    items[4]->Object().DestroyNow();
    // Gives true for an instance that has been despawned and destroys it. Further down the same
    // call gives false for items[0], which is in use by then.
    EXPECT_TRUE(pools.RemoveInstance(*items[3]));
    EXPECT_FALSE(items[3]);

    // The others are put back in turned order, the dead one last.
    engine.Frames(3);
    EXPECT_EQ(items[0], &pools.Spawn(original, nullptr));
    EXPECT_FALSE(pools.RemoveInstance(*items[0]));
    EXPECT_EQ(items[1], pools.SpawnAsync(original, nullptr).Result());
    EXPECT_EQ(items[2], &pools.Spawn(original, nullptr));
    // By now 0, 1 and 2 are in use, 3 was removed and 4 is dead, so the pool has nothing left to
    // give and makes a new instance.
    const Probe& fresh = pools.Spawn(original, nullptr);
    for (const Handle<Probe>& item : items) EXPECT_NE(item.Get(), &fresh);

    pools.Despawn(items[2].Get());
    // Clean destroys the despawned items[2] but not items[1], which is in use. The pool still
    // works afterwards: it takes items[1] back and hands it out again.
    pools.Clean();
    EXPECT_FALSE(items[2]);
    pools.Despawn(items[1].Get());
    EXPECT_EQ(items[1], &pools.Spawn(original, nullptr));
}

TEST_F(WindowObjects, AWindowDroppedWhileOneOfItsObjectsLoadsATemplateHoldsNothingOfIt) {
    Write("item", "Probe: {tag: item}");
    const auto entered = [] {
        return std::ranges::any_of(WindowSystemResources::Current().GetAllObjects(), [](const auto& entry) {
            return entry.second->resource.GetAddress() == "item";
        });
    };
    int run = 0;
    for (const bool pooled : {false, true}) {
        for (const bool destroyed : {false, true}) {
            SCOPED_TRACE(std::string(pooled ? "pooled, " : "") + (destroyed ? "destroyed" : "closed"));
            // A key and a loader tag of its own for each run, T1 to T4, keep a lookup from finding
            // the objects of a run before.
            const std::string key = "T" + std::to_string(++run), loader = "loader" + key;
            Define(key, pooled ? "createPool: true" : "", "{Probe: {tag: " + loader + "}}");
            const Handle<WindowBase> window = &Open(key);
            const auto loading = Tagged(loader).LoadAsync<Probe>(Resource::Catalog("item"));
            EXPECT_FALSE(loading.IsCompleted())
                << "nothing holds it from before, so it comes in the next frame";
            if (destroyed)
                window->Object().DestroyNow();
            else
                WindowSystem::HideAll().Forget();
            // Gives the load time to come in after its window is gone; its template must not stay
            // entered then. The window's handle reads false in all four cases, the pooled ones
            // included.
            engine.Seconds(1);
            EXPECT_FALSE(window);
            EXPECT_FALSE(entered()) << "nothing holds the template";
        }
    }

    // One that stays holds it until it closes.
    const WindowBase& kept = Open("T1");
    EXPECT_TRUE(engine.Await(Tagged("loaderT1").LoadAsync<Probe>(Resource::Catalog("item"))));
    EXPECT_TRUE(entered());
    EXPECT_EQ(kept.GetState(), Shown);
    engine.Await(WindowSystem::HideAll());
    EXPECT_FALSE(entered());
}

TEST_F(WindowObjects, ThoseWithoutAPoolAreDestroyedOneInAFrame) {
    WindowSystemPools& pools = *WindowSystem::GetPools();
    const Probe& original = Item("Probe:");
    const Handle<Probe> first = &pools.Spawn(original, nullptr), second = &pools.Spawn(original, nullptr);
    pools.Despawn(first.Get());
    const Component* destroying = nullptr;
    // The callback runs within the call and is given the instance itself. The object is switched
    // off at once, while its destruction waits for a later frame.
    pools.Despawn(second.Get(), [&](Component& instance) { destroying = &instance; });
    EXPECT_EQ(destroying, second.Get());
    EXPECT_FALSE(second->Object().ActiveSelf());
    engine.Frames();
    // Two are waiting and one goes in each frame, in the order of their despawning: after the
    // first frame only `first` is gone, after the second both are.
    EXPECT_TRUE(!first && second);
    engine.Frames();
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace jigsaw
