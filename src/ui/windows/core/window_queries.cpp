#include "ui/windows/core/window_queries.hpp"

#include <stdexcept>
#include <utility>

#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {

WindowObject* WindowObjectWalk::Next() {
    if (!_started) {
        _started = true;
        if (!_root) return nullptr;
        _frames.push_back({_root});
        return _root.Get();
    }
    while (!_frames.empty()) {
        Frame& frame = _frames.back();
        WindowObject* object = frame.object.Get();
        if (!object) {
            _frames.pop_back();
            continue;
        }
        std::vector<Handle<WindowObject>>& list = object->subObjects;
        WindowObject* child = nullptr;
        if (_guarded) {
            while (!child && frame.index < static_cast<int>(list.size())) {
                if (object->CheckSubObject(list, frame.index))
                    child = list[static_cast<std::size_t>(frame.index)].Get();
                ++frame.index;
            }
        } else {
            if (!std::exchange(frame.entered, true)) {
                frame.seen = list;
            } else if (list != frame.seen) {
                throw std::logic_error("The sub-objects of " + object->Object().Name() +
                                       " changed while a search went through them");
            }
            while (!child && frame.index < static_cast<int>(list.size())) {
                child = list[static_cast<std::size_t>(frame.index++)].Get();
            }
        }
        if (!child) {
            _frames.pop_back();
            continue;
        }
        _frames.push_back({child});
        return child;
    }
    return nullptr;
}

bool extensions::ExtensionsWindowObject::IsNullOrDisposed(const WindowObject* windowObject) {
    return !WindowSystem::HasInstance() || !windowObject || !windowObject->IsAlive();
}

}  // namespace jigsaw::inline ui
