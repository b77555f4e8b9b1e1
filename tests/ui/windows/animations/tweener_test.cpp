#include "ui/windows/animations/tweener.hpp"

#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class TweenerTest : public RuntimeTest {
protected:
    /// Records its values in `values`, and its end in `ends`.
    void Add(Tweener::Tween tween) {
        if (!tween.onUpdate) tween.onUpdate = [this](float value) { values.push_back(value); };
        tween.onComplete = [this] { ends.push_back("complete"); };
        tween.onCancel = [this] { ends.push_back("cancel"); };
        tweener.Add(&owner, std::move(tween));
    }

    void Step(float deltaTime, int count = 1) {
        for (int i = 0; i < count; ++i) tweener.Update(deltaTime);
    }

    Tweener tweener;
    Owner owner;
    std::vector<float> values;
    std::vector<std::string> ends;
};

TEST_F(TweenerTest, ReportsEachStepAndCompletesOnce) {
    const struct {
        const char* name;
        Tweener::Tween tween;
        float step;
        std::vector<float> expected;
    } cases[] = {
        {"linear", {.duration = 1, .to = 10}, 0.25f, {2.5f, 5, 7.5f, 10}},
        {"no duration", {.to = 10}, 0.25f, {10}},
        {"frame delay", {.duration = 1, .from = 3, .to = 5, .delayFrame = 2}, 0.5f, {3, 3, 4, 5}},
        {"time delay", {.duration = 1, .delay = 0.75f}, 0.5f, {0, 0.5f, 1}},
        {"each loop starts afresh", {.duration = 1, .repeat{.loops = 2}}, 0.75f, {0.75f, 1, 0.75f, 1}},
        {"reflect", {.duration = 1, .repeat{2, true}}, 0.5f, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}},
        {"a step past the end lands on it", {.duration = 1, .ease = Ease::InCirc}, 1.2f, {1}},
        {"overshoot is cut", {.duration = 1, .from = 1, .to = 0, .ease = Ease::OutBack}, 0.5f, {0, 0}},
    };
    for (const auto& [name, tween, step, expected] : cases) {
        values.clear();
        ends.clear();
        Add(tween);
        Step(step, 12);
        EXPECT_EQ(values, expected) << name;
        EXPECT_THAT(ends, ElementsAre("complete")) << name;
    }
}

TEST_F(TweenerTest, AFirstStepWithoutTimeDoesNotComplete) {
    Add({.duration = 1});
    Step(0);
    Step(1);
    EXPECT_THAT(values, ElementsAre(0, 1));
}

TEST_F(TweenerTest, ATweenStoppedDuringTheStepIsNeitherUpdatedNorCompleted) {
    Add({.tag = &values});
    Add({.duration = 9, .onUpdate = [this](float) { tweener.Stop(&values); }});
    Step(1, 2);
    EXPECT_THAT(values, ElementsAre());
    EXPECT_THAT(ends, ElementsAre("cancel"));
}

TEST_F(TweenerTest, AnEndlessTweenEndsByItsTagOrWithItsOwner) {
    const TweenerCustomParameters endless{.loops = TweenerCustomParameters::Endless};
    Add({.duration = 1, .repeat = endless, .tag = &values});
    Add({.duration = 1, .repeat = endless, .tag = &ends});
    Add({.duration = 1, .repeat = endless});
    Step(1, 3);
    tweener.Stop(&values);
    tweener.Stop(&ends, true);
    Step(1);
    owner.EndLifetime();
    Step(1);
    EXPECT_EQ(values.size(), 10u);
    EXPECT_THAT(ends, ElementsAre("cancel"));
}

TEST_F(TweenerTest, AFailingUpdateIsLoggedAndEndsTheTweenWithItsPass) {
    Add({.duration = 1, .repeat{.loops = 5}, .onUpdate = [](float) { throw std::runtime_error("broken"); }});
    Step(0.5f, 4);
    EXPECT_EQ(log.TakeErrors().size(), 2u);
    EXPECT_THAT(ends, ElementsAre("complete"));
}

}  // namespace
}  // namespace jigsaw
