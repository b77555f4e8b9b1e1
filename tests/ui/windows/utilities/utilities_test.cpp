/*
 * Tests the helpers beneath the windows: callback registries, the helper that notes changes, moves
 * under another parent and routines that call back later. Most tests collect calls in a string, so
 * one comparison shows which callbacks ran, in which order and with which state. The registry
 * tests look at entries that change or vanish during a pass, and the routine tests advance frames
 * by hand to see exactly when a callback is due.
 */
#include <memory>
#include <ranges>
#include <stdexcept>

#include "engine/core/handle.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/scene/scene_object.hpp"
#include "support/runtime_test.hpp"
#include "ui/windows/core/object_state.hpp"
#include "ui/windows/utilities/callback_registries.hpp"
#include "ui/windows/utilities/dirty_helper.hpp"
#include "ui/windows/utilities/routine_host.hpp"
#include "ui/windows/utilities/window_utils.hpp"

namespace jigsaw {
namespace {

using namespace testing;

// An Owner, so that callbacks and handles bound to it can tell when it has been destroyed.
struct Listener : Owner {
    std::string heard;

    void Plain(int value) { heard += std::to_string(value); }
    void WithState(char state, int value) { heard += state + std::to_string(value); }
};

TEST(CallbackRegistries, RemoveEveryEqualEntryAndNoOther) {
    Listener listener;
    CallbackRegistries<int> registry;
    // Adds a plain entry and one with a state in each round, and the states a, b and a make some
    // entries equal. One pass with 1 then gives "1a1", "1b1" and "1a1" in the order of adding.
    for (const char state : {'a', 'b', 'a'}) {
        registry.Add({&listener, &Listener::Plain});
        registry.Add(state, {&listener, &Listener::WithState});
    }
    registry.Invoke(1);
    EXPECT_EQ(std::exchange(listener.heard, ""), "1a11b11a1");

    // Takes out all three plain entries at once, and the next line both entries with state a.
    // Nothing matches state c, which must be harmless, so the entry with b is left.
    registry.Remove({&listener, &Listener::Plain});
    registry.Remove('a', {&listener, &Listener::WithState});
    registry.Remove('c', {&listener, &Listener::WithState});
    registry.Invoke(2);
    EXPECT_EQ(listener.heard, "b2");
    EXPECT_EQ(registry.Count(), 1);
}

TEST(CallbackRegistries, AnAbsentCallbackCountsButIsNeverCalledAndADeadOneNeither) {
    CallbackRegistries<int> registry;
    registry.Invoke(0);
    // A callback without a target still takes up an entry: it is counted, passed over in a pass
    // and can be removed by an equal empty one.
    registry.Add(Callback<int>());
    EXPECT_EQ(registry.Count(), 1);
    registry.Invoke(1);

    auto gone = std::make_unique<Listener>();
    registry.Add({gone.get(), &Listener::Plain});
    registry.Add('s', {gone.get(), &Listener::WithState});
    EXPECT_EQ(registry.Count(), 3);
    gone.reset();
    // The pass calls neither entry of the destroyed listener and drops both, so the count falls
    // from 3 to 1. The absent callback is not dropped with them.
    registry.Invoke(2);
    EXPECT_EQ(registry.Count(), 1);

    registry.Remove(Callback<int>());
    EXPECT_EQ(registry.Count(), 0);
}

using CallbackRegistriesInAPass = RuntimeTest;

TEST_F(CallbackRegistriesInAPass, SeeTheEntriesOfTheirStartThatAreStillThere) {
    CallbackRegistries<> registry;
    std::string calls;
    const Callback<> late = [&] { calls += 'L'; };
    const Callback<> added = [&] { calls += '+'; };
    // Declared before it is assigned, because its own body refers to it in order to remove itself.
    Callback<> self;
    self = [&] {
        calls += 'S';
        registry.Remove(self);
    };
    // Changes the registry in the middle of a pass: late is removed before its turn and must not
    // run, while added comes too late for this pass and waits for the next.
    const Callback<> first = [&] {
        calls += 'F';
        registry.Remove(late);
        registry.Add(added);
    };
    registry.Add(first);
    registry.Add(self);
    registry.Add(late);
    registry.Invoke();
    EXPECT_EQ(std::exchange(calls, ""), "FS");
    // Of the three entries, late and self are gone and added has joined, which leaves first and
    // added.
    EXPECT_EQ(registry.Count(), 2);
    registry.Remove(first);
    registry.Invoke();
    EXPECT_EQ(calls, "+");

    // An inner pass takes its own snapshot; the outer one goes on with its own.
    CallbackRegistries<int> nested;
    std::string heard;
    // Depth 0 writes "0" and starts an inner pass, which writes "1" and "B" in full; then the
    // outer pass goes on with "b".
    nested.Add([&](int depth) {
        heard += std::to_string(depth);
        if (depth == 0) nested.Invoke(1);
    });
    nested.Add([&](int depth) { heard += depth == 0 ? 'b' : 'B'; });
    nested.Invoke(0);
    EXPECT_EQ(heard, "01Bb");
}

TEST_F(CallbackRegistriesInAPass, EndWhenACallbackDestroysTheRegistryOrThrows) {
    auto registry = std::make_unique<CallbackRegistries<>>();
    int later = 0;
    // The registry is destroyed while its own pass is running, so the pass must stop without
    // calling the second entry.
    registry->Add([&] { registry.reset(); });
    registry->Add([&] { ++later; });
    registry->Invoke();
    EXPECT_EQ(later, 0);

    CallbackRegistries<> throwing;
    throwing.Add([] { throw std::runtime_error("boom"); });
    throwing.Add([&] { ++later; });
    // The exception reaches the caller and ends the pass, but both entries remain registered.
    EXPECT_THROW(throwing.Invoke(), std::runtime_error);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(throwing.Count(), 2);

    throwing.Clear();
    throwing.Invoke();
    // Neither clearing nor deinitialising ends the use of the registry: an entry added afterwards
    // is counted and called.
    throwing.DeInitialize();
    throwing.Add([&] { ++later; });
    EXPECT_EQ(throwing.Count(), 1);
    throwing.Invoke();
    EXPECT_EQ(later, 1);
}

TEST(CallbackRegistries, ASubscriptionTakesOutItsOwnRegistrationOnceEvenAfterTheRegistry) {
    Listener listener;
    auto registry = std::make_unique<CallbackRegistries<int>>();
    Subscription first = registry->Subscribe({&listener, &Listener::Plain});
    // Equal to the subscribed entry, so a subscription that removed by equality would take this
    // one out too. The second Dispose must not reach it either, and one "7" is heard.
    registry->Add({&listener, &Listener::Plain});
    first.Dispose();
    first.Dispose();
    registry->Invoke(7);
    EXPECT_EQ(listener.heard, "7");
    Subscription outliving = registry->Subscribe({&listener, &Listener::Plain});
    registry.reset();
    // The registry no longer exists, so disposing must do nothing rather than reach into it.
    outliving.Dispose();
}

TEST(DirtyHelper, AssignsOnlyWhatDiffersAndKeepsTheNote) {
    DirtyHelper helper;
    int number = 1;
    ObjectState state = ObjectState::Shown;
    EXPECT_FALSE(helper.Set(number, 1));
    EXPECT_FALSE(helper.SetEnum(state, ObjectState::Shown));
    EXPECT_FALSE(helper.isDirty);

    std::vector<int> list{1, 2};
    // An equal list must not be assigned at all, which is seen from its storage staying where it
    // was.
    const int* storage = list.data();
    EXPECT_FALSE(helper.Set(list, {1, 2}));
    EXPECT_EQ(list.data(), storage);
    EXPECT_FALSE(helper.isDirty);
    // A differing element, a longer list and an empty one each count as a change.
    for (const std::vector<int>& other : std::vector<std::vector<int>>{{1, 3}, {1, 3, 4}, {}}) {
        std::vector<int> changed{1, 2};
        EXPECT_TRUE(helper.Set(changed, other));
        EXPECT_EQ(changed, other);
    }
    EXPECT_TRUE(helper.isDirty);
    // Setting an equal value returns false for this call but does not clear the note of earlier
    // changes, so one helper can gather the result of many calls.
    EXPECT_FALSE(helper.Set(number, 1));
    EXPECT_TRUE(helper.isDirty);
    EXPECT_TRUE(helper.SetEnum(state, ObjectState::Hidden));
    EXPECT_EQ(state, ObjectState::Hidden);
}

TEST(DirtyHelper, ComparesReferencesByTheirObjectsAndAGoneObjectAsNone) {
    auto kept = std::make_unique<Listener>();
    auto gone = std::make_unique<Listener>();
    Handle<Owner> none;
    Handle<Owner> dead = gone.get();
    // From here on the handle refers to an object that is gone, which must compare equal to no
    // object, alone and within a list.
    gone.reset();

    DirtyHelper helper;
    EXPECT_FALSE(helper.SetObj(none, nullptr));
    EXPECT_FALSE(helper.SetObj(dead, nullptr));
    std::vector<Handle<Owner>> list{kept.get(), nullptr};
    EXPECT_FALSE(helper.SetObj(list, {kept.get(), dead}));
    EXPECT_FALSE(helper.isDirty);

    EXPECT_TRUE(helper.SetObj(none, kept.get()));
    EXPECT_EQ(none.Get(), kept.get());
    EXPECT_TRUE(helper.SetObj(none, nullptr));
    // The same two references in another order are a change.
    EXPECT_TRUE(helper.SetObj(list, {nullptr, kept.get()}));
    EXPECT_EQ(list.front(), nullptr);
}

using Reparenting = RuntimeTest;

TEST_F(Reparenting, AMoveUnderAnotherParentKeepsTheLocalPlacement) {
    SceneObject& first = SceneObject::Create("first");
    SceneObject& second = SceneObject::Create("second");
    // The two parents differ in size, position, scale and rotation, so a move that kept the
    // placement in the scene instead of the local one would change the values compared below.
    first.Transform().SetSizeDelta({400, 300});
    second.Transform().SetSizeDelta({120, 80});
    second.Transform().SetAnchoredPosition({50, -20});
    second.Transform().SetLocalScale(2);
    second.Transform().SetLocalRotation(30);
    SceneObject& moved = SceneObject::Create("moved", &first);
    RectTransform& rect = moved.Transform();
    // The anchors span half the width of the parent, so the local position also depends on the
    // parent's size and would shift if the move did not make up for it.
    rect.SetAnchors({0, 1}, {0.5f, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({-20, 40});
    rect.SetLocalPosition({-150, 120});
    rect.SetLocalScale(0.5f);
    const TransformData before = WindowUtils::GetTransformData(rect);

    WindowUtils::SetParent(rect, &second.Transform());
    EXPECT_EQ(moved.Parent(), &second);
    const TransformData after = WindowUtils::GetTransformData(rect);
    // Position and rotation are compared with a tolerance, whereas size, anchors, pivot and scale
    // must come through exactly.
    EXPECT_NEAR(after.position.x, before.position.x, 1e-3f);
    EXPECT_NEAR(after.position.y, before.position.y, 1e-3f);
    EXPECT_EQ(after.sizeDelta, before.sizeDelta);
    EXPECT_EQ(after.anchorMin, before.anchorMin);
    EXPECT_EQ(after.anchorMax, before.anchorMax);
    EXPECT_EQ(after.pivot, before.pivot);
    EXPECT_EQ(after.scale, before.scale);
    EXPECT_NEAR(after.rotation.z, before.rotation.z, 1e-3f);
}

using Routines = RuntimeTest;

TEST_F(Routines, CallBackWhenDueUnlessCancelled) {
    std::string calls;
    const Callback<char> note = [&](char name) { calls += name; };
    RoutineHost::WaitTime(0.1, [&] { note('t'); });
    RoutineHost::NextFrame(note, 'n');
    RoutineHost::NextFrame(note, 'x').Cancel();
    // The condition already holds, so the callback runs within the call, before a frame has
    // passed. The cancelled one must never add its "x".
    RoutineHost::Wait([](char) { return true; }, note, 'w');
    EXPECT_EQ(calls, "w");
    Frames();
    EXPECT_EQ(calls, "wn");
    Seconds(0.2);
    EXPECT_EQ(calls, "wnt");
}

TEST_F(Routines, ASequenceEndsWithItsLastItemAndHandsItsStateOn) {
    const int item = 0;
    for (const bool waitPrevious : {true, false}) {
        std::vector<Callback<>> started;
        std::string ends;
        // The null item is passed over, so two items are started and not three.
        RoutineHost::CallInSequence<std::vector<const int*>, char>(
            [&](char state) { ends += state; }, 'e', std::vector<const int*>{&item, nullptr, &item},
            [&](const int*, const Callback<>& done) { started.push_back(done); }, waitPrevious);
        // When waiting for the previous item, the second is started by the end of the first;
        // otherwise both start at once. In either case the state is handed on only after both are
        // done.
        ASSERT_THAT(started, SizeIs(waitPrevious ? 1 : 2));
        started[0]();
        ASSERT_THAT(started, SizeIs(2));
        EXPECT_EQ(ends, "");
        started[1]();
        EXPECT_EQ(ends, "e");
    }
    std::string ends;
    // With nothing to wait for, the sequence ends within the call.
    RoutineHost::CallInSequence<std::vector<int>, char>([&](char state) { ends += state; }, 'n', {},
                                                        [](int, const Callback<>&) {}, true);
    EXPECT_EQ(ends, "n");
}

TEST_F(Routines, ASequenceWhoseCollectionCannotBeReadTellsWhatItHolds) {
    const std::vector<int> numbers{1, 2, 3};
    // Throws on reading the second number, so the first is the one element that can still be
    // reported.
    const auto read = numbers | std::views::transform([](int number) {
                          if (number == 2) throw std::runtime_error("unreadable");
                          return number;
                      });
    std::string ends;
    EXPECT_THROW((RoutineHost::CallInSequence<decltype(read), char>(
                     [&](char state) { ends += state; }, 'e', read, [](int, const Callback<>&) {}, false)),
                 std::runtime_error);
    // The exception reaches the caller and the end callback does not run; the warning names the
    // error and lists what had been read, here 1.
    EXPECT_EQ(ends, "");
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                ElementsAre("Exception caught while iterating the collection: unreadable\n1\n"));
}

TEST_F(Routines, WaitingFramesCountsThemWithTheState) {
    std::string calls;
    RoutineHost::WaitFrames_INTERNAL('3', [&](char state) { calls += state; }, 3);
    // Zero frames means within the call, so this one comes before the wait of three, which is due
    // on the third frame and not on the second.
    RoutineHost::WaitFrames_INTERNAL('0', [&](char state) { calls += state; }, 0);
    EXPECT_EQ(calls, "0");
    Frames(2);
    EXPECT_EQ(calls, "0");
    Frames();
    EXPECT_EQ(calls, "03");
}

TEST_F(Routines, WaitChecksOncePerFrameFromTheCallOn) {
    int checks = 0;
    bool ready = false;
    std::string calls;
    RoutineHost::Wait(
        [&] {
            ++checks;
            return ready;
        },
        [&] { calls += 'w'; });
    // The condition is checked once in the call itself and then once a frame, which makes 3 after
    // two frames.
    EXPECT_EQ(checks, 1);
    Frames(2);
    EXPECT_EQ(checks, 3);
    ready = true;
    Frames();
    EXPECT_EQ(calls, "w");
    Frames(2);
    // The fourth check found the condition true; after that neither the check nor the callback may
    // run again.
    EXPECT_EQ(checks, 4);
    EXPECT_EQ(calls, "w");
}

}  // namespace
}  // namespace jigsaw
