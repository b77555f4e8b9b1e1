/*
 * Owns the scene objects and drives their components through the frame phases it subscribes to.
 * Objects enter through `CreateHeld`, asleep until released, and leave through `Bury`, which parks
 * them until `Cleanup` frees them. That delay lets hooks destroy objects while a walk still holds
 * raw pointers to them. Loading a scene reads the template first, then destroys the old roots,
 * then instantiates the new one.
 */
#include "engine/scene/scene_tree.hpp"

#include <algorithm>
#include <ranges>

#include "engine/core/engine_local.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/layout.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/frame_phase.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline engine {

SceneTree& SceneTree::Current() {
    return EngineLocal<SceneTree>();
}

SceneTree::SceneTree() {
    _phases.push_back(OnFramePhase(FramePhase::Update, {this, &SceneTree::Update}));
    _phases.push_back(OnFramePhase(FramePhase::LateUpdate, {this, &SceneTree::LateUpdate}));
    _phases.push_back(OnFramePhase(FramePhase::Layout, {this, &SceneTree::Layout}));
    _phases.push_back(OnFramePhase(FramePhase::Cleanup, {this, &SceneTree::Cleanup}));
    _phases.push_back(OnShutdown({this, &SceneTree::DestroyAll}));
}

SceneTree::~SceneTree() {
    DestroyAll();
}

// Returns a copy, so callers can destroy or move roots while walking it.
std::vector<SceneObject*> SceneTree::Roots() const {
    std::vector<SceneObject*> roots = _roots;
    std::erase_if(roots, [](const SceneObject* root) { return root->IsTemplate(); });
    return roots;
}

SceneObject* SceneTree::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    for (SceneObject* root : Roots()) {
        if (root->Name() == path) return root;
        // For "Menu/Title", a root named Menu is searched for "Title" and any other root for the
        // full "Menu/Title". A path without a slash cannot start at a root here, because the line
        // above has already returned that root.
        const bool startsAtRoot = root->Name() == path.substr(0, slash);
        if (SceneObject* found = root->Find(startsAtRoot ? path.substr(slash + 1) : path)) return found;
    }
    return nullptr;
}

// The name is taken by value because it is used after the first suspension, when the caller's
// string may be gone.
Task<> SceneTree::LoadScene(std::string name) {
    co_await NextFrame();
    LoadSceneNow(name);
}

SceneObject& SceneTree::LoadSceneNow(const std::string& name) {
    // Must precede `DestroyScene`: if the template fails to load, the exception leaves the running
    // scene and its name untouched.
    const SceneObject& scene = Templates::Load("scenes/" + name);
    _activeScene = name;
    DestroyScene();
    return Instantiate(scene, nullptr, [this](SceneObject& root) {
        root.SetName(_activeScene);
        OnSceneCreated(root);
    });
}

void SceneTree::DestroyScene() {
    for (SceneObject* root : Roots() | std::views::reverse) {
        // The roots are a snapshot. A hook of one destroyed earlier may have given this one a
        // parent, and then it is no longer a root to destroy here.
        if (!root->_keptAcrossScenes && !root->Parent()) root->DestroyNow();
    }
}

void SceneTree::DestroyAll() {
    DestroyScene();
    for (SceneObject* root : Roots() | std::views::reverse) root->DestroyNow();
    // The templates, and whatever the last hooks made.
    while (!_roots.empty()) _roots.back()->DestroyNow();
    // Frees the memory within this call and does not wait for the next cleanup phase.
    Cleanup();
}

SceneObject& SceneTree::CreateHeld(std::string name, SceneObject* parent) {
    // Checked before anything is made, so a refused parent leaves no trace in `_objects`.
    if (parent) parent->RequireRoomForChildren();
    std::unique_ptr<SceneObject> owned(new SceneObject(*this, std::move(name)));
    SceneObject& object = *owned;
    _objects.emplace(&object, std::move(owned));
    object._parent = parent;
    object.Siblings().push_back(&object);
    return object;
}

void SceneTree::Bury(SceneObject& object) {
    // Extracting moves the owner out of the map without freeing the object. It must still be in
    // the map, so each object may be buried only once.
    _deadObjects.push_back(std::move(_objects.extract(&object).mapped()));
}

void SceneTree::Update() {
    Tick(&Component::_updates, &Component::OnUpdate);
}

void SceneTree::LateUpdate() {
    Tick(&Component::_lateUpdates, &Component::OnLateUpdate);
}

void SceneTree::Tick(bool Component::* wanted, Component::Hook hook) {
    // The size is read anew in each step, so what a start hook enables gets its own start in the
    // same pass. `_started` is set before the call, which keeps a start from running twice.
    for (std::size_t i = 0; i < _ticking.size(); ++i) {
        Component& component = *_ticking[i];
        if (component._running && !std::exchange(component._started, true))
            component.Call(&Component::OnStart);
    }
    // What the updates enable waits for the next pass, and its start.
    for (std::size_t i = 0, count = _ticking.size(); i < count; ++i) {
        Component& component = *_ticking[i];
        // A component listed but not running in the first loop may be enabled by an update in this
        // one. The test of `_started` makes it wait for its start.
        if (component._running && component._started && component.*wanted) component.Call(hook);
    }
}

void SceneTree::Layout() {
    Canvas::FitAll();
    RebuildDirtyLayouts();
}

void SceneTree::Cleanup() {
    // Hooks and destructors may destroy more.
    do {
        // The list is taken out before the walk, so whatever the hooks doom goes into a fresh list
        // for the next round.
        for (const Handle<Component>& component : std::exchange(_doomedComponents, {})) {
            if (component) component->Object().RemoveComponent(*component);
        }
        for (const Handle<SceneObject>& object : std::exchange(_doomedObjects, {})) {
            if (object) object->DestroyNow();
        }
        std::erase_if(_ticking, [](Component* component) {
            // `_listed` has to match membership in `_ticking`, so it is recomputed in the same
            // step that decides who stays.
            component->_listed = component->_running && (component->_updates || component->_lateUpdates);
            return !component->_listed;
        });
        // Destructors may add to the dead lists, so both are moved to locals before anything is
        // freed.
        auto components = std::exchange(_deadComponents, {});
        auto objects = std::exchange(_deadObjects, {});
        components.clear();
        while (!objects.empty()) objects.pop_back();
    } while (!_doomedComponents.empty() || !_doomedObjects.empty() || !_deadObjects.empty());
}

}  // namespace jigsaw::inline engine
