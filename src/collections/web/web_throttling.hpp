// Lets a tester slow downloads down or cut them off. The game itself binds the plain service.
#pragma once

#include <string_view>

#include "collections/web/service_load_web_request.hpp"
#include "engine/di/injector.hpp"
#include "engine/reflect/describe.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline collections {

struct ConfigWebThrottling {
    static void Describe(Fields<ConfigWebThrottling>& fields);

    /// The other two count only with this one.
    bool enableThrottling = false;
    float delayLoadSec = 0;
    bool emulateNoConnection = false;
};

class IProviderWebThrottling {
public:
    virtual ~IProviderWebThrottling() = default;
    virtual ConfigWebThrottling Get() const = 0;
    virtual void Set(ConfigWebThrottling config) = 0;
};

struct KeyStorageWebThrottling {
    /// Not the type's name, but what testers' devices hold.
    static constexpr std::string_view ConfigMockAds = "ConfigMockAds";
};

/// Everything off while nothing is stored.
class ProviderWebThrottling final : public IProviderWebThrottling {
public:
    explicit ProviderWebThrottling(IStorage<ConfigWebThrottling>& storage) : _storage(storage) {}

    ConfigWebThrottling Get() const override {
        return _storage.SmartState().Has() ? _storage.SmartState().Get() : _valueDefault;
    }
    void Set(ConfigWebThrottling config) override { _storage.SmartState().Set(config); }

private:
    IStorage<ConfigWebThrottling>& _storage;
    const ConfigWebThrottling _valueDefault{};
};

class ServiceLoadWebRequestWithThrottling final : public IServiceLoadWebRequest, public Owner {
public:
    explicit ServiceLoadWebRequestWithThrottling(IProviderWebThrottling& providerWebThrottling)
        : _providerWebThrottling(providerWebThrottling) {}

    /// The token does not cut the delay short.
    Task<ResultLoadWebRequest> LoadRequest(std::string url, CancellationToken token,
                                           std::shared_ptr<DownloadHandlerBuffer> handler) override;

private:
    IProviderWebThrottling& _providerWebThrottling;
    ServiceLoadWebRequest _serviceLoadWebRequest;
};

}  // namespace jigsaw::inline collections

namespace jigsaw::DiExtensions {

/// Binds the setting, which is kept in the preferences.
void BindProviderWebThrottling(Container& container);

}  // namespace jigsaw::DiExtensions
