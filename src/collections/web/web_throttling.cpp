#include "collections/web/web_throttling.hpp"

#include "engine/core/time_span.hpp"
#include "engine/task/wait.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline collections {

void ConfigWebThrottling::Describe(Fields<ConfigWebThrottling>& fields) {
    fields("enableThrottling", &ConfigWebThrottling::enableThrottling);
    fields("delayLoadSec", &ConfigWebThrottling::delayLoadSec);
    fields("emulateNoConnection", &ConfigWebThrottling::emulateNoConnection);
}

Task<ResultLoadWebRequest> ServiceLoadWebRequestWithThrottling::LoadRequest(
    std::string url, CancellationToken token, std::shared_ptr<DownloadHandlerBuffer> handler) {
    if (const ConfigWebThrottling config = _providerWebThrottling.Get(); config.enableThrottling) {
        // To the nearest millisecond.
        co_await Delay(TimeSpan::FromSeconds(config.delayLoadSec).TotalSeconds());
    }
    if (const ConfigWebThrottling config = _providerWebThrottling.Get();
        config.enableThrottling && config.emulateNoConnection) {
        co_return {WebRequestStatus::ConnectionError, 400};
    }
    co_return co_await _serviceLoadWebRequest.LoadRequest(std::move(url), std::move(token),
                                                          std::move(handler));
}

}  // namespace jigsaw::inline collections

namespace jigsaw::DiExtensions {

void BindProviderWebThrottling(Container& container) {
    ExtensionsStorageState::BindStorageStatePreferences<ConfigWebThrottling>(
        container, KeyStorageWebThrottling::ConfigMockAds);
    container.Bind<ProviderWebThrottling>().As<IProviderWebThrottling>();
}

}  // namespace jigsaw::DiExtensions
