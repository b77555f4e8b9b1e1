#include "collections/web/web_throttling.hpp"

#include "engine/task/wait.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline collections {

void ConfigWebThrottling::Describe(Fields<ConfigWebThrottling>& fields) {
    fields("enableThrottling", &ConfigWebThrottling::enableThrottling);
    fields("delayLoadSec", &ConfigWebThrottling::delayLoadSec);
    fields("emulateNoConnection", &ConfigWebThrottling::emulateNoConnection);
}

Task<ResultLoadWebRequest> ServiceLoadWebRequestWithThrottling::LoadRequest(std::string url,
                                                                            CancellationToken token) {
    if (const ConfigWebThrottling config = _throttling.Get(); config.enableThrottling) {
        co_await Delay(config.delayLoadSec);
    }
    if (const ConfigWebThrottling config = _throttling.Get();
        config.enableThrottling && config.emulateNoConnection) {
        co_return {WebRequestStatus::ConnectionError, 400, {}};
    }
    co_return co_await _service.LoadRequest(std::move(url), std::move(token));
}

void BindProviderWebThrottling(Container& container) {
    // The key does not match the type, but it is what testers' devices hold.
    BindStorageStatePreferences<ConfigWebThrottling>(container, "ConfigMockAds");
    container.Bind<ProviderWebThrottling>().As<IProviderWebThrottling>();
}

}  // namespace jigsaw::inline collections
