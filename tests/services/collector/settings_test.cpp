/*
 * Checks how the collector's configuration is loaded, replaced, refused and kept. BiConfigService
 * applies a text to BiSettings and stores the accepted one in the data container under "config";
 * its constructor alone loads the kept text or, without one, the default. The tests read the
 * result from the settings, the container and two logs. The rest covers the event filter, session
 * end, folder paths and size helpers that depend on the same settings or measures.
 */
#include "collector_test.hpp"
#include "engine/core/files.hpp"
#include "engine/host/preferences.hpp"
#include "engine/reflect/assets.hpp"
#include "services/collector/bi_settings.hpp"
#include "services/collector/data_container.hpp"

namespace jigsaw::collector_test {
namespace {

using namespace testing;
using namespace services::collector;

class CollectorSettings : public CollectorTest {
protected:
    // Copies the loaded asset, so a test can change its settings without touching the shared one.
    CollectorSettings() { settings = *Assets::Load<const BiSettings>(BiSettings::Address); }

    // Builds a new service at each call over the same settings and data. What one call to
    // SetConfig leaves for the next therefore has to live in those two, not in the service.
    BiConfigService& Service() { return service.emplace(settings, data, log.logger); }

    // Makes a new filter each time, so it sees the current settings. The corrected name is handed
    // out only if the caller asks for it.
    bool Passes(std::string_view name, std::string* corrected = nullptr) {
        std::string correctedName;
        const bool passes = EventsFilter(settings, log.logger).IsNeedSendEvent(name, correctedName);
        if (corrected) *corrected = correctedName;
        return passes;
    }

    BiSettings settings;
    InternalDataContainer data;
    RecordingLogger log;
    std::optional<BiConfigService> service;
};

TEST_F(CollectorSettings, TheDefaultTextHoldsTheWholeTableSoTheStandardEventsPass) {
    Service();
    const BiConfig& config = settings.Config();
    const BiConfig builtIn = BiConfig::GetDefault();
    // The default text and the built-in table are two sources for the same values; this and the
    // comparisons below fail if one is changed without the other.
    EXPECT_EQ(config.EventList, builtIn.EventList);
    EXPECT_EQ(config.SingleRequestUrl, "collector://local/event");
    EXPECT_EQ(config.BatchRequestUrl, "collector://local/events/");
    EXPECT_EQ(
        std::tie(config.SessionTimeout, config.EventsStorageTotalSize, config.EventsBucketSize,
                 config.EventsCacheSize, config.BatchSize, config.EventsSendingCountdown,
                 config.EventsSendingCooldown, config.EventsSendingTimeout, config.LocationRequestTimeout),
        std::tie(builtIn.SessionTimeout, builtIn.EventsStorageTotalSize, builtIn.EventsBucketSize,
                 builtIn.EventsCacheSize, builtIn.BatchSize, builtIn.EventsSendingCountdown,
                 builtIn.EventsSendingCooldown, builtIn.EventsSendingTimeout,
                 builtIn.LocationRequestTimeout));
    EXPECT_FALSE(settings.AppId().empty());
    // Nothing was kept in the container, so the default was chosen.
    EXPECT_THAT(log.lines, ElementsAre("Load default config"));
    EXPECT_TRUE(Passes("first_launch"));
    EXPECT_TRUE(Passes("iap_purchase_completed"));
    EXPECT_FALSE(Passes("screen_changed"));
}

TEST_F(CollectorSettings, TheFilterTestsTheListFirstThenRenamesByTheMapAndComparesExactly) {
    Service().SetConfig(R"({"EventList":["screens","both"],"EventMap":{"both":"renamed","dialog":"popup"}})");
    std::string corrected;
    // In both the list and the map. The list is tested first, so the name passes unchanged.
    EXPECT_TRUE(Passes("both", &corrected));
    EXPECT_EQ(corrected, "both");
    // Only in the map: the event passes under its new name, though neither name is in the list.
    EXPECT_TRUE(Passes("dialog", &corrected));
    EXPECT_EQ(corrected, "popup");
    log.lines.clear();
    // Differs from "screens" in the list by its capital letter alone.
    EXPECT_FALSE(Passes("Screens"));
    EXPECT_FALSE(Passes("first_launch"));
    EXPECT_THAT(log.lines, ElementsAre("Event Screens was rejected by filters",
                                       "Event first_launch was rejected by filters"));
}

TEST_F(CollectorSettings, ARemoteTextReplacesTheListsAndKeepsWhatItDoesNotName) {
    Service().SetConfig(R"({"EventList":["a"],"EventMap":{"b":"c"},"BatchSize":1000})");
    // Member names match without regard to case: sessiontimeout sets SessionTimeout.
    Service().SetConfig(R"({"sessiontimeout":30,"EventList":["d"]})");
    const BiConfig& config = settings.Config();
    EXPECT_EQ(config.SessionTimeout, 30);
    EXPECT_EQ(config.BatchSize, 1000);
    EXPECT_THAT(config.EventList, ElementsAre("d"));
    // The lists are an exception to keeping what is not named: the second text has no EventMap,
    // yet the one from the first is gone. BatchSize, a plain number, stays at 1000.
    EXPECT_TRUE(config.EventMap.empty());
    EXPECT_EQ(config.SingleRequestUrl, "collector://local/event");
}

TEST_F(CollectorSettings, ATextThatFailsChangesNothingAndIsNotKept) {
    Service().SetConfig(R"({"EventList":["a"],"BatchSize":1000})");
    const std::string kept = data.GetString("config", "");
    // A wrong type, a text cut short, and an array in place of an object. The first two also name
    // a new EventList, so a text applied only in part would show in the list.
    for (const char* broken :
         {R"({"EventList":["b"],"BatchSize":"many"})", R"({"EventList":["b"],)", "[1]"}) {
        SCOPED_TRACE(broken);
        Service().SetConfig(broken);
        EXPECT_THAT(settings.Config().EventList, ElementsAre("a"));
        EXPECT_EQ(settings.Config().BatchSize, 1000);
        EXPECT_EQ(data.GetString("config", ""), kept);
    }
    // This is the fixture's own recorder of the collector's logger. It hides the base class member
    // of the same name, the game's log, which is written out as RuntimeTest::log.
    EXPECT_THAT(log.failures, SizeIs(3));
    // The game's log hears of each by its kind alone.
    EXPECT_THAT(
        RuntimeTest::log.TakeErrors(),
        ElementsAre(EndsWith("from the remote side is refused: BatchSize: the value is not an integer"),
                    AllOf(StartsWith("The collector's configuration from the remote side is refused: "),
                          Not(HasSubstr("EventList"))),
                    StartsWith("The collector's configuration from the remote side is refused: ")));

    // A count out of its range would send at once and again, or fill the disk: refused at its member.
    for (const auto& [text, reason] : std::initializer_list<std::pair<const char*, const char*>>{
             {R"({"EventsSendingCooldown":0})", "EventsSendingCooldown: a number is not within 1 and 3600"},
             {R"({"EventsSendingCountdown":-5})",
              "EventsSendingCountdown: a number is not within 1 and 3600"},
             {R"({"EventsStorageTotalSize":2000000000})",
              "EventsStorageTotalSize: a number is not within 1 and 104857600"},
             {R"({"BatchSize":0})", "BatchSize: a number is not within 1 and 10485760"},
             {R"({"EventsBucketSize":0})", "EventsBucketSize: a number is not within 1 and 10485760"},
             {R"({"EventsCacheSize":-1})", "EventsCacheSize: a number is not within 1 and 10485760"},
             {R"({"EventsSendingTimeout":100000})", "EventsSendingTimeout: a number is not within 1 and 300"},
             {R"({"LocationRequestTimeout":0})", "LocationRequestTimeout: a number is not within 1 and 300"},
             {R"({"SessionTimeout":-1})", "SessionTimeout: a number is not within 0 and 86400"}}) {
        Service().SetConfig(text);
        // The count from the first accepted text must outlast each refusal, in the settings and in
        // the container.
        EXPECT_EQ(settings.Config().BatchSize, 1000) << text;
        EXPECT_EQ(data.GetString("config", ""), kept) << text;
        // Taking the errors also clears them, so each pass sees just its own.
        EXPECT_THAT(RuntimeTest::log.TakeErrors(), ElementsAre(EndsWith(reason))) << text;
    }
    const BiConfig builtIn = BiConfig::GetDefault();
    EXPECT_EQ(settings.Config().EventsSendingCooldown, builtIn.EventsSendingCooldown);
    EXPECT_EQ(settings.Config().EventsStorageTotalSize, builtIn.EventsStorageTotalSize);
}

TEST_F(CollectorSettings, TheLastTextThatAppliedHoldsAtTheNextStartAndABrokenOneIsDropped) {
    Service().SetConfig(R"({"EventList":["kept"]})");
    // The container and settings below are built anew, so the text can only come from what was
    // saved.
    Restart();
    InternalDataContainer again;
    BiSettings fresh = *Assets::Load<const BiSettings>(BiSettings::Address);
    // The temporary is enough, as the constructor does the loading; the settings it filled remain.
    BiConfigService(fresh, again, log.logger);
    EXPECT_THAT(fresh.Config().EventList, ElementsAre("kept"));
    EXPECT_THAT(log.lines, Contains("Load cached config"));

    // Put in by hand, since SetConfig does not keep a text that fails. Save makes it last through
    // the restart.
    again.SetString("config", "{broken");
    again.Save();
    Restart();
    InternalDataContainer third;
    BiSettings reset = *Assets::Load<const BiSettings>(BiSettings::Address);
    BiConfigService(reset, third, log.logger);
    EXPECT_EQ(reset.Config().EventList, BiConfig::GetDefault().EventList);
    // The broken text is removed, so the next start does not meet it again.
    EXPECT_FALSE(third.Has("config"));
    EXPECT_THAT(RuntimeTest::log.TakeErrors(),
                ElementsAre(StartsWith("The collector's configuration kept from a run before is refused: ")));
}

TEST_F(CollectorSettings, OnlyWebAddressesComeFromOutside) {
    // Two addresses with other schemes, and one whose scheme is in capitals, which is accepted.
    Service().SetConfig(
        R"({"SingleRequestUrl":"file:///etc/passwd","BatchRequestUrl":"HTTPS://bi.example.com/events/",)"
        R"("LocationRequestUrl":"content://x/api/v1/user-lookup","EventList":[]})");
    EXPECT_EQ(settings.Config().SingleRequestUrl, "collector://local/event");
    // Unlike a number out of range, a refused address does not sink the whole text: this one is
    // applied, exactly as it was written.
    EXPECT_EQ(settings.Config().BatchRequestUrl, "HTTPS://bi.example.com/events/");
    EXPECT_EQ(settings.Config().LocationRequestUrl, BiConfig::GetDefault().LocationRequestUrl);
    // An empty address is refused as well and counts as the 1 in the second message.
    Service().SetConfig(R"({"SingleRequestUrl":""})");
    EXPECT_EQ(settings.Config().SingleRequestUrl, "collector://local/event");
    // One line a text, by count: an address may be anyone's. Kept, the text is read again at each start
    // without a line.
    EXPECT_THAT(RuntimeTest::log.TakeErrors(),
                ElementsAre(AllOf(StartsWith("The collector's configuration from the remote side names 2 "
                                             "addresses that it may not use"),
                                  Not(HasSubstr("passwd")), Not(HasSubstr("content:"))),
                            HasSubstr("names 1 address that it may not use, and the built-in one serves")));
    Restart();
    InternalDataContainer again;
    // The kept text still names the refused address, so the check has to be made again on loading.
    BiSettings fresh = *Assets::Load<const BiSettings>(BiSettings::Address);
    BiConfigService(fresh, again, log.logger);
    EXPECT_EQ(fresh.Config().SingleRequestUrl, "collector://local/event");
}

TEST_F(CollectorSettings, ASessionEndsOnlyAfterMoreThanTheTimeOut) {
    const DateTime now = DateTime::UtcNow();
    EXPECT_FALSE(settings.IsSessionEnd(now.AddSeconds(-600)));
    // Whole seconds are compared: 600.9 counts as 600, which is not more than the timeout of 600,
    // while 601 is. The margin of 0.1 second allows for the time that passes after now was read.
    EXPECT_FALSE(settings.IsSessionEnd(now.AddSeconds(-600.9)));
    EXPECT_TRUE(settings.IsSessionEnd(now.AddSeconds(-601)));
    // A last activity in the future, as after a clock was set back, does not end the session.
    EXPECT_FALSE(settings.IsSessionEnd(now.AddSeconds(3600)));
    EXPECT_TRUE(settings.IsSessionEnd(DateTime::MinValue));
}

TEST_F(CollectorSettings, TheFoldersAreJoinedOnceAndKeptWhenTheDataFolderMovesLater) {
    const std::filesystem::path data = DataFolder();
    // This first call joins the paths, so it has to come before the folder is moved.
    const BiFilePaths& paths = settings.FilePath();
    EXPECT_EQ(paths.EventsStorageFolderPath, data / "BI" / "Events");
    EXPECT_EQ(paths.BiModuleTempFolderPath, data / "BI" / "Temp");
    EXPECT_EQ(paths.EventsStorageBackupFolderPath, data / "BI" / "EventsBackups");
    EXPECT_EQ(paths.CacheBucketEventStorageFolderPath, data / "BI" / "CacheBucket" / "Events");
    EXPECT_EQ(paths.CacheBucketEventTempStoragePath, data / "BI" / "CacheBucket" / "Temp");
    EXPECT_EQ(paths.CacheBucketEventBackupStoragePath, data / "BI" / "CacheBucket" / "EventsBackups");

    SetDataFolder(data / "moved");
    // Asks for the paths again instead of using the reference held above, so a second joining
    // would show.
    EXPECT_EQ(settings.FilePath().EventsStorageFolderPath, data / "BI" / "Events");
    // Puts the folder back for whatever runs after the checks.
    SetDataFolder(data);
}

TEST(CollectorSizes, TextsAreMeasuredInUtf16Bytes) {
    // Two bytes for each UTF-16 unit: three letters make 6. Below, an accented letter of two UTF-8
    // bytes is one unit, so 2, and a character of four UTF-8 bytes is a surrogate pair, so 4.
    EXPECT_EQ(ByteExtensions::GetSizeInBytes("abc"), 6);
    EXPECT_EQ(ByteExtensions::GetSizeInBytes("\xc3\xa9"), 2);
    EXPECT_EQ(ByteExtensions::GetSizeInBytes("\xf0\x9f\x98\x80"), 4);
    // The lower bound belongs to the range, and 500 is the first value past the upper one.
    EXPECT_TRUE(GenericComparisons::IsWithin<std::int64_t>(401, 401, 499));
    EXPECT_FALSE(GenericComparisons::IsWithin<std::int64_t>(500, 401, 499));
}

}  // namespace
}  // namespace jigsaw::collector_test
