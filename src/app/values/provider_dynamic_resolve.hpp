#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "app/values/info_type.hpp"
#include "engine/di/injector.hpp"

namespace jigsaw::inline app {

enum class ContainerSource { Scene, Project, Hierarchy };

/// The untyped core of `ProviderDynamicResolve`.
class DynamicResolver {
public:
    DynamicResolver(Container& container, TypeKey contract) : _container(container), _contract(contract) {}

    void* Resolve(const InfoType& infoType);
    void* Instantiate(const InfoType& infoType, ContainerSource source);

private:
    Container& _container;
    TypeKey _contract;
    std::unordered_map<std::string, void*> _cacheProviders;  ///< Null for a failure that is remembered.
    std::vector<std::shared_ptr<void>> _instantiated;
};

/// Turns the class name in a configuration into the object of that class, once for each name. A class can be
/// named as soon as it is bound; it needs no `JIGSAW_TYPE`. An empty name throws std::invalid_argument.
template <class Provider>
class ProviderDynamicResolve {
public:
    explicit ProviderDynamicResolve(Container& container) : _resolver(container, TypeKey::Of<Provider>()) {}

    /// The container's object. Null when it is no `Provider`, and null after a report when no class has the
    /// name. A registered class that is not bound throws the container's error.
    Provider* Resolve(const InfoType& infoType) {
        return static_cast<Provider*>(_resolver.Resolve(infoType));
    }

    /// A new object that this resolver owns, unless the name has been answered before. Null after a report
    /// when making it fails; throws std::invalid_argument when no class has the name.
    Provider* Instantiate(const InfoType& infoType, ContainerSource source) {
        return static_cast<Provider*>(_resolver.Instantiate(infoType, source));
    }

private:
    DynamicResolver _resolver;
};

}  // namespace jigsaw::inline app
