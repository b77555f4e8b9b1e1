#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/engine_local.hpp"
#include "engine/core/owner.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/resources/resource.hpp"
#include "engine/resources/resource_holder.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline engine {

template <class T>
concept InSceneTree = std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>;

/// How a loaded `T` is held. A scene object or component is the template's own, there to be instantiated.
template <class T>
using Loaded = std::conditional_t<InSceneTree<T>, Handle<T>, std::shared_ptr<T>>;

struct LoadParameters {
    bool async = true;
};

/// Loads resources for their holders, shares each among them, and hands it back when the last lets go.
class WindowSystemResources final : public Owner {
public:
    static WindowSystemResources& Current();

    /// Empty for a manual or missing resource and for one that is no `T`. A faulty asset is logged as well.
    /// A direct resource has no holders.
    template <class T>
    Loaded<T> Load(ResourceHolder holder, const Resource& resource) {
        return Typed<T>(Load(holder, resource, WantedAs<T>()));
    }

    /// Takes a frame for a catalogue resource that is not loaded yet.
    template <class T>
    Task<Loaded<T>> LoadAsync(ResourceHolder holder, Resource resource, LoadParameters parameters = {}) {
        if (parameters.async) co_await WaitUnlessAtHand(resource);
        co_return Load<T>(holder, resource);
    }

    /// Enters an object made at run time. `deconstruct` runs when its holder lets go.
    template <class T>
    std::shared_ptr<T> New(ResourceHolder holder, std::shared_ptr<T> object,
                           std::function<void()> deconstruct = {}) {
        AddObject(holder, object, {}, std::move(deconstruct));
        return object;
    }

    /// Enters an object that was loaded another way under its catalogue resource, so that loading the
    /// resource, for this holder or another, finds it.
    template <class T>
    void Add(ResourceHolder holder, const Resource& resource, std::shared_ptr<T> object) {
        AddObject(holder, std::move(object), resource, {});
    }

    /// Ends the holder's hold, if it has one, and clears the reference.
    template <class T>
    void Delete(ResourceHolder holder, std::shared_ptr<T>& object) {
        RemoveObject(holder, ObjectRef::Of(std::exchange(object, nullptr).get()));
    }

    template <class T>
    void Delete(ResourceHolder holder, Handle<T>& object) {
        RemoveObject(holder, ObjectRef::Of(std::exchange(object, nullptr).Get()));
    }

    void DeleteAll(ResourceHolder holder);

    /// When it is, `holder` now holds it too.
    bool IsLoaded(ResourceHolder holder, const Resource& resource);

    /// Answers whether this released the object.
    bool RemoveObject(ResourceHolder holder, ObjectRef object);

    std::size_t GetAllocatedCount() const { return _entries.size(); }

private:
    struct Wanted {
        const std::type_info& type;
        const TypeInfo* assetType;  ///< Null for a part of a template.
    };

    struct Entry {
        SharedObject loaded;
        Resource resource;
        std::vector<ResourceHolder> holders;
        std::function<void()> deconstruct;

        void Hold(ResourceHolder holder);
    };

    template <class T>
    static Wanted WantedAs() {
        if constexpr (InSceneTree<T>) {
            return {typeid(T), nullptr};
        } else {
            return {typeid(T), &TypeOf<std::remove_const_t<T>>()};
        }
    }

    template <class T>
    static Loaded<T> Typed(const SharedObject& object) {
        if constexpr (InSceneTree<T>) {
            return object.Ref().As<T>();
        } else {
            return object.As<T>();
        }
    }

    SharedObject Load(ResourceHolder holder, const Resource& resource, Wanted wanted);
    Task<> WaitUnlessAtHand(const Resource& resource) const;
    void AddObject(ResourceHolder holder, SharedObject object, const Resource& resource,
                   std::function<void()> deconstruct);

    /// By the address of the whole object. Two resources may lead to one object, and one resource to several,
    /// as a template does to each of its components.
    std::unordered_multimap<const void*, Entry> _entries;
    std::unordered_multimap<Resource, Entry*> _byResource;
};

/// A resource of a known type that keeps what it has loaded. An asset writes it as it does a `Resource`.
template <class T>
class ResourceOf final : public IResourceProvider {
public:
    Resource data;

    const Resource& GetResource() const override { return data; }

    /// Only the first caller becomes a holder.
    const Loaded<T>& Load(ResourceHolder holder) {
        if (!_loaded) _loaded = WindowSystemResources::Current().Load<T>(holder, data);
        return _loaded;
    }

    /// Loads nothing.
    const Loaded<T>& Get() const { return _loaded; }

    void Unload(ResourceHolder holder) {
        if (auto* resources = FindEngineLocal<WindowSystemResources>()) resources->Delete(holder, _loaded);
        _loaded = nullptr;
    }

private:
    Loaded<T> _loaded;
};

template <class T>
struct CodecFor<ResourceOf<T>> {
    static void FromYaml(const YamlNode& node, ResourceOf<T>& value, YamlReader& reader) {
        reader.Read(node, value.data);
    }

    static void Copy(const ResourceOf<T>& from, ResourceOf<T>& to, ObjectRef) { to.data = from.data; }
};

}  // namespace jigsaw::inline engine
