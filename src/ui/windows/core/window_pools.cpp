#include "ui/windows/core/window_pools.hpp"

#include <algorithm>
#include <utility>

#include "engine/reflect/fields.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/wait.hpp"
#include "ui/windows/core/window_object.hpp"
#include "ui/windows/utilities/utility_destroy.hpp"
#include "ui/windows/utilities/window_utils.hpp"

namespace jigsaw::inline ui {
namespace {

/// A mark that a template may carry. Nothing reads it.
class TemplateMarker final : public Component {
public:
    static void Describe(Fields<TemplateMarker>&) {}
};

JIGSAW_TYPE(TemplateMarker);

Component& CounterpartIn(const SceneObject& copy, const Component& original) {
    const auto components = original.Object().Components();
    return *copy.Components()[std::ranges::find(components, &original) - components.begin()];
}

/// The original may be a node within another template, whose links the copy must not keep.
void MakeRoot(SceneObject& copy) {
    if (auto* object = copy.GetComponent<WindowObject>()) {
        object->isObjectRoot = true;
        object->rootObject = nullptr;
    }
}

}  // namespace

WindowSystemPools::WindowSystemPools(SceneObject& parking) : _parking(&parking) {}

void WindowSystemPools::CreatePool(const Component& original) {
    registeredTemplates.emplace(&original.Object());
}

void WindowSystemPools::RemovePool(const Component& original) {
    if (registeredTemplates.erase(&original.Object()) > 0) RemoveCachedItems(original);
}

void WindowSystemPools::RemoveCachedItems(const Component& original) {
    const auto stack = templateToPooledInstances.extract(&original.Object());
    if (!stack) return;
    for (const Key& instance : stack.mapped()) {
        if (instance) instance->Destroy();
    }
    CleanUpNullInstances();
}

Component& WindowSystemPools::SpawnComponent(const Component& original, SceneObject* root, bool* fromPool) {
    const Key key = &original.Object();
    const bool isRegistered = registeredTemplates.contains(key);
    SceneObject* const pooled = isRegistered ? TakePooled(key) : nullptr;
    if (fromPool) *fromPool = pooled != nullptr;

    SceneObject& instance = pooled ? *pooled : Instantiate(*key, root, MakeRoot);
    if (isRegistered) {
        WindowUtils::SetParent(instance.Transform(), root ? &root->Transform() : nullptr);
        instance.SetActive(true);
        instanceOnSceneToTemplate[&instance] = key;
    }
    if (auto* listener = pooled ? instance.GetComponent<IOnPoolGet>() : nullptr) listener->DoPoolGet();
    return CounterpartIn(instance, original);
}

SceneObject* WindowSystemPools::TakePooled(const Key& original) {
    std::vector<Key>& stack = templateToPooledInstances[original];
    while (!stack.empty()) {
        SceneObject* instance = stack.back().Get();
        stack.pop_back();
        if (instance) return instance;
    }
    return nullptr;
}

Task<> WindowSystemPools::WaitUnlessPooled(const Component& original) const {
    const auto stack = templateToPooledInstances.find(&original.Object());
    const bool isAtHand =
        stack != templateToPooledInstances.end() && std::ranges::any_of(stack->second, &Key::Get);
    return isAtHand ? Task<>() : NextFrame();
}

void WindowSystemPools::Despawn(Component* instance, const Callback<Component&>& onDestroy) {
    if (!instance || !instance->IsAlive()) return;
    SceneObject& object = instance->Object();
    if (object.Parent() == _parking.Get()) return;
    if (auto* listener = object.GetComponent<IOnPoolAdd>()) listener->DoPoolAdd();

    const auto record = instanceOnSceneToTemplate.extract(&object);
    if (!record) onDestroy(*instance);
    object.SetActive(false);
    if (!record) return UtilityDestroy::QueueDestroy(object);

    templateToPooledInstances[record.mapped()].emplace_back(&object);
    WindowUtils::SetParent(object.Transform(), &_parking->Transform());
}

bool WindowSystemPools::RemoveInstance(const Component& instance) {
    const Key object = &instance.Object();
    for (auto& [original, stack] : templateToPooledInstances) {
        if (std::erase(stack, object) == 0) continue;
        // The others are put back as they are taken out, the latest first, so that their order turns.
        std::ranges::reverse(stack);
        if (stack.empty()) templateToPooledInstances.erase(Key(original));
        if (object) object->DestroyNow();
        CleanUpNullInstances();
        return true;
    }
    return false;
}

void WindowSystemPools::Clean() {
    CleanUpNullInstances();
    registeredTemplates.clear();
    for (const auto& [instance, original] : instanceOnSceneToTemplate) registeredTemplates.insert(original);

    for (const auto& [original, stack] : std::exchange(templateToPooledInstances, {})) {
        for (const Key& instance : stack) {
            if (auto* object = instance ? instance->GetComponent<WindowObject>() : nullptr)
                object->DoDeInit();
            if (instance) instance->DestroyNow();
        }
    }
}

void WindowSystemPools::CleanUpNullInstances() {
    std::erase_if(instanceOnSceneToTemplate, [](const auto& record) { return !record.first; });
}

}  // namespace jigsaw::inline ui
