#include <fmt/format.h>

#include "app/startup/service_mobile_suite.hpp"
#include "platform/analytics/mobile_suite_sdk.hpp"
#include "services/analytics/adapters/mobile_suite_analytics.hpp"
#include "services/analytics/core/provider_device_id.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;
using MobileSuite = RuntimeTest;

struct Suite final : IMobileSuiteSdk {
    Task<DependencyStatus> CheckAndFixDependencies() override {
        ++checks;
        if (checkThrows) throw std::runtime_error("no suite");
        return answer.GetTask();
    }
    IRemoteConfigSdk* RemoteConfig() override { return nullptr; }
    void LogEvent(std::string_view name) override { logged.push_back(fmt::format("{} alone", name)); }
    void LogEvent(std::string_view name, std::span<const Parameter> parameters) override {
        std::string line(name);
        for (const Parameter& parameter : parameters) {
            // The kind of each, as the suite is given it: 0 integer, 1 floating point, 2 text.
            line +=
                std::visit([&](const auto& value) { return fmt::format(" {}={}", parameter.name, value); },
                           parameter.value) +
                fmt::format("/{}", parameter.value.index());
        }
        logged.push_back(line);
    }
    void SetUserProperty(std::string_view name, std::string_view value) override {
        logged.push_back(fmt::format("{}: {}", name, value));
    }
    void SetCrashCustomKey(std::string_view key, std::string_view value) override {
        crashCalls.push_back(fmt::format("key {}={}", key, value));
        if (crashError) std::rethrow_exception(crashError);
    }
    void SetCrashUserId(std::string_view id) override { crashCalls.push_back(fmt::format("user {}", id)); }

    TaskSource<DependencyStatus> answer;
    int checks = 0;
    bool checkThrows = false;
    std::exception_ptr crashError;
    std::vector<std::string> crashCalls;
    std::vector<std::string> logged;
};

struct DeviceId final : IProviderDeviceId {
    Task<std::optional<std::string>> RequestDeviceId() override { return id.GetTask(); }
    TaskSource<std::optional<std::string>> id;
};

TEST_F(MobileSuite, StartsOnceForEveryCallerAndDoesNotRetryAFailedStart) {
    for (const bool available : {true, false}) {
        Suite suite;
        ServiceMobileSuite service(suite);
        const Task<> waited = service.WaitInitialization();
        const Task<> started = service.Initialize();
        EXPECT_EQ(suite.checks, 1);
        EXPECT_FALSE(waited.IsCompleted());
        suite.answer.TrySetResult(available ? IMobileSuiteSdk::DependencyStatus::Available
                                            : IMobileSuiteSdk::DependencyStatus::Unavailable);
        Frames();
        EXPECT_TRUE(waited.IsCompleted() && started.IsCompleted());
        EXPECT_EQ(service.IsInitialized(), available);
        Await(service.Initialize());
        EXPECT_EQ(suite.checks, 1);
    }

    Suite broken;
    broken.checkThrows = true;
    ServiceMobileSuite service(broken);
    Await(service.Initialize());
    EXPECT_FALSE(service.IsInitialized());
}

TEST_F(MobileSuite, CrashReportsAreLabelledWithTheIdWhenItComesWithoutHoldingUpTheStage) {
    Suite suite;
    DeviceId id;
    ServiceMobileSuite service(suite);
    InitializableCrashReports step(id, service, suite);
    EXPECT_TRUE(step.InitializeProject().IsCompleted());
    suite.answer.TrySetResult(IMobileSuiteSdk::DependencyStatus::Available);
    Frames();
    EXPECT_THAT(suite.crashCalls, IsEmpty());

    id.id.TrySetResult(std::string("u1"));
    Frames();
    EXPECT_THAT(suite.crashCalls, ElementsAre("key attribution_id=u1", "user u1"));
}

TEST_F(MobileSuite, CrashReportsWithoutAnIdOrWithAFailingSuite) {
    struct Case {
        std::optional<std::string> id;
        std::exception_ptr crashError;
        std::vector<std::string> calls;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {std::nullopt, {}, {}, {"Can't set device id to crashreports"}},
        {"u", std::make_exception_ptr(MobileSuiteError("not started")), {"key attribution_id=u"}, {}},
        {"u", std::make_exception_ptr(std::runtime_error("broken")), {"key attribution_id=u"}, {"broken"}},
    };
    for (const Case& each : cases) {
        Suite suite;
        suite.crashError = each.crashError;
        DeviceId id;
        ServiceMobileSuite service(suite);
        InitializableCrashReports step(id, service, suite);
        (void)step.InitializeProject();
        suite.answer.TrySetResult(IMobileSuiteSdk::DependencyStatus::Available);
        id.id.TrySetResult(each.id);
        Frames();
        EXPECT_EQ(suite.crashCalls, each.calls);
        std::vector<std::string> errors = log.TakeErrors();
        ASSERT_EQ(errors.size(), each.errors.size());
        for (std::size_t i = 0; i < errors.size(); ++i) EXPECT_THAT(errors[i], HasSubstr(each.errors[i]));
    }
}

TEST_F(MobileSuite, NumbersAndTextsReachTheSuiteTypedAndEveryOtherValueIsReportedAndLeftOut) {
    Suite suite;
    ServiceMobileSuite started(suite);
    suite.answer.TrySetResult(IMobileSuiteSdk::DependencyStatus::Available);
    Await(started.Initialize());
    ServiceMobileSuiteAnalytics service(started, suite);

    service.SendEvent("plain", Json::Object());
    Json params = Json::Object();
    params["small"] = std::int32_t{-7};
    params["large"] = std::int64_t{7};
    params["fraction"] = 0.5;
    params["single"] = 0.5f;
    params["flag"] = true;
    params["text"] = "t";
    params["none"] = nullptr;
    params["map"] = Json::Object({{"a", 1}});
    service.SendEvent("e", params);
    EXPECT_THAT(suite.logged, ElementsAre("plain alone", "e small=-7/0 large=7/0 fraction=0.5/1 text=t/2"));
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("at e value for key single is null", "at e value for key flag is null",
                            "at e value for key none is null", "at e value for key map is null"));

    suite.logged.clear();
    HandlerAnalyticPropertyMobileSuite properties(started, suite);
    properties.SetUserProperty("flag", false);
    properties.SetUserProperty("count", 12);
    Frames();
    EXPECT_THAT(suite.logged, ElementsAre("flag: False", "count: 12"));
}

}  // namespace
}  // namespace jigsaw
