#include "engine/core/files.hpp"
#include "remote_config/constant_generator_values.hpp"
#include "remote_config/remote_value.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;

class RemoteKeys : public RuntimeTest {
protected:
    RemoteKeys() { Assets::AddRoot(dataFolder.Path() / "assets"); }

    void Author(const std::string& address, std::string_view yaml) {
        WriteFile(dataFolder.Path() / "assets" / (address + ".yaml"), yaml);
    }
};

TEST_F(RemoteKeys, AreGroupedByFolderAndLabelledByName) {
    Author("remote/vq_b", "type: RemoteConfigValueInt\ndefault: 2");
    Author("remote/ads/vq_a", "type: RemoteConfigValueInt\ndefault: 1");
    Author("remote/ads/vq_c", "type: RemoteConfigValueBool\ndefault: true");
    Author("remote/broken", "type: RemoteConfigValueInt\nunknown: 1");

    RootContainerRemoteConfig root("remote");
    const auto& containers = root.Containers();
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre(HasSubstr("broken.yaml:2: RemoteConfigValuePlain<int> has no field")));
    ASSERT_EQ(containers.size(), 2u);
    EXPECT_EQ(RootContainerRemoteConfig::GetElementName(containers, 0), "Empty [0]");
    EXPECT_EQ(RootContainerRemoteConfig::GetElementName(containers, 1), "ads");
    std::vector<std::string> keys;
    for (const auto& value : root.GetValues()) keys.emplace_back(value->Key());
    EXPECT_THAT(keys, ElementsAre("vq_b", "vq_a", "vq_c"));
}

TEST_F(RemoteKeys, NameEachKeyOnceWithTheClassOfItsFirstValue) {
    Author("remote/vq_daily_puzzles", "type: RemoteConfigValueInt\ndefault: 3");
    Author("other/vq_daily_puzzles", "type: RemoteConfigValueString\ndefault: x");
    Author("other/vq_rate_us", "type: RemoteConfigValueBool\ndefault: true");
    std::vector<ContainerRemoteValues> containers(2);
    containers[0].values = RootContainerRemoteConfig("remote").GetValues();
    containers[1].values = RootContainerRemoteConfig("other").GetValues();

    const auto keys = ConstantGeneratorValues::GetRemoteKeysFromContainers(containers);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("ERROR key vq_daily_puzzles already defined"));
    Author("both/vq_daily_puzzles", "type: RemoteConfigValueInt\ndefault: 3");
    Author("both/other/vq_daily_puzzles", "type: RemoteConfigValueString\ndefault: x");
    Author("both/other/vq_rate_us", "type: RemoteConfigValueBool\ndefault: true");
    EXPECT_EQ(GeneratorConstantKeys::Generate(ConstantGeneratorValues::GetRemoteKeysFromAssets("both")),
              GeneratorConstantKeys::Generate(keys))
        << "read from the files";
    EXPECT_THAT(log.TakeErrors(), ElementsAre("ERROR key vq_daily_puzzles already defined"));
    Author("both/untyped", "default: 1");
    EXPECT_THROW(ConstantGeneratorValues::GetRemoteKeysFromAssets("both"), AssetError);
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
    log.TakeErrors();

    EXPECT_FALSE(ConstantGeneratorValues::GenerateConstantFile(header / "below_a_file.hpp", containers));
    EXPECT_THAT(log.TakeErrors(), Contains(StartsWith("Cant generate remote constants to " +
                                                      (header / "below_a_file.hpp").string() + " Error : ")));
}

TEST_F(RemoteKeys, AContainerDerivesTheTextOfEachDefaultAgain) {
    Author("remote/vq_size", "type: RemoteConfigValueInt\ndefault: 3");
    Author("remote/vq_step", "type: RemoteConfigValueInt\ndefault: 4");
    ContainerRemoteValues container;
    container.values = RootContainerRemoteConfig("remote").GetValues();
    for (const auto& value : container.values) value->SetRawValueDefault("8");
    container.ApplyDefaultValues();
    EXPECT_EQ(container.values.at(0)->RawValueDefault(), "3");
    EXPECT_EQ(container.values.at(1)->RawValueDefault(), "4");
}

}  // namespace
}  // namespace jigsaw
