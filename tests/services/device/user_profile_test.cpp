#include "services/device/installer_user_profile.hpp"
#include "services/device/service_app_launch.hpp"
#include "services/device/service_session.hpp"
#include "support/storage_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;

constexpr double Day = 24 * 3600;

class UserProfile : public StorageTest {
protected:
    UserProfile() {
        Start([](Container& container) {
            container.Bind<ProviderTimeNative>().As<IProviderTime>();
            InstallerUserProfile::Install(container);
        });
    }

    void SetPaused(bool paused) {
        dynamic_cast<ServiceSession&>(Resolve<IServiceSession>()).OnAppPause(paused);
    }
};

TEST_F(UserProfile, ASessionCountsFocusTimeAndEndsWithAPauseOfOverAMinute) {
    auto& session = Resolve<IServiceSession>();
    std::vector<std::string> heard;
    session.OnSessionStarted += [&] { heard.push_back("start"); };
    session.OnSessionEnded += [&] { heard.push_back("end"); };
    session.OnDayChanged += [&] { heard.push_back("day"); };
    session.OnSessionTimeChanged +=
        [&](std::int64_t, std::int64_t total) { heard.push_back(std::to_string(total)); };
    session.Initialize();

    for (const auto [focused, away] : {std::pair{5.9, 60.0}, {0.5, 1}, {3, 60.001}, {2, 1}}) {
        clock.Advance(focused);
        SetPaused(true);
        clock.Advance(away);
        SetPaused(false);
    }
    EXPECT_THAT(heard, ElementsAre("start", "day", "5", "8", "end", "start", "2"));
    EXPECT_EQ(session.SessionCount(), 2);
}

TEST_F(UserProfile, APauseBeforeTheLoadDoesNotForgetEarlierSessions) {
    Resolve<IServiceSession>().Initialize();
    Quit();

    Build();
    SetPaused(true);
    SetPaused(false);
    Load();
    Resolve<IServiceSession>().Initialize();
    EXPECT_EQ(Resolve<IServiceSession>().SessionCount(), 2);
}

TEST_F(UserProfile, ALaunchKnowsTheFirstAndThePreviousOne) {
    const DateTime first = DateTime::Now();
    for (int day = 0; day < 3; ++day) {
        auto& launch = Resolve<IServiceAppLaunch>();
        launch.UpdateLastLaunches();
        EXPECT_EQ(launch.IsCurrentLaunchFirst(), day == 0);
        EXPECT_EQ(launch.GetDateFirstLaunch().Date(), first.Date());
        EXPECT_EQ(launch.GetDateLastLaunchLocal().Date(), first.Date().AddDays(day));
        EXPECT_EQ(launch.GetDatePreviousLaunchLocal().Date(),
                  day == 0 ? DateTime() : first.Date().AddDays(day - 1));
        clock.Advance(Day);
        Restart();
    }
}

}  // namespace
}  // namespace jigsaw
