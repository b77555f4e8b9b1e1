#pragma once

#include <memory>
#include <string>

#include "engine/resources/resource_holder.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline textures {

/// The loader of one picture or document, shared by all its users. Loaders with one id are equal.
template <class TResult>
class IContainerLoading : public Owner {
public:
    explicit IContainerLoading(std::string id) : Id(std::move(id)) {}

    /// Loaders of one id are taken for one picture. A loader may take the name of what it has loaded.
    std::string Id;

    /// Null when it fails or the token is cancelled.
    virtual Task<std::shared_ptr<TResult>> Load(ResourceHolder owner, CancellationToken token) = 0;

    /// The last result, for a loader that keeps it. It may have become empty since.
    virtual std::shared_ptr<TResult> Result() const { return nullptr; }
    /// Whether `Result` is worth a look, which it is unless a load is about to replace it. It may still be
    /// null.
    virtual bool HasResult() const { return false; }
    /// Whether a load would need no download.
    virtual bool IsCachedOnDevice() const = 0;

    bool operator==(const IContainerLoading& other) const { return Id == other.Id; }
};

}  // namespace jigsaw::inline textures
