#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/metrics_sdk.hpp"
#include "services/analytics/adapters/metrics_analytics.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;
using MetricsAdapter = RuntimeTest;

struct Sdk final : IMetricsSdk {
    void Activate(const ConfigMetrics&) override {}
    void ReportEvent(std::string_view name) override { calls.push_back(std::string(name)); }
    void ReportEvent(std::string_view name, std::string_view json) override {
        calls.push_back(std::string(name) + " " + std::string(json));
    }
    void ReportUserProfile(std::string_view, const Attribute&) override {}
    void RequestStartupParams(const std::vector<std::string>& identifiers,
                              std::function<void(StartupParams)> callback) override {
        asked.push_back(identifiers);
        answer = std::move(callback);
    }

    std::vector<std::vector<std::string>> asked;
    std::function<void(StartupParams)> answer;
    std::vector<std::string> calls;
};

struct Metrics final : IProviderMetrics {
    bool Initialized() const override { return initialized; }
    void Initialize() override { initialized = true; }
    bool initialized = false;
};

TEST_F(MetricsAdapter, TheDeviceIdIsAskedOnceAfterTheStartAndSharedByEveryCaller) {
    Sdk sdk;
    Metrics metrics;
    ProviderDeviceIdMetrics provider(metrics, sdk);
    const Task<std::optional<std::string>> first = provider.RequestDeviceId();
    const Task<std::optional<std::string>> second = provider.RequestDeviceId();
    Frames(3);
    EXPECT_THAT(sdk.asked, IsEmpty());

    metrics.Initialize();
    Frames(2);
    ASSERT_THAT(sdk.asked,
                ElementsAre(ElementsAre("metrics_device_id_hash", "metrics_device_id", "metrics_uuid")));

    sdk.answer({.deviceIdHash = std::nullopt, .error = std::string("not yet")});
    sdk.answer({.deviceIdHash = std::nullopt, .error = std::string()});
    Frames(2);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("not yet")));
    EXPECT_FALSE(first.IsCompleted());

    sdk.answer({.deviceIdHash = std::string("h1"), .error = std::string("late")});
    EXPECT_FALSE(first.IsCompleted()) << "taken on the main thread";
    Frames(2);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("late")));
    EXPECT_EQ(Await(first), "h1");
    EXPECT_EQ(Await(second), "h1");

    const Task<std::optional<std::string>> later = provider.RequestDeviceId();
    EXPECT_TRUE(later.IsCompleted());
    EXPECT_EQ(later.Result(), "h1");
    EXPECT_EQ(sdk.asked.size(), 1u);
}

TEST_F(MetricsAdapter, AnEmptyDeviceIdIsPassedOnButAskedForAgainByTheNextRequest) {
    Sdk sdk;
    Metrics metrics;
    metrics.Initialize();
    ProviderDeviceIdMetrics provider(metrics, sdk);
    const Task<std::optional<std::string>> first = provider.RequestDeviceId();
    Frames(2);
    sdk.answer({.deviceIdHash = std::string(), .error = std::nullopt});
    EXPECT_EQ(Await(first), "");

    const Task<std::optional<std::string>> second = provider.RequestDeviceId();
    Frames(2);
    EXPECT_EQ(sdk.asked.size(), 2u);
    sdk.answer({.deviceIdHash = std::string("h2"), .error = std::nullopt});
    EXPECT_EQ(Await(second), "h2");
}

}  // namespace
}  // namespace jigsaw
