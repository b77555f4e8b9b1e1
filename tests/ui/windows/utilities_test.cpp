/*
 * Checks three helpers of the windows code by what their callers can observe. A listener and a
 * string of letters record which callbacks ran and in what order, and the routine tests move time
 * on by frames of the runtime fixture.
 */
#include "support/runtime_test.hpp"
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
    // The two kinds of entry are added in turns, so the text shows the order of adding: 1, a1, 1,
    // b1, 1, a1.
    for (const char state : {'a', 'b', 'a'}) {
        registry.Add({&listener, &Listener::Plain});
        registry.Add(state, {&listener, &Listener::WithState});
    }
    registry.Invoke(1);
    EXPECT_EQ(std::exchange(listener.heard, ""), "1a11b11a1");

    registry.Remove({&listener, &Listener::Plain});
    registry.Remove('a', {&listener, &Listener::WithState});
    registry.Invoke(2);
    // Removing takes out equal entries together, three plain ones and both with 'a'. The state is
    // part of what is compared, so 'b' stays.
    EXPECT_EQ(listener.heard, "b2");
    EXPECT_EQ(registry.Count(), 1);
}

TEST(DirtyHelper, NotesOnlyARealChangeAndKeepsTheNote) {
    DirtyHelper helper;
    std::vector<int> field{1};
    EXPECT_FALSE(helper.Set(field, {1}) || helper.isDirty);
    EXPECT_TRUE(helper.Set(field, {2}));
    EXPECT_FALSE(helper.Set(field, {2}));
    EXPECT_TRUE(helper.isDirty);
}

using Routines = RuntimeTest;

TEST_F(Routines, CallBackWhenDueUnlessCancelled) {
    std::string calls;
    const Callback<char> note = [&](char name) { calls += name; };
    RoutineHost::WaitTime(0.1, [&] { note('t'); });
    RoutineHost::NextFrame('n', note);
    RoutineHost::NextFrame('x', note).Cancel();
    RoutineHost::Wait('w', [](char) { return true; }, note);
    // The condition holds at once, so `Wait` calls back before a frame has run.
    EXPECT_EQ(calls, "w");
    Frames();
    EXPECT_EQ(calls, "wn");
    Seconds(0.2);
    EXPECT_EQ(calls, "wnt");
}

TEST_F(Routines, ASequenceEndsWithItsLastItem) {
    const int item = 0;
    for (const bool waitPrevious : {true, false}) {
        std::vector<Callback<>> started;
        int ends = 0;
        RoutineHost::CallInSequence([&] { ++ends; }, std::vector<const int*>{&item, nullptr, &item},
                                    [&](const int*, const Callback<>& done) { started.push_back(done); },
                                    waitPrevious);
        // The null item is passed over: two items start, at once or one after the other.
        ASSERT_THAT(started, SizeIs(waitPrevious ? 1 : 2));
        started[0]();
        ASSERT_THAT(started, SizeIs(2));
        EXPECT_EQ(ends, 0);
        started[1]();
        EXPECT_EQ(ends, 1);
    }
}

}  // namespace
}  // namespace jigsaw
