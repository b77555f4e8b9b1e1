#pragma once

namespace jigsaw::inline engine {

/// Called once when the container starts, in binding order.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

/// Called in the update phase of every frame, in binding order.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

/// Called when a started container ends, in reverse binding order, while all its services still exist.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace jigsaw::inline engine
