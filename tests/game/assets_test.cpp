/*
 * Checks the shipped assets, the settings and the registered types against the code that reads
 * them. The settings file is compared in both directions: the two LeftOut functions go from the
 * fields that are read to the file, and the test goes from the file's sections back to their
 * readers. Further tests make sure that the defaults load and that unusable values are refused.
 */
#include "engine/reflect/assets.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "engine/core/files.hpp"
#include "engine/host/settings.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;

using AuthoredAssets = RuntimeTest;

/// The build turns these into generated assets, or they are for people. The settings are read at every start.
bool IsNoAsset(const fs::path& file) {
    return file.extension() == ".svg" || file.extension() == ".md" || file.filename() == "settings.yaml";
}

TEST_F(AuthoredAssets, EveryFileLoadsAsTheTypeThatItSaysOrImplies) {
    const fs::path root = ShareFolder() / "assets";
    Assets::AddRoot(root);  // No fixture may stand in for the real file.

    int loaded = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || IsNoAsset(entry.path())) continue;
        const std::string file = entry.path().lexically_relative(root);
        try {
            const SharedObject asset = Assets::LoadAny(file);
            // A JSON file loads as plain text, which says nothing about its syntax, so it is
            // parsed as well. A parse error ends up in the same catch.
            if (file.ends_with(".json")) Json::Parse(asset.As<TextAsset>()->text);
            ++loaded;
        } catch (const std::exception& error) {
            // The failure is recorded without leaving the loop, so one run names every file that
            // does not load.
            ADD_FAILURE() << file << ": " << error.what();
        }
    }
    // An empty or wrongly located folder would otherwise pass without a single file tried.
    EXPECT_GT(loaded, 0);
}

TEST_F(AuthoredAssets, TheDefaultSettingsAreSound) {
    EXPECT_NO_THROW(Settings::Load({}));
}

/// "section.key" for each setting that the program reads and `file` leaves out, at any depth of records.
std::vector<std::string> LeftOut(const RecordCodec& record, const YamlNode* node, const std::string& path) {
    std::vector<std::string> missing;
    for (const Field& field : record.All()) {
        // A null node stands for a section that the file lacks, and all the fields of its record
        // are then reported.
        const YamlNode* value = node ? node->Find(field.Name()) : nullptr;
        const std::string name = path + "." + field.Name();
        if (!value) missing.push_back(name);
        const auto* inner = dynamic_cast<const RecordCodec*>(&field.ValueCodec());
        // Goes deeper only into a record that is there as a map. A record missing as a whole is
        // thus listed once under its own name and not again for each field inside.
        if (inner && value && value->IsMap())
            std::ranges::move(LeftOut(*inner, value, name), std::back_inserter(missing));
    }
    return missing;
}

std::vector<std::string> LeftOut(const YamlNode& file) {
    std::vector<std::string> missing;
    for (const Settings::Reader& reader : Settings::Sections())
        std::ranges::move(LeftOut(reader.fields(), file.Find(reader.section), std::string(reader.section)),
                          std::back_inserter(missing));
    return missing;
}

TEST_F(AuthoredAssets, TheSettingsFileHoldsEverySettingWithItsDefault) {
    const YamlNode file = Assets::Document("settings");
    EXPECT_THAT(LeftOut(file), testing::IsEmpty());
    for (const YamlNode& section : file.Members()) {
        EXPECT_TRUE(std::ranges::count(Settings::Sections(), section.key, &Settings::Reader::section) > 0)
            << "nothing reads " << section.key;
    }

    // Shows that LeftOut can find a gap at all, since the empty result above would also come from
    // a function that finds nothing. Each round removes one key from a fresh copy and expects just
    // that path, such as "network.reachability".
    for (const auto& [section, key] : {std::pair{"network", "reachability"}, {"store", "answer"}}) {
        YamlNode without = file;
        YamlNode* inSection = without.Find(section);
        ASSERT_NE(inSection, nullptr) << "the file has no section " << section;
        ASSERT_TRUE(inSection->Remove(key));
        EXPECT_THAT(LeftOut(without), testing::ElementsAre(fmt::format("{}.{}", section, key)));
    }
}

TEST_F(AuthoredAssets, ASettingOfTheWrongKindOrBeyondUseStopsTheStart) {
    // Values of the wrong kind, negative amounts and times, and 1e308, which is a valid double but
    // far too long as a number of seconds.
    for (const char* text :
         {"network: {reachability: 42}", "notifications: {permission: 3}", "remoteConfig: {delaySec: -1}",
          "remoteConfig: {delaySec: 1e308}", "ads: {rewardAfterSec: 1e308}", "ads: {revenue: -0.01}",
          "metrics: {sessionTimeoutSec: -60}", "vibrator: {present: 42}", "analytics: {conversionData: 5}"}) {
        EXPECT_THROW(Settings::Load(YamlNode::Parse(text, "mine.yaml")), AssetError) << text;
    }
    // Loads the defaults again, so that nothing from the refused texts stays in force for later
    // tests.
    Settings::Load({});
}

TEST(RegisteredTypes, HaveOneNameEachAndSoundDescriptions) {
    for (const TypeInfo* type : RegisteredTypes()) {
        // Only whether the calls throw matters: a name that cannot be looked up or a field
        // description that cannot be built shows here, before an asset needs it.
        EXPECT_NO_THROW(FindType(type->name));
        EXPECT_NO_THROW(type->fields());
    }
}

}  // namespace
}  // namespace jigsaw
