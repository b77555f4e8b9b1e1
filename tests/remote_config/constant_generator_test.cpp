/*
 * Writes small YAML assets into a data folder and checks how remote-config values are loaded,
 * grouped and turned into a header of key constants. Author and AuthorRoot make the files, which
 * must exist before a root that names them by address is loaded. The generator gets its keys in
 * two ways, from loaded containers and straight from the files, and both must give the same text.
 */
#include <fmt/format.h>

#include "engine/core/files.hpp"
#include "remote_config/constant_generator_values.hpp"
#include "remote_config/remote_value.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;

class RemoteKeys : public RuntimeTest {
protected:
    // Makes the folder an asset root, so that an address such as remote/vq_a is found at
    // assets/remote/vq_a.yaml.
    RemoteKeys() { Assets::AddRoot(dataFolder.Path() / "assets"); }

    void Author(const std::string& address, std::string_view yaml) {
        WriteFile(dataFolder.Path() / "assets" / (address + ".yaml"), yaml);
    }

    /// A root asset of the groups given, each a YAML list of values.
    void AuthorRoot(const std::string& address, std::initializer_list<std::string_view> groups) {
        std::string yaml = "type: RootContainerRemoteConfig\ncontainersValues:\n";
        // A group lands on one line behind a dash, so one with several keys has to be in braces; a
        // single key such as values can stand bare.
        for (std::string_view group : groups) yaml += fmt::format("  - {}\n", group);
        Author(address, yaml);
    }
};

TEST_F(RemoteKeys, AreGroupedByTheRootAssetAndLabelledByName) {
    Author("remote/vq_b", "type: RemoteConfigValueInt\nremoteKey: vq_b\ndefaultValue: 2");
    Author("remote/vq_a", "type: RemoteConfigValueInt\nremoteKey: vq_a\ndefaultValue: 1");
    AuthorRoot("root", {"values: [remote/vq_b]",
                        "{name: ads, values: [remote/vq_a, {type: RemoteConfigValueBool, remoteKey: vq_c, "
                        "defaultValue: true}]}"});

    const auto root = Assets::Load<RootContainerRemoteConfig>("root");
    ASSERT_EQ(root->containersValues.size(), 2u);
    // A group without a name is labelled by its position.
    EXPECT_EQ(RootContainerRemoteConfig::GetElementName(root->containersValues, 0), "Empty [0]");
    EXPECT_EQ(RootContainerRemoteConfig::GetElementName(root->containersValues, 1), "ads");
    std::vector<std::string> keys;
    for (const auto& value : root->GetValues()) keys.emplace_back(value->Key());
    // The keys follow the groups of the root asset and the order inside them, not the alphabet.
    EXPECT_THAT(keys, ElementsAre("vq_b", "vq_a", "vq_c"));

    Author("remote/broken", "type: RemoteConfigValueInt\nremoteKey: vq_d\nunknown: 1");
    AuthorRoot("root_broken", {"values: [remote/vq_b, remote/broken]"});
    EXPECT_THAT(
        [] { Assets::Load<RootContainerRemoteConfig>("root_broken"); },
        ThrowsMessage<AssetError>(HasSubstr("broken.yaml:3: RemoteConfigValuePlain<int> has no field")));
}

TEST_F(RemoteKeys, NameEachKeyOnceWithTheClassOfItsFirstValue) {
    Author("remote/vq_daily_puzzles",
           "type: RemoteConfigValueInt\nremoteKey: vq_daily_puzzles\ndefaultValue: 3");
    // The same key under another address and with another type: the Int is listed first in the
    // root and wins, the String is logged as an error.
    Author("other/vq_daily_puzzles",
           "type: RemoteConfigValueString\nremoteKey: vq_daily_puzzles\ndefaultValue: x");
    Author("other/vq_rate_us", "type: RemoteConfigValueBool\nremoteKey: vq_rate_us\ndefaultValue: true");
    AuthorRoot("root",
               {"values: [remote/vq_daily_puzzles]", "values: [other/vq_daily_puzzles, other/vq_rate_us]"});
    const std::vector<ContainerRemoteValues> containers =
        Assets::Load<RootContainerRemoteConfig>("root")->containersValues;

    const auto keys = ConstantGeneratorValues::GetRemoteKeysFromContainers(containers);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("ERROR key vq_daily_puzzles already defined"));
    EXPECT_EQ(GeneratorConstantKeys::Generate(ConstantGeneratorValues::GetRemoteKeysFromAssets("root")),
              GeneratorConstantKeys::Generate(keys))
        << "read from the files";
    // Reading from the files reports the duplicate again, so the log is emptied a second time.
    EXPECT_THAT(log.TakeErrors(), ElementsAre("ERROR key vq_daily_puzzles already defined"));
    // Without a type there is no class to bind the key to, so the reading throws.
    AuthorRoot("root_untyped", {"values: [{remoteKey: vq_x, defaultValue: 1}]"});
    EXPECT_THROW(ConstantGeneratorValues::GetRemoteKeysFromAssets("root_untyped"), AssetError);
    ASSERT_THAT(keys, ElementsAre(FieldsAre("vq_daily_puzzles", "Bind type RemoteConfigValueInt"),
                                  FieldsAre("vq_rate_us", "Bind type RemoteConfigValueBool")));
    EXPECT_THAT(GeneratorConstantKeys::Generate(keys),
                AllOf(StartsWith("// Made by jigsaw-remote-keys"), HasSubstr(R"(struct KeyRemoteConfig
{
    /// Bind type RemoteConfigValueInt
    static constexpr std::string_view VqDailyPuzzles = "vq_daily_puzzles";
    /// Bind type RemoteConfigValueBool
    static constexpr std::string_view VqRateUs = "vq_rate_us";

};
)")));

    const auto header = dataFolder.Path() / "keys.hpp";
    EXPECT_TRUE(ConstantGeneratorValues::GenerateConstantFile(header, containers));
    EXPECT_EQ(ReadFile(header), GeneratorConstantKeys::Generate(keys));
    // Generating meets the duplicate key once more; its message is dropped here to leave the log
    // to the next call.
    log.TakeErrors();

    // The parent of this path is the header just written, a file and not a folder, so the write
    // must fail; the result is false and a logged error, not an exception.
    EXPECT_FALSE(ConstantGeneratorValues::GenerateConstantFile(header / "below_a_file.hpp", containers));
    EXPECT_THAT(log.TakeErrors(), Contains(StartsWith("Cant generate remote constants to " +
                                                      (header / "below_a_file.hpp").string() + " Error : ")));
}

TEST_F(RemoteKeys, AContainerDerivesTheTextOfEachDefaultAgain) {
    AuthorRoot("root", {"values: [{type: RemoteConfigValueInt, remoteKey: vq_size, defaultValue: 3}, "
                        "{type: RemoteConfigValueInt, remoteKey: vq_step, defaultValue: 4}]"});
    ContainerRemoteValues container = Assets::Load<RootContainerRemoteConfig>("root")->containersValues.at(0);
    // Overwrites both texts with a value that is neither default, so finding 3 and 4 again proves
    // that they were derived from the values.
    for (const auto& value : container.values) value->SetRawValueDefault("8");
    container.ApplyDefaultValues();
    EXPECT_EQ(container.values.at(0)->RawValueDefault(), "3");
    EXPECT_EQ(container.values.at(1)->RawValueDefault(), "4");
}

}  // namespace
}  // namespace jigsaw
