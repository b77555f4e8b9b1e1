/*
 * Hangs dependency containers in the scene tree. A context creates its container when first asked:
 * it finds the parent container, runs the installers, injects its subtree and builds; starting is
 * a separate step. The injection walk hands over at each nested context, whose container becomes a
 * child of the one that was injecting. With `autoRun`, `OnAwake` installs and `OnEnable` starts;
 * otherwise both wait for a call from outside.
 */
#include "engine/scene/context.hpp"

#include <vector>

#include "engine/core/engine_local.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/frame_phase.hpp"

namespace jigsaw::inline engine {
namespace {

struct Project {
    Container container;
    // Components hold plain references to services, so the scene goes first.
    Subscription shutdown = OnShutdown([this] {
        if (auto* tree = FindEngineLocal<SceneTree>()) tree->DestroyAll();
        container.Dispose();
    });
};

// Installers and the constructors of services may add to the tree while it is walked.
template <class T>
std::vector<T*> Snapshot(std::span<T* const> items) {
    return {items.begin(), items.end()};
}

// Does not ask whether `object` itself carries a context, because `GetContainer` calls it for the
// context's own object. The children go through `InjectTree`, which does ask.
void InjectComponentsAndChildren(Container& container, SceneObject& object) {
    for (Component* component : Snapshot(object.Components())) container.Inject(*component);
    for (SceneObject* child : Snapshot(object.Children())) InjectTree(container, *child);
}

// Unlike the walk below, this one leaves out the object itself and goes on through a nested
// `DiContext`.
void CollectInstallers(const SceneObject& object, std::vector<Handle<Installer>>& found) {
    for (SceneObject* child : object.Children()) {
        if (auto* installer = child->GetComponent<Installer>())
            found.emplace_back(installer);
        else
            CollectInstallers(*child, found);
    }
}

/// Every installer on the object and below it, in tree order, but those of a context within it.
void CollectInstallersOfTree(const SceneObject& object, std::vector<Handle<Installer>>& found) {
    for (Installer* installer : object.GetComponents<Installer>()) found.emplace_back(installer);
    for (SceneObject* child : object.Children()) {
        if (!child->GetComponent<DiContext>()) CollectInstallersOfTree(*child, found);
    }
}

}  // namespace

JIGSAW_TYPE(DiContext);

DiContext::DiContext() = default;
DiContext::~DiContext() = default;

void DiContext::Describe(Fields<DiContext>& fields) {
    fields("autoRun", &DiContext::autoRun);
    fields("installers", &DiContext::installers);
}

void DiContext::Run() {
    Container& container = GetContainer();
    // `_isInstalled` turns true only after `Build`, so a `Run` called by an installer, or after an
    // installation that threw, starts nothing.
    if (_isInstalled) container.Start();
}

Container& DiContext::GetContainer() {
    if (!_container) {
        // Assigned before the installers run: they bind into this member, and a call to
        // `GetContainer` from one of them gets the container in progress instead of beginning
        // again.
        _container = std::make_unique<Container>(&FindParent());
        RunInstallers();
        InjectComponentsAndChildren(*_container, Object());
        _container->Build();
        _isInstalled = true;
    }
    return *_container;
}

void DiContext::OnAwake() {
    if (autoRun) GetContainer();
}

void DiContext::OnEnable() {
    if (autoRun) Run();
}

void DiContext::OnDestroy() {
    // The services stay in memory as long as this component: the rest of the subtree has yet to say goodbye.
    if (_container) _container->Stop();
}

Container& DiContext::FindParent() const {
    // A parent handed over by `InjectTree` goes before the tree, so a copy made with
    // `InstantiateInjected` belongs to the container that made it, wherever it is placed.
    if (_parent) return *_parent;
    // The search begins one object up, so it cannot end at this context.
    const SceneObject* above = Object().Parent();
    DiContext* context = above ? above->GetComponentInParent<DiContext>() : nullptr;
    return context ? context->GetContainer() : ProjectContainer();
}

void DiContext::OnValidate() {
    if (installers.empty()) CollectInstallersOfTree(Object(), installers);
}

void DiContext::RunInstallers() {
    for (const Handle<Installer>& installer : installers) {
        // Only the installer's own switch counts: one on an inactive object still binds. An empty
        // handle is passed over.
        if (installer && installer->Enabled()) installer->InstallBindings(*_container);
    }
}

JIGSAW_TYPE(ContextUpdateInstallers);

void ContextUpdateInstallers::Describe(Fields<ContextUpdateInstallers>& fields) {
    fields("context", &ContextUpdateInstallers::context);
}

// Replaces the whole list, and needs `context` to be set. The list is read only while the
// container is being installed, so a later call changes nothing in a container that exists.
void ContextUpdateInstallers::UpdateStepsFromChildren() {
    std::vector<Handle<Installer>> found;
    CollectInstallers(Object(), found);
    context->installers = std::move(found);
}

Container& ProjectContainer() {
    return EngineLocal<Project>().container;
}

Container& SceneContainer() {
    const SceneTree& tree = SceneTree::Current();
    for (const SceneObject* root : tree.Roots()) {
        auto* context = root->GetComponent<DiContext>();
        // A root counts only if it has a context and bears the active scene's name; the first such
        // root wins. Asking for its container installs it even when `autoRun` is off.
        if (context && root->Name() == tree.ActiveSceneName()) return context->GetContainer();
    }
    return ProjectContainer();
}

void InjectTree(Container& container, SceneObject& root) {
    auto* context = root.GetComponent<DiContext>();
    if (!context) return InjectComponentsAndChildren(container, root);
    // The outer container injects nothing from here down, not even the components beside the
    // context. With `autoRun` off just the parent is noted, and the subtree stays uninjected until
    // the context is run or asked for its container.
    context->_parent = &container;
    if (context->autoRun) context->GetContainer();
}

SceneObject& InstantiateInjected(Container& container, const SceneObject& original, SceneObject* parent) {
    return Instantiate(original, parent, [&](SceneObject& copy) { InjectTree(container, copy); });
}

Component& InstantiateInjectedComponent(Container& container, const Component& original,
                                        SceneObject* parent) {
    return InstantiateComponent(original, parent, [&](SceneObject& copy) { InjectTree(container, copy); });
}

}  // namespace jigsaw::inline engine
