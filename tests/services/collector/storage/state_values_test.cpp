/*
 * Checks single values that live in memory and reach their backing store only when set. States
 * over the preferences are tried with defaults, broken text and changes made from outside, then
 * through a factory that builds several over one storage. The last test does the same for a value
 * kept in a JSON file. Preferences are read and written directly as well, to see what was really
 * stored and to imitate an outside change.
 */
#include "services/collector/storage/state_values.hpp"

#include <gmock/gmock.h>

#include "engine/host/preferences.hpp"
#include "engine/reflect/fields.hpp"
#include "services/collector/collector_test.hpp"

namespace jigsaw::inline services::collector {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

struct Progress {
    int level = 0;
    static void Describe(Fields<Progress>& fields) { fields("level", &Progress::level); }
};

class CollectorStateValues : public RuntimeTest {
protected:
    collector_test::RecordingLogger recorded;
    StorageLocalPrefs prefs;
};

TEST_F(CollectorStateValues, AStateDefaultsInMemoryAndIsStoredOnlyWhenSet) {
    // The last argument makes the default, so the first read gives level 3 rather than the 0 of a
    // plain Progress.
    StorageValueState<Progress> state(prefs, "progress", {}, recorded.logger,
                                      [] { return std::make_shared<Progress>(Progress{3}); });
    EXPECT_EQ(state.GetValue()->level, 3);
    EXPECT_FALSE(Preferences::HasKey("progress"));
    // Setting null must not store anything, not even the text "null".
    state.SetValue(nullptr);
    EXPECT_FALSE(Preferences::HasKey("progress"));
    state.SetValue(std::make_shared<Progress>(Progress{4}));
    EXPECT_EQ(Preferences::GetString("progress"), R"({"level":4})");
}

TEST_F(CollectorStateValues, AnOutsideChangeIsReadAgainAndABrokenTextFallsBackToTheDefault) {
    Preferences::SetString("progress", "{");
    StorageValueState<Progress> state(prefs, "progress", {}, recorded.logger);
    // Without a function for the default, a text that fails to parse gives a plain Progress, whose
    // level is 0.
    EXPECT_EQ(state.GetValue()->level, 0);
    ASSERT_THAT(recorded.failures, SizeIs(1));
    EXPECT_THAT(recorded.failures[0], testing::StartsWith("Cant parse json for key progress "));
    // A value of the wrong kind is named by its member and never quoted: it is the player's own.
    Preferences::SetString("progress", R"({"level":"secret"})");
    // A second state over the same key reads the new text afresh, apart from what the first one
    // already holds.
    EXPECT_EQ(StorageValueState<Progress>(prefs, "progress", {}, recorded.logger).GetValue()->level, 0);
    ASSERT_THAT(recorded.failures, SizeIs(2));
    EXPECT_EQ(recorded.failures[1], "Cant parse json for key progress (its value is left out, at level)");
    Preferences::SetString("progress", "{");

    std::vector<int> told;
    state.OnChangedExternally +=
        [&](const std::shared_ptr<Progress>& value) { told.push_back(value->level); };
    Preferences::SetString("progress", R"({"level":9})");
    // Writing to the preferences directly tells nobody. This call makes the state read its key
    // again and pass on the new value, once.
    prefs.CallStorageChangedExternally();
    EXPECT_THAT(told, ElementsAre(9));
}

TEST_F(CollectorStateValues, AFactoryMakesStatesOverItsStorageEachWithASerializerOfItsOwn) {
    int serializers = 0;
    // Counts its own calls: two states must give two, one serializer each.
    FactoryStorageValueStateJson json(prefs, [&] {
        ++serializers;
        return std::make_shared<SerializerJsonLibrary>();
    });
    IFactoryStorageValueState& factory = json;
    const auto first = factory.CreateProviderState<Progress>("first", recorded.logger);
    const auto second = factory.CreateProviderState<Progress>("second", recorded.logger);
    EXPECT_EQ(serializers, 2);
    second->SetValue(std::make_shared<Progress>(Progress{5}));
    EXPECT_EQ(Preferences::GetString("second"), R"({"level":5})");
    // Both states share one storage but not a key, so setting the second leaves the first at its
    // default and unstored.
    EXPECT_EQ(first->GetValue()->level, 0);
    EXPECT_FALSE(Preferences::HasKey("first"));
}

TEST_F(CollectorStateValues, AFileValueIsBuiltWithoutAFileAndWrittenWhenSet) {
    // Nothing in the test creates the "values" folder, so the container has to before its file can
    // appear.
    const auto path = DataFolder() / "values" / "progress.json";
    ContainerFileSerializable<Progress> file(path, recorded.logger, {}, {}, false);
    EXPECT_EQ(file.GetValue()->level, 0);
    EXPECT_FALSE(std::filesystem::exists(path));

    std::vector<int> told;
    file.OnChanged +=
        [&](const std::shared_ptr<Progress>& value) { told.push_back(value ? value->level : -1); };
    file.SetValue(std::make_shared<Progress>(Progress{2}));
    EXPECT_EQ(ReadFile(path), R"({"level":2})");
    // Null changes the value in memory and is announced, but the file keeps the last real value,
    // which a new container then reads.
    file.SetValue(nullptr);
    EXPECT_EQ(ReadFile(path), R"({"level":2})");
    EXPECT_THAT(told, ElementsAre(2, -1));
    EXPECT_EQ(ContainerFileSerializable<Progress>(path, recorded.logger).GetValue()->level, 2);
}

}  // namespace
}  // namespace jigsaw::inline services::collector
