#pragma once

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "events/conditions/condition.hpp"

namespace jigsaw::inline events {

/// Narrows candidates down to those that pass. A combination refers to its filters, which must outlive it.
template <class T>
class IFilter {
public:
    virtual ~IFilter() = default;
    virtual std::vector<T> Apply(const std::vector<T>& candidates) const = 0;
};

/// The second filter sees only what the first let through.
template <class T>
class FilterAnd final : public IFilter<T> {
public:
    FilterAnd(const IFilter<T>& filter, const IFilter<T>& otherFilter)
        : _filter(filter), _otherFilter(otherFilter) {}

    std::vector<T> Apply(const std::vector<T>& candidates) const override {
        return _otherFilter.Apply(_filter.Apply(candidates));
    }

private:
    const IFilter<T>& _filter;
    const IFilter<T>& _otherFilter;
};

/// What the first filter lets through, then what only the second does, each of those once.
template <class T>
class FilterOr final : public IFilter<T> {
public:
    FilterOr(const IFilter<T>& filter, const IFilter<T>& otherFilter)
        : _filter(filter), _otherFilter(otherFilter) {}

    std::vector<T> Apply(const std::vector<T>& candidates) const override {
        std::vector<T> passed = _filter.Apply(candidates);
        for (T& item : _otherFilter.Apply(candidates)) {
            if (std::ranges::find(passed, item) == passed.end()) passed.push_back(std::move(item));
        }
        return passed;
    }

private:
    const IFilter<T>& _filter;
    const IFilter<T>& _otherFilter;
};

template <class T>
class FilterComposite : public IFilter<T> {
public:
    FilterAnd<T> And(const IFilter<T>& other) const { return {*this, other}; }
    FilterOr<T> Or(const IFilter<T>& other) const { return {*this, other}; }
};

/// Keeps the candidates that satisfy a condition, in their order.
template <class T>
class FilterConditional final : public FilterComposite<T> {
public:
    explicit FilterConditional(const ICondition<T>& condition) : _condition(condition.AsOperand()) {}

    std::vector<T> Apply(const std::vector<T>& candidates) const override {
        std::vector<T> passed;
        std::ranges::copy_if(candidates, std::back_inserter(passed), std::cref(*_condition));
        return passed;
    }

private:
    std::shared_ptr<const ICondition<T>> _condition;
};

}  // namespace jigsaw::inline events
