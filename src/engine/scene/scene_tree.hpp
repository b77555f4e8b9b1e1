#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/subscription.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline engine {

/// Owns every scene object of a runtime, runs their components each frame, and loads scenes.
class SceneTree final : public Owner {
public:
    static SceneTree& Current();

    SceneTree();
    ~SceneTree();

    /// The objects without a parent, oldest first. Templates are not among them.
    std::vector<SceneObject*> Roots() const;
    /// The first root or descendant of one that the path names, active or not.
    SceneObject* Find(std::string_view path) const;

    /// Replaces the running scene, which may be the same one, by the template "scenes/<name>": every root
    /// that is not kept across scenes is destroyed, then the new scene wakes as one root of that name.
    /// The swap comes in the next frame, so the caller's own objects outlast the call. When the file is
    /// faulty the task fails and the running scene stays.
    Task<> LoadScene(std::string name);
    /// The same within the call, for the first scene.
    SceneObject& LoadSceneNow(const std::string& name);

    /// Empty before the first load.
    const std::string& ActiveSceneName() const { return _activeScene; }

    /// Raised with the root of a new scene, after the old one is gone and before the new one wakes.
    Event<SceneObject&> OnSceneCreated;

    /// Destroys the scene, then the kept roots, newest first in both. The runtime's shutdown begins with it.
    void DestroyAll();

private:
    friend class Component;
    friend class SceneObject;
    friend class Templates;

    /// The object is held asleep until its maker releases it.
    SceneObject& CreateHeld(std::string name, SceneObject* parent);
    void Bury(SceneObject& object);
    void DestroyScene();

    void Update();
    void LateUpdate();
    void Tick(bool Component::* wanted, Component::Hook hook);
    void Layout();
    void Cleanup();

    std::unordered_map<const SceneObject*, std::unique_ptr<SceneObject>> _objects;
    std::vector<SceneObject*> _roots;
    /// Those that may need a start or an update. Pruned before anything is freed.
    std::vector<Component*> _ticking;

    std::vector<Handle<SceneObject>> _doomedObjects;
    std::vector<Handle<Component>> _doomedComponents;
    std::vector<std::unique_ptr<SceneObject>> _deadObjects;
    std::vector<std::unique_ptr<Component>> _deadComponents;

    std::string _activeScene;
    std::vector<Subscription> _phases;
};

}  // namespace jigsaw::inline engine
