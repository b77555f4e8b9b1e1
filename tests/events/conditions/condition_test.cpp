/*
 * Checks condition trees and the filters built on them, looking at which operands were asked as
 * well as at the answer. Leaf conditions count their calls, and the tests compare those counts
 * after an evaluation or a walk. Conditions are joined into trees, wrapped in filters, and read
 * through Candidates. Answers are not remembered between evaluations, so an expected count depends
 * on the calls before it.
 */
#include "events/conditions/condition.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "events/conditions/filter.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

// The answer stays writable, so a test can flip a leaf under a tree already built from it and see
// the tree follow.
struct Fixed final : Condition<> {
    explicit Fixed(bool answer) : answer(answer) {}

    bool IsSatisfied() const override {
        ++timesAsked;
        return answer;
    }

    bool answer;
    mutable int timesAsked = 0;
};

struct MultipleOf final : Condition<int> {
    explicit MultipleOf(int divisor) : divisor(divisor) {}
    bool IsSatisfiedBy(const int& candidate) const override {
        ++timesAsked;
        // The remainder takes the sign of the candidate, so comparing with 0 also works for
        // negatives: -3 % 3 is 0 and -2 % 3 is -2. The divisor must not be 0.
        return candidate % divisor == 0;
    }
    int divisor;
    mutable int timesAsked = 0;
};

TEST(Conditions, RightOperandIsAskedOnlyWhenItDecides) {
    using enum TypeConditionCombine;
    struct Case {
        TypeConditionCombine type;
        bool left;
        bool answerWhenRightHolds;
        int timesRightIsAsked;
    };
    // Each kind appears once with a left answer that settles the result, so the right is asked 0
    // times, and once with one that does not. The right operand always holds, so AndNot with a
    // true left ends false.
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

TEST(Conditions, EachLeafIsAskedAtMostOnceAndAgainAtTheNextEvaluation) {
    Fixed a(false);
    const Fixed b(true);
    const Fixed c(true);
    const ConditionCombine<> tree = a.And(b).Or(c);

    EXPECT_TRUE(tree.IsSatisfied());
    // With a false, And skips b and Or goes on to c, hence (1, 0, 1). Once a holds, b is asked and
    // c is skipped, which gives (2, 1, 1).
    EXPECT_EQ(std::tuple(a.timesAsked, b.timesAsked, c.timesAsked), std::tuple(1, 0, 1));
    a.answer = true;
    EXPECT_TRUE(tree.IsSatisfied());
    EXPECT_EQ(std::tuple(a.timesAsked, b.timesAsked, c.timesAsked), std::tuple(2, 1, 1));

    const ConditionNot<> twice = a.Not().Not();
    EXPECT_TRUE(twice.IsSatisfied());
    EXPECT_EQ(a.timesAsked, 3);
}

TEST(Conditions, AnUnknownKindFailsWhenEvaluatedNotWhenMade) {
    const Fixed left(true);
    const MultipleOf two(2);
    const auto unknown = static_cast<TypeConditionCombine>(4);
    const ConditionCombine<> plain(left, left, unknown);
    const ConditionCombine<int> judging(two, two, unknown);

    EXPECT_THROW(plain.IsSatisfied(), std::out_of_range);
    EXPECT_THROW(judging.IsSatisfiedBy(2), std::out_of_range);
}

TEST(Conditions, AMissingOperandFailsOnlyWhenTheEvaluationReachesIt) {
    using Operand = std::shared_ptr<const ICondition<>>;
    const Fixed no(false);
    const Fixed yes(true);

    // A false left operand settles And, so the null right one is not touched; with a true left it
    // is reached and throws.
    EXPECT_FALSE(EvaluateCombination<Operand>(TypeConditionCombine::And, no.AsOperand(), nullptr));
    EXPECT_THROW(EvaluateCombination<Operand>(TypeConditionCombine::And, yes.AsOperand(), nullptr),
                 NullError);
    EXPECT_THROW(ConditionNot<>(nullptr).IsSatisfied(), NullError);
    EXPECT_THROW(ConditionNot<int>(nullptr).Or(MultipleOf(2)).IsSatisfiedBy(2), NullError);
}

TEST(Conditions, ChainReadsInWritingOrderAndKeepsItsInnerNodes) {
    const MultipleOf two(2);
    const MultipleOf three(3);
    const MultipleOf five(5);

    // Keeps multiples of 2 or 3 that are not multiples of 5, so 10 and 15 fall at the second part.
    // The joined nodes are temporaries gone after this statement, while the filter is walked
    // later, so it must hold them itself.
    const FilterConditional<int> filter(two.Or(three).AndNot(five.Not().Not()).AsOperand());

    EXPECT_THAT(filter.Apply({1, 2, 3, 5, 10, 15, 2}).ToVector(), ElementsAre(2, 3, 2));
}

TEST(Conditions, NegationsOfAClassAnswerAlike) {
    const MultipleOf three(3);
    const ConditionNotWrap<int, MultipleOf> wrapped(three);
    const ConditionNot<int> negated = three.Not();

    for (int candidate = -3; candidate <= 6; ++candidate) {
        EXPECT_EQ(wrapped.IsSatisfiedBy(candidate), candidate % 3 != 0) << candidate;
        EXPECT_EQ(negated.IsSatisfiedBy(candidate), candidate % 3 != 0) << candidate;
    }
    EXPECT_FALSE(wrapped.Or(negated).IsSatisfiedBy(3));
}

/// A filter of the multiples that `condition` keeps, which the test owns.
std::shared_ptr<const FilterConditional<int>> Keeping(const MultipleOf& condition) {
    // Held by a shared pointer because a filter's And and Or need one: the last test shows a
    // filter on the stack throwing std::logic_error.
    return std::make_shared<const FilterConditional<int>>(condition.AsOperand());
}

TEST(Filters, AConditionIsAskedOnlyWhenItsResultIsWalkedAndAgainAtEachWalk) {
    const MultipleOf two(2);
    const FilterConditional<int> even(two.AsOperand());
    std::vector<int> source{1, 2, 3, 4};

    // The result refers to the vector and does not copy it, so the 6 added later turns up in the
    // next walk. The vector has to outlive the result.
    const Candidates<int> passed = even.Apply(source);
    EXPECT_EQ(two.timesAsked, 0);
    EXPECT_THAT(passed.ToVector(), ElementsAre(2, 4));
    EXPECT_EQ(two.timesAsked, 4);

    source.push_back(6);
    EXPECT_THAT(passed.ToVector(), ElementsAre(2, 4, 6));
    EXPECT_EQ(two.timesAsked, 9);

    std::vector<int> firstOnly;
    // Returning false ends the walk. It asks about 1 and 2 and stops at the accepted 2, which
    // brings the count from 9 to 11.
    passed.ForEach([&firstOnly](int item) {
        firstOnly.push_back(item);
        return false;
    });
    EXPECT_THAT(firstOnly, ElementsAre(2));
    EXPECT_EQ(two.timesAsked, 11);
    EXPECT_THAT(even.Apply({}).ToVector(), ElementsAre());
}

TEST(Filters, UnionReadsItsCandidatesOnceAndGivesBothFiltersEveryOne) {
    const MultipleOf two(2);
    const MultipleOf three(3);
    const auto even = Keeping(two);
    const auto thirds = Keeping(three);
    int reads = 0;
    const Candidates<int> once([&reads](const Candidates<int>::Visit& visit) {
        // Yields its items on the first walk only, so a union that walked the source once for each
        // filter would get nothing for the second.
        if (reads++ > 0) return;
        for (const int item : {3, 2, 6}) visit(item);
    });

    EXPECT_THAT(even->Or(thirds)->Apply(once).ToVector(), ElementsAre(2, 6, 3));
    EXPECT_EQ(reads, 1);
}

TEST(Filters, UnionRepeatsOnlyWhatTheFirstFilterDoes) {
    const MultipleOf two(2);
    const MultipleOf three(3);
    const auto even = Keeping(two);
    const auto thirds = Keeping(three);

    // The first filter's items come first with their repeats: 2, 2, 6. The second adds only values
    // not yet given, each once, so its 3, 3, 6 adds a single 3.
    EXPECT_THAT(even->Or(thirds)->Apply({3, 3, 2, 2, 6}).ToVector(), ElementsAre(2, 2, 6, 3));
    EXPECT_THAT(even->And(thirds)->Apply({3, 2, 6}).ToVector(), ElementsAre(6));
}

TEST(Filters, ACombinationKeepsItsFiltersAndTheirConditionsWhileItOrAResultOfItLives) {
    std::weak_ptr<const MultipleOf> two;
    std::shared_ptr<const IFilter<int>> combined;
    {
        const auto even = std::make_shared<const MultipleOf>(2);
        two = even;
        const auto keepEven = std::make_shared<const FilterConditional<int>>(even);
        const auto keepThirds =
            std::make_shared<const FilterConditional<int>>(std::make_shared<MultipleOf>(3));
        combined = std::make_shared<const FilterAnd<int>>(keepEven->Or(keepThirds), keepEven);
    }
    EXPECT_THAT(combined->Apply({3, 2, 6, 9}).ToVector(), ElementsAre(2, 6));

    // An optional lets the test end the result's life before the last check. Until then the result
    // alone keeps the condition alive, as the combination is already gone.
    std::optional<Candidates<int>> passed = combined->Apply({4, 5});
    combined.reset();
    EXPECT_FALSE(two.expired());
    EXPECT_THAT(passed->ToVector(), ElementsAre(4));
    passed.reset();
    EXPECT_TRUE(two.expired());
}

TEST(Filters, AMissingFilterConditionOrSourceIsAMisuse) {
    const MultipleOf two(2);
    const auto even = Keeping(two);
    const Candidates<int> noSource{Candidates<int>::Walk()};

    EXPECT_THROW(FilterOr<int>(even, nullptr).Apply({2}), NullError);
    // A union reads its source inside Apply, so the missing walk shows up there. The conditional
    // filter further down meets the same gap only in ToVector.
    EXPECT_THROW(even->Or(even)->Apply(noSource), NullError);
    EXPECT_THROW(FilterAnd<int>(nullptr, even).Apply({2}), NullError);
    EXPECT_THROW(FilterAnd<int>(even, nullptr).Apply({2}), NullError);
    // A condition's filter fails only once its result is walked.
    const Candidates<int> unjudged = FilterConditional<int>(nullptr).Apply({2});
    EXPECT_THROW(unjudged.ToVector(), NullError);
    const Candidates<int> unread = even->Apply(noSource);
    EXPECT_THROW(unread.ToVector(), NullError);
    // Its combinations would share it, which nothing does.
    EXPECT_THROW(FilterConditional<int>(two.AsOperand()).And(even), std::logic_error);
}

}  // namespace
}  // namespace jigsaw
