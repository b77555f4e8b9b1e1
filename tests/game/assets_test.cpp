#include "engine/reflect/assets.hpp"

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
            if (file.ends_with(".json")) Json::Parse(asset.As<TextAsset>()->text);
            ++loaded;
        } catch (const std::exception& error) {
            ADD_FAILURE() << file << ": " << error.what();
        }
    }
    EXPECT_GT(loaded, 0);
}

TEST_F(AuthoredAssets, TheDefaultSettingsAreSound) {
    EXPECT_NO_THROW(Settings::Load({}));
}

TEST_F(AuthoredAssets, ASettingOfTheWrongKindOrBeyondUseStopsTheStart) {
    for (const char* text :
         {"network: {reachability: 42}", "notifications: {permission: 3}", "remoteConfig: {delaySec: -1}",
          "remoteConfig: {delaySec: 1e308}", "ads: {rewardAfterSec: 1e308}", "ads: {revenue: -0.01}",
          "metrics: {sessionTimeoutSec: -60}", "vibrator: {present: 42}", "analytics: {conversionData: 5}"}) {
        EXPECT_THROW(Settings::Load(YamlNode::Parse(text, "mine.yaml")), AssetError) << text;
    }
    Settings::Load({});
}

TEST(RegisteredTypes, HaveOneNameEachAndSoundDescriptions) {
    for (const TypeInfo* type : RegisteredTypes()) {
        EXPECT_NO_THROW(FindType(type->name));
        EXPECT_NO_THROW(type->fields());
    }
}

}  // namespace
}  // namespace jigsaw
