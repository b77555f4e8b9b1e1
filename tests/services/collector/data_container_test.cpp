#include "services/collector/data_container.hpp"

#include "collector_test.hpp"
#include "engine/core/preferences.hpp"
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
        data.SetLong("FirstLaunchDate", -133'000'000'000'000'000);
        data.SetDouble("Ratio", 1.5);
        data.Save();
        data.SetInt("Unsaved", 5);
    }
    Restart();
    InternalDataContainer data;
    EXPECT_FALSE(data.GetBool("NeedTrackFirstLaunch", true));
    EXPECT_EQ(data.GetInt("SessionNumber", 0), 3);
    EXPECT_EQ(data.GetLong("FirstLaunchDate", 0), -133'000'000'000'000'000);
    EXPECT_EQ(data.GetDouble("Ratio", 0), 1.5);
    EXPECT_EQ(data.GetInt("Unsaved", -1), -1);
    EXPECT_FALSE(data.Has("Unsaved"));

    const Json stored = Json::Parse(Preferences::GetString(InternalDataContainer::Key));
    EXPECT_EQ(stored.At("Data").At("NeedTrackFirstLaunch").AsString(), "False");
    EXPECT_EQ(stored.At("Data").At("SessionNumber").AsString(), "3");
    EXPECT_EQ(stored.At("Data").At("Ratio").AsString(), "1.50000");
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
    EXPECT_TRUE(data.Has("AbTestGroup"));
    EXPECT_EQ(data.GetString("AbTestGroup", "none"), "none");
}

TEST_F(CollectorData, TextsThatDoNotConvertReadAsFalseOrZero) {
    Preferences::SetString(InternalDataContainer::Key,
                           R"({"Data":{"a":"TRUE","b":"yes","c":"12x","d":"-7","e":"1,5"}})");
    InternalDataContainer data;
    EXPECT_TRUE(data.GetBool("a", false));
    EXPECT_FALSE(data.GetBool("b", true));
    EXPECT_EQ(data.GetInt("c", 9), 0);
    EXPECT_EQ(data.GetLong("d", 9), -7);
    EXPECT_EQ(data.GetDouble("e", 9), 0);
}

TEST_F(CollectorData, DeleteRemovesTheKeyFromTheDiskAtOnce) {
    {
        InternalDataContainer data;
        data.SetString("config", "{}");
        data.SetInt("SessionNumber", 2);
        data.Save();
        data.SetInt("SessionNumber", 3);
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
    Preferences::SetString(InternalDataContainer::Key, "{not json");
    {
        InternalDataContainer data;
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
