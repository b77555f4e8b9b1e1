#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline engine {

/// Runs on the root of a copy when it is complete and in place, before any of it wakes. If it throws, the
/// copy is destroyed.
using BeforeAwake = std::function<void(SceneObject&)>;

/// Trees of objects described by asset files (docs/scenes.md), which never wake and are there to be copied.
class Templates {
public:
    /// Read and validated at first use, then kept for the life of the runtime. Throws, naming file and line.
    static SceneObject& Load(const std::string& address);

    /// The root's component of type T; throws when it has none.
    template <class T>
    static T& Load(const std::string& address) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return Load(address);
        } else {
            return Load(address).RequireComponent<T>();
        }
    }

private:
    friend SceneObject& Instantiate(const SceneObject&, SceneObject*, const BeforeAwake&);
    friend Component& InstantiateComponent(const Component&, SceneObject*, const BeforeAwake&);

    class Builder;
    class Copier;

    std::unordered_map<std::string, Handle<SceneObject>> _loaded;
};

/// Copies a template or a live subtree, as the last child of `parent`, with its local placement. Described
/// fields are copied, and handles that point into the original point into the copy.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr,
                         const BeforeAwake& beforeAwake = {});

/// Copies the component's whole object, and gives the component's counterpart.
Component& InstantiateComponent(const Component& original, SceneObject* parent,
                                const BeforeAwake& beforeAwake);

template <std::derived_from<Component> T>
T& Instantiate(const T& original, SceneObject* parent = nullptr, const BeforeAwake& beforeAwake = {}) {
    return static_cast<T&>(InstantiateComponent(original, parent, beforeAwake));
}

/// A field that names another template, whose root has a T. The file must exist when the field is read; it is
/// loaded at first use, so templates may name each other.
template <class T = SceneObject>
struct Template {
    std::string address;

    explicit operator bool() const { return !address.empty(); }
    T& Get() const { return Templates::Load<T>(address); }
    bool operator==(const Template&) const = default;
};

/// Fails when there is no such file.
std::string ReadTemplateAddress(const YamlNode& node);

template <class T>
struct CodecFor<Template<T>> {
    static void FromYaml(const YamlNode& node, Template<T>& value, YamlReader&) {
        value.address = ReadTemplateAddress(node);
    }
};

}  // namespace jigsaw::inline engine
