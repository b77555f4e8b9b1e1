/*
 * Checks time services that keep their state in storage: cooldowns, the time scale and a mock
 * clock. Each test starts a container with its bindings, changes something, and in the end
 * restarts to see what was remembered. The test clock is moved by hand, so the time that passes is
 * exact.
 */
#include <limits>

#include "app/time/provider_time_mock.hpp"
#include "app/time/service_cooldown.hpp"
#include "app/time/service_time_scale.hpp"
#include "engine/scene/context.hpp"
#include "engine/scene/templates.hpp"
#include "engine/text/text.hpp"
#include "support/storage_test.hpp"

namespace jigsaw {
namespace {

using StoredTimeServices = StorageTest;

// The number only makes separate types, so that each can be given a cooldown service of its own.
template <int Kind>
struct Feature {
    explicit Feature(IServiceCooldown& cooldown) : cooldown(cooldown) {}

    IServiceCooldown& cooldown;
};

TEST_F(StoredTimeServices, CooldownsSurviveARestartAndFeaturesDoNotShareThem) {
    Start([](Container& project) {
        project.Bind<ProviderTimeNative>().As<IProviderTime>();
        DiExtensions::BindServiceCooldown(project, "First").OnlyFor<Feature<1>>();
        DiExtensions::BindServiceCooldown(project, "Second").OnlyFor<Feature<2>>();
        project.Bind<Feature<1>>();
        project.Bind<Feature<2>>();
    });
    const TimeSpan span = TimeSpan::FromMinutes(10);
    Resolve<Feature<1>>().cooldown.UpdateCooldownToNow("gift");
    clock.Advance(4 * 60);
    Restart();

    IServiceCooldown& cooldown = Resolve<Feature<1>>().cooldown;
    // The second feature asks for the same key but has never started it, so it is ready there.
    EXPECT_TRUE(Resolve<Feature<2>>().cooldown.IsCooldownReady("gift", span));
    EXPECT_FALSE(cooldown.IsCooldownReady("gift", span));
    // The value is the time passed less the span, 4 - 10 = -6 minutes, so it is negative while the
    // cooldown runs.
    EXPECT_EQ(cooldown.GetCooldownTimeLeft("gift", span), TimeSpan::FromMinutes(-6));
    // A span that has passed exactly counts as over.
    EXPECT_TRUE(cooldown.IsCooldownReady("gift", TimeSpan::FromMinutes(4)));

    // Local time now lies an hour back, before the moment the cooldown was started, and a cooldown
    // without length must be ready even so.
    clock.SetUtcOffsetTicks(-3600 * IClock::TicksPerSecond);
    EXPECT_TRUE(cooldown.IsCooldownReady("gift", {}));
    cooldown.RemoveCooldown("gift");
    EXPECT_TRUE(cooldown.IsCooldownReady("gift", span));
}

TEST_F(StoredTimeServices, TheTimeScaleIsClampedAndRememberedButNotAppliedAtStart) {
    Start(InstallerTimeScale::Install);
    EXPECT_EQ(Resolve<IServiceTimeScale>().GetState().timeScale, 1);
    float heard = 0;
    // Reads the engine's scale and not the service's state, which shows that the engine is set
    // before listeners are told.
    Resolve<IServiceTimeScale>().OnStateChanged += [&] { heard = Time::Scale(); };
    Resolve<IServiceTimeScale>().SetState({-1});
    EXPECT_EQ(heard, 0.01f);

    for (const float endless :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        // Infinity is not brought down to an upper limit, nor does NaN get through: the scale
        // stays at the 0.01 set before.
        Resolve<IServiceTimeScale>().SetState({endless});
        EXPECT_EQ(Time::Scale(), 0.01f);
    }

    // The load reaches the service, which still leaves the engine at real speed.
    Restart();
    // The cast is to a reference and throws if another class is bound. The class is needed to
    // compare the service with the listeners of the storage load.
    auto& service = dynamic_cast<ServiceTimeScale&>(Resolve<IServiceTimeScale>());
    EXPECT_THAT(container->ResolveAll<IListenerStorageLoad>(),
                testing::Contains(static_cast<IListenerStorageLoad*>(&service)));
    EXPECT_EQ(service.GetState().timeScale, 0.01f);
    EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(StoredTimeServices, TheMockClockRunsFromItsStoredDateAndShowsOnScreen) {
    Start(DiExtensions::BindProviderTimeMock);
    SceneObject& overlay = InstantiateInjected(*container, Templates::Load("common/draw_time"), nullptr);
    Frames(2);
    // While the mock is off, the overlay creates no text at all.
    EXPECT_EQ(overlay.GetComponentInChildren<Text>(), nullptr);

    // The date is read as day.month.year and takes effect at once, without a frame.
    Resolve<ProviderTimeMock>().SetConfigMock({true, "31.12.2023 23:59:30"});
    EXPECT_EQ(Resolve<IProviderTime>().GetTimeNow(), DateTime(2023, 12, 31, 23, 59, 30));
    clock.Advance(40);
    // The mock runs with the clock: 40 seconds after 23:59:30 is ten seconds into the new year.
    EXPECT_EQ(Resolve<IProviderTime>().GetTimeNow(), DateTime(2024, 1, 1, 0, 0, 10));
    Frames();
    EXPECT_THAT(overlay.GetComponentInChildren<Text>()->GetText(), testing::HasSubstr("2024"));

    Resolve<ProviderTimeMock>().SetConfigMock({true, "2023-12-31 23:59:30"});
    Restart();
    // A stored date in another format cannot be read, so the device's time is used and a single
    // error is logged.
    EXPECT_EQ(Resolve<IProviderTime>().GetTimeNow(), DateTime::Now());
    EXPECT_THAT(log.TakeErrors(), testing::SizeIs(1));
}

}  // namespace
}  // namespace jigsaw
