/*
 * Runs a file request through the throttling service and reads a mocked reachability setting back
 * after a restart.
 */
#include "collections/web/provider_internet_mock.hpp"
#include "collections/web/web_throttling.hpp"
#include "support/storage_test.hpp"

namespace jigsaw {
namespace {

using WebMocks = StorageTest;

TEST_F(WebMocks, ThrottlingDelaysAndCutsOffOnlyWhileEnabled) {
    Start(DiExtensions::BindProviderWebThrottling);
    WriteFile(DataFolder() / "page", "text");
    auto& throttling = Resolve<IProviderWebThrottling>();
    ServiceLoadWebRequestWithThrottling service(throttling);
    const auto buffer = std::make_shared<DownloadHandlerBuffer>();
    const auto load = [&] {
        return service.LoadRequest("file://" + (DataFolder() / "page").string(), {}, buffer);
    };

    // Delay and cut-off are both set but the first flag is off, so the page must arrive, and in
    // under 3 s.
    throttling.Set({false, 3, true});
    Await(load()).Dispose();
    EXPECT_EQ(buffer->data, "text");
    EXPECT_LT(Time::Now(), 3);

    throttling.Set({true, 3, false});
    const Task<ResultLoadWebRequest> slow = load();
    Seconds(2.9);
    EXPECT_TRUE(slow.IsPending());
    // The cut-off is switched on after the request began, and still applies: the setting is
    // consulted when the 3 s wait is over.
    throttling.Set({true, 3, true});
    EXPECT_EQ(Await(slow).Status, WebRequestStatus::ConnectionError);
    EXPECT_EQ(slow.Result().ResponseCode, 400);
}

TEST_F(WebMocks, ReachabilityFollowsTheStoredSetting) {
    Start(DiExtensions::BindProviderInternetMock);
    EXPECT_FALSE(Resolve<IProviderInternet>().IsReachable());
    // Writing back the config just read, unchanged, is enough to make the network reachable after
    // the restart.
    Resolve<IProviderInternetMock>().SetConfigMock(Resolve<IProviderInternetMock>().GetConfigMock());
    Restart();
    EXPECT_TRUE(Resolve<IProviderInternet>().IsReachable());
}

}  // namespace
}  // namespace jigsaw
