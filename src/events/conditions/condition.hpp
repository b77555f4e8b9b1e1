#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/errors.hpp"

namespace jigsaw::inline events {

enum class TypeConditionCombine { And, Or, AndNot, OrNot };

template <class... Candidate>
class ConditionCombine;
template <class... Candidate>
class ConditionNot;

/// The question that a condition answers: about the game as a whole, or about one candidate.
template <class... Candidate>
class IQuestion;

template <>
class IQuestion<> {
public:
    virtual ~IQuestion() = default;
    virtual bool IsSatisfied() const = 0;

    /// The name that both forms share.
    bool operator()() const { return IsSatisfied(); }
};

template <class Candidate>
class IQuestion<Candidate> {
public:
    virtual ~IQuestion() = default;
    virtual bool IsSatisfiedBy(const Candidate& candidate) const = 0;

    bool operator()(const Candidate& candidate) const { return IsSatisfiedBy(candidate); }
};

/// A yes-or-no question that can be combined: `ICondition<>` takes nothing, `ICondition<T>` judges a `T`.
///
/// A chain reads in writing order, `a.And(b).Or(c)`, and evaluates from the left no further than it must.
/// The resulting node is a value that keeps its inner nodes; the conditions at its leaves, usually
/// services, must outlive it.
template <class... Candidate>
class ICondition : public IQuestion<Candidate...> {
public:
    using Combined = ConditionCombine<Candidate...>;

    Combined And(const ICondition& other) const { return {*this, other, TypeConditionCombine::And}; }
    Combined AndNot(const ICondition& other) const { return {*this, other, TypeConditionCombine::AndNot}; }
    Combined Or(const ICondition& other) const { return {*this, other, TypeConditionCombine::Or}; }
    Combined OrNot(const ICondition& other) const { return {*this, other, TypeConditionCombine::OrNot}; }
    ConditionNot<Candidate...> Not() const { return ConditionNot<Candidate...>(AsOperand()); }

    /// What a node keeps of this condition: a pointer to a leaf, a copy of another node.
    virtual std::shared_ptr<const ICondition> AsOperand() const { return {std::shared_ptr<void>(), this}; }
};

/// What the game's own conditions derive from.
template <class... Candidate>
using Condition = ICondition<Candidate...>;

/// Answers either form of the question through `Derived::Evaluate(candidate...)`.
template <class Derived, class... Candidate>
class ConditionOfEitherForm;

template <class Derived>
class ConditionOfEitherForm<Derived> : public ICondition<> {
public:
    bool IsSatisfied() const final { return static_cast<const Derived&>(*this).Evaluate(); }
};

template <class Derived, class Candidate>
class ConditionOfEitherForm<Derived, Candidate> : public ICondition<Candidate> {
public:
    bool IsSatisfiedBy(const Candidate& candidate) const final {
        return static_cast<const Derived&>(*this).Evaluate(candidate);
    }
};

/// Throws std::out_of_range for an unknown kind, and `NullError` when it reaches a missing operand.
template <class Operand, class... Candidate>
bool EvaluateCombination(TypeConditionCombine type, const Operand& left, const Operand& right,
                         const Candidate&... candidate) {
    const auto holds = [&](const Operand& operand) {
        if (!operand) throw NullError("A combined condition lacks an operand");
        return (*operand)(candidate...);
    };
    switch (type) {
        case TypeConditionCombine::And: return holds(left) && holds(right);
        case TypeConditionCombine::Or: return holds(left) || holds(right);
        case TypeConditionCombine::AndNot: return holds(left) && !holds(right);
        case TypeConditionCombine::OrNot: return holds(left) || !holds(right);
    }
    throw std::out_of_range("Unknown kind of combined condition");
}

template <class... Candidate>
class ConditionCombine final : public ConditionOfEitherForm<ConditionCombine<Candidate...>, Candidate...> {
public:
    using Operand = ICondition<Candidate...>;

    ConditionCombine(const Operand& conditionLeft, const Operand& conditionRight,
                     TypeConditionCombine typeCombine)
        : _typeCombine(typeCombine),
          _conditionLeft(conditionLeft.AsOperand()),
          _conditionRight(conditionRight.AsOperand()) {}

    bool Evaluate(const Candidate&... candidate) const {
        return EvaluateCombination(_typeCombine, _conditionLeft, _conditionRight, candidate...);
    }

    std::shared_ptr<const Operand> AsOperand() const override {
        return std::make_shared<ConditionCombine>(*this);
    }

private:
    TypeConditionCombine _typeCombine;
    std::shared_ptr<const Operand> _conditionLeft;
    std::shared_ptr<const Operand> _conditionRight;
};

template <class... Candidate>
class ConditionNot : public ConditionOfEitherForm<ConditionNot<Candidate...>, Candidate...> {
public:
    using Operand = ICondition<Candidate...>;

    explicit ConditionNot(std::shared_ptr<const Operand> conditionWrapped)
        : _conditionWrapped(std::move(conditionWrapped)) {}

    /// Throws `NullError` when it wraps nothing.
    bool Evaluate(const Candidate&... candidate) const {
        if (!_conditionWrapped) throw NullError("A negated condition lacks its condition");
        return !(*_conditionWrapped)(candidate...);
    }

    std::shared_ptr<const Operand> AsOperand() const override {
        return std::make_shared<ConditionNot>(*this);
    }

private:
    std::shared_ptr<const Operand> _conditionWrapped;
};

/// Lets an installer bind the negation of a bound condition class without writing a class for it:
///
///     container.Bind<ConditionNotWrap<ModelLevel, ConditionLevelFree>>()
///         .As<ICondition<ModelLevel>>()
///         .OnlyFor<Consumer>();
///
/// It asks the wrapped condition through its own class, which must outlive it.
template <class Candidate, class Wrapped>
    requires std::derived_from<Wrapped, ICondition<Candidate>>
class ConditionNotWrap final : public ConditionOfEitherForm<ConditionNotWrap<Candidate, Wrapped>, Candidate> {
public:
    explicit ConditionNotWrap(const Wrapped& conditionWrapped) : _conditionWrapped(conditionWrapped) {}

    bool Evaluate(const Candidate& candidate) const { return !_conditionWrapped.IsSatisfiedBy(candidate); }

    std::shared_ptr<const ICondition<Candidate>> AsOperand() const override {
        return std::make_shared<ConditionNotWrap>(*this);
    }

private:
    const Wrapped& _conditionWrapped;
};

}  // namespace jigsaw::inline events
