/*
 * Drives a component through its hooks. `SyncRunning` derives from the flags and the object's
 * activity whether it should run, and turns a change of that into one `OnEnable` or `OnDisable`.
 * Before `Awake` has succeeded the answer is no, so waking comes first. `Destroy` only queues;
 * `Retire` sends the last hooks.
 */
#include "engine/scene/component.hpp"

#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/scene/scene_tree.hpp"

namespace jigsaw::inline engine {

RectTransform& Component::Transform() const {
    return _object->Transform();
}

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (_object) SyncRunning();
}

void Component::SetHitTarget(bool target) {
    if (target == _hitTarget) return;
    _hitTarget = target;
    if (_object && IsAlive()) _object->CountHitTargets(target ? 1 : -1);
}

void Component::Destroy() {
    if (this == &Transform()) throw std::logic_error("A rectangle is destroyed only with its object");
    _object->_tree._doomedComponents.emplace_back(this);
}

void Component::Call(Hook hook) {
    Guarded([&] { (this->*hook)(); });
}

void Component::Awake() {
    if (_awake || _dying || !_object->_activeInHierarchy) return;
    _awake = true;
    Call(&Component::OnAwake);
}

void Component::SyncRunning() {
    const bool running = _awake && _enabled && !_dying && _object->_activeInHierarchy;
    if (running == _running) return;
    // Stored before the hook runs, so a hook that switches the component again is compared with
    // the new state.
    _running = running;
    if (running && !_listed && (_updates || _lateUpdates)) {
        _listed = true;
        _object->_tree._ticking.push_back(this);
    }
    Call(running ? &Component::OnEnable : &Component::OnDisable);
}

void Component::Retire() {
    if (_dying) return;
    // Set first, which makes `SyncRunning` see a stop: `OnDisable` precedes `OnDestroy`.
    _dying = true;
    SyncRunning();
    if (_awake) Call(&Component::OnDestroy);
}

}  // namespace jigsaw::inline engine
