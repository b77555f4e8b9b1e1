/*
 * Loads resources, shares each loaded object among its holders and releases it when the last one
 * lets go. A request looks for an existing entry first, then either starts a load and marks it in
 * `tasks`, or waits for the one under way. Entries are owned by `loadedObjCache`, keyed by object
 * address; `loaded` indexes the catalogue ones by resource with plain pointers, so both maps must
 * change together. Holders form a set, not a count: one release undoes any number of loads by the
 * same holder.
 */
#include "engine/resources/window_system_resources.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/pools.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline engine {
namespace {

/// The scene tree owns the object; the result only points to it.
SharedObject Borrowed(ObjectRef object) {
    // Aliasing an empty `shared_ptr` gives a pointer with no control block: it deletes nothing and
    // keeps nothing alive.
    return {std::shared_ptr<void>(std::shared_ptr<void>(), object.address), *object.type};
}

SharedObject PartOf(SceneObject& object, const std::type_info& type) {
    if (type == typeid(SceneObject)) return Borrowed(ObjectRef::Of(&object));
    // The first component that fits wins, so an object with two matching components yields the
    // earlier one.
    for (Component* component : object.Components()) {
        const ObjectRef whole = ObjectRef::Of(component);
        if (IsAssignable(*whole.type, type)) return Borrowed(whole);
    }
    return {};
}

// Carries its own copy of the resource and the hash taken from it. The resource must be unchanged
// between `AddNewLoad` and `CompleteTask`, or the mark is not found again.
WindowSystemResources::InternalTask TaskOf(const Resource& resource) {
    return {resource.GetHashCode(), resource};
}

}  // namespace

// Runs no `deconstruct`; `RemoveObject` does that before it resets. Clearing the members keeps a
// pooled entry from holding on to the object or to what the closure captured.
void WindowSystemResources::IntResource::Reset() {
    loaded = {};
    resource = {};
    handlers = nullptr;
    deconstruct = {};
}

WindowSystemResources& WindowSystemResources::Current() {
    return EngineLocal<WindowSystemResources>();
}

namespace {

// Kept apart from the cache, so that `Running` can read the flag without asking for the cache
// itself.
struct WindowSystemRunning {
    bool running = false;
};

}  // namespace

WindowSystemResources* WindowSystemResources::Running() {
    const auto* state = FindEngineLocal<WindowSystemRunning>();
    return state && state->running ? &Current() : nullptr;
}

void WindowSystemResources::SetRunning(bool running) {
    EngineLocal<WindowSystemRunning>().running = running;
}

Task<SharedObject> WindowSystemResources::LoadInternal(LoadParameters parameters, ResourceHolder holder,
                                                       Resource resource, Wanted wanted) {
    // Done before any lookup, because the object type is part of the key: a template's whole
    // object and its components get separate entries and separate load marks.
    if (wanted.component) resource.objectType = Resource::ObjectType::Component;
    if (resource.type == Resource::Type::Direct) {
        // Asset types read only the shared reference and scene tree types only the scene object.
        // Neither path makes an entry.
        if (wanted.assetType) co_return resource.directRef.shared;
        const Handle<SceneObject>& object = resource.directRef.sceneObject;
        co_return object ? PartOf(*object, wanted.type) : SharedObject();
    }
    if (Gone(parameters, holder)) {
        // Nobody is to hold it, nor is anything to be loaded for nobody; a load of it under way goes on.
        co_return SharedObject();
    }
    if (SharedObject found = Find(holder, resource, wanted)) co_return found;

    // Marks the load as under way. Each path from here has to reach `CompleteTask`, since waiting
    // requests poll for the mark to go.
    if (AddNewLoad(resource)) {
        if (resource.type == Resource::Type::Manual) {
            CompleteTask(resource);
            co_return SharedObject();
        }
        co_await LoadFromCatalog(parameters, holder, resource, wanted);
        // The load returns nothing itself; its outcome is read from the cache, so a failed load
        // gives an empty result. An ended holder must not reach `Find`, which would enter it.
        co_return Gone(parameters, holder) ? SharedObject() : Find(holder, resource, wanted);
    }
    if (!parameters.async) {
        // What loads for another advances only with the frames, which this call cannot wait for.
        co_await LoadFromCatalog(parameters, holder, resource, wanted);
        co_return Find(holder, resource, wanted);
    }
    co_return co_await AwaitLoad(holder, std::move(resource), wanted);
}

void WindowSystemResources::LogFailedLoad(const Resource& resource, const std::exception& error,
                                          bool valid) const {
    LogError(fmt::format("Resource failed while loading: {}\nValid: {}", resource.ToString(),
                         valid ? "True" : "False"));
    LogError(error.what());
}

// Fetches the asset, then settles who holds it: an existing entry, the holder, the live waiters,
// or nobody. Failures are caught and leave `asset` empty, so the code after the `try` still runs.
Task<> WindowSystemResources::LoadFromCatalog(LoadParameters parameters, ResourceHolder holder,
                                              Resource resource, Wanted wanted) {
    const bool ours = tasks.contains(TaskOf(resource));
    const std::string address = resource.GetAddress();
    SharedObject asset;
    try {
        if (!wanted.assetType) {
            // Like an asset, a template comes in a later frame when it may.
            if (parameters.async) co_await NextFrame();
            asset = Borrowed(ObjectRef::Of(&Templates::Load(address)));
        } else if (parameters.async) {
            asset = co_await Assets::LoadAsync(address, wanted.assetType);
        } else {
            asset = Assets::Load(address, *wanted.assetType);
        }
    } catch (const MissingAsset& error) {
        LogFailedLoad(resource, error, false);
    } catch (const std::exception& error) {
        // The address led to an asset, which then failed to load.
        LogFailedLoad(resource, error, true);
    }

    if (asset) {
        // For an asset this is the asset itself; for a template it is the wanted part, or empty
        // when there is none.
        const SharedObject converted =
            wanted.assetType ? asset : PartOf(*asset.Ref().As<SceneObject>(), wanted.type);
        // The holder may have gone while it loaded; then it holds nothing, lest it be held for ever.
        const bool gone = Gone(parameters, holder);
        // Captures what the catalogue gave, not the part found in it, as that is what has to be
        // handed back.
        const std::function<void()> deconstruct = [asset] { ReleaseCatalogAsset(asset); };
        if (converted && EntryOf(resource, wanted)) {
            // Loaded meanwhile for another: this load is one too many.
            if (!gone) Find(holder, resource, wanted);
            // The existing entry hands back only the load that made it. Two loads of one asset
            // need two releases, and this is the second.
            if (wanted.assetType) ReleaseCatalogAsset(asset);
        } else if (converted && !gone) {
            // Waiters are not entered here; each finds this entry when it wakes in `AwaitLoad`.
            AddObject(holder, converted, resource, deconstruct);
        } else if (converted) {
            // With the holder gone, the object is entered for the live waiters at once; if there
            // are none, it is handed straight back.
            if (!GiveToWaiters(converted, resource, deconstruct)) deconstruct();
        } else {
            LogError(fmt::format("{} holds no {}", address, wanted.type.name()));
        }
    }
    if (ours) CompleteTask(resource);
}

Task<SharedObject> WindowSystemResources::AwaitLoad(ResourceHolder holder, Resource resource, Wanted wanted) {
    const InternalTask task = TaskOf(resource);
    Waiter waiter{.holder = holder, .type = &wanted.type, .given = {}};
    // The map points into this coroutine's frame, so the entry must go before the frame does.
    // `leave` is declared after `waiter` and therefore runs before it is destroyed, also when the
    // task is dropped while suspended.
    waiting.emplace(task, &waiter);
    const Finally leave(this, [&] {
        for (auto [found, last] = waiting.equal_range(task); found != last; ++found) {
            // Several requests may wait under one key, so this one is told by its address.
            if (found->second != &waiter) continue;
            waiting.erase(found);
            return;
        }
    });
    while (tasks.contains(task)) co_await NextFrame();
    // If `GiveToWaiters` has entered the holder already, entering it again changes nothing.
    if (!holder.HasEnded()) co_return Find(holder, resource, wanted);
    // Gone while it waited: it lets go of whatever the load's end gave it.
    if (waiter.given) RemoveObject(holder, waiter.given.Ref());
    co_return SharedObject();
}

// One resource can have several entries, such as two component types taken from one template, so
// the type decides among them. The pointer is good only while the entry has a holder.
WindowSystemResources::IntResource* WindowSystemResources::EntryOf(const Resource& resource,
                                                                   const Wanted& wanted) const {
    for (auto [found, last] = loaded.equal_range(resource); found != last; ++found) {
        if (IsAssignable(found->second->loaded.Type(), wanted.type)) return found->second;
    }
    return nullptr;
}

SharedObject WindowSystemResources::Find(ResourceHolder holder, const Resource& resource,
                                         const Wanted& wanted) {
    IntResource* entry = EntryOf(resource, wanted);
    if (!entry) return {};
    // A lookup is also a hold: whoever finds the object has to let go of it later.
    entry->handlers->insert(holder);
    return entry->loaded;
}

bool WindowSystemResources::GiveToWaiters(const SharedObject& obj, const Resource& resource,
                                          const std::function<void()>& deconstruct) {
    bool given = false;
    for (auto [found, last] = waiting.equal_range(TaskOf(resource)); found != last; ++found) {
        Waiter& waiter = *found->second;
        if (waiter.holder.HasEnded() || !IsAssignable(obj.Type(), *waiter.type)) continue;
        // The first waiter makes the entry and the others join it: three waiters give one entry
        // with three holders, and `deconstruct` is stored once.
        AddObject(waiter.holder, obj, resource, deconstruct);
        waiter.given = obj;
        given = true;
    }
    return given;
}

void WindowSystemResources::ReleaseCatalogAsset(const SharedObject& obj) {
    // The catalogue keeps its templates for the whole run; only assets are counted.
    Assets::Release(obj.Pointer());
}

// Tests and marks in one step: the insertion fails when an equal resource is marked already.
bool WindowSystemResources::AddNewLoad(const Resource& resource) {
    return tasks.insert(TaskOf(resource)).second;
}

void WindowSystemResources::CompleteTask(const Resource& resource) {
    tasks.erase(TaskOf(resource));
}

void WindowSystemResources::AddObject(ResourceHolder holder, SharedObject obj, const Resource& resource,
                                      std::function<void()> deconstruct) {
    // Read before `obj` is moved into the entry.
    const void* address = obj.Ref().address;
    for (auto [found, last] = loaded.equal_range(resource); found != last; ++found) {
        if (found->second->loaded.Ref().address != address) continue;
        // The object is entered already, so the holder joins it and the `deconstruct` passed now
        // is dropped in favour of the first.
        found->second->handlers->insert(holder);
        return;
    }
    std::shared_ptr<IntResource> entry = PoolClass<IntResource>::Spawn();
    entry->loaded = std::move(obj);
    entry->resource = resource;
    entry->deconstruct = std::move(deconstruct);
    entry->handlers = PoolHashSet<ResourceHolder>::Spawn();
    entry->handlers->insert(holder);
    // Other resources are not indexed, so entering one object twice through `New` makes two
    // entries under its address, each with its own holders and `deconstruct`.
    if (resource.type == Resource::Type::Catalog) loaded.emplace(resource, entry.get());
    loadedObjCache.emplace(address, std::move(entry));
}

// Ends one hold. With holders A and B, removing A returns false and keeps the object; removing B
// then releases it and returns true. A holder or object that is not entered gives false.
bool WindowSystemResources::RemoveObject(ResourceHolder holder, ObjectRef obj) {
    for (auto [found, last] = loadedObjCache.equal_range(obj.address); found != last; ++found) {
        IntResource& entry = *found->second;
        if (entry.handlers->erase(holder) == 0) continue;
        if (!entry.handlers->empty()) return false;

        if (entry.resource.type == Resource::Type::Catalog) {
            const auto [first, end] = loaded.equal_range(entry.resource);
            // Entries can share a resource, so the index item is matched by pointer; erasing by
            // key would drop the others too.
            const auto indexed =
                std::find_if(first, end, [&](const auto& item) { return item.second == &entry; });
            if (indexed != end) {
                loaded.erase(indexed);
            } else {
                engine::Log::Error(
                    fmt::format("[ Resources ] Remove resource failed while refCount = 0 and resource is {}",
                                entry.resource.ToString()));
            }
        }

        // Taken out first, since deconstructing may release further objects.
        std::shared_ptr<IntResource> released = std::move(loadedObjCache.extract(found).mapped());
        if (released->deconstruct) released->deconstruct();
        PoolHashSet<ResourceHolder>::RecycleIfRunning(released->handlers);
        released->Reset();
        PoolClass<IntResource>::RecycleIfRunning(released);
        // Returning at once matters: `found` has been extracted, and the deconstruction may have
        // changed the map.
        return true;
    }
    return false;
}

void WindowSystemResources::DeleteAll(ResourceHolder holder) {
    // The list is this call's own: a deconstruction that lets go of more objects comes here again.
    std::vector<ObjectRef> held = std::exchange(internalDeleteAllCache, {});
    // Collected first, because `RemoveObject` erases from the map being walked. An object entered
    // twice for the holder is listed twice, which gives each entry its own removal.
    for (const auto& [address, entry] : loadedObjCache) {
        if (entry->handlers->contains(holder)) held.push_back(entry->loaded.Ref());
    }
    // An object that an earlier deconstruction let go of is no longer held, and its removal simply
    // returns false.
    for (const ObjectRef object : held) RemoveObject(holder, object);
    held.clear();
    // Given back empty, so that the next call can reuse its capacity.
    internalDeleteAllCache = std::move(held);
}

bool WindowSystemResources::IsLoaded(ResourceHolder holder, const Resource& resource) {
    // Looks the resource up exactly as given, without the change to `Component` that
    // `LoadInternal` makes, and takes whichever entry comes first, whatever its type.
    const auto found = loaded.find(resource);
    if (found == loaded.end()) return false;
    found->second->handlers->insert(holder);
    return true;
}

}  // namespace jigsaw::inline engine
