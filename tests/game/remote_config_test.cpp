/*
 * Checks the remote values from two sides: one by one, as they take or refuse a text, and in a
 * whole game whose source the test controls. The tests of single values load one from
 * config/remote, call Initialize and offer texts to ValidateUpdate; a refused record must return
 * false and log its key and then the reason. The tests in the game change a file or a loopback
 * server, start the game or synchronize it, and compare what a feature sees with what is stored.
 * The last fixture starts the game from a root that lacks some values.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <limits>

#include "engine/core/files.hpp"
#include "engine/core/strings.hpp"
#include "engine/reflect/json.hpp"
#include "engine/task/time.hpp"
#include "features/ads/core/config_app_ads.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/provider_wallet_config.hpp"
#include "puzzle/pictures/builder_model_texture_level.hpp"
#include "puzzle/play/config_screen_game.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/constant_generator_values.hpp"
#include "storage/files/encryptor.hpp"
#include "support/game_test.hpp"
#include "support/loopback_server.hpp"
#include "support/puzzle_test.hpp"
#include "ui/navigation/service_scene_load.hpp"

namespace jigsaw {
namespace {

using namespace testing;

// Each launch of a test works on the same data folder, so what one run stored is there for the
// next.
class RemoteConfigInGame : public GameTest {
protected:
    // Quits first, which makes the same call good for the first start and for a restart.
    void Launch() {
        game.Quit();
        game.Start();
        game.WaitProjectInitialized();
    }

    /// As the feature sees it.
    int StartingCoins() {
        // Goes through the wallet's own provider, so it tells which value is in force, while
        // StoredText tells which text was kept. The two differ when a stored text is not the one
        // that the game reads.
        auto& config = game.Resolve<IProviderWalletConfig>();
        return config.GetConfigWallet(config.GetDefaultWalletId())
            .GetConfigWalletItem("coins")
            .defaultAllocation;
    }

    /// Starts with the remote side's values in a file, which the test may change, and answers its path.
    std::filesystem::path LaunchWithSource(std::string_view values) {
        // The settings keep the path, so each later Launch reads the same file again. Writing to
        // it or removing it is how a test changes the remote side or takes it off the net.
        const auto source = game.dataFolder / "remote.json";
        WriteFile(source, values);
        game.AddSettings(fmt::format("remoteConfig: {{source: '{}'}}", source.string()));
        Launch();
        return source;
    }

    // Gives nothing when no text is stored for the key. A stored record is compact JSON: what the
    // source writes as {"coins": 50} is kept without the space.
    std::optional<std::string> StoredText() {
        return game.Resolve<IStorage<StateRemoteParameter>>().Get(KeyRemoteConfig::VqStartingBalance).value;
    }
};

using RemoteConfigKeys = RuntimeTest;

TEST_F(RemoteConfigKeys, AreTheOnesThatTheValuesGive) {
    // The keys are gathered in two ways, from the loaded root and from the asset files, and both
    // must give the same text before the header is compared with it.
    const auto root = Assets::Load<RootContainerRemoteConfig>("config/remote_config");
    const std::string generated = GeneratorConstantKeys::Generate(
        ConstantGeneratorValues::GetRemoteKeysFromContainers(root->containersValues));
    EXPECT_EQ(GeneratorConstantKeys::Generate(
                  ConstantGeneratorValues::GetRemoteKeysFromAssets("config/remote_config")),
              generated)
        << "the program, which reads the files, and the game, which loads the values, must agree";
    // The build shows the source tree's assets by a link.
    const auto header = std::filesystem::canonical(ShareFolder() / "assets").parent_path() /
                        "src/remote_config/key_remote_config.hpp";
    // Compared in full, so a value added to or taken from the assets fails here until the header
    // is generated again.
    EXPECT_EQ(ReadFile(header), generated) << "run jigsaw-remote-keys";
}

TEST_F(RemoteConfigKeys, ACountOutsideItsRangeRefusesTheWholeTextAtItsKey) {
    // One member of one value, with the counts that it must refuse and one that it must take.
    struct Count {
        // Also the name of the value's file under config/remote.
        const char* key;
        // The name that the logged reason must mention.
        const char* member;
        std::string text;  ///< `{0}` is the count.
        // Put into the text as they stand, so they may be numbers such as 1e9 or times such as
        // -1:00:00.
        std::initializer_list<const char*> refused;
        // Must be within the range of the row's member; a row whose member does not take 2 gives
        // its own.
        const char* taken = "2";
        // Words of the logged reason. A map of currencies refuses in other words than a plain
        // count does.
        const char* kind = "is not within";
    };
    // The text is formatted once, with the count, so its own braces are doubled.
    const char* bot = R"({{"enabled": false, "type": "TypeCloskwiseSpiral", "duration_smooth_scroll_sec": 0.2,
        "duration_wait_after_smooth_scroll_sec": 0.05, "duration_drag_puzzle_sec": {0},
        "duration_wait_after_place_puzzle_sec": 0.05, "enable_part_completed": false}})";
    // A reminder of that type whose member is `{0}`.
    const auto reminder = [](std::string_view type, std::string_view member) {
        // This text is formatted twice, here with the type and the member and later with the
        // count. Four braces therefore become two and then one, and the doubled ones around the 0
        // leave the place where the count goes. One pair too few would make the second pass fail
        // or lose that place.
        return fmt::format(
            R"({{{{"active": true, "start_night_time": "22:00:00", "finish_night_time": "9:00:00",
            "send_notification_regular_days": 7, "notification_list": [{{{{"type": "{}", "id": "a",
            "{}": "{{0}}", "localization_keys": ["1"]}}}}]}}}})",
            type, member);
    };
    // Several rows press a range from both ends: 367 days is one more than the year that is taken,
    // and 101 one more than a full percentage. Where 0 is among the refused, as for countPieces
    // and zoom_min, the range begins above it. A negative number is not wrong everywhere:
    // sale_percentage takes -10 and offset_puzzle_drag_percent_of_size takes -0.2, so these are
    // bounded on both sides rather than by their sign. A key may have many rows, one for each
    // member.
    const Count counts[] = {
        {"vq_puzzle_complete_rewards",
         "countPieces",
         R"({{"rewards": [{{"countPieces": {0}, "modelLevelReward": {{"coins": 10}}}}]}})",
         {"-16", "0", "1e9"}},
        {"vq_screen_final_reward_settings",
         "multiplier",
         R"({{"rewardsAdditionalMultiplied": [{{"countPieces": 16, "multiplier": {0}}}]}})",
         {"-2", "0", "1000"}},
        {"vq_screen_final_reward_settings",
         "chancePercent",
         R"({{"rewardsRoulette": [{{"id": 1, "chancePercent": {0}, "reward": {{"coins": 5}}}}]}})",
         {"-1", "101"}},
        {"vq_screen_final_reward_settings",
         "countFreeRewardAppliesAvailable",
         R"({{"countFreeRewardAppliesAvailable": {0}}})",
         {"-3"}},
        {"vq_daily_rewards",
         "day",
         R"({{"need_puzzles_complete": 1, "rewards_list": [{{"day": {0}, "reward": {{"coins": 5}}}}]}})",
         {"-1", "0"}},
        // Below nothing a claim of the month's parts would take coins; beyond a balance it would wrap.
        {"vq_daily_puzzles",
         "coins",
         R"({{"size_daily": [36], "notification_setting": {{"active": true, "need_puzzles_complete": 1}},
              "dialog_onboarding_daily": {{"show_overlay": true, "need_puzzles_complete": 2}},
              "reward_month_complete_active": true,
              "reward_month_complete": [{{"percent": 25, "contents": {{"coins": {0}}}}}]}})",
         {"-50", "3000000000"},
         "50",
         "is not a number of coins"},
        {"vq_daily_rewards",
         "need_puzzles_complete",
         R"({{"need_puzzles_complete": {0}, "rewards_list": []}})",
         {"-1"}},
        {"vq_levels_chunk_settings",
         "version_default",
         R"({{"template_path_chunk_remote": "", "version_default": {0}, "versions_chunks": {{}}}})",
         {"-1"}},
        {"vq_levels_chunk_settings",
         "versions_chunks",
         R"({{"template_path_chunk_remote": "", "version_default": 1, "versions_chunks": {{"a": {0}}}}})",
         {"-1"}},
        {"vq_screen_shop_settings",
         "price_analytical",
         R"({{"show_shop": true, "items": {{"coins_500": {{"order": 1, "price_analytical": {0}}}}}}})",
         {"-1"}},
        {"vq_dialog_before_ads_settings",
         "progress",
         R"({{"progress_settings": [{{"size": 64, "progress": [{0}], "step_reward": {{"coins": 5}}}}]}})",
         {"-50", "150"}},
        {"vq_container_settings",
         "puzzle_in_group_count",
         R"({{"sort_by_group_settings": [{{"size": [16], "puzzle_in_group_count": {0}}}]}})",
         {"-2"}},
        {"vq_stories_settings", "stories_count", R"({{"stories_count": {0}}})", {"-3"}},
        // Each day of a regular reminder is one that the device keeps.
        {"vq_notification",
         "send_notification_regular_days",
         R"({{"active": true, "start_night_time": "22:00:00", "finish_night_time": "9:00:00",
              "send_notification_regular_days": {0}}})",
         {"-1", "367"}},
        // A time of day below nothing or beyond a day, or a wait beyond all use, would schedule a reminder
        // before its moment or at none.
        {"vq_notification",
         "start_night_time",
         R"({{"active": true, "start_night_time": "{0}", "finish_night_time": "9:00:00",
              "send_notification_regular_days": 7}})",
         {"-1:00:00", "2:00:00:00"},
         "22:00:00"},
        {"vq_notification", "time", reminder("regular", "time"), {"-19:00:00", "1:19:00:00"}, "19:00:00"},
        {"vq_notification",
         "timespan_since_session",
         reminder("once", "timespan_since_session"),
         {"-3:00:00", "4000:00:00:00"},
         "3:00:00"},
        // A zoom of 0 would be the board's scale, and a negative share of a cell would join no pieces.
        {"vq_screen_game_settings", "zoom_initial", R"({{"zoom_initial": {0}}})", {"0", "-1", "1000"}},
        {"vq_screen_game_settings", "zoom_min", R"({{"zoom_min": {0}, "zoom_initial": 2}})", {"0", "-1"}},
        {"vq_screen_game_settings",
         "zoom_max",
         R"({{"zoom_max_settings": [{{"size": 16, "zoom_max": {0}}}]}})",
         {"0", "-1.5"}},
        {"vq_screen_game_settings",
         "free_movement_connect_percent",
         R"({{"free_movement_connect_percent": {0}}})",
         {"-0.35", "1.5"},
         "0.35"},
        {"vq_screen_game_settings",
         "free_movement_block_percent",
         R"({{"free_movement_block_percent": {0}}})",
         {"-0.1", "2"},
         "0.1"},
        {"vq_screen_game_settings",
         "offset_puzzle_drag_percent_of_size",
         R"({{"offset_puzzle_drag_percent_of_size": {0}}})",
         {"-0.6", "1.5"},
         "-0.2"},
        {"vq_screen_game_settings",
         "space_above_banner",
         R"({{"layout_game": {{"space_above_banner": {0}}}}})",
         {"-12", "1e6"}},
        {"vq_screen_game_settings",
         "need_puzzles_complete",
         R"({{"rotate": {{"active": true, "need_puzzles_complete": {0}}}}})",
         {"-1"}},
        {"vq_config_haptic_light",
         "patternAmplitude",
         R"({{"patternDuration": [0, 20], "patternAmplitude": [0, {0}]}})",
         {"-1", "256"}},
        {"vq_config_haptic_light",
         "patternDuration",
         R"({{"patternDuration": [0, {0}], "patternAmplitude": [0, 40]}})",
         {"-20", "60000"}},
        {"vq_bot_auto_assembly", "duration_drag_puzzle_sec", bot, {"-0.25", "1e5"}},
        // A sale beyond the whole price would show an old price below nothing; a negative one raises it.
        {"vq_screen_shop_settings",
         "sale_percentage",
         R"({{"show_shop": true, "items": {{"coins_500": {{"order": 1, "description": {{"sale_percentage": {0}}}}}}}}})",
         {"150", "1e12", "-1e12"},
         "-10"},
        {"vq_screen_shop_settings",
         "benefit_percentage",
         R"({{"show_shop": true, "items": {{"coins_500": {{"order": 1, "description": {{"benefit_percentage": {0}}}}}}}}})",
         {"20000", "1e12", "-1e12"},
         "-25"},
        // A conversion event's threshold below nothing would send it at once, one beyond all use never.
        {"vq_attribution_config",
         "params_variants",
         R"({{"events": [{{"event_id": "revenue_{{name}}", "trigger": "EventAdRevenue",
             "conditions": ["threshold > 0"], "params_variants": [{{"name": "a", "threshold": {0}}}]}}]}})",
         {"-1000", "1e12"}},
    };
    // The names are bound by position, and several members of Count have the same type, so
    // changing their order there would swap them here without an error from the compiler.
    for (const auto& [key, member, text, refused, taken, kind] : counts) {
        const auto value = Assets::Load<IRemoteConfigValue>(std::string("config/remote/") + key);
        value->Initialize();
        // The good count goes first. It shows that the text around it is sound, so that a refusal
        // below can come only from the count. The format is known only at run time, which fmt must
        // be told with fmt::runtime.
        EXPECT_TRUE(value->ValidateUpdate(fmt::format(fmt::runtime(text), taken))) << key << " " << member;
        // Taking the errors also empties the log, so that each refusal below is compared with its
        // own lines only.
        EXPECT_THAT(log.TakeErrors(), IsEmpty()) << key;
        for (const char* count : refused) {
            EXPECT_FALSE(value->ValidateUpdate(fmt::format(fmt::runtime(text), count))) << member << count;
            // Two lines are expected, the key and then the reason, which names the member but not
            // the refused count. The count is looked for together with the word after it, as in "0
            // is", because a bare 0 may well stand in the line for another reason.
            EXPECT_THAT(log.TakeErrors(), ElementsAre(fmt::format("Exception at remote config value {}", key),
                                                      AllOf(HasSubstr(member), HasSubstr(kind),
                                                            Not(HasSubstr(fmt::format("{} is", count))))))
                << member << " " << count;
        }
    }
}

TEST_F(RemoteConfigKeys, ZoomsOutOfOrderAreRefusedAndTheLastGoodOnesHold) {
    const auto value = Assets::Load<IRemoteConfigValue>("config/remote/vq_screen_game_settings");
    value->Initialize();
    // Another view of the same object, through which the parsed record can be read. The cast to a
    // reference throws if the value holds a record of another type.
    auto& config = dynamic_cast<IProviderValue<ConfigScreenGame>&>(*value);
    // The values that the refusals must leave in place. The initial zoom equals the greatest one
    // here, 1.5, so the upper end is still allowed.
    ASSERT_TRUE(value->ValidateUpdate(
        R"({"zoom_min": 0.5, "zoom_initial": 1.5, "zoom_max_settings": [{"size": 16, "zoom_max": 1.5}]})"));
    // Each number is good by itself and only their order is wrong. In the first text the initial
    // zoom of 1.5 lies below the least one of 2. In the second, 3 fits the 4 of the boards of 16
    // pieces but not the 2 of those of 36, so it must fit the zoom_max of every size.
    for (
        const char* text : {
            R"({"zoom_min": 2, "zoom_initial": 1.5})",
            R"({"zoom_initial": 3, "zoom_max_settings": [{"size": 16, "zoom_max": 4}, {"size": 36, "zoom_max": 2}]})",
        }) {
        EXPECT_FALSE(value->ValidateUpdate(std::string(text))) << text;
        EXPECT_THAT(log.TakeErrors(), ElementsAre("Exception at remote config value vq_screen_game_settings",
                                                  "zoom_initial: it lies outside zoom_min and a zoom_max"))
            << text;
        // Both numbers are exact in binary, so they can be compared without a tolerance.
        EXPECT_EQ(config.Value().zoomMin, 0.5f) << text;
        EXPECT_EQ(config.Value().zoomInitial, 1.5f) << text;
    }
}

// A list that the game shows item by item is read only up to its bound, and beyond it refused before any of
// its items is read, so that one text cannot hold a frame.
TEST_F(RemoteConfigKeys, AListBeyondItsBoundIsRefusedAtItsKeyAndOneAtItsBoundIsTaken) {
    // One list of one value and the greatest length at which it is still taken.
    struct List {
        const char* key;
        const char* member;
        const char* text;  ///< `{0}` is the items.
        const char* item;  ///< `{0}` is the item's number, from 1.
        // A list of this many items is taken, and one of a single item more is refused.
        std::size_t bound;
    };
    // The item's number keeps ids, days and keys apart. The shop's items are members of an object,
    // so without it 101 of them would fall together into one key and never pass the bound. Items
    // that may repeat, such as "free" or 40, leave the number out, which fmt allows.
    const List lists[] = {
        {"vq_daily_rewards", "rewards_list", R"({{"need_puzzles_complete": 1, "rewards_list": [{0}]}})",
         R"({{"day": {0}, "reward": {{"coins": 5}}}})", 31},
        {"vq_daily_puzzles", "reward_month_complete",
         R"({{"size_daily": [36], "notification_setting": {{"active": true, "need_puzzles_complete": 1}},
              "dialog_onboarding_daily": {{"show_overlay": true, "need_puzzles_complete": 2}},
              "reward_month_complete_active": true, "reward_month_complete": [{0}]}})",
         R"({{"percent": {0}, "contents": {{"coins": 5}}}})", 31},
        {"vq_screen_final_reward_settings", "rewardsRoulette", R"({{"rewardsRoulette": [{0}]}})",
         R"({{"id": {0}, "chancePercent": 1, "reward": {{"coins": 5}}}})", 24},
        {"vq_screen_shop_settings", "items", R"({{"show_shop": true, "items": {{{0}}}}})",
         R"("coins_{0}": {{"order": {0}}})", 100},
        {"vq_screen_categories_settings", "categories", R"({{"categories": [{0}]}})", R"("tag_{0}")", 100},
        {"vq_stories_settings", "puzzles_type_in_stories", R"({{"puzzles_type_in_stories": [{0}]}})",
         R"("free")", 100},
        {"vq_stories_settings", "stories_category_list", R"({{"stories_category_list": [{0}]}})",
         R"("tag_{0}")", 100},
        {"vq_config_haptic_light", "patternAmplitude",
         R"({{"patternDuration": [20], "patternAmplitude": [{0}]}})", "40", 32},
        {"vq_config_haptic_light", "patternDuration",
         R"({{"patternDuration": [{0}], "patternAmplitude": [40]}})", "20", 32},
        {"vq_notification", "notification_list",
         R"({{"active": true, "start_night_time": "22:00:00", "finish_night_time": "9:00:00",
              "send_notification_regular_days": 3, "notification_list": [{0}]}})",
         R"({{"type": "regular", "id": "evening_{0}", "time": "19:00:00", "localization_keys": ["1"]}})", 8},
    };
    for (const auto& [key, member, text, item, bound] : lists) {
        const auto value = Assets::Load<IRemoteConfigValue>(std::string("config/remote/") + key);
        value->Initialize();
        // Builds the value's text around a list of the given length. The items are formatted first
        // and then put in as one argument, so that their braces are not read as places to fill a
        // second time.
        const auto of = [&](std::size_t count) {
            std::vector<std::string> items;
            for (std::size_t i = 1; i <= count; ++i) items.push_back(fmt::format(fmt::runtime(item), i));
            return fmt::format(fmt::runtime(text), fmt::join(items, ", "));
        };
        EXPECT_TRUE(value->ValidateUpdate(of(bound))) << key << " " << member;
        EXPECT_THAT(log.TakeErrors(), IsEmpty()) << key << " " << member;
        // One item too many must cost the same two lines as any other refusal here, however long
        // the list is: the reason tells the member and the bound, and nothing of the items.
        EXPECT_FALSE(value->ValidateUpdate(of(bound + 1))) << key << " " << member;
        EXPECT_THAT(log.TakeErrors(), ElementsAre(fmt::format("Exception at remote config value {}", key),
                                                  fmt::format("{}: holds more than {} items", member, bound)))
            << key << " " << member;
    }
}

// MARKER stands for a text of the value, which the line must never quote, however the value is refused.
TEST_F(RemoteConfigKeys, ARefusedTextIsLoggedByItsKeyMemberAndKindAndQuotesNothing) {
    // The marker stands in for a number, a currency's amount, a name, a time and a key of a map,
    // since each is refused by a different check. For the map only the start of the reason is
    // given, as the bad entry's key is the marker itself. The last text breaks off right after the
    // marker, so the parser's own message is held to the same rule.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"vq_puzzle_default_size", R"({"size_default_first_session": "MARKER"})",
         "size_default_first_session: the value is not an integer"},
        {"vq_screen_game_settings", R"({"free_movement_connect_percent": "MARKER"})",
         "free_movement_connect_percent: the value is not a number"},
        {"vq_starting_balance", R"({"coins": "MARKER"})", "it is not a number of coins"},
        {"vq_levels_chunk_settings",
         R"({"template_path_chunk_remote": "", "version_default": 1, "versions_chunks": {"2": 1, "MARKER": -1}})",
         "versions_chunks: "},
        {"vq_notification", R"({"notification_list": [{"type": "MARKER", "id": "a"}]})",
         "notification_list: type: a name is neither regular nor once"},
        {"vq_notification",
         R"({"active": true, "start_night_time": "22:00:00", "finish_night_time": "9:00:00",
             "send_notification_regular_days": 3, "notification_list": [
             {"type": "regular", "id": "a", "time": "MARKER", "localization_keys": ["4"]}]})",
         "time: the text is no time"},
        {"vq_notification",
         R"({"active": true, "start_night_time": "MARKER", "finish_night_time": "9:00:00",
             "send_notification_regular_days": 3})",
         "start_night_time: the text is no time"},
        {"vq_starting_balance", R"({"MARKER": )", "parse error"},
    };
    for (const auto& [key, text, kind] : cases) {
        const auto value = Assets::Load<IRemoteConfigValue>(std::string("config/remote/") + key);
        value->Initialize();
        EXPECT_FALSE(value->ValidateUpdate(std::string(text))) << key;
        // The first line is compared whole and the second is searched, so neither can hold the
        // marker unnoticed.
        EXPECT_THAT(log.TakeErrors(), ElementsAre(fmt::format("Exception at remote config value {}", key),
                                                  AllOf(HasSubstr(kind), Not(HasSubstr("MARKER")))))
            << key << " " << text;
    }
}

// Read as the constructor's values, such a record would switch a feature off: with no picture addresses, say,
// no puzzle could open.
TEST_F(RemoteConfigKeys, ARecordOfNoMemberThatTheGameKnowsIsRefusedAtItsKey) {
    // Counts the records that were really tried, for the check at the end.
    std::size_t records = 0;
    // Goes over the files rather than a list, so a new value is tried as soon as its file is
    // there.
    for (const auto& entry : std::filesystem::directory_iterator(ShareFolder() / "assets/config/remote")) {
        // A value's file is named after its key, so the stem is enough to load it and to expect
        // its line in the log.
        const std::string key = entry.path().stem().string();
        const auto value = Assets::Load<IRemoteConfigValue>("config/remote/" + key);
        // Texts and switches take what they are given; the starting balance is a map of currencies.
        if (dynamic_cast<const RemoteConfigValueString*>(value.get()) ||
            dynamic_cast<const RemoteConfigValueBool*>(value.get()) ||
            key == KeyRemoteConfig::VqStartingBalance)
            continue;
        ++records;
        value->Initialize();
        // A member that the record does not know counts for nothing, and so does one that is null:
        // "configs" is known to the picture addresses, but without a value it does not save the
        // text. The empty object is the plainest case.
        for (const char* text : {R"({"MARKER": "MARKER"})", R"({"MARKER": 1, "configs": null})", "{}"}) {
            EXPECT_FALSE(value->ValidateUpdate(std::string(text))) << key << " " << text;
            EXPECT_THAT(log.TakeErrors(), ElementsAre(fmt::format("Exception at remote config value {}", key),
                                                      "it holds none of the members that the game knows"))
                << key << " " << text;
        }
        // The same rule is put to the authored default, which must pass it; a default with no
        // known member would be refused at once.
        EXPECT_TRUE(value->ValidateUpdate(value->RawValueDefault())) << key << " takes its own default";
        EXPECT_THAT(log.TakeErrors(), IsEmpty()) << key;
    }
    // Keeps the test from passing on nothing, as it would if the folder were empty or the loop
    // skipped nearly all of its values.
    EXPECT_GE(records, 30U);
}

TEST_F(RemoteConfigKeys, PicturesWithoutAnAddressForATypeOfLevelAreRefusedAndTheLastAddressesHold) {
    // Unlike the unknown members above, the texts here may hold known ones and still be refused,
    // because the record as a whole would leave a type of level without pictures.
    const auto value = Assets::Load<IRemoteConfigValue>("config/remote/vq_texture_level");
    value->Initialize();
    auto& config = dynamic_cast<IProviderValue<ContainerConfigTextureLevel>&>(*value);
    // This text is never formatted, so the numbered places in the addresses are written with
    // single braces and reach the value as they are.
    const std::string taken =
        R"({"configs": {"regular": {"url_image_template": "https://a/{1}_{2}.jpg"},
                        "daily": {"url_image_template": "https://a/d/{1}_{2}.jpg"}}})";
    ASSERT_TRUE(value->ValidateUpdate(taken));
    // The first text has a member that the game knows, so it passes the check for unknown records
    // and fails only for want of addresses. The regular levels are looked at before the daily
    // ones: with empty configs both are missing, yet only the regular ones are named. An empty
    // address counts as none, and so does an entry with nothing but an unknown member.
    const std::pair<const char*, const char*> refused[] = {
        {R"({"daysTextureCacheFile": 10})", "the regular levels have no picture address"},
        {R"({"configs": {}})", "the regular levels have no picture address"},
        {R"({"configs": {"regular": {"url_image_template": "https://MARKER/{1}"}}})",
         "the daily levels have no picture address"},
        {R"({"configs": {"regular": {"url_image_template": "https://MARKER/{1}"},
                         "daily": {"url_image_template": ""}}})",
         "the daily levels have no picture address"},
        {R"({"configs": {"regular": {"MARKER": 1}, "daily": {"url_image_template": "https://MARKER/{1}"}}})",
         "the regular levels have no picture address"},
    };
    for (const auto& [text, kind] : refused) {
        EXPECT_FALSE(value->ValidateUpdate(std::string(text))) << text;
        EXPECT_THAT(log.TakeErrors(),
                    ElementsAre("Exception at remote config value vq_texture_level",
                                AllOf(StartsWith("configs: "), EndsWith(kind), Not(HasSubstr("MARKER")))))
            << text;
        // Asked after each refusal, so that a text which got half of its members through would be
        // caught at once. The at call throws if the daily entry itself is gone.
        EXPECT_EQ(config.Value().configs.at("daily").urlImageTemplate, "https://a/d/{1}_{2}.jpg") << text;
    }
}

// Compares the values that the running game binds with the ones that the assets hold, in class as
// well as in key.
TEST_F(RemoteConfigInGame, EveryBoundKeyHasADefaultOfItsClass) {
    Launch();
    // The puzzle's world binds values of its own.
    game.OpenPuzzle();
    // Stops the test when the list lacks a key that must be in it; the loop below would otherwise
    // pass just as well on an empty list.
    ASSERT_THAT(BoundRemoteValues(),
                Contains(testing::Field(&BoundRemoteValue::key, KeyRemoteConfig::VqContainerSettings)));
    // As the service registers them: the first of each key in the values of the root asset.
    std::map<std::string, std::shared_ptr<IRemoteConfigValue>, std::less<>> registered;
    for (const auto& value : Assets::Load<RootContainerRemoteConfig>("config/remote_config")->GetValues())
        registered.emplace(value->Key(), value);
    for (const auto& [key, type] : BoundRemoteValues()) {
        const auto found = registered.find(key);
        ASSERT_NE(found, registered.end()) << key << " is no value of config/remote_config";
        // Bound to a reference so that typeid gives the class of the value itself and not that of
        // the interface. A value authored with another class than the binding asks for shows up
        // here by name.
        const IRemoteConfigValue& authored = *found->second;
        EXPECT_EQ(TypeName(typeid(authored)), TypeName(*type)) << key;
    }
    for (const auto& [key, value] : registered) {
        // The other tests load a value by its key as the file's name, and this is what makes that
        // right.
        EXPECT_EQ(Assets::Load<IRemoteConfigValue>("config/remote/" + key)->Key(), key)
            << "a value lies in the file of its key";
    }
}

// Follows one value through five states of the source: good, absent, broken, and present without
// the key, with the stored text checked in between.
TEST_F(RemoteConfigInGame, AFetchedValueOutlastsAnOfflineRestartAndABadText) {
    const auto source = LaunchWithSource(R"({"vq_starting_balance": {"coins": 50}})");
    EXPECT_EQ(StartingCoins(), 50);
    EXPECT_EQ(StoredText(), R"({"coins":50})");
    // Minimizing writes the storage to disk, so the file can be read while the game is still up.
    game.SetMinimized(true);
    const auto saved = ReadFile(game.dataFolder / "storage/config/remote/config_remote_1");
    // The file is encrypted, so it is opened with the game's own encryptor. The value is kept as a
    // text within JSON, which is why its quotes are escaped.
    EXPECT_THAT(game.Resolve<IEncryptor>().Decrypt(saved),
                Optional(HasSubstr(R"("vq_starting_balance":{"value":"{\"coins\":50}"})")));
    game.SetMinimized(false);

    // With the file gone nothing can be fetched, and the 50 coins can come only from the stored
    // text.
    RemoveFile(source);
    Launch();
    EXPECT_EQ(StartingCoins(), 50);

    WriteFile(source, R"({"vq_starting_balance": "{broken"})");
    Launch();
    // Waits until the fetch is over, so that the broken text has been offered before the log is
    // read.
    game.Await(game.Resolve<IServiceRemoteConfig>().Synchronize());
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Exception at remote config value vq_starting_balance",
                                              HasSubstr("parse error")));
    EXPECT_EQ(StartingCoins(), 50);
    // The refused text must not have replaced the stored one, or the next start would have nothing
    // good to read.
    EXPECT_EQ(StoredText(), R"({"coins":50})");

    // The source answers again but does not name the key. That is not the same as no answer: now
    // the stored value is given up and the authored 100 returns.
    WriteFile(source, "{}");
    Launch();
    EXPECT_EQ(StartingCoins(), 100) << "a key that the remote side drops goes back to its default";
}

TEST_F(RemoteConfigInGame, ATextTooLongIsRefusedInOneLineAndNeitherKeptNorStored) {
    const auto source = LaunchWithSource(R"({"vq_starting_balance": {"coins": 50}})");
    ASSERT_EQ(StartingCoins(), 50);

    // The padding alone is as long as the limit, so the whole is beyond it whatever the limit is.
    // The JSON is sound and names 70 coins, so only its length can be the reason for a refusal,
    // and a balance of 70 would show that it was read.
    const std::string huge = R"({"coins": 70, "padding": ")" + std::string(MostTextBytes, 'x') + "\"}";
    // Dumped through Json so that the quotes within the text are escaped.
    WriteFile(source, Json::Object({{"vq_starting_balance", huge}}).Dump());
    game.Await(game.Resolve<IServiceRemoteConfig>().Synchronize());
    // One line, not the usual key and reason, and it must not carry the padding into the log.
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(AllOf(StartsWith("Exception at remote config value vq_starting_balance"),
                                  Not(HasSubstr("xxx")))));
    EXPECT_EQ(StartingCoins(), 50) << "the last good value holds";
    EXPECT_EQ(StoredText(), R"({"coins":50})");

    // One that an earlier run stored is dropped at the next start, rather than read at every one, also
    // while nothing can be fetched.
    game.Resolve<IStorage<StateRemoteParameter>>().Set(KeyRemoteConfig::VqStartingBalance, {huge});
    // Without a source no good text can arrive to cover up the one just stored.
    RemoveFile(source);
    Launch();
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(StartsWith("Exception at remote config value vq_starting_balance")));
    // The authored default and not 50: the long text has taken the place of the last good one in
    // the storage, so there is nothing else to go back to.
    EXPECT_EQ(StartingCoins(), 100);
    // The record is gone, so the next start has nothing to refuse.
    EXPECT_EQ(StoredText(), std::nullopt);
}

TEST_F(RemoteConfigInGame, ARefusedSwitchIsRefusedInSilenceAndTheLastGoodValueHolds) {
    const auto source = LaunchWithSource(R"({"vq_rewarded_video_enabled": false})");
    // Belongs to the current run. After the restart below the provider is resolved anew, as the
    // earlier run's objects end with it.
    const auto& rewarded = game.Resolve<IProviderConfigRewardedEnabled>();
    ASSERT_FALSE(rewarded.Available());

    // Another word, an object, a number other than 0 and 1, and a good word with a space before
    // it. The switch starts as off, so a text that was wrongly taken as on would show at once.
    for (const char* text : {R"("maybe")", "{\"on\": 1}", "2", R"(" on")"}) {
        WriteFile(source, fmt::format(R"({{"vq_rewarded_video_enabled": {}}})", text));
        game.Await(game.Resolve<IServiceRemoteConfig>().Synchronize());
        EXPECT_FALSE(rewarded.Available()) << text;
    }

    // The next run restores the text taken last.
    Launch();
    EXPECT_FALSE(game.Resolve<IProviderConfigRewardedEnabled>().Available());
    // A good text after all the bad ones is still taken. Its capital letter does not matter, while
    // the leading space above did.
    WriteFile(source, R"({"vq_rewarded_video_enabled": "On"})");
    game.Await(game.Resolve<IServiceRemoteConfig>().Synchronize());
    EXPECT_TRUE(game.Resolve<IProviderConfigRewardedEnabled>().Available());
}

TEST_F(RemoteConfigInGame, ASlowFetchHoldsTheStartForTenSecondsAndStillArrives) {
    game.Start();
    LoopbackServer server;
    // The answer takes 20 seconds, twice as long as the start is willing to wait, so the start
    // must go on without it.
    server.Route("/config", {.body = R"({"vq_starting_balance": {"coins": 7}})", .delaySeconds = 20});
    // The address is known only once the server is up, and the restart makes the game read it from
    // the settings.
    game.AddSettings(fmt::format("remoteConfig: {{source: '{}'}}", server.Url("/config")));
    game.Restart();
    server.Attach();

    game.WaitProjectInitialized();
    // The start gave up after ten seconds and did not sit out the whole twenty; the room up to 15
    // is for the rest of the start.
    EXPECT_THAT(Time::Now(), AllOf(Ge(10), Lt(15)));
    EXPECT_EQ(StartingCoins(), 100);

    // Giving up the wait does not give up the fetch: the late answer is still applied to the
    // running game, without a restart.
    game.Await(game.Resolve<IServiceRemoteConfig>().WaitSynchronized());
    EXPECT_EQ(StartingCoins(), 7);
}

/// Starts with a root that lists every value of the game but those of some keys, which then have none.
class RemoteConfigWithoutValues : public PuzzleTest {
protected:
    // Set before any start, since a test launches the game only later.
    RemoteConfigWithoutValues() { game.screenSize = {540, 960}; }

    // Writes a copy of the shipped root without the lines of the given keys and starts the game on
    // it, up to the main window. The value files stay where they are; a value that the root does
    // not list is simply not there for the game.
    void LaunchWithout(const std::vector<std::string_view>& keys) {
        // Must be set before the start, which is when the root is read.
        game.assetFolder = game.dataFolder / "assets";
        std::filesystem::create_directories(game.assetFolder / "config");
        std::string root;
        std::size_t left = 0;
        for (const std::string& line :
             Split(ReadFile(ShareFolder() / "assets/config/remote_config.yaml"), '\n')) {
            // The slash before the key keeps it from matching a longer name that merely ends in
            // it.
            const bool listsOne = std::ranges::any_of(
                keys, [&](std::string_view key) { return line.ends_with(fmt::format("/{}", key)); });
            if (listsOne)
                ++left;
            else
                root += line + '\n';
        }
        // A key that is misspelt or no longer listed would leave the root whole and the test
        // without meaning. ASSERT_EQ returns from the function it stands in, which is why this one
        // returns void.
        ASSERT_EQ(left, keys.size()) << "each key is listed once";
        WriteFile(game.assetFolder / "config/remote_config.yaml", root);
        game.Start();
        game.WaitWindow(KeyWindow::WindowScreenMain);
    }

    // Ends with the tap and waits for nothing more, because what follows differs: with pictures
    // the puzzle opens, and without them a dialog comes up.
    void Play() {
        game.Tap("marigold_card");
        game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
        game.Tap("button_play");
    }

    /// The records of a whole feature that its readers share: without a value they read as their
    /// constructor makes them, never as nothing that a reader would follow.
    static inline const std::vector<std::string_view> Shared{
        KeyRemoteConfig::VqCheatPanel,
        KeyRemoteConfig::VqAttributionConfig,
        KeyRemoteConfig::VqStoriesSettings,
        KeyRemoteConfig::VqScreenGameSettings,
        KeyRemoteConfig::VqPuzzleCompleteRewards,
        KeyRemoteConfig::VqScreenFinalRewardSettings,
        KeyRemoteConfig::VqScreenGamePiecesGlow,
        KeyRemoteConfig::VqDialogLoading,
        KeyRemoteConfig::VqDialogConnectionLost,
        KeyRemoteConfig::VqNotEnoughCoins,
        KeyRemoteConfig::VqDialogBeforeAdsSettings,
        KeyRemoteConfig::VqDailyRewards,
        KeyRemoteConfig::VqUpdateVersion,
    };
    // Logged by both tests below, since the shared records that they take away include the one
    // with the conversion events.
    static constexpr const char* NoConversionEvents =
        "The conversion events' configuration has no \"events\"";
};

TEST_F(RemoteConfigWithoutValues, APuzzleIsPlayedToItsEndOnTheSharedRecordsOwnValues) {
    LaunchWithout(Shared);
    Play();
    game.WaitWindowClosed(KeyWindow::WindowScreenStartPuzzle);
    // The scene becomes active before the loading window has gone, so both are awaited before a
    // piece is placed.
    game.WaitUntil(
        [&] { return game.Resolve<IServiceSceneLoad>().GetKeySceneActive() == KeyScene::SceneGame; });
    game.WaitWindowClosed(KeyWindow::WindowScreenLoad);
    // More than a board can have, so all of its pieces are placed.
    player.Place(std::numeric_limits<int>::max());
    game.WaitWindow(KeyWindow::WindowScreenGameFinal);
    game.Seconds(3);
    // The final window leads on to the start of another puzzle, which shows that the way out of a
    // finished one works without the shared records too.
    game.Tap("button_next");
    game.WaitWindow(KeyWindow::WindowScreenStartPuzzle);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(NoConversionEvents)) << "the registry has no events to fill";
}

// Without the picture addresses too, no level has a picture: each says so, and a puzzle's start ends in the
// dialog of a picture that could not be loaded.
TEST_F(RemoteConfigWithoutValues, WithoutPictureAddressesEveryLevelSaysItHasNone) {
    // A copy, as the shared list is constant and serves the other test as well.
    std::vector<std::string_view> keys = Shared;
    keys.push_back(KeyRemoteConfig::VqTextureLevel);
    LaunchWithout(keys);
    Play();
    game.WaitWindow(KeyWindow::WindowDialogConfirmation);
    EXPECT_EQ(game.TextOf("WindowDialogConfirmation/label_title"), "The picture could not be loaded");
    // Quitting first ends the run, so that the log taken next is complete.
    game.Quit();
    const std::vector<std::string> errors = log.TakeErrors();
    // The tapped level must be among those that say so. Which others do depends on what the
    // screens show, so they are held only to the same wording, and no other kind of error may
    // stand beside them.
    EXPECT_THAT(errors, Contains(StartsWith("No picture URL for the level 'marigold' ")));
    EXPECT_THAT(errors, Each(AnyOf(NoConversionEvents, StartsWith("No picture URL for the level "))));
}

}  // namespace
}  // namespace jigsaw
