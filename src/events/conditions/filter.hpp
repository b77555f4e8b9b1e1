#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/errors.hpp"
#include "events/conditions/condition.hpp"

namespace jigsaw::inline events {

/// Items that can be walked in their order, again and again; each walk stands alone.
///
/// A list given by reference is read anew at every walk, so a walk sees it as it is then; that list must
/// outlive the candidates. A list given by value, or a walk of one's own, is kept.
template <class T>
class Candidates {
public:
    /// Called with each item in turn; answering false ends the walk.
    using Visit = std::function<bool(const T&)>;
    using Walk = std::function<void(const Visit&)>;

    Candidates(const std::vector<T>& list) : _walk([&list](const Visit& visit) { WalkList(list, visit); }) {}

    Candidates(std::vector<T>&& list)
        : _walk([kept = std::make_shared<const std::vector<T>>(std::move(list))](const Visit& visit) {
              WalkList(*kept, visit);
          }) {}

    Candidates(std::initializer_list<T> list) : Candidates(std::vector<T>(list)) {}

    explicit Candidates(Walk walk) : _walk(std::move(walk)) {}

    /// Walks once. A visit that returns nothing sees every item; one that returns false ends the walk.
    template <class Function>
    void ForEach(Function&& visit) const {
        if (!_walk) throw NullError("Walked candidates that have no source");
        if constexpr (std::is_void_v<std::invoke_result_t<Function&, const T&>>) {
            _walk([&visit](const T& item) {
                visit(item);
                return true;
            });
        } else {
            _walk(Visit(std::ref(visit)));
        }
    }

    std::vector<T> ToVector() const {
        std::vector<T> items;
        ForEach([&items](const T& item) { items.push_back(item); });
        return items;
    }

private:
    static void WalkList(const std::vector<T>& list, const Visit& visit) {
        for (const T& item : list) {
            if (!visit(item)) return;
        }
    }

    Walk _walk;
};

/// Narrows candidates down to those that pass, never changing the candidates it is given.
template <class T>
class IFilter {
public:
    virtual ~IFilter() = default;
    virtual Candidates<T> Apply(Candidates<T> candidates) const = 0;
};

/// The filter that a combination holds; `NullError` when it holds none.
template <class T>
const IFilter<T>& RequireFilter(const std::shared_ptr<const IFilter<T>>& filter) {
    if (!filter) throw NullError("A combined filter lacks one of its filters");
    return *filter;
}

/// The second filter sees only what the first let through, in the first one's order. It shares both.
template <class T>
class FilterAnd final : public IFilter<T> {
public:
    FilterAnd(std::shared_ptr<const IFilter<T>> filter, std::shared_ptr<const IFilter<T>> otherFilter)
        : _filter(std::move(filter)), _otherFilter(std::move(otherFilter)) {}

    Candidates<T> Apply(Candidates<T> candidates) const override {
        Candidates<T> passed = RequireFilter(_filter).Apply(std::move(candidates));
        return RequireFilter(_otherFilter).Apply(std::move(passed));
    }

private:
    std::shared_ptr<const IFilter<T>> _filter;
    std::shared_ptr<const IFilter<T>> _otherFilter;
};

/// What the first filter lets through, then what only the second does, each of those once. Reads the
/// candidates once, and answers with a list of its own. It shares both filters.
template <class T>
class FilterOr final : public IFilter<T> {
public:
    FilterOr(std::shared_ptr<const IFilter<T>> filter, std::shared_ptr<const IFilter<T>> otherFilter)
        : _filter(std::move(filter)), _otherFilter(std::move(otherFilter)) {}

    Candidates<T> Apply(Candidates<T> candidates) const override {
        const IFilter<T>& filter = RequireFilter(_filter);
        const IFilter<T>& otherFilter = RequireFilter(_otherFilter);
        const std::vector<T> copy = candidates.ToVector();
        std::vector<T> passed = filter.Apply(copy).ToVector();
        otherFilter.Apply(copy).ForEach([&passed](const T& item) {
            if (std::ranges::find(passed, item) == passed.end()) passed.push_back(item);
        });
        return Candidates<T>(std::move(passed));
    }

private:
    std::shared_ptr<const IFilter<T>> _filter;
    std::shared_ptr<const IFilter<T>> _otherFilter;
};

/// A filter that combines with others. Its combinations share it, so it is combined only while a
/// `std::shared_ptr` holds it; otherwise a builder throws std::logic_error.
template <class T>
class FilterComposite : public IFilter<T>, public std::enable_shared_from_this<FilterComposite<T>> {
public:
    std::shared_ptr<const IFilter<T>> And(std::shared_ptr<const IFilter<T>> other) const {
        return std::make_shared<const FilterAnd<T>>(Shared(), std::move(other));
    }

    std::shared_ptr<const IFilter<T>> Or(std::shared_ptr<const IFilter<T>> other) const {
        return std::make_shared<const FilterOr<T>>(Shared(), std::move(other));
    }

private:
    std::shared_ptr<const IFilter<T>> Shared() const {
        std::shared_ptr<const FilterComposite> self = this->weak_from_this().lock();
        if (!self) throw std::logic_error("A filter that no std::shared_ptr holds was combined");
        return self;
    }
};

/// Keeps the candidates that satisfy a condition, in their order. Nothing is asked until the result is
/// walked, and each walk asks again; the result shares the condition.
template <class T>
class FilterConditional final : public FilterComposite<T> {
public:
    explicit FilterConditional(std::shared_ptr<const ICondition<T>> condition)
        : _condition(std::move(condition)) {}

    Candidates<T> Apply(Candidates<T> candidates) const override {
        return Candidates<T>([condition = _condition, candidates = std::move(candidates)](
                                 const typename Candidates<T>::Visit& visit) {
            if (!condition) throw NullError("A filter lacks its condition");
            candidates.ForEach([&](const T& item) { return !condition->IsSatisfiedBy(item) || visit(item); });
        });
    }

private:
    std::shared_ptr<const ICondition<T>> _condition;
};

}  // namespace jigsaw::inline events
