/*
 * Runs the daily levels inside a started game under a clock that the tests set. It covers the
 * months and their days, the level chosen for today, the walk back from a date and the sizes a
 * daily level may be played in. The lists of a month and of a level's set-ups are worked out as
 * they are walked, so a list held across a change of clock or config shows the new state. Chunk
 * files are written before the start that is to read them.
 */
#include "engine/core/files.hpp"
#include "features/catalogue/core/config_levels.hpp"
#include "features/catalogue/daily/service_levels_daily.hpp"
#include "remote_config/key_remote_config.hpp"
#include "remote_config/remote_value_json.hpp"
#include "remote_config/service_remote_config.hpp"
#include "support/levels_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Field;
using testing::IsEmpty;

class DailyLevels : public LevelsTest {
protected:
    IServiceLevelsDaily& Daily() { return game.Resolve<IServiceLevelsDaily>(); }
};

TEST_F(DailyLevels, AMonthShowsOnlyTheDaysThatHaveCome) {
    // One minute before midnight: the third has come and the fourth has not.
    SetNow(DateTime(2024, 7, 3, 23, 59, 0));
    Start();
    const auto& provider = game.Resolve<IProviderMonthLevels>();
    const ContainerLevelsDaily july = Daily().GetLevelsDailyForLevel(Daily().GetLevelToday());
    // The container holds the whole month; leaving out the days to come is the work of the
    // provider.
    EXPECT_EQ(july.GetLevels().size(), 31);
    EXPECT_THAT(Ids(provider.GetLevelsReversed(july)), ElementsAre("2024_07_03", "2024_07_02", "2024_07_01"));
    EXPECT_THAT(Ids(provider.GetFirstLevels(july, 2)), ElementsAre("2024_07_01", "2024_07_02"));
    // August is already known but none of its days has come, so its list is empty.
    EXPECT_TRUE(provider.GetLevelsReversed(Daily().GetLevelsDaily("08_24")).empty());
    EXPECT_TRUE(july.ContainsLevel(Level("2024_07_03")));
    EXPECT_FALSE(july.ContainsLevel(Level("2024_06_03")));

    std::vector<ContainerLevelsDaily> months = Daily().GetLevelsDaily();
    // The comparer puts the latest month first, the one still to come included.
    ComparerContainerLevelsDailyDefault().Sort(months);
    const auto month = [](const char* key) { return Field(&ContainerLevelsDaily::Key, key); };
    EXPECT_THAT(months, ElementsAre(month("08_24"), month("07_24"), month("06_24")));

    const MonthLevels shown = provider.GetLevelsReversed(july);
    // Asks for five days when three have come. After the clock moves on it yields four, so the
    // number is a ceiling and not a promise.
    const MonthLevels first = provider.GetFirstLevels(july, 5);
    SetNow(DateTime(2024, 7, 4));
    EXPECT_EQ(Daily().GetLevelToday().id, "2024_07_04");
    // Walked as they are read, so a list made yesterday shows today's level.
    EXPECT_THAT(Ids(shown), ElementsAre("2024_07_04", "2024_07_03", "2024_07_02", "2024_07_01"));
    EXPECT_THAT(Ids(first), ElementsAre("2024_07_01", "2024_07_02", "2024_07_03", "2024_07_04"));
}

TEST_F(DailyLevels, AGapIsBridgedForOneDayAndEndsTheWalkBack) {
    const std::filesystem::path folder = game.dataFolder / "cache/levels/chunks/daily";
    // Two months with holes: 29 June is missing and July ends on its first day.
    WriteFile(folder / "06_24.json", R"({"levels": [{"id": "2024_06_28"}, {"id": "2024_06_30"}]})");
    WriteFile(folder / "07_24.json", R"({"levels": [{"id": "2024_07_01"}]})");
    SetNow(DateTime(2024, 7, 2, 12));
    Start();
    // There is no level for 2 July, so the one of the day before takes its place. On 3 July the
    // gap is two days long and today has no level at all.
    EXPECT_EQ(Daily().GetLevelToday().id, "2024_07_01");
    const LevelsBeforeDate before = Daily().GetLevelsBeforeDate(DateTime(2024, 7, 2));
    // The walk gives 1 July and 30 June, then meets the missing 29 June and ends, although 28 June
    // is in the file.
    EXPECT_THAT(Ids({before.begin(), before.end()}), ElementsAre("2024_07_01", "2024_06_30"));
    // No date lies before MinValue, so the walk has to be empty instead of stepping out of the
    // range of dates.
    EXPECT_TRUE(Daily().GetLevelsBeforeDate(DateTime::MinValue).empty());
    // June has no first day, which is where a level without a date would fall.
    EXPECT_FALSE(Daily().GetLevelsDaily("06_24").ContainsLevel(ModelLevel{}));

    SetNow(DateTime(2024, 7, 3));
    EXPECT_TRUE(Daily().GetLevelToday().IsEmpty());
}

TEST_F(DailyLevels, YearsLaterThereIsStillOneForTodayWithoutALongStart) {
    Start();
    // The clock jumps by years between two starts, and the second one is timed on the game's own
    // monotonic clock.
    SetNow(DateTime(2031, 12, 31, 9));
    const std::int64_t before = game.clock.MonotonicTicks();
    Start();
    EXPECT_LT(TimeSpan(game.clock.MonotonicTicks() - before).TotalSeconds(), 0.5);
    EXPECT_EQ(Daily().GetLevelToday().id, "2031_12_31");
    // The months around today reach back to 1 October and on to the end of January, and a day of
    // June 2024 is still found. 30 September 2031 is already outside.
    for (const char* id : {"2024_06_15", "2031_10_01", "2032_01_31"}) EXPECT_FALSE(Level(id).IsEmpty()) << id;
    EXPECT_TRUE(Level("2031_09_30").IsEmpty());
}

TEST_F(DailyLevels, OnlyTheirSizesAreLimited) {
    // No set-up comes from 65, so a daily level is left with the two of 64 pieces, rotated first.
    // A level that is not daily keeps the full list.
    game.SetRemote(KeyRemoteConfig::VqDailyPuzzles, "{size_daily: [64, 65]}");
    Start();
    const auto& provider = game.Resolve<IProviderOptionsSetupPuzzle>();
    EXPECT_THAT(provider.GetOptionsVariants(Level("2024_06_15")),
                ElementsAre(Options(64, true), Options(64)));
    EXPECT_THAT(provider.GetCuttingVariants(Level("2024_06_15")),
                ElementsAre(provider.GetCutting(Cutting(64))));
    EXPECT_THAT(provider.GetOptionsVariants(Level("marigold")),
                ElementsAreArray(provider.GetAllOptionsVariants()));
    // The default stays at 36 pieces although the daily sizes do not include it.
    EXPECT_EQ(provider.GetDefaultOptions().OptionsSetupPuzzle,
              (OptionsSetupPuzzle{Cutting(36), {6, 6}, false}));
}

TEST_F(DailyLevels, RemoteTextsTakenDuringTheRunChangeTheSizesAndTheDefault) {
    Start();
    auto& remote = game.Resolve<IServiceRemoteConfig>();
    // The config type can't be deduced from the arguments, so callers name it through operator().
    // A failed ASSERT_NE leaves just this lambda, and the test goes on.
    const auto take = [&]<class Config>(std::string_view key, std::string text) {
        auto* value = remote.GetValue<RemoteConfigValueSerializableJson<Config>>(key);
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(value->ValidateUpdate(text));
    };
    const auto& provider = game.Resolve<IProviderOptionsSetupPuzzle>();
    // Asked for before the new text arrives and compared after it.
    const VariantsOfLevel<OptionsSetupPuzzle> asked = provider.GetOptionsVariants(Level("2024_06_15"));

    take.operator()<ConfigLevelsDaily>(KeyRemoteConfig::VqDailyPuzzles,
                                       R"({"size_daily": [100], "notification_setting": {"active": true},
            "dialog_onboarding_daily": {"show_overlay": false, "need_puzzles_complete": 1},
            "reward_month_complete_active": false, "reward_month_complete": []})");
    EXPECT_THAT(provider.GetOptionsVariants(Level("2024_06_15")),
                ElementsAre(Options(100, true), Options(100)));
    EXPECT_THAT(asked, ElementsAre(Options(100, true), Options(100))) << "walked as it is read";

    take.operator()<ConfigOptionsSetupDefault>(
        KeyRemoteConfig::VqPuzzleDefaultSize,
        R"({"size_default_first_session": 64, "mode_rotation_default": true})");
    EXPECT_EQ(provider.GetDefaultOptions().OptionsSetupPuzzle, Options(64, true));
    // Seven pieces fit no cutting. The text is still accepted, and it is the default that turns
    // empty, its cutting included.
    take.operator()<ConfigOptionsSetupDefault>(KeyRemoteConfig::VqPuzzleDefaultSize,
                                               R"({"size_default_first_session": 7})");
    EXPECT_TRUE(provider.GetDefaultOptions().OptionsSetupPuzzle.IsEmpty());
    EXPECT_TRUE(provider.GetDefaultOptions().Cutting.IsEmpty());
}

}  // namespace
}  // namespace jigsaw
