/*
 * Checks the session counter, the launch dates and the reading of saved session times on a clock
 * that the tests move by hand. The fixture installs the user profile services over stored state;
 * the tests then advance the clock, pause and resume, or restart, and read the services back.
 * Initialize starts a session, so its place among the subscriptions, the load and the pauses
 * matters.
 */
#include <fmt/format.h>

#include <cstdint>
#include <limits>

#include "engine/reflect/serialize.hpp"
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
        // The cast to a reference throws std::bad_cast if another class is ever bound here.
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

    // Seconds in focus, then seconds away. Focus counts in whole seconds per stretch: 5.9 adds 5,
    // 0.5 adds nothing and is not announced, and 3 makes 8. Exactly 60.0 away keeps the session,
    // 60.001 ends it, and the next one counts from zero to 2.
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
    // One session from the first run and one from this; had the early pause replaced the saved
    // state, the count would be 1.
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
        // The first launch has no previous one and reads as a default DateTime; on day 2 it is the
        // first date plus 1.
        EXPECT_EQ(launch.GetDatePreviousLaunchLocal().Date(),
                  day == 0 ? DateTime() : first.Date().AddDays(day - 1));
        clock.Advance(Day);
        Restart();
    }
}

// A saved time that is no date made the first reader that turned it into a date throw.
TEST_F(UserProfile, ASavedSessionTimeThatIsNoDateReadsAsNeverWithOneLine) {
    // The highest file time that is still a date, so last + 1 is the first value past the range.
    const std::int64_t last = DateTime::MaxValue.WithKind(DateTimeKind::Utc).ToFileTime();
    const std::int64_t damaged[] = {-1, std::numeric_limits<std::int64_t>::min(), last + 1,
                                    std::numeric_limits<std::int64_t>::max()};
    const std::pair<const char*, std::int64_t StateSession::*> times[] = {
        {"sessionStartTime", &StateSession::sessionStartTime},
        {"pauseTime", &StateSession::pauseTime},
        {"lastFocusTime", &StateSession::lastFocusTime},
        {"lastSessionEnd", &StateSession::lastSessionEnd},
    };
    for (const auto& [name, time] : times) {
        for (const std::int64_t value : damaged) {
            const auto state = FromJson<StateSession>(
                fmt::format(R"({{"sessionCount": 3, "sessionTime": 7, "{}": {}}})", name, value));
            EXPECT_EQ(state.*time, 0) << name << " " << value;
            EXPECT_EQ(state.sessionCount, 3);
            EXPECT_EQ(state.sessionTime, 7) << "a duration is no moment";
            EXPECT_THAT(log.TakeErrors(),
                        ElementsAre("Refused, and read as never: a session time that is no date"))
                << name << " " << value;
        }
        // Both ends of the valid range come back unchanged, and the empty log below shows that
        // neither is refused.
        for (const std::int64_t value : {std::int64_t{0}, last}) {
            EXPECT_EQ(FromJson<StateSession>(fmt::format(R"({{"{}": {}}})", name, value)).*time, value);
        }
    }
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace jigsaw
