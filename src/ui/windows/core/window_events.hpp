#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>

#include "engine/core/event.hpp"

namespace jigsaw::inline ui {

class WindowObject;

enum class WindowEvent {
    None,
    OnInitialize,
    OnDeInitialize,
    OnShowBegin,
    OnShowEnd,
    OnHideBegin,
    OnHideEnd,
    OnFocusTook,
    OnFocusLost,
    OnLayoutReady,
};

/// Lets code follow the life of one window object, or of all. What is registered for an object lasts until
/// that is deinitialised, and so survives a stay in a pool. `None` is ignored throughout.
class WindowSystemEvents {
public:
    void Register(const WindowObject& instance, WindowEvent event, const Callback<>& callback);
    void RegisterOnce(const WindowObject& instance, WindowEvent event, const Callback<>& callback);
    /// These two leave the one-shot callbacks alone.
    void UnRegister(const WindowObject& instance, WindowEvent event, const Callback<>& callback);
    void UnRegister(const WindowObject& instance, WindowEvent event);

    /// For that event of any object.
    void Register(WindowEvent event, const Callback<WindowObject&>& callback);
    void UnRegister(WindowEvent event, const Callback<WindowObject&>& callback);

    /// Calls the object's callbacks, its one-shot callbacks, and those for any object. The first exception is
    /// logged and ends the call.
    void Raise(WindowObject& instance, WindowEvent event);

    void Clear(const WindowObject& instance);
    /// Drops the lasting callbacks of every object.
    void Clear() { _cache.clear(); }

private:
    using Cache = std::unordered_map<std::uint64_t, Event<>>;

    Cache _cache;
    Cache _cacheOnce;
    std::map<WindowEvent, Event<WindowObject&>> _cacheAllEvents;
};

}  // namespace jigsaw::inline ui
