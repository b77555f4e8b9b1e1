#include <memory>

#include "engine/core/handle.hpp"
#include "support/runtime_test.hpp"
#include "ui/windows/core/object_state.hpp"
#include "ui/windows/utilities/callback_registries.hpp"
#include "ui/windows/utilities/dirty_helper.hpp"
#include "ui/windows/utilities/routine_host.hpp"

namespace jigsaw {
namespace {

using namespace testing;

struct Listener : Owner {
    std::string heard;

    void Plain(int value) { heard += std::to_string(value); }
    void WithState(char state, int value) { heard += state + std::to_string(value); }
};

TEST(CallbackRegistries, RemoveEveryEqualEntryAndNoOther) {
    Listener listener;
    CallbackRegistries<int> registry;
    for (const char state : {'a', 'b', 'a'}) {
        registry.Add({&listener, &Listener::Plain});
        registry.Add(state, {&listener, &Listener::WithState});
    }
    registry.Invoke(1);
    EXPECT_EQ(std::exchange(listener.heard, ""), "1a11b11a1");

    registry.Remove({&listener, &Listener::Plain});
    registry.Remove('a', {&listener, &Listener::WithState});
    registry.Invoke(2);
    EXPECT_EQ(listener.heard, "b2");
    EXPECT_EQ(registry.Count(), 1);
}

TEST(DirtyHelper, AssignsOnlyWhatDiffersAndKeepsTheNote) {
    DirtyHelper helper;
    int number = 1;
    ObjectState state = ObjectState::Shown;
    EXPECT_FALSE(helper.Set(number, 1));
    EXPECT_FALSE(helper.SetEnum(state, ObjectState::Shown));
    EXPECT_FALSE(helper.isDirty);

    std::vector<int> list{1, 2};
    const int* storage = list.data();
    EXPECT_FALSE(helper.Set(list, {1, 2}));
    EXPECT_EQ(list.data(), storage);
    EXPECT_FALSE(helper.isDirty);
    for (const std::vector<int>& other : std::vector<std::vector<int>>{{1, 3}, {1, 3, 4}, {}}) {
        std::vector<int> changed{1, 2};
        EXPECT_TRUE(helper.Set(changed, other));
        EXPECT_EQ(changed, other);
    }
    EXPECT_TRUE(helper.isDirty);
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
    EXPECT_TRUE(helper.SetObj(list, {nullptr, kept.get()}));
    EXPECT_EQ(list.front(), nullptr);
}

using Routines = RuntimeTest;

TEST_F(Routines, CallBackWhenDueUnlessCancelled) {
    std::string calls;
    const Callback<char> note = [&](char name) { calls += name; };
    RoutineHost::WaitTime(0.1, [&] { note('t'); });
    RoutineHost::NextFrame('n', note);
    RoutineHost::NextFrame('x', note).Cancel();
    RoutineHost::Wait('w', [](char) { return true; }, note);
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
        RoutineHost::CallInSequence<std::vector<const int*>, char>(
            [&](char state) { ends += state; }, 'e', std::vector<const int*>{&item, nullptr, &item},
            [&](const int*, const Callback<>& done, char state) {
                EXPECT_EQ(state, 'e');
                started.push_back(done);
            },
            waitPrevious);
        ASSERT_THAT(started, SizeIs(waitPrevious ? 1 : 2));
        started[0]();
        ASSERT_THAT(started, SizeIs(2));
        EXPECT_EQ(ends, "");
        started[1]();
        EXPECT_EQ(ends, "e");
    }
    std::string ends;
    RoutineHost::CallInSequence<std::vector<int>, char>([&](char state) { ends += state; }, 'n', {},
                                                        [](int, const Callback<>&, char) {}, true);
    EXPECT_EQ(ends, "n");
}

TEST_F(Routines, WaitingFramesCountsThemWithTheState) {
    std::string calls;
    RoutineHost::WaitFrames_INTERNAL('3', [&](char state) { calls += state; }, 3);
    RoutineHost::WaitFrames_INTERNAL('0', [&](char state) { calls += state; }, 0);
    EXPECT_EQ(calls, "0");
    Frames(2);
    EXPECT_EQ(calls, "0");
    Frames();
    EXPECT_EQ(calls, "03");
}

}  // namespace
}  // namespace jigsaw
