#pragma once

namespace jigsaw::inline storage {

/// Told once, at start-up and in binding order, that every save file has been loaded. Not told if one failed.
class IListenerStorageLoad {
public:
    virtual ~IListenerStorageLoad() = default;
    virtual void OnStorageLoad() = 0;
};

}  // namespace jigsaw::inline storage
