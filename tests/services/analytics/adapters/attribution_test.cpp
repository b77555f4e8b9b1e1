#include <fmt/format.h>

#include "services/analytics/adapters/service_attribution.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;

struct Sdk final : IAttributionSdk {
    void Initialize(std::string_view sdkKey, std::string_view appId,
                    IAttributionConversionCallbacks&) override {
        calls.push_back(fmt::format("initialize {} {}", sdkKey, appId));
    }
    void SetHost(std::string_view prefix, std::string_view name) override {
        calls.push_back(fmt::format("host '{}' {}", prefix, name));
    }
    void BuildPurchaseReporter(const std::vector<PurchaseKind>& kinds) override {
        calls.push_back(fmt::format("purchases of {} kinds", kinds.size()));
    }
    void Start() override { calls.push_back("start"); }
    void StartAdRevenue(bool isDebug) override { calls.push_back(fmt::format("revenue debug {}", isDebug)); }
    std::optional<std::string> GetDeviceId() override {
        calls.push_back("id");
        return "device";
    }
    Json ParseCallbackText(std::string_view text) const override { return Json::Parse(text); }
    void SendEvent(std::string_view, const Params&) override {}
    void LogAdRevenue(std::string_view, double, std::string_view, const Params&) override {}

    std::vector<std::string> calls;
};

struct Config final : IProviderValueAsync<std::shared_ptr<ConfigAttribution>> {
    Task<std::shared_ptr<ConfigAttribution>> Value() override { return loaded.GetTask(); }
    TaskSource<std::shared_ptr<ConfigAttribution>> loaded;
};

class Attribution : public RuntimeTest {
protected:
    Sdk sdk;
    Config config;
    EventBus bus;
    ListenerAttributionConversion listener{sdk};
    ServiceAttribution service{config, listener, bus, sdk};
};

TEST_F(Attribution, TheIdIsReadOnceAtTheEndOfTheStartAndAnnouncedOnce) {
    int announced = 0;
    const Subscription listening = bus.Register(KeyEventUserProfile::EventUserIdGained, [&] { ++announced; });
    Task<std::optional<std::string>> requested = service.RequestUserId();
    service.Initialize().Forget();
    Frames();
    EXPECT_FALSE(requested.IsCompleted()) << "the id waits for the start";
    EXPECT_EQ(service.GetUserId(), "");

    config.loaded.TrySetResult(
        std::make_shared<ConfigAttribution>(ConfigAttribution{"key", "app", "host", true}));
    EXPECT_EQ(Await(std::move(requested)), "device");
    EXPECT_EQ(Await(service.RequestUserId()), "device");
    Await(service.Initialize());
    EXPECT_EQ(service.GetUserId(), "device");
    EXPECT_EQ(announced, 1);
    EXPECT_THAT(sdk.calls, ElementsAre("initialize key app", "host '' host", "purchases of 2 kinds", "start",
                                       "revenue debug true", "id"));
}

TEST_F(Attribution, EachConversionDataReplacesTheLastAndOnlyTheFirstEndsTheWait) {
    service.Initialize().Forget();
    service.Initialize().Forget();
    int received = 0;
    service.OnConversionDataReceived += [&](const ConversionData&) { ++received; };
    Task<ConversionData> waiting = service.WaitConversionData();

    listener.onInstallData(R"({"media_source":"first","campaign":null})");
    listener.onInstallData("not a map");
    Frames();
    ASSERT_TRUE(waiting.IsCompleted());
    EXPECT_EQ(Await(std::move(waiting)).TryGetString("media_source"), "first");
    EXPECT_EQ(service.GetConversionData()->TryGetString("campaign"), std::nullopt);
    EXPECT_EQ(service.GetConversionData()->ToString(), "media_source : first\ncampaign : \n");

    listener.onInstallData(R"({"media_source":"second"})");
    Frames();
    EXPECT_EQ(received, 2) << "once for each, however often the start was asked for";
    EXPECT_EQ(Await(service.WaitConversionData()).TryGetString("media_source"), "second");
}

}  // namespace
}  // namespace jigsaw
