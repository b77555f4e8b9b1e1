#pragma once

#include <memory>
#include <string>

#include "engine/resources/resource_holder.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline textures {

template <class TResult = void>
class IContainerLoading;

/// What every loader shares, whatever it loads: its identity. Loaders of one id are taken for one picture or
/// document, and compare equal.
template <>
class IContainerLoading<void> : public Owner {
public:
    explicit IContainerLoading(std::string id) : _id(std::move(id)) {}

    const std::string& Id() const { return _id; }

    /// A missing loader counts as one without an id.
    bool Equals(const IContainerLoading* other) const { return _id == (other ? other->_id : std::string()); }
    bool operator==(const IContainerLoading& other) const { return Equals(&other); }

protected:
    /// A loader may take the name of what it has loaded.
    std::string _id;
};

/// The loader of one picture or document, shared by all its users.
template <class TResult>
class IContainerLoading : public IContainerLoading<> {
public:
    using IContainerLoading<>::IContainerLoading;

    /// The last result, for a loader that keeps it. It may have become empty since.
    virtual std::shared_ptr<TResult> Result() const { return nullptr; }
    /// Null when it fails or the token is cancelled.
    virtual Task<std::shared_ptr<TResult>> Load(ResourceHolder owner, CancellationToken token) = 0;
    /// Whether `Result` is worth a look, which it is unless a load is about to replace it. It may still be
    /// null.
    virtual bool HasResult() const { return false; }
    /// Whether a load would need no download.
    virtual bool IsCachedOnDevice() const = 0;
};

}  // namespace jigsaw::inline textures
