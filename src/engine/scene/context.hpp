// Containers that live in the scene tree.
#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/scene/component.hpp"

namespace jigsaw::inline engine {

class Container;

/// A component that binds services in the container of the `DiContext` on or above its object.
class Installer : public Component {
public:
    virtual void InstallBindings(Container& container) = 0;
};

/// Gives its object's subtree a container. See docs/container.md.
class DiContext final : public Component {
public:
    DiContext();
    ~DiContext() override;

    static void Describe(Fields<DiContext>& fields);

    /// When off, nothing is installed, injected or started before `Run`.
    bool autoRun = true;

    /// The installers to run, in this order, and no others. Left unwritten, the template derives them: those
    /// on its object and below it in tree order, but those of a context within it.
    std::vector<Handle<Installer>> installers;

    /// Installs and starts the container, as far as that has not happened yet.
    void Run();

    /// Installs it if need be.
    Container& GetContainer();

private:
    friend void InjectTree(Container& container, SceneObject& root);

    void OnValidate() override;
    void OnAwake() override;
    void OnEnable() override;
    void OnDestroy() override;

    Container& FindParent() const;
    void RunInstallers();

    Handle<Container> _parent;
    std::unique_ptr<Container> _container;
    bool _isInstalled = false;
};

/// Fills `context`'s installer list from the installers under its own object, in the order of the tree: a
/// child that carries one gives its first and hides any below it. What an editor would run after the scene
/// changes.
class ContextUpdateInstallers final : public Component {
public:
    static void Describe(Fields<ContextUpdateInstallers>& fields);

    void UpdateStepsFromChildren();

    Handle<DiContext> context;
};

/// The root of the application's containers. It ends with the runtime, after the scene.
Container& ProjectContainer();

/// The container of the running scene's root; the project's when that has none.
Container& SceneContainer();

/// Injects every component of the subtree. A context within it takes over from there, as a child container.
void InjectTree(Container& container, SceneObject& root);

/// As `Instantiate`, with the copy injected before it awakens.
SceneObject& InstantiateInjected(Container& container, const SceneObject& original,
                                 SceneObject* parent = nullptr);
Component& InstantiateInjectedComponent(Container& container, const Component& original, SceneObject* parent);

template <std::derived_from<Component> T>
T& InstantiateInjected(Container& container, const T& original, SceneObject* parent = nullptr) {
    return static_cast<T&>(InstantiateInjectedComponent(container, original, parent));
}

}  // namespace jigsaw::inline engine
