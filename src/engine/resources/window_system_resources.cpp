#include "engine/resources/window_system_resources.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline engine {
namespace {

/// The scene tree owns the object; the result only points to it.
SharedObject Borrowed(ObjectRef object) {
    return {std::shared_ptr<void>(std::shared_ptr<void>(), object.address), *object.type};
}

SharedObject PartOf(SceneObject& object, const std::type_info& type) {
    if (type == typeid(SceneObject)) return Borrowed(ObjectRef::Of(&object));
    for (Component* component : object.Components()) {
        const ObjectRef whole = ObjectRef::Of(component);
        if (IsAssignable(*whole.type, type)) return Borrowed(whole);
    }
    return {};
}

}  // namespace

void WindowSystemResources::Entry::Hold(ResourceHolder holder) {
    if (std::ranges::count(holders, holder) == 0) holders.push_back(holder);
}

WindowSystemResources& WindowSystemResources::Current() {
    return EngineLocal<WindowSystemResources>();
}

SharedObject WindowSystemResources::Load(ResourceHolder holder, const Resource& resource, Wanted wanted) {
    if (resource.type == Resource::Type::Manual) return {};
    if (resource.type == Resource::Type::Direct) {
        if (wanted.assetType) return resource.directRef.shared;
        const Handle<SceneObject>& object = resource.directRef.sceneObject;
        return object ? PartOf(*object, wanted.type) : SharedObject();
    }

    for (auto [found, last] = _byResource.equal_range(resource); found != last; ++found) {
        Entry& entry = *found->second;
        if (!IsAssignable(entry.loaded.Type(), wanted.type)) continue;
        entry.Hold(holder);
        return entry.loaded;
    }

    // An asset lives as long as it is pointed to, so dropping the entry hands it back.
    SharedObject loaded;
    try {
        const std::string address = resource.GetAddress();
        loaded = wanted.assetType ? Assets::Share(address, *wanted.assetType)
                                  : PartOf(Templates::Load(address), wanted.type);
    } catch (const MissingAsset&) {
        return {};
    } catch (const std::exception& error) {
        Log::Exception(error);
    }
    if (loaded) AddObject(holder, loaded, resource, {});
    return loaded;
}

Task<> WindowSystemResources::WaitUnlessAtHand(const Resource& resource) const {
    if (resource.type != Resource::Type::Catalog || _byResource.contains(resource)) return {};
    return []() -> Task<> { co_await NextFrame(); }();
}

void WindowSystemResources::AddObject(ResourceHolder holder, SharedObject object, const Resource& resource,
                                      std::function<void()> deconstruct) {
    const void* address = object.Ref().address;
    Entry& entry =
        _entries.emplace(address, Entry{std::move(object), resource, {holder}, std::move(deconstruct)})
            ->second;
    if (resource.type == Resource::Type::Catalog) _byResource.emplace(resource, &entry);
}

bool WindowSystemResources::RemoveObject(ResourceHolder holder, ObjectRef object) {
    for (auto [found, last] = _entries.equal_range(object.address); found != last; ++found) {
        Entry& entry = found->second;
        if (std::erase(entry.holders, holder) == 0) continue;
        if (!entry.holders.empty()) return false;

        const auto [first, end] = _byResource.equal_range(entry.resource);
        const auto indexed =
            std::find_if(first, end, [&](const auto& item) { return item.second == &entry; });
        if (indexed != end) _byResource.erase(indexed);

        // Taken out first, since deconstructing may release further objects.
        const Entry released = std::move(_entries.extract(found).mapped());
        if (released.deconstruct) released.deconstruct();
        return true;
    }
    return false;
}

void WindowSystemResources::DeleteAll(ResourceHolder holder) {
    std::vector<ObjectRef> held;
    for (const auto& [address, entry] : _entries) {
        if (std::ranges::count(entry.holders, holder) > 0) held.push_back(entry.loaded.Ref());
    }
    for (const ObjectRef object : held) RemoveObject(holder, object);
}

bool WindowSystemResources::IsLoaded(ResourceHolder holder, const Resource& resource) {
    const auto found = _byResource.find(resource);
    if (found == _byResource.end()) return false;
    found->second->Hold(holder);
    return true;
}

}  // namespace jigsaw::inline engine
