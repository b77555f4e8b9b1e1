#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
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

/// Makes the objects that `WindowSystemResources::New` enters, and undoes them when the last holder lets go.
template <class T>
class IResourceConstructor {
public:
    using Constructed = T;

    virtual ~IResourceConstructor() = default;
    virtual std::shared_ptr<T> Construct() = 0;
    /// Clears the reference, and may end the object at once.
    virtual void Deconstruct(std::shared_ptr<T>& obj) = 0;
};

/// A plain `T`, which lives on for as long as others point to it.
template <class T>
class DefaultConstructor final : public IResourceConstructor<T> {
public:
    std::shared_ptr<T> Construct() override { return std::make_shared<T>(); }
    void Deconstruct(std::shared_ptr<T>& obj) override { obj = nullptr; }
};

/// Loads resources for their holders, shares each among them, and hands it back when the last lets go. A
/// holder that is not given is the cache itself.
class WindowSystemResources final : public Owner {
public:
    struct LoadParameters {
        /// Whether a catalogue load may span frames; without, it ends inside the call.
        bool async = true;
    };

    /// How the cache tells resources apart: by `Resource`'s own equality and hash.
    struct ResourceComparer {
        static bool Equals(const Resource& x, const Resource& y) { return x.IsEquals(y); }
        static std::size_t GetHashCode(const Resource& obj) { return obj.GetHashCode(); }

        bool operator()(const Resource& x, const Resource& y) const { return Equals(x, y); }
        std::size_t operator()(const Resource& obj) const { return GetHashCode(obj); }
    };

    /// A load under way: a second request for its resource waits for it.
    struct InternalTask {
        std::size_t resourceId;
        Resource resourceSource;

        /// Two resources that only hash alike are loaded apart.
        bool operator==(const InternalTask& other) const {
            return resourceId == other.resourceId && resourceSource == other.resourceSource;
        }
    };

    struct InternalTaskHash {
        std::size_t operator()(const InternalTask& task) const { return task.resourceId; }
    };

    static WindowSystemResources& Current();
    /// `Current()` while a window system runs, else null: without one its resources are not to be had.
    static WindowSystemResources* Running();
    /// The window system tells as it starts and as it ends.
    static void SetRunning(bool running);

    /// Empty for a manual, missing or faulty resource and for one that is no `T`; none of these is logged.
    /// A direct resource has no holders. While the resource loads asynchronously for another it is loaded
    /// once more, inside the call.
    template <class T>
    Loaded<T> Load(ResourceHolder holder, const Resource& resource) {
        Task<SharedObject> loading = LoadInternal({.async = false}, holder, resource, WantedAs<T>());
        return loading.IsCompleted() ? Typed<T>(loading.Result()) : Loaded<T>();
    }

    /// A data asset that is not loaded yet comes in a later frame; a template loads inside the call. A
    /// request for what another loads waits for that load.
    ///
    /// A holder whose owner has ended by the time the load ends gets nothing and is entered for nothing;
    /// what was loaded for it alone is handed back, and what others wait for goes to them.
    template <class T>
    Task<Loaded<T>> LoadAsync(ResourceHolder holder, Resource resource) {
        return LoadAsync<T>({}, holder, std::move(resource));
    }

    template <class T>
    Task<Loaded<T>> LoadAsync(LoadParameters parameters, ResourceHolder holder, Resource resource) {
        co_return Typed<T>(co_await LoadInternal(parameters, holder, std::move(resource), WantedAs<T>()));
    }

    /// Makes an object with the constructor and enters it for the holder; the constructor undoes it when the
    /// last holder lets go.
    template <class T>
    std::shared_ptr<T> New(ResourceHolder holder = {}) {
        return New(holder, DefaultConstructor<T>());
    }

    template <class C>
        requires std::derived_from<C, IResourceConstructor<typename C::Constructed>>
    std::shared_ptr<typename C::Constructed> New(C resourceConstructor) {
        return New(ResourceHolder(), std::move(resourceConstructor));
    }

    template <class C>
        requires std::derived_from<C, IResourceConstructor<typename C::Constructed>>
    std::shared_ptr<typename C::Constructed> New(ResourceHolder holder, C resourceConstructor) {
        std::shared_ptr<typename C::Constructed> object = resourceConstructor.Construct();
        AddObject(holder, object, {},
                  [resourceConstructor, object]() mutable { resourceConstructor.Deconstruct(object); });
        return object;
    }

    /// Enters an object that was made already. `deconstruct` runs when its last holder lets go.
    template <class T>
    std::shared_ptr<T> New(ResourceHolder holder, std::shared_ptr<T> object,
                           std::function<void()> deconstruct = {}) {
        AddObject(holder, object, {}, std::move(deconstruct));
        return object;
    }

    /// Enters the object for the holder. An object entered under a catalogue resource is found by loading
    /// that resource, for this holder or another.
    template <class T>
    void AddObject(ResourceHolder holder, std::shared_ptr<T> obj, const Resource& resource,
                   std::function<void()> deconstruct) {
        AddObject(holder, SharedObject(std::move(obj)), resource, std::move(deconstruct));
    }

    /// End the holder's hold, if it has one. The forms that take a reference clear it, held or not.
    template <class T>
    void Delete(ResourceHolder holder, std::shared_ptr<T>& obj) {
        RemoveObject(holder, ObjectRef::Of(std::exchange(obj, nullptr).get()));
    }
    template <class T>
    void Delete(ResourceHolder holder, const std::shared_ptr<T>& obj) {
        if (obj) RemoveObject(holder, ObjectRef::Of(obj.get()));
    }
    template <class T>
    void Delete(ResourceHolder holder, Handle<T>& obj) {
        RemoveObject(holder, ObjectRef::Of(std::exchange(obj, nullptr).Get()));
    }
    template <class T>
    void Delete(ResourceHolder holder, const Handle<T>& obj) {
        if (obj) RemoveObject(holder, ObjectRef::Of(obj.Get()));
    }

    void DeleteAll(ResourceHolder holder = {});

    /// When it is, `holder` now holds it too.
    bool IsLoaded(ResourceHolder holder, const Resource& resource);

    /// Hands a catalogue asset, as it was loaded, back to the catalogue.
    static void ReleaseCatalogAsset(const SharedObject& obj);

    /// False when the resource is loading already.
    bool AddNewLoad(const Resource& resource);
    void CompleteTask(const Resource& resource);

    /// Answers whether this released the object.
    bool RemoveObject(ResourceHolder holder, ObjectRef obj);

    /// One loaded object, from the class pool; its holders come from the set pool.
    struct IntResource {
        SharedObject loaded;
        Resource resource;
        std::shared_ptr<std::unordered_set<ResourceHolder>> handlers;
        std::function<void()> deconstruct;

        void Reset();
    };

    /// Each object that a catalogue resource gave, by its resource. A template gives one for each of its
    /// parts that was asked for.
    const auto& GetAllObjects() const { return loaded; }
    std::size_t GetAllocatedCount() const { return loadedObjCache.size(); }
    const std::unordered_set<InternalTask, InternalTaskHash>& GetTasks() const { return tasks; }

    /// The cache's own notes, which go nowhere.
    void Log(std::string_view) const {}
    void LogError(std::string_view) const {}

private:
    /// A catalogue load that failed, in the two notes that the cache keeps of it.
    /// `valid`: whether the address led to an asset at all.
    void LogFailedLoad(const Resource& resource, const std::exception& error, bool valid) const;

    struct Wanted {
        const std::type_info& type;
        const TypeInfo* assetType;  ///< Null for a part of a template.
        bool component;
    };

    template <class T>
    static Wanted WantedAs() {
        if constexpr (InSceneTree<T>) {
            return {typeid(T), nullptr, !std::is_same_v<T, SceneObject>};
        } else {
            return {typeid(T), &TypeOf<std::remove_const_t<T>>(), false};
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

    Task<SharedObject> LoadInternal(LoadParameters parameters, ResourceHolder holder, Resource resource,
                                    Wanted wanted);
    Task<> LoadFromCatalog(LoadParameters parameters, ResourceHolder holder, Resource resource,
                           Wanted wanted);
    Task<SharedObject> AwaitLoad(ResourceHolder holder, Resource resource, Wanted wanted);
    /// A request that waits for another's load, as that load's end sees it.
    struct Waiter {
        ResourceHolder holder;
        const std::type_info* type;
        /// What the end of the load entered for it, when the one that asked first had gone by then.
        SharedObject given;
    };

    /// Whether an asynchronous load is for a holder whose owner has ended, and so is for nobody.
    static bool Gone(LoadParameters parameters, const ResourceHolder& holder) {
        return parameters.async && holder.HasEnded();
    }

    /// The entry of the resource whose object is a `wanted`, or null.
    IntResource* EntryOf(const Resource& resource, const Wanted& wanted) const;
    /// Its object, and the holder then holds it.
    SharedObject Find(ResourceHolder holder, const Resource& resource, const Wanted& wanted);
    /// Enters a loaded object for the live requests that wait for its load; false when there are none.
    bool GiveToWaiters(const SharedObject& obj, const Resource& resource,
                       const std::function<void()>& deconstruct);
    void AddObject(ResourceHolder holder, SharedObject obj, const Resource& resource,
                   std::function<void()> deconstruct);

    /// By the address of the whole object. Two resources may lead to one object.
    std::unordered_multimap<const void*, std::shared_ptr<IntResource>> loadedObjCache;
    std::unordered_multimap<Resource, IntResource*, ResourceComparer, ResourceComparer> loaded;
    std::unordered_set<InternalTask, InternalTaskHash> tasks;
    /// The requests that wait for each load under way; each lives in its own waiting task.
    std::unordered_multimap<InternalTask, Waiter*, InternalTaskHash> waiting;
    std::vector<ObjectRef> internalDeleteAllCache;
};

/// A resource of a known type that keeps what it has loaded. An asset writes it as it does a `Resource`.
template <class T>
class ResourceOf final : public IResourceProvider {
public:
    Resource data;
    /// What was loaded through it, shared by every later caller.
    Loaded<T> loaded;

    const Resource& GetResource() const override { return data; }

    /// Only the first caller becomes a holder.
    const Loaded<T>& Load(ResourceHolder holder) {
        if (!loaded) loaded = WindowSystemResources::Current().Load<T>(holder, data);
        return loaded;
    }

    /// Loads nothing.
    const Loaded<T>& Get() const { return loaded; }

    operator const Loaded<T>&() const { return loaded; }

    void Unload(ResourceHolder holder) {
        if (auto* resources = FindEngineLocal<WindowSystemResources>()) resources->Delete(holder, loaded);
        loaded = nullptr;
    }
};

template <class T>
struct CodecFor<ResourceOf<T>> {
    static void FromYaml(const YamlNode& node, ResourceOf<T>& value, YamlReader& reader) {
        reader.Read(node, value.data);
    }

    static void Copy(const ResourceOf<T>& from, ResourceOf<T>& to, ObjectRef) { to.data = from.data; }
};

}  // namespace jigsaw::inline engine
