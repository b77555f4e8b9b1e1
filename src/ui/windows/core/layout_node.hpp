// A node of the layout that a window spawns as it loads, named from outside that layout.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/windows/core/layouts.hpp"

namespace jigsaw::inline ui {

/// The object at `path` within the layout instance of `window`: "." is the layout's root, and "row/label"
/// a label within a row. Throws while the window has no layout, and when the layout has no such object.
SceneObject& FindLayoutObject(const ILayoutInstance& window, const std::string& path);
/// Throws, saying that the node has no component of that type.
[[noreturn]] void ThrowLayoutNodeWithout(const SceneObject& object, const std::type_info& type);

/// Names a node of a window's layout, where a handle cannot: in a scene whose window spawns its layout from a
/// template of its own, which is not there while the scene loads. It is written as the node's path within
/// the layout, and found once the layout has spawned.
template <class T>
struct LayoutNode {
    static void Describe(Fields<LayoutNode>& fields) { fields("path", &LayoutNode::path).ShortForm(); }

    std::string path;

    /// The node itself, or its component of type `T`. Throws when there is none.
    T& Find(const ILayoutInstance& window) const {
        SceneObject& object = FindLayoutObject(window, path);
        if constexpr (std::same_as<T, SceneObject>) {
            return object;
        } else {
            T* component = object.GetComponent<T>();
            if (!component) ThrowLayoutNodeWithout(object, typeid(T));
            return *component;
        }
    }

    /// In the layout of the window that the container offers as an `ILayoutedWindowObject`.
    T& Find(Container& container) const { return Find(container.Resolve<ILayoutedWindowObject>()); }

    /// Binds the node's `T` as a borrowed instance, found when it is first asked for.
    auto Bind(Container& container) const {
        return container.BindMethod<T>([node = *this](Container& from) -> T& { return node.Find(from); });
    }
};

}  // namespace jigsaw::inline ui
