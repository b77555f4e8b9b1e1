/*
 * Steps a runtime by hand and compares the values that tweens write with exact sequences. The
 * fixture's owner keeps the tweens alive, its recorder collects what they produce, and a counter
 * tells how often callbacks ran. The tests go from single tweens to sequences, delayed calls,
 * exclusive tweens, waiting and failure.
 */
#include "engine/tween/tween.hpp"

#include "engine/task/wait.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class Tweens : public RuntimeTest {
protected:
    // A quarter of a second is exact in binary, so the recorded floats can be compared for
    // equality.
    void Quarters(int count) {
        for (int i = 0; i < count; ++i) runtime->Step(clock, 0.25);
    }

    // Linear easing makes each value proportional to the time played, which keeps the expected
    // lists easy to work out.
    Tween Record(float from, float to, float seconds) {
        return TweenValue(&owner, from, to, seconds, [this](float value) { values.push_back(value); })
            .SetEase(Ease::Linear);
    }

    Owner owner;
    std::vector<float> values;
    int calls = 0;
};

TEST_F(Tweens, MovesAfterItsDelayAndCompletesOnceOnItsEndValue) {
    // The delay ends between frames and the excess counts: at 0.5 seconds the tween has played
    // 0.125, giving 1, then 3, 5, 7 and the clamped 8.
    const Tween tween = Record(0, 8, 1).SetDelay(0.375f).OnComplete([this] { ++calls; });
    Quarters(8);
    EXPECT_THAT(values, ElementsAre(1, 3, 5, 7, 8));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tween.IsPlaying());
}

TEST_F(Tweens, MadeWithinAFrameItShowsItsStartInThatFrame) {
    // The tween is born inside the first step, so that frame shows its start, 4, and the next one
    // 4 + 4 * 0.25 = 5.
    NextFrame().OnFinished([this] { Record(4, 8, 1); });
    Quarters(2);
    EXPECT_THAT(values, ElementsAre(4, 5));
}

TEST_F(Tweens, IntegersVectorsAndColoursEaseOutByDefault) {
    // Neighbouring floats near two billion lie 128 apart, so this passes only if integers are
    // blended with more precision than a float has.
    int coins = 2'000'000'001;
    Vector2 place{0, 8};
    Color color = Color::Black;
    TweenField(&owner, coins, 2'000'000'005, 0.5f);
    TweenField(&owner, place, {4, 0}, 0.5f);
    TweenField(&owner, color, Color::Red, 0.5f);
    Quarters(1);
    // The default curve gives 0.75 at half time: 4 * 0.75 = 3 is added to the start.
    EXPECT_EQ(coins, 2'000'000'004);
    EXPECT_EQ(place, (Vector2{3, 2}));
    EXPECT_EQ(color, (Color{0.75f, 0, 0, 1}));
}

TEST_F(Tweens, KillingLeavesTheValueAndCompletingJumpsToTheEnd) {
    const Tween killed = Record(0, 4, 1).OnComplete([this] { calls += 10; });
    const Tween completed = Record(10, 14, 1).SetLoops(3).OnComplete([this] { ++calls; });
    Quarters(1);
    killed.Kill();
    // Completing a killed tween does nothing: no jump to 4 and no callback.
    killed.Complete();
    // Completing skips the loops still to come, writes 14 and runs the callback once, not once per
    // loop.
    completed.Complete();
    Quarters(2);
    EXPECT_THAT(values, ElementsAre(1, 11, 14));
    EXPECT_EQ(calls, 1);
}

TEST_F(Tweens, SequenceStartsEachStepFromTheLastAndRepeatsFromItsFirstStart) {
    float value = 0;
    Sequence(&owner)
        .AppendInterval(0.25f)
        .Append(TweenField(&owner, value, 4, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .Append(TweenField(&owner, value, 2, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2);
    // One pass takes 1.25 seconds, five quarters. The sixth value is 0 because the second pass
    // puts the field back to its first start while the interval runs.
    for (int i = 0; i < 11; ++i) {
        Quarters(1);
        values.push_back(value);
    }
    EXPECT_THAT(values, testing::Pointwise(testing::FloatNear(1e-3), {0, 2, 4, 3, 2, 0, 2, 4, 3, 2, 2}));
    EXPECT_EQ(calls, 2);
}

TEST_F(Tweens, ALongFrameSkipsNoStepAndAStepMayKillItsSequence) {
    const Sequence sequence(&owner);
    // The 0.25 second frame outlasts the first 0.05 second step, so its end value and both
    // callbacks fall in one frame; after the kill the last step never writes.
    sequence.Append(Record(0, 1, 0.05f))
        .AppendCallback([&] { values.push_back(7); })
        .AppendCallback([&] { sequence.Kill(); })
        .Append(Record(8, 9, 0.05f));
    Quarters(2);
    EXPECT_THAT(values, ElementsAre(1, 7));
}

TEST_F(Tweens, DelayedCallsIgnoreTheTimeScaleAndRepeatWithoutDrift) {
    Time::SetScale(0);
    float frozen = 0;
    int everyFrame = 0;
    TweenField(&owner, frozen, 1, 1);
    // A hundred calls need 11 seconds. If each repeat were timed from the frame that noticed the
    // last one, the remainders would add up and fewer would fit.
    DelayedCall(&owner, 0.11f, [this] { ++calls; }).SetLoops(Tween::Forever);
    // A zero delay repeated forever runs once a frame instead of looping endlessly within one.
    DelayedCall(&owner, 0, [&] { ++everyFrame; }).SetLoops(Tween::Forever);
    Frames(665);
    EXPECT_EQ(frozen, 0);
    EXPECT_EQ(calls, 100);
    EXPECT_EQ(everyFrame, 665);
}

TEST_F(Tweens, AnExclusiveTweenReplacesTheOneBefore) {
    // The address serves as the key; the second tween with the same key ends this one before it
    // writes anything.
    Record(0, 4, 1).SetExclusive(&values);
    Record(10, 14, 1).SetExclusive(&values);
    Quarters(1);
    EXPECT_THAT(values, ElementsAre(11));
}

TEST_F(Tweens, WaitersGoOnWhenItsOwnerDiesInsideItsOwnStep) {
    auto doomed = std::make_unique<Owner>();
    const Tween tween = TweenProgress(doomed.get(), 1, [&](float) {
                            ++calls;
                            // Destroys the owner while its tween is being stepped. The tween ends
                            // without OnComplete, yet the waiter below still resumes.
                            doomed.reset();
                        }).OnComplete([this] { calls += 10; });
    Await([](Tween tween) -> Task<> { co_await tween; }(tween));
    Quarters(8);
    EXPECT_EQ(calls, 1);
}

TEST_F(Tweens, CancellingTheWaitKillsIt) {
    const CancellationSource source;
    const Tween tween = Record(0, 4, 1);
    const Task<> wait = tween.AsTask(source.Token());
    // The tween stops at once, without a frame in between, and the wait then reports the
    // cancellation as an exception.
    source.Cancel();
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_THROW(Await(wait), OperationCanceled);
}

TEST_F(Tweens, AFailingTweenIsLoggedOnceAndTheOthersPlayOn) {
    TweenProgress(&owner, 1, [](float) { throw std::runtime_error("broken"); });
    Record(0, 4, 1);
    // The second step shows that the failing tween was ended: it would otherwise log again.
    Quarters(2);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::HasSubstr("broken")));
    EXPECT_THAT(values, ElementsAre(1, 2));
}

}  // namespace
}  // namespace jigsaw
