#include <fmt/format.h>

#include "services/analytics/adapters/ab_segment.hpp"
#include "services/analytics/adapters/collector_analytics.hpp"
#include "support/storage_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;
using collector::IBiAnalytics;

/// Notes every call that reaches the collector's client.
class RecordingClient final : public IBiAnalytics {
public:
    collector::BiEvents* Events() override { return nullptr; }
    IBiAnalytics& Init(std::vector<collector::IProperty*> properties, std::string attributionId) override {
        calls.push_back(fmt::format("Init {} {}", properties.size(), attributionId));
        return *this;
    }
    IBiAnalytics& SetConfig(std::string_view text) override { return Note("SetConfig", text); }
    IBiAnalytics& SetAppMetricsId(std::string id) override { return Note("SetAppMetricsId", id); }
    IBiAnalytics& SetIsTest(bool flag) override { return Note("SetIsTest", flag ? "true" : "false"); }
    IBiAnalytics& SetAbTestGroup(std::string_view group) override { return Note("SetAbTestGroup", group); }
    IBiAnalytics& SetLogFunc(collector::IInternalLogger::FuncLog) override { return *this; }
    IBiAnalytics& SetExceptionFunc(collector::IInternalLogger::FuncLogException) override { return *this; }
    void SendEvent(std::string_view eventName, const Json& eventData) override {
        Note("SendEvent", std::string(eventName) + " " + eventData.Dump());
    }
    std::function<std::string()> ActivateEventValidationFunc(bool) override { return {}; }

    std::vector<std::string> calls;

private:
    IBiAnalytics& Note(std::string_view operation, std::string_view argument) {
        calls.push_back(fmt::format("{} {}", operation, argument));
        return *this;
    }
};

class Attribution final : public IServiceAttribution {
public:
    bool IsInitialized() const override { return !userId.IsPending(); }
    Task<> Initialize() override { return {}; }
    Task<ConversionData> WaitConversionData() override { return TaskSource<ConversionData>().GetTask(); }
    const std::optional<ConversionData>& GetConversionData() const override { return none; }
    void SendEvent(std::string_view, const IAttributionSdk::Params&) override {}
    Task<std::optional<std::string>> RequestUserId() override { return userId.GetTask(); }

    TaskSource<std::optional<std::string>> userId;
    std::optional<ConversionData> none;
};

template <class T>
class Source final : public IProviderValue<T> {
public:
    explicit Source(T value) : value(std::move(value)) {}
    T Value() override { return value; }
    void Change(T next) {
        value = std::move(next);
        this->OnChanged(value);
    }

    T value;
};

class DeviceId final : public IProviderDeviceId {
public:
    Task<std::optional<std::string>> RequestDeviceId() override { return id.GetTask(); }
    TaskSource<std::optional<std::string>> id;
};

class CollectorAdapter : public RuntimeTest {
protected:
    RecordingClient client;
    Attribution attribution;
    ServiceBiAnalytics service{client, {nullptr, nullptr}, attribution};
};

TEST_F(CollectorAdapter, TheClientStartsOnceTheAttributionIdIsKnownAndSettingsMayComeFirst) {
    DeviceId deviceId;
    InitializableBiPropertyMetricsId metricsId(deviceId, service);
    InitializableBi start(service);
    Await(start.InitializeProject());
    Await(metricsId.InitializeProject());
    service.SetIsTest(false);
    EXPECT_FALSE(service.IsInitialized());

    attribution.userId.TrySetResult(std::optional<std::string>("attribution-1"));
    EXPECT_TRUE(service.IsInitialized());
    deviceId.id.TrySetResult(std::optional<std::string>("metrics-7"));
    EXPECT_THAT(client.calls,
                ElementsAre("SetIsTest false", "Init 2 attribution-1", "SetAppMetricsId metrics-7"));
}

TEST_F(CollectorAdapter, TheConfigurationAndTheGroupArePassedOnlyWhenTheyChange) {
    Source<std::string> config("");
    Source<std::string> group("a");
    InitializableBiPropertyConfig configStep(config, service);
    InitializableBiPropertyAbTestGroup groupStep(group, service);
    Await(configStep.InitializeProject());
    Await(groupStep.InitializeProject());
    config.Change(R"({"EventList":["screens"]})");
    config.Change(R"({"EventList":["screens"]})");
    config.Change("");
    group.Change("b");
    group.Change("");
    group.Change("a");
    EXPECT_THAT(client.calls, ElementsAre("SetAbTestGroup a", R"(SetConfig {"EventList":["screens"]})",
                                          "SetAbTestGroup b", "SetAbTestGroup a"));
}

TEST_F(CollectorAdapter, TheTestFlagFollowsTheDebugPanelAtOnce) {
    Source<bool> cheats(false);
    InitializableBiPropertyIsTest step(cheats, service);
    Await(step.InitializeProject());
    cheats.Change(true);
    EXPECT_THAT(client.calls, ElementsAre("SetIsTest false", "SetIsTest true"));
}

class AbSegment : public StorageTest {
protected:
    /// A launch whose stage has made the step and not yet run it.
    InitializablePropertyAbSegment& Launch() {
        step.reset();
        if (container) Quit();
        Start([](Container& c) {
            ExtensionsStorageState::BindStorageStateToDefaultStorage<StateAnalyticsAbSegment>(
                c, "StateAnalyticsAbSegment");
        });
        return step.emplace(segment, properties, events, Resolve<IStorage<StateAnalyticsAbSegment>>());
    }

    struct Properties final : IServiceAnalyticUserProperty {
        explicit Properties(std::vector<std::string>& heard) : heard(heard) {}
        void SetUserProperty(std::string_view key, const UserPropertyValue& value) override {
            heard.push_back(fmt::format("{}={}", key, std::get<std::string>(value)));
        }
        std::vector<std::string>& heard;
    };

    /// Hears each event as it is sent, among the properties.
    struct Events final : IServiceAnalyticEvents {
        explicit Events(std::vector<std::string>& heard) : heard(heard) {}
        Task<> Initialize() override { return {}; }
        std::shared_ptr<ContainerEventParams> CreateContainer() override {
            return std::make_shared<ContainerEventParams>();
        }
        void Enqueue(std::shared_ptr<ContainerEventParams> container) override {
            heard.push_back(container->EventId());
        }
        std::vector<std::string>& heard;
    };

    std::vector<std::string> heard;
    Source<std::string> segment{""};
    Properties properties{heard};
    Events events{heard};
    std::optional<InitializablePropertyAbSegment> step;
};

TEST_F(AbSegment, EachNewSegmentIsReportedOnceAcrossLaunchesAlsoWhenItComesBeforeTheStep) {
    EXPECT_TRUE(Launch().InitializeProject().IsCompleted());
    EXPECT_TRUE(Launch().InitializeProject().IsCompleted());
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("ab_seg=")) << "an empty segment is set, not sent";

    Launch();
    segment.Change("b");
    EXPECT_THAT(heard, ElementsAre("ab_seg=b", "ab_seg_b"));
    EXPECT_TRUE(step->InitializeProject().IsCompleted());
    EXPECT_TRUE(Launch().InitializeProject().IsCompleted());
    segment.Change("b");
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre("ab_seg=b", "ab_seg_b"));

    segment.Change("");
    EXPECT_THAT(heard, ElementsAre("ab_seg="));
}

}  // namespace
}  // namespace jigsaw
