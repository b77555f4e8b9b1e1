// The example of docs/controls.md, as it stands there, and what its comments promise.
#include <gmock/gmock.h>

#include "engine/scene/scene_object.hpp"
#include "engine/task/time.hpp"
#include "engine/tween/rect_tweens.hpp"
#include "engine/tween/tween.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using TweenGuide = RuntimeTest;

struct Group final : Owner {
    float alpha = 1;
};

class Saver final : public Owner {
public:
    Task<> Celebrate(int shown, int coins, Group& group, RectTransform& rect);

    int text = 0;
    int saves = 0;

private:
    void SetText(int value) { text = value; }
    void Save() { ++saves; }

    Tween _pulse;
    Tween _timer;
};

// Group and rect are held by reference across the co_await, so both must outlive the task and the
// tweens it leaves running.
Task<> Saver::Celebrate(int shown, int coins, Group& group, RectTransform& rect) {
    TweenValue(this, shown, coins, 0.3f, [this](int value) { SetText(value); }).SetExclusive(this);
    // The pulse and the timer are created after this wait, about 0.1 + 0.2 = 0.3 seconds in.
    co_await TweenField(&group, group.alpha, 0, 0.2f).SetEase(Ease::Linear).SetDelay(0.1f);
    _pulse = Sequence(this)
                 .Append(TweenScale(rect, {1.1f, 1.1f}, 1))
                 .Append(TweenScale(rect, {1, 1}, 1))
                 .SetLoops(Tween::Forever);
    _timer = DelayedCall(this, 5, {this, &Saver::Save});  // in unscaled time
}

TEST_F(TweenGuide, ValuesFieldsSequencesAndDelayedCallsPlayFromTheirCreation) {
    SceneObject& card = SceneObject::Create("card");
    Group group;
    Saver saver;
    const Task<> celebrating = saver.Celebrate(0, 120, group, card.Transform());
    // Covers the 0.3 seconds of the count and the equally long delayed fade, so the task has
    // finished.
    Seconds(0.35);
    EXPECT_EQ(saver.text, 120);
    EXPECT_TRUE(celebrating.IsCompleted());
    EXPECT_EQ(group.alpha, 0);

    Time::SetScale(0);
    // The timer ignores the zero scale and comes due, while the pulse stands still.
    Seconds(5.1);
    EXPECT_EQ(saver.saves, 1) << "unscaled";
    Time::SetScale(1);
    // One more scaled second leaves the pulse just past its peak in a two-second loop, so the
    // scale is still above 1.
    Seconds(1);
    EXPECT_GT(card.Transform().LocalScale().x, 1);
    card.Destroy();
}

}  // namespace
}  // namespace jigsaw
