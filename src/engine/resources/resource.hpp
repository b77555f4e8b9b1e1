#pragma once

#include <string>
#include <string_view>

#include "engine/core/handle.hpp"
#include "engine/reflect/codec.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline engine {

class SceneObject;

/// Names something to load later, through `WindowSystemResources`. An asset writes it as the address,
/// `windows/pause/content` or `art/sheet[star]`, which must exist; or as a map, to choose the `objectType`.
struct Resource {
    enum class Type { Manual, Direct, Catalog };
    enum class ObjectType { Unknown, SceneObject, Component, DataAsset, Sprite, Texture };

    /// The object itself: a shared one, or one of the scene tree.
    struct DirectRef {
        SharedObject shared;
        Handle<SceneObject> sceneObject;

        explicit operator bool() const;
        bool operator==(const DirectRef&) const = default;
    };

    Type type = Type::Manual;
    ObjectType objectType = ObjectType::Unknown;
    std::string address;
    std::string guid;  ///< The asset's path as well; it is preferred to `address`.
    std::string subObjectName;
    DirectRef directRef;
    bool validationRequired = false;

    /// Unless it is given, the object type is that of the asset; a picture counts as a sprite.
    static Resource Catalog(std::string_view address, ObjectType objectType = ObjectType::Unknown);
    static Resource Direct(SharedObject object, ObjectType objectType);
    static Resource Direct(SceneObject& object);

    std::string GetAddress() const;
    bool IsEmpty() const;
    std::string ToString() const;

    /// `validationRequired` does not count.
    bool operator==(const Resource& other) const;
    bool IsEquals(const Resource& other) const { return *this == other; }
    /// Of the type, the object type and the guid alone.
    std::size_t GetHashCode() const;

    static void Describe(Fields<Resource>& fields);
};

template <>
struct CodecFor<Resource> {
    static void FromYaml(const YamlNode& node, Resource& resource, YamlReader& reader);
    static void Copy(const Resource& from, Resource& to, ObjectRef) { to = from; }
};

class IResourceProvider {
public:
    virtual ~IResourceProvider() = default;
    virtual const Resource& GetResource() const = 0;
};

}  // namespace jigsaw::inline engine

template <>
struct std::hash<jigsaw::Resource> {
    std::size_t operator()(const jigsaw::Resource& resource) const noexcept;
};
