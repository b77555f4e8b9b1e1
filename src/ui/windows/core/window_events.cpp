#include "ui/windows/core/window_events.hpp"

#include "engine/core/log.hpp"
#include "ui/windows/core/window_object.hpp"

namespace jigsaw::inline ui {
namespace {

std::uint64_t KeyOf(const WindowObject& instance, WindowEvent event) {
    return static_cast<std::uint64_t>(event) << 32 | instance.GetInstanceId();
}

template <class Map, class Key>
Map::mapped_type* Find(Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

}  // namespace

void WindowSystemEvents::Register(const WindowObject& instance, WindowEvent event,
                                  const Callback<>& callback) {
    if (event != WindowEvent::None) _cache[KeyOf(instance, event)] += callback;
}

void WindowSystemEvents::RegisterOnce(const WindowObject& instance, WindowEvent event,
                                      const Callback<>& callback) {
    if (event != WindowEvent::None) _cacheOnce[KeyOf(instance, event)] += callback;
}

void WindowSystemEvents::UnRegister(const WindowObject& instance, WindowEvent event,
                                    const Callback<>& callback) {
    if (Event<>* callbacks = Find(_cache, KeyOf(instance, event))) *callbacks -= callback;
}

void WindowSystemEvents::UnRegister(const WindowObject& instance, WindowEvent event) {
    _cache.erase(KeyOf(instance, event));
}

void WindowSystemEvents::Register(WindowEvent event, const Callback<WindowObject&>& callback) {
    if (event != WindowEvent::None) _cacheAllEvents[event] += callback;
}

void WindowSystemEvents::UnRegister(WindowEvent event, const Callback<WindowObject&>& callback) {
    if (auto* callbacks = Find(_cacheAllEvents, event)) *callbacks -= callback;
}

void WindowSystemEvents::Raise(WindowObject& instance, WindowEvent event) {
    const std::uint64_t key = KeyOf(instance, event);
    Guarded([&] {
        if (const Event<>* callbacks = Find(_cache, key)) (*callbacks)();
        if (const Event<>* callbacks = Find(_cacheOnce, key)) {
            (*callbacks)();
            _cacheOnce.erase(key);
        }
        if (const auto* callbacks = Find(_cacheAllEvents, event)) (*callbacks)(instance);
    });
}

void WindowSystemEvents::Clear(const WindowObject& instance) {
    for (int number = 1; number <= static_cast<int>(WindowEvent::OnLayoutReady); ++number) {
        const std::uint64_t key = KeyOf(instance, static_cast<WindowEvent>(number));
        _cache.erase(key);
        _cacheOnce.erase(key);
    }
}

}  // namespace jigsaw::inline ui
