#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/event.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline app {

/// A source of a configuration or tunable value. Read it when it is needed: the value may change.
template <class T>
class IProviderValue {
public:
    virtual ~IProviderValue() = default;
    virtual T Value() = 0;

    /// Raised only by sources that know of their changes.
    Event<const T&> OnChanged;
};

/// The provider of a configuration that all readers share, such as an asset. Its value may be null.
template <class T>
using IProviderShared = IProviderValue<std::shared_ptr<T>>;

template <class T>
class IProviderValueAsync {
public:
    virtual ~IProviderValueAsync() = default;
    virtual Task<T> Value() = 0;
};

/// Calls its function at every read.
template <class T>
class ProviderValueExpr final : public IProviderValue<T> {
public:
    explicit ProviderValueExpr(std::function<T()> getValue) : getValue(std::move(getValue)) {}

    T Value() override { return getValue(); }

private:
    std::function<T()> getValue;
};

}  // namespace jigsaw::inline app
