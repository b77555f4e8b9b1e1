// Providers that load an asset at the first read and keep it. One that cannot be loaded is reported and read
// as null, and the next read tries again. Those of the window system's resources throw `NullError` while no
// window system runs.
#pragma once

#include <string>
#include <utility>

#include "app/values/provider_value.hpp"
#include "engine/di/container.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline app {

namespace provider_detail {

SharedObject LoadOrReport(const std::string& path, const TypeInfo& type);
/// Null when there is no template at the path or it cannot be read; only the latter is reported here.
SceneObject* LoadTemplate(const std::string& path);
void ReportFailure(const std::string& path);
void ReportFailure(const Resource& resource, WindowSystemResources::LoadParameters parameters);
/// Throws `NullError` while no window system runs.
WindowSystemResources& RequireResources();

}  // namespace provider_detail

/// An asset of the built-in ones, by its path. A component is read from the root of the template there.
template <class T>
class ProviderValueResource final : public IProviderValue<Loaded<T>> {
public:
    explicit ProviderValueResource(std::string path) : _path(std::move(path)) {}

    Loaded<T> Value() override {
        if (!_value) _value = Load();
        return _value;
    }

private:
    Loaded<T> Load() const {
        if constexpr (InSceneTree<std::remove_const_t<T>>) {
            SceneObject* root = provider_detail::LoadTemplate(_path);
            T* found = root ? root->GetComponent<std::remove_const_t<T>>() : nullptr;
            if (!found) provider_detail::ReportFailure(_path);
            return found;
        } else {
            return provider_detail::LoadOrReport(_path, TypeOf<std::remove_const_t<T>>()).template As<T>();
        }
    }

    std::string _path;
    Loaded<T> _value;
};

template <class T>
class ProviderValueResourceWindow final : public IProviderValue<Loaded<T>> {
public:
    explicit ProviderValueResourceWindow(Resource resource) : _resource(std::move(resource)) {}

    Loaded<T> Value() override {
        if (!_value) _value = provider_detail::RequireResources().Load<T>(this, _resource);
        if (!_value) provider_detail::ReportFailure(_resource, {.async = false});
        return _value;
    }

private:
    Resource _resource;
    Loaded<T> _value;
};

template <class T>
class ProviderValueResourceWindowAsync final : public Owner, public IProviderValueAsync<Loaded<T>> {
public:
    explicit ProviderValueResourceWindowAsync(Resource resource) : _resource(std::move(resource)) {}

    Task<Loaded<T>> Value() override {
        if (!_value) _value = co_await provider_detail::RequireResources().LoadAsync<T>(this, _resource);
        if (!_value) provider_detail::ReportFailure(_resource, {.async = true});
        co_return _value;
    }

private:
    Resource _resource;
    Loaded<T> _value;
};

/// Names the further contracts of a binding, each the provider's own class or an interface that it
/// implements.
template <class... Contracts>
struct ContractTypes {};

}  // namespace jigsaw::inline app

/// The binders of the providers above, as an installer calls them.
namespace jigsaw::ExtensionsContainer {

// Each binds one provider for all its consumers: `ExtensionsContainer::BindValueResource<ConfigX>(container,
// "config/x")` is asked for as `IProviderShared<ConfigX>&`. The result takes `.OnlyFor<Consumer>()`.

template <class T>
auto BindValueResource(Container& container, std::string path) {
    return container.Bind<ProviderValueResource<T>>().template As<IProviderValue<Loaded<T>>>().WithArguments(
        std::move(path));
}

template <class T>
auto BindValueResource(Container& container, Resource resource) {
    return container.Bind<ProviderValueResourceWindow<T>>()
        .template As<IProviderValue<Loaded<T>>>()
        .WithArguments(std::move(resource));
}

/// The same provider, offered also under each of `Contracts`: every consumer still shares the one instance.
template <class T, class... Contracts>
auto BindValueResource(Container& container, Resource resource, ContractTypes<Contracts...>) {
    return container.Bind<ProviderValueResourceWindow<T>>()
        .template As<Contracts..., IProviderValue<Loaded<T>>>()
        .WithArguments(std::move(resource));
}

template <class T>
auto BindValueResourceAsync(Container& container, Resource resource) {
    return container.Bind<ProviderValueResourceWindowAsync<T>>()
        .template As<IProviderValueAsync<Loaded<T>>>()
        .WithArguments(std::move(resource));
}

}  // namespace jigsaw::ExtensionsContainer
