/*
 * Keeps callbacks in maps and calls them when an object raises an event. Those for one object are
 * found by a key made of its instance id and the event, so registering, removing, raising and
 * clearing must all build it through KeyOf; those for any object are found by the event alone.
 * Initialize has to run before Clear for one object, which counts up to EventsCount.
 */
#include "ui/windows/core/window_events.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/windows/core/window_object.hpp"
#include "ui/windows/utilities/window_utils.hpp"

namespace jigsaw::inline ui {
namespace {

// Looks up without inserting, as operator[] would, so a raise or a removal with nothing registered
// leaves the map as it was.
template <class Map, class Key>
Map::mapped_type* Find(Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

std::uint64_t WindowSystemEvents::KeyOf(const WindowObject& instance, WindowEvent event) {
    return WindowMath::GetKey(instance.GetInstanceId(), static_cast<std::uint32_t>(event));
}

void WindowSystemEvents::Initialize() {
    // The enumerators count from zero and OnLayoutReady is the last, 9, so this gives 10. One
    // added after it must take its place here, or Clear would pass over its callbacks.
    EventsCount = static_cast<int>(WindowEvent::OnLayoutReady) + 1;
}

void WindowSystemEvents::Remember(std::uint64_t key, const WindowObject& instance) {
    // An entry that is already there is kept, so a second callback for the same key changes
    // nothing until Clear erases it.
    Objects.try_emplace(key, Info{instance.Object().Name(), Handle<const WindowObject>(&instance)});
}

void WindowSystemEvents::Register(const WindowObject& instance, WindowEvent event,
                                  const Callback<>& callback) {
    if (event == WindowEvent::None) return;
    const std::uint64_t key = KeyOf(instance, event);
    Cache[key] += callback;
    Remember(key, instance);
}

void WindowSystemEvents::RegisterOnce(const WindowObject& instance, WindowEvent event,
                                      const Callback<>& callback) {
    if (event == WindowEvent::None) return;
    const std::uint64_t key = KeyOf(instance, event);
    CacheOnce[key] += callback;
    Remember(key, instance);
}

void WindowSystemEvents::UnRegister(const WindowObject& instance, WindowEvent event,
                                    const Callback<>& callback) {
    if (event == WindowEvent::None) return;
    if (Event<>* callbacks = Find(Cache, KeyOf(instance, event))) *callbacks -= callback;
}

void WindowSystemEvents::UnRegister(const WindowObject& instance, WindowEvent event) {
    if (event == WindowEvent::None) return;
    if (Event<>* callbacks = Find(Cache, KeyOf(instance, event))) callbacks->Clear();
}

void WindowSystemEvents::Register(WindowEvent event, const Callback<WindowObject&>& callback) {
    if (event != WindowEvent::None) CacheAllEvents[event] += callback;
}

void WindowSystemEvents::UnRegister(WindowEvent event, const Callback<WindowObject&>& callback) {
    // None needs no test here: Register stores nothing under it, so the lookup finds nothing.
    if (auto* callbacks = Find(CacheAllEvents, event)) *callbacks -= callback;
}

void WindowSystemEvents::Raise(WindowObject* instance, WindowEvent event) {
    if (event == WindowEvent::None || !instance) return;
    const std::uint64_t key = KeyOf(*instance, event);
    Guarded([&] {
        if (const Event<>* callbacks = Find(Cache, key)) (*callbacks)();
        if (const Event<>* callbacks = Find(CacheOnce, key)) {
            (*callbacks)();
            CacheOnce.erase(key);
        }
        if (const auto* callbacks = Find(CacheAllEvents, event)) (*callbacks)(*instance);
    });
}

void WindowSystemEvents::Clear(const WindowObject& instance) {
    for (int number = 0; number < EventsCount; ++number) {
        const std::uint64_t key = KeyOf(instance, static_cast<WindowEvent>(number));
        // The callbacks are emptied in place, and their map entries stay for a later Register.
        if (Event<>* callbacks = Find(Cache, key)) callbacks->Clear();
        if (Event<>* callbacks = Find(CacheOnce, key)) callbacks->Clear();
        Objects.erase(key);
    }
}

}  // namespace jigsaw::inline ui
