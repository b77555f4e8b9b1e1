/*
 * Steps a `Tweener` by hand with chosen time steps and compares what its callbacks report. The
 * fixture's `Add` makes a tween that writes each value to `values` and each completion or
 * cancellation to `ends`, so a test can compare whole sequences and notice a call too many.
 * Stopping goes by tag or by the end of the owner's life, and the two differ in whether a cancel
 * is reported. Errors thrown by callbacks are expected in the log.
 */
#include "ui/windows/animations/tweener.hpp"

#include <cmath>
#include <numbers>

#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class TweenerTest : public RuntimeTest {
protected:
    /// Records its values in `values`, and its ends in `ends`, each with the payload it was handed.
    Tweener::Tween<std::string>& Add(float duration, float from = 0, float to = 1, std::string name = "t") {
        // The variants with and without payload are kept side by side, and the one with payload is
        // called first: an end appears as "complete t", then "complete". A test that sets a
        // callback of the same kind again replaces the one set here.
        return tweener.Add(std::move(name), duration, from, to)
            .OwnedBy(&owner)
            .OnUpdate([this](const std::string&, float value) { values.push_back(value); })
            .OnComplete([this](const std::string& name) { ends.push_back("complete " + name); })
            .OnComplete([this] { ends.push_back("complete"); })
            .OnCancel([this](const std::string& name) { ends.push_back("cancel " + name); })
            .OnCancel([this] { ends.push_back("cancel"); });
    }

    void Step(float deltaTime, int count = 1) {
        for (int i = 0; i < count; ++i) tweener.Update(deltaTime);
    }

    Tweener tweener;
    Owner owner;
    std::vector<float> values;
    std::vector<std::string> ends;
};

TEST_F(TweenerTest, ReportsEachStepAndCompletesOnceWithItsPayload) {
    using Setup = std::function<void(Tweener::Tween<std::string>&)>;
    const auto none = [](Tweener::Tween<std::string>&) {};
    // The frame delay holds 3 for two steps, then moves by half of the span of 2, to 4 and 5. With
    // the time delay of 0.75 the second step passes it by 0.25, yet moves by its whole 0.5. A pass
    // doesn't inherit the excess of the one before: 0.75, 1, then 0.75 again, not 0.5. `OutBack`
    // from 1 to 0 would run below 0 and is held there.
    const struct {
        const char* name;
        float duration, from, to;
        Setup setup;
        float step;
        std::vector<float> expected;
    } cases[] = {
        {"linear", 1, 0, 10, none, 0.25f, {2.5f, 5, 7.5f, 10}},
        {"no duration ends in its first step", 0, 0, 10, none, 0.25f, {10}},
        {"frame delay waits that many steps, then moves by a whole one",
         1,
         3,
         5,
         [](auto& tween) { tween.DelayFrame(2); },
         0.5f,
         {3, 3, 4, 5}},
        {"time delay is not carried over",
         1,
         0,
         1,
         [](auto& tween) { tween.Delay(0.75f); },
         0.5f,
         {0, 0.5f, 1}},
        {"each pass starts afresh", 1, 0, 1, [](auto& tween) { tween.Loop(2); }, 0.75f, {0.75f, 1, 0.75f, 1}},
        {"reflect goes back within a loop",
         1,
         0,
         1,
         [](auto& tween) { tween.Reflect().Loop(2); },
         0.5f,
         {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}},
        {"a step past the end lands on it",
         1,
         0,
         1,
         [](auto& tween) { tween.Ease(Ease::InCirc); },
         1.2f,
         {1}},
        {"an overshooting curve is cut at the ends",
         1,
         1,
         0,
         [](auto& tween) { tween.Ease(Ease::OutBack); },
         0.5f,
         {0, 0}},
    };
    for (const auto& [name, duration, from, to, setup, step, expected] : cases) {
        values.clear();
        ends.clear();
        setup(Add(duration, from, to, name));
        // Twelve steps are more than any case needs, so the exact comparison also shows that a
        // finished tween stays silent.
        Step(step, 12);
        EXPECT_EQ(values, expected) << name;
        EXPECT_THAT(ends, ElementsAre(std::string("complete ") + name, "complete")) << name;
    }
}

// The arguments are elapsed time, start, change and duration; the third is a difference, not the
// end value. `Linear` at 1 of 2 gives 2 + 10 / 2 = 7. `OutInQuad` at 0.25 is halfway through its
// first half: 0.75 of 0.5, or 0.375.
TEST(TweenerEaseFunctions, GiveTheValueOfAChangeFromItsStartOverItsDuration) {
    using Ease = Tweener::EaseFunction;
    const struct {
        Ease ease;
        float t, b, c, d, expected;
    } cases[] = {
        {Ease::Linear, 1, 2, 10, 2, 7},
        {Ease::InOutSine, 0.5f, 2, 4, 1, 4},
        {Ease::InOutSine, 0.25f, 0, 1, 1, 0.5f * (1 - std::cos(std::numbers::pi_v<float> / 4))},
        {Ease::InQuad, 0.5f, 0, 8, 1, 2},
        {Ease::OutQuad, 0.5f, 0, 8, 1, 6},
        {Ease::OutExpo, 1, 3, 2, 1, 5},
        {Ease::OutInQuad, 0.25f, 0, 1, 1, 0.375f},
    };
    for (const auto& [ease, t, b, c, d, expected] : cases)
        EXPECT_NEAR(Tweener::EaseFunctions::GetEase(ease)(t, b, c, d), expected, 1e-5f)
            << static_cast<int>(ease);
    EXPECT_EQ(Tweener::EaseFunctions::easings.size(), 41);
}

// A step of no time reports the start value. Only a tween without duration may end in its first
// step whatever its length.
TEST_F(TweenerTest, AFirstStepWithoutTimeDoesNotComplete) {
    Add(1);
    Step(0);
    Step(1);
    EXPECT_THAT(values, ElementsAre(0, 1));
}

// A tag is compared by address, so the address of any object will do. After two steps of 0.5,
// `running` is halfway and reports its cancel, `silent` is stopped with the flag and reports
// nothing, and `turning` stands at its end and reports nothing either.
TEST_F(TweenerTest, StoppingCancelsBeforeTheEndUnlessToldToIgnoreIt) {
    int tag = 0;
    Add(2, 0, 1, "running").Tag(&tag);
    Add(2, 0, 1, "silent").Tag(&ends);
    // At its turning point a reflecting tween has reached its end.
    Add(1, 0, 1, "turning").Tag(&values).Reflect();
    Step(0.5f);
    Step(0.5f);
    tweener.Stop(&tag);
    tweener.Stop(&ends, true);
    tweener.Stop(&values);
    // An equal tag that is another object finds nothing.
    int other = 0;
    tweener.Stop(&other);
    EXPECT_THAT(ends, ElementsAre("cancel running", "cancel"));
}

// The first tween has no duration and would finish in this very step, but the other's update stops
// it: its value and its completion must both be missing. The second step shows that the cancel is
// reported once.
TEST_F(TweenerTest, ATweenStoppedDuringTheStepIsNeitherUpdatedNorCompleted) {
    Add(0).Tag(&values);
    tweener.Add(0, 9.f, 0.f, 1.f).OnUpdate([this](int, float) { tweener.Stop(&values); });
    Step(1, 2);
    EXPECT_THAT(values, ElementsAre());
    EXPECT_THAT(ends, ElementsAre("cancel t", "cancel"));
}

TEST_F(TweenerTest, AnEndlessTweenEndsOnlyByItsTagOrSilentlyWithItsOwner) {
    int tag = 0;
    Add(1).Loop(-1).Tag(&tag);
    Add(1).Loop(-1).Reflect();
    Step(1, 30);
    // Two tweens over 30 steps give 60 values; the one left after the stop adds the 61st. Once its
    // owner has ended it reports neither a value nor a cancel.
    EXPECT_EQ(values.size(), 60u);
    EXPECT_THAT(ends, ElementsAre());
    tweener.Stop(&tag);
    EXPECT_THAT(ends, ElementsAre("cancel t", "cancel"));
    Step(1);
    owner.EndLifetime();
    Step(1);
    EXPECT_EQ(values.size(), 61u);
    EXPECT_THAT(ends, ElementsAre("cancel t", "cancel"));
}

TEST_F(TweenerTest, AFailingUpdateIsLoggedAndEndsTheTweenOnlyWhenItsPassHasReachedTheEnd) {
    int steps = 0;
    tweener.Add(0, 1.f, 0.f, 1.f)
        .Loop(5)
        .OnUpdate([&](int, float) {
            ++steps;
            throw std::runtime_error("broken");
        })
        .OnComplete([this] { ends.push_back("complete"); });
    // At 0.5 it goes on; at 1 it ends, though passes remain.
    Step(0.5f);
    EXPECT_THAT(ends, ElementsAre());
    // Only the first of these three steps reaches the callback, which gives two calls and two
    // logged errors in all.
    Step(0.5f, 3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(log.TakeErrors().size(), 2u);
    EXPECT_THAT(ends, ElementsAre("complete"));
}

// These callbacks replace the fixture's one without payload, so no bare "complete" is recorded.
// `ends` has one entry only when the first tween completes, so one of them throws and one error is
// logged, whatever their order.
TEST_F(TweenerTest, AFailingCompletionIsLoggedAndLeavesTheOthersOfItsFrameToTheirs) {
    // The first to complete throws; whichever that is, the other still completes.
    Add(1, 0, 1, "a").OnComplete([this] {
        if (ends.size() == 1) throw std::runtime_error("broken");
    });
    Add(1, 0, 1, "b").OnComplete([this] {
        if (ends.size() == 1) throw std::runtime_error("broken");
    });
    Step(1);
    EXPECT_THAT(ends, testing::UnorderedElementsAre("complete a", "complete b"));
    EXPECT_EQ(log.TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace jigsaw
