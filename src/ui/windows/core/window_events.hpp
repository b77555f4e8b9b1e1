#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/event.hpp"
#include "engine/core/handle.hpp"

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
    /// What was first registered for a key, kept to be looked at.
    struct Info {
        std::string Name;
        Handle<const WindowObject> Instance;
    };

    /// Counts the events. The window system calls it as it starts.
    void Initialize();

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
    void Raise(WindowObject* instance, WindowEvent event);

    /// Every callback of the object, for every event; those for any object stay.
    void Clear(const WindowObject& instance);
    /// Drops the lasting callbacks of every object.
    void Clear() { Cache.clear(); }

    const std::unordered_map<std::uint64_t, Info>& GetObjects() const { return Objects; }
    int GetEventsCount() const { return EventsCount; }

private:
    using Callbacks = std::unordered_map<std::uint64_t, Event<>>;

    /// The object's hash in the low half, the event in the high one.
    static std::uint64_t KeyOf(const WindowObject& instance, WindowEvent event);
    void Remember(std::uint64_t key, const WindowObject& instance);

    std::map<WindowEvent, Event<WindowObject&>> CacheAllEvents;
    Callbacks Cache;
    Callbacks CacheOnce;
    std::unordered_map<std::uint64_t, Info> Objects;
    int EventsCount = 0;
};

}  // namespace jigsaw::inline ui
