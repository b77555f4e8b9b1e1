/*
 * Checks how conditions combine and how filters built on them select from a list. Small conditions
 * with a fixed or divisibility answer are joined into trees, and the tests watch the result, the
 * number of questions asked and the repeats kept.
 */
#include "events/conditions/condition.hpp"

#include <gmock/gmock.h>

#include "events/conditions/filter.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

struct Fixed final : Condition<> {
    explicit Fixed(bool answer) : answer(answer) {}

    bool IsSatisfied() const override {
        // Counts calls inside a const method, hence the mutable counter.
        ++timesAsked;
        return answer;
    }

    bool answer;
    mutable int timesAsked = 0;
};

struct MultipleOf final : Condition<int> {
    explicit MultipleOf(int divisor) : divisor(divisor) {}
    bool IsSatisfiedBy(const int& candidate) const override { return candidate % divisor == 0; }
    int divisor;
};

TEST(Conditions, RightOperandIsAskedOnlyWhenItDecides) {
    using enum TypeConditionCombine;
    struct Case {
        TypeConditionCombine type;
        bool left;
        bool answerWhenRightHolds;
        int timesRightIsAsked;
    };
    // The right operand always holds. For AndNot with a true left, true and not true gives false
    // after one question; a false left settles it with none.
    for (const Case& c :
         {Case{And, false, false, 0}, Case{And, true, true, 1}, Case{Or, true, true, 0},
          Case{Or, false, true, 1}, Case{AndNot, false, false, 0}, Case{AndNot, true, false, 1},
          Case{OrNot, true, true, 0}, Case{OrNot, false, false, 1}}) {
        const Fixed left(c.left);
        const Fixed right(true);
        EXPECT_EQ(ConditionCombine<>(left, right, c.type).IsSatisfied(), c.answerWhenRightHolds);
        EXPECT_EQ(right.timesAsked, c.timesRightIsAsked);
    }
}

TEST(Conditions, ChainReadsInWritingOrderAndKeepsItsInnerNodes) {
    const MultipleOf two(2);
    const MultipleOf three(3);
    const MultipleOf five(5);

    // The temporary nodes of the chain end with this statement, so the filter must keep what Apply
    // needs. It reads as (two or three) and not five, which drops 10 and 15.
    const FilterConditional<int> filter(two.Or(three).AndNot(five.Not().Not()));

    EXPECT_THAT(filter.Apply({1, 2, 3, 5, 10, 15, 2}), ElementsAre(2, 3, 2));
}

TEST(Filters, UnionRepeatsOnlyWhatTheFirstFilterDoes) {
    const MultipleOf two(2);
    const MultipleOf three(3);
    const FilterConditional<int> even(two);
    const FilterConditional<int> thirds(three);

    // The first filter gives 2, 2, 6 with its repeat; the second adds what is not there yet, so 3
    // comes once and 6 not again.
    EXPECT_THAT(even.Or(thirds).Apply({3, 3, 2, 2, 6}), ElementsAre(2, 2, 6, 3));
    EXPECT_THAT(even.And(thirds).Apply({3, 2, 6}), ElementsAre(6));
}

}  // namespace
}  // namespace jigsaw
