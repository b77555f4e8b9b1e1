#pragma once

#include <string>

namespace jigsaw::inline storage {

class StorageBuckets;

struct ConfigStorageBuckets {
    static constexpr int NoLimit = -1;

    /// How many keys one bucket takes.
    int LimitDocumentsCount = NoLimit;
    /// Relative to the files root, and without the bucket's number.
    std::string FileName;
};

class IFactoryStorageBuckets {
public:
    virtual ~IFactoryStorageBuckets() = default;

    /// The one storage of that file name. The first request sets its limit and enlists it for the load.
    virtual StorageBuckets& Create(const ConfigStorageBuckets& config) = 0;
};

}  // namespace jigsaw::inline storage
