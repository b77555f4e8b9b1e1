/*
 * Turns class names into object pointers, either the container's own object or a newly made one.
 * Both ways share one cache keyed by name alone, so the first answer stands for both: after
 * Resolve has cached a name, Instantiate returns that object and ignores its source.
 */
#include "app/values/provider_dynamic_resolve.hpp"

#include "engine/di/container.hpp"
#include "engine/reflect/types.hpp"
#include "engine/scene/context.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline app {
namespace {

bool Exists(const InfoType& infoType, const Container& container) {
    return ToolsTypeSearch::TypeExists(infoType) || container.HasBindingNamed(infoType.typeFullName);
}

std::string DoesNotExist(const InfoType& infoType) {
    return "Type " + infoType.typeFullName + " doesn't exist";
}

// A binding takes precedence over registration. Without one, FindType must succeed, which the
// caller's Exists check ensures, and injection is done here by hand.
SharedObject Make(const InfoType& infoType, Container& container) {
    if (container.HasBindingNamed(infoType.typeFullName))
        return container.InstantiateByName(infoType.typeFullName);

    SharedObject object = ToolsTypeSearch::FindType(infoType)->CreateShared();
    if (auto* injectable = object.Ref().As<IInjectable>()) container.Inject(*injectable);
    return object;
}

}  // namespace

void* DynamicResolver::Resolve(const InfoType& infoType) {
    const std::string& name = infoType.typeFullName;
    if (const auto known = _cacheProviders.find(name); known != _cacheProviders.end()) return known->second;

    if (!Exists(infoType, _container)) {
        RirEreruv::Exception(DoesNotExist(infoType));
        // Not cached, so a later call looks again and can succeed once the class is bound.
        return nullptr;
    }
    void* provider = _container.ResolveByName(name, _contract);
    return _cacheProviders[name] = provider;
}

void* DynamicResolver::Instantiate(const InfoType& infoType, ContainerSource source) {
    const std::string& name = infoType.typeFullName;
    if (const auto known = _cacheProviders.find(name); known != _cacheProviders.end()) return known->second;

    Container& container = source == ContainerSource::Project ? ProjectContainer() : SceneContainer();
    if (!Exists(infoType, container)) throw std::invalid_argument(DoesNotExist(infoType));

    void* provider = nullptr;
    try {
        const SharedObject object = Make(infoType, container);
        provider = Upcast(object.Ref().address, object.Type(), _contract.Info());
        // The cache holds bare pointers, so ownership is kept here. An object that does not fit
        // the contract is not stored, and null is remembered for its name.
        if (provider) _instantiated.push_back(object.Pointer());
    } catch (const std::exception& error) {
        RirEreruv::Exception("Failed to instantiate " + name);
        RirEreruv::Exception(error);
    }
    // Also reached after a caught failure: the cached null means that making the object is not
    // tried or reported again.
    return _cacheProviders[name] = provider;
}

}  // namespace jigsaw::inline app
