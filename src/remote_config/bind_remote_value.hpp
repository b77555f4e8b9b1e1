// What a feature's installer needs to hand its classes a remote value. See docs/remote_config.md.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/di/container.hpp"
#include "remote_config/key_remote_config.hpp"
#include "remote_config/remote_value_json.hpp"
#include "remote_config/service_remote_config.hpp"

namespace jigsaw::inline remote_config {

struct BoundRemoteValue {
    std::string key;
    const std::type_info* type;
};

/// Every binding of this run. A key without a default would silently read as empty, so a test checks them
/// all.
std::vector<BoundRemoteValue>& BoundRemoteValues();

template <class... Bases>
struct TypesBindAdditionally {};

}  // namespace jigsaw::inline remote_config

/// The binders through which an installer hands its classes a value. A namespace, so that the layers above
/// add their own binders beside these.
namespace jigsaw::ExtensionsContainer {

/// Finds its remote value at the first read, and passes its changes on from then: a subscriber must also
/// read. Until the value is found it gives an empty `T`.
template <class T, class Remote>
class ProviderValueRemoteProviderValue final : public IProviderValue<T>, public Owner {
public:
    ProviderValueRemoteProviderValue(IServiceRemoteConfig& serviceRemoteConfig, std::string key)
        : _serviceRemoteConfig(serviceRemoteConfig), _key(std::move(key)) {}

    T Value() override {
        if (!_remote) {
            _remote = _serviceRemoteConfig.GetValue<Remote>(_key);
            if (!_remote) return {};
            _remote->OnChanged += {this, &ProviderValueRemoteProviderValue::Relay};
        }
        return _remote->Value();
    }

private:
    void Relay(const Remote::Type& value) { this->OnChanged(value); }

    IServiceRemoteConfig& _serviceRemoteConfig;
    std::string _key;
    Remote* _remote = nullptr;
};

/// The same provider seen as one of a base of its record, for consumers that know only the base. It reads
/// through the record's provider and passes on its changes, so that a read by any of them binds it for all.
template <class Base, class T, class Remote>
class ProviderValueRemoteAsBase final : public IProviderValue<std::shared_ptr<Base>>, public Owner {
public:
    explicit ProviderValueRemoteAsBase(ProviderValueRemoteProviderValue<T, Remote>& provider)
        : _provider(provider) {
        provider.OnChanged += {this, &ProviderValueRemoteAsBase::Relay};
    }

    std::shared_ptr<Base> Value() override { return _provider.Value(); }

private:
    void Relay(const T& value) { this->OnChanged(value); }

    ProviderValueRemoteProviderValue<T, Remote>& _provider;
};

/// Binds one `IProviderValue<T>` for all its consumers; the result takes `.OnlyFor<Consumer>()`.
template <class Remote, class T = Remote::Type>
auto BindRemoteValue(Container& container, std::string_view key) {
    BoundRemoteValues().push_back({std::string(key), &typeid(Remote)});
    return container.Bind<ProviderValueRemoteProviderValue<T, Remote>>()
        .template As<IProviderValue<T>>()
        .WithArguments(std::string(key));
}

/// The same, and the one provider as each of `Bases` too, for consumers that know only a base: they read
/// the same record, and hear of its changes as those of the record's own type do. The result is the
/// binding of the record's own type.
template <class Remote, class... Bases>
auto BindRemoteValue(Container& container, std::string_view key, TypesBindAdditionally<Bases...>) {
    using T = Remote::Type;
    (container.Bind<ProviderValueRemoteAsBase<Bases, T, Remote>>()
         .template As<IProviderValue<std::shared_ptr<Bases>>>(),
     ...);
    BoundRemoteValues().push_back({std::string(key), &typeid(Remote)});
    return container.Bind<ProviderValueRemoteProviderValue<T, Remote>>()
        .template As<IProviderValue<T>, ProviderValueRemoteProviderValue<T, Remote>>()
        .WithArguments(std::string(key));
}

/// A JSON object of values by key, read through a `RemoteConfigValueSerializableJsonDictionary`.
template <class TKey, class TValue, class Remote>
auto BindRemoteValueMap(Container& container, std::string_view key) {
    return BindRemoteValue<Remote, OrderedMap<TKey, TValue>>(container, key);
}

Binder<ProviderValueRemoteProviderValue<std::string, RemoteConfigValueString>> BindRemoteValueString(
    Container& container, std::string_view key);
Binder<ProviderValueRemoteProviderValue<int, RemoteConfigValueInt>> BindRemoteValueInt(Container& container,
                                                                                       std::string_view key);
Binder<ProviderValueRemoteProviderValue<float, RemoteConfigValueFloat>> BindRemoteValueFloat(
    Container& container, std::string_view key);
Binder<ProviderValueRemoteProviderValue<bool, RemoteConfigValueBool>> BindRemoteValueBool(
    Container& container, std::string_view key);

}  // namespace jigsaw::ExtensionsContainer
