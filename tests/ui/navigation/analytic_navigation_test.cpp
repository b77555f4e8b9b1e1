/*
 * Checks, across a restart and with a clock moved by hand, that an opened page is stored before
 * its event goes out and counts as opened today until midnight.
 */
#include "support/storage_test.hpp"
#include "ui/navigation/service_analytic_navigation.hpp"

namespace jigsaw {
namespace {

constexpr double Day = 24 * 3600;

class AnalyticNavigation : public StorageTest {
protected:
    AnalyticNavigation() {
        Start([](Container& container) {
            container.Bind<ProviderTimeNative>().As<IProviderTime>();
            InstallerServiceAnalyticNavigation::Install(container);
        });
    }
};

TEST_F(AnalyticNavigation, AVisitIsStoredBeforeItIsAnnouncedAndCountsUntilMidnight) {
    // Resolves the service anew at each call, so it also works after Restart().
    const auto openedToday = [this] {
        return Resolve<IServiceAnalyticNavigation>().IsPageOpenedToday("page_daily");
    };
    bool seenByListener = false;
    Resolve<IEventBus>()
        .Register<EventLastTimeOpenPageChanged>([&](auto) { seenByListener = openedToday(); })
        .Detach();
    Resolve<IServiceAnalyticNavigation>().SetOpenedToday("page_daily");
    EXPECT_TRUE(seenByListener);

    Restart();
    // Relies on the clock standing at noon: half a day less a minute is 23:59, and one more minute
    // starts a new day.
    clock.Advance(Day / 2 - 60);
    EXPECT_TRUE(openedToday());
    clock.Advance(60);
    EXPECT_FALSE(openedToday());
    EXPECT_TRUE(Resolve<IServiceAnalyticNavigation>().HasStateOpened("page_daily"));
}

}  // namespace
}  // namespace jigsaw
