/*
 * Checks the collector's two ways of keeping values on the device. InternalDataContainer holds
 * texts in memory and writes them as one JSON record under a single preference, while
 * PreferencesStorage gives each value a preference of its own. The tests write through the typed
 * side and read the raw preference, or the other way round, so both the round trip and the stored
 * text are fixed. Where a value must outlast the run, the first container is gone before Restart()
 * and a new one is built after it, so what it reads can only come from the disk.
 */
#include "services/collector/data_container.hpp"

#include "collector_test.hpp"
#include "engine/host/preferences.hpp"
#include "engine/reflect/json.hpp"

namespace jigsaw::collector_test {
namespace {

using namespace testing;
using namespace services::collector;

using CollectorData = CollectorTest;

TEST_F(CollectorData, ValuesReachTheNextRunOnlyThroughSave) {
    {
        InternalDataContainer data;
        EXPECT_TRUE(data.GetBool("NeedTrackFirstLaunch", true));
        data.SetBool("NeedTrackFirstLaunch", false);
        data.SetInt("SessionNumber", 3);
        // Far outside the 32-bit range, so a long that passed through an int on its way would not
        // come back equal.
        data.SetLong("FirstLaunchDate", -133'000'000'000'000'000);
        data.SetDouble("Ratio", 1.5);
        data.SetDecimal("Price", *Decimal::Parse("-2.5"));
        data.SetDecimal("Rounded", *Decimal::Parse("0.123456"));
        data.Save();
        // Set after Save() with no write following it. The next run must not find it, which also
        // means that destroying a container does not save.
        data.SetInt("Unsaved", 5);
    }
    Restart();
    InternalDataContainer data;
    EXPECT_FALSE(data.GetBool("NeedTrackFirstLaunch", true));
    EXPECT_EQ(data.GetInt("SessionNumber", 0), 3);
    EXPECT_EQ(data.GetLong("FirstLaunchDate", 0), -133'000'000'000'000'000);
    EXPECT_EQ(data.GetDouble("Ratio", 0), 1.5);
    EXPECT_EQ(data.GetDecimal("Price", 0), *Decimal::Parse("-2.5"));
    EXPECT_EQ(data.GetInt("Unsaved", -1), -1);
    EXPECT_FALSE(data.Has("Unsaved"));

    // The record holds texts whatever the type of the setter. Doubles and decimals get five
    // decimals, padded or rounded: 1.5 becomes "1.50000" and 0.123456 becomes "0.12346", so a
    // finer decimal loses digits on its way to the next run.
    const Json stored = Json::Parse(Preferences::GetString(InternalDataContainer::Preference));
    EXPECT_EQ(stored.At("Data").At("NeedTrackFirstLaunch").AsString(), "False");
    EXPECT_EQ(stored.At("Data").At("SessionNumber").AsString(), "3");
    EXPECT_EQ(stored.At("Data").At("Ratio").AsString(), "1.50000");
    EXPECT_EQ(stored.At("Data").At("Price").AsString(), "-2.50000");
    EXPECT_EQ(stored.At("Data").At("Rounded").AsString(), "0.12346");
}

TEST_F(CollectorData, AnEmptyTextIsKeptInTheRunAndReadsAsMissingAfterIt) {
    {
        InternalDataContainer data;
        data.SetString("AbTestGroup", "");
        EXPECT_TRUE(data.Has("AbTestGroup"));
        EXPECT_EQ(data.GetString("AbTestGroup", "none"), "");
        data.Save();
    }
    Restart();
    InternalDataContainer data;
    // The key survives the restart but its empty text does not count as a value any more. Has()
    // returning true is therefore no promise that GetString() will pass over the default.
    EXPECT_TRUE(data.Has("AbTestGroup"));
    EXPECT_EQ(data.GetString("AbTestGroup", "none"), "none");
}

TEST_F(CollectorData, TextsThatDoNotConvertReadAsFalseOrZero) {
    Preferences::SetString(InternalDataContainer::Preference,
                           R"({"Data":{"a":"TRUE","b":"yes","c":"12x","d":"-7","e":"1,5","f":"1e5"}})");
    InternalDataContainer data;
    // Case is ignored on reading, so "TRUE" is as good as the capitalised form the container
    // writes.
    EXPECT_TRUE(data.GetBool("a", false));
    EXPECT_FALSE(data.GetBool("b", true));
    // The default belongs to a missing key, not to a text that fails to convert. "12x" gives 0
    // instead of the default 9, and it is not read up to its first bad character as 12 either.
    EXPECT_EQ(data.GetInt("c", 9), 0);
    EXPECT_EQ(data.GetLong("d", 9), -7);
    EXPECT_EQ(data.GetDouble("e", 9), 0);
    EXPECT_EQ(data.GetDecimal("e", 9), 0);
    // Decimals take no exponent: "1e5" reads as 0, not as 100000.
    EXPECT_EQ(data.GetDecimal("f", 9), 0);
}

using CollectorPreferences = CollectorTest;

TEST_F(CollectorPreferences, NumbersAreInvariantTextsAndWhatDoesNotReadGivesTheDefault) {
    PreferencesStorage::SetBool("on", true);
    PreferencesStorage::SetDouble("ratio", 0.1);
    PreferencesStorage::SetString("word", "two");
    // The format differs from the container's: a boolean is a digit instead of a word, and 0.1
    // keeps its short form where the container would pad it to five decimals.
    EXPECT_EQ(Preferences::GetString("on"), "1");
    EXPECT_EQ(Preferences::GetString("ratio"), "0.1");
    EXPECT_TRUE(PreferencesStorage::GetBool("on"));
    EXPECT_EQ(PreferencesStorage::GetDouble("ratio"), 0.1);
    // Here a text that does not convert gives the caller's default, 7, where the container would
    // answer 0.
    EXPECT_EQ(PreferencesStorage::GetInt("word", 7), 7);
    EXPECT_EQ(PreferencesStorage::GetLong("missing", -3), -3);
    EXPECT_TRUE(PreferencesStorage::GetBool("missing", true));
    Preferences::SetString("two", "2");
    // "2" is taken as a readable boolean that is false, so the default true is not used.
    EXPECT_FALSE(PreferencesStorage::GetBool("two", true));
}

TEST_F(CollectorPreferences, DatesAreUtcFileTimesAndTheMinimumIsMinusOne) {
    const DateTime moment(2024, 6, 15, 12, 30, 0, DateTimeKind::Utc);
    PreferencesStorage::SetDateTime("moment", moment);
    PreferencesStorage::SetDateTime("never", DateTime::MinValue);
    EXPECT_EQ(Preferences::GetString("moment"), std::to_string(moment.ToFileTime()));
    EXPECT_EQ(Preferences::GetString("never"), "-1");
    EXPECT_EQ(PreferencesStorage::GetDateTime("moment"), moment);
    EXPECT_EQ(PreferencesStorage::GetDateTime("moment").Kind(), DateTimeKind::Utc);
    // The stored -1 is a date in its own right and reads back as the minimum. The default is
    // another date, so mixing up "never" with a missing key would show here.
    EXPECT_EQ(PreferencesStorage::GetDateTime("never", moment), DateTime::MinValue);
    EXPECT_EQ(PreferencesStorage::GetDateTime("missing", moment), moment);
}

TEST_F(CollectorPreferences, EnumsGoByName) {
    PreferencesStorage::SetEnum("kind", DateTimeKind::Local);
    EXPECT_EQ(Preferences::GetString("kind"), "Local");
    EXPECT_EQ(PreferencesStorage::GetEnum("kind", DateTimeKind::Utc), DateTimeKind::Local);
    Preferences::SetString("kind", "Elsewhere");
    // The key held Local a moment ago, so Utc can only be the default given for a name that no
    // enumerator has.
    EXPECT_EQ(PreferencesStorage::GetEnum("kind", DateTimeKind::Utc), DateTimeKind::Utc);
}

TEST_F(CollectorPreferences, AnObjectThatDoesNotReadIsLoggedAndGivesTheDefault) {
    InternalData record;
    record.Set("SessionNumber", "4");
    PreferencesStorage::SetObject("record", record);
    EXPECT_EQ(PreferencesStorage::GetObject<InternalData>("record").Get("SessionNumber"), "4");

    // Valid JSON of the wrong shape: Data is a list where the record keeps named texts. The caller
    // gets the fallback whole, not a partly read record.
    Preferences::SetString("record", R"({"Data":["secret"]})");
    InternalData fallback;
    fallback.Set("kept", "yes");
    EXPECT_EQ(PreferencesStorage::GetObject("record", fallback).Get("kept"), "yes");
    // By its key and member, never by the value, which is the player's own.
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(AllOf(HasSubstr("record"), HasSubstr("at Data"), Not(HasSubstr("secret")))));

    PreferencesStorage::Clear();
    EXPECT_FALSE(PreferencesStorage::Has("record"));
}

TEST_F(CollectorData, DeleteRemovesTheKeyFromTheDiskAtOnce) {
    {
        InternalDataContainer data;
        data.SetString("config", "{}");
        data.SetInt("SessionNumber", 2);
        data.Save();
        data.SetInt("SessionNumber", 3);
        // Delete() writes the whole record, not just the removal. SessionNumber became 3 after the
        // last Save(), and 3 is what the next run reads, so deleting one key also commits the
        // other pending changes.
        data.Delete("config");
        EXPECT_FALSE(data.Has("config"));
        EXPECT_EQ(data.GetString("config", "gone"), "gone");
    }
    Restart();
    InternalDataContainer data;
    EXPECT_FALSE(data.Has("config"));
    EXPECT_EQ(data.GetInt("SessionNumber", 0), 3);
}

TEST_F(CollectorData, ABrokenRecordStartsEmptyAndIsReplacedByTheNextSave) {
    Preferences::SetString(InternalDataContainer::Preference, "{not json");
    {
        InternalDataContainer data;
        // Text that is no JSON does not throw out of the container. It reads as an empty record
        // and costs one logged error.
        EXPECT_EQ(data.GetInt("SessionNumber", 0), 0);
        EXPECT_THAT(log.TakeErrors(), SizeIs(1));
        data.SetInt("SessionNumber", 1);
        data.Save();
    }
    Restart();
    EXPECT_EQ(InternalDataContainer().GetInt("SessionNumber", 0), 1);
}

}  // namespace
}  // namespace jigsaw::collector_test
