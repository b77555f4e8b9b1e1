#include "engine/reflect/serialize.hpp"
#include "support/storage_test.hpp"
#include "ui/widgets/paging/service_analytic_navigation.hpp"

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
    const auto openedToday = [this] {
        return Resolve<IServiceAnalyticNavigation>().IsPageOpenedToday("page_daily");
    };
    bool seenByListener = false;
    Resolve<IEventBus>().Register<EventLastTimeOpenPageChanged>(
        [&](auto) { seenByListener = openedToday(); });
    Resolve<IServiceAnalyticNavigation>().SetOpenedToday("page_daily");
    EXPECT_TRUE(seenByListener);

    Restart();
    clock.Advance(Day / 2 - 60);
    EXPECT_TRUE(openedToday());
    clock.Advance(60);
    EXPECT_FALSE(openedToday());
    EXPECT_TRUE(Resolve<IServiceAnalyticNavigation>().HasStateOpened("page_daily"));
}

TEST(StateAnalyticNavigation, TheMapIsAbsentUntilTheFirstVisitAndEarlierSavesStillLoad) {
    StateAnalyticNavigation fresh;
    EXPECT_EQ(ToJson(fresh), R"({"OpenStates":null})");
    EXPECT_EQ(fresh.TryGetValue("page_daily"), std::nullopt);

    const DateTime day(2026, 12, 29);
    fresh.SetValue("page_daily", day);
    EXPECT_EQ(fresh.TryGetValue("page_daily"), day);
    EXPECT_EQ(fresh.TryGetValue("page_feed"), std::nullopt);

    const std::pair<const char*, std::optional<DateTime>> earlierSaves[] = {
        {R"({"OpenStates":{"page_daily":"2026-12-29T00:00:00"}})", day},
        {R"({"OpenStates":{}})", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& [text, expected] : earlierSaves) {
        SCOPED_TRACE(text);
        EXPECT_EQ(FromJson<StateAnalyticNavigation>(text).TryGetValue("page_daily"), expected);
    }
}

}  // namespace
}  // namespace jigsaw
