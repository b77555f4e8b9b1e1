/*
 * Checks how a tag gets its name and its icon. The name test gives the provider a fake
 * localization that records the keys it is asked for. The icon tests write a tag table into the
 * data folder, install it in a container and ask the provider found there for a tag's icon, so the
 * table must be installed before an icon is requested.
 */
#include <fmt/format.h>

#include "engine/core/files.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "features/catalogue/tags/command_show_screen_tag.hpp"
#include "features/content/tags/screen_tag.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "support/runtime_test.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

/// Knows only "Tags.pets", and notes every key that it is asked for.
class OneTagName final : public IServiceLocalization {
public:
    std::string Language() const override { return "en"; }
    std::string LanguageDefault() const override { return "en"; }
    std::vector<Culture> GetSupportedCultures() const override { return {}; }
    void Initialize() override {}
    void ChangeLanguage(std::string_view) override {}
    std::string GetText(std::string_view key, bool isCache) const override {
        // The cache flag is noted with the key so that a test can check both. The method is const,
        // hence the mutable list.
        asked.push_back(fmt::format("{} {}", key, isCache ? "cached" : "fresh"));
        return key == "Tags.pets" ? "Pets" : "";
    }

    mutable std::vector<std::string> asked;
};

TEST(TagNames, ATagIsNamedByItsKeyAndAContextWithoutATagAsksForTheBareKey) {
    OneTagName localization;
    ProviderLabelTagName names(localization);
    ViewModelWidget viewModel;

    EXPECT_EQ(names.GetValue(*MakeContext(ComponentContextTagId{.Tag = "pets"}), viewModel), "Pets");
    EXPECT_EQ(names.GetValue(*MakeContext(), viewModel), "");
    // Without a tag the key is the prefix alone and is still looked up; the empty name is the
    // localization's answer.
    EXPECT_THAT(localization.asked, ElementsAre("Tags.pets cached", "Tags. cached"));
}

class TagIcons : public RuntimeTest {
protected:
    TagIcons() {
        // Makes the data folder an asset root, so that the catalog path config/tags leads to the
        // file the tests write.
        Assets::AddRoot(DataFolder());
        WindowSystemResources::SetRunning(true);
    }

    // The type line is put in front of each table, so a test passes only the entries and can pass
    // malformed ones too.
    void InstallWithTable(const std::string& table) {
        WriteFile(DataFolder() / "config/tags.yaml", "type: ContainerConfigTagResources\n" + table);
        InstallerTagsResources::Install(container, Resource::Catalog("config/tags"));
    }

    // Hands back the task without waiting, so that a test can also follow one that fails.
    Task<Resource> IconOf(const std::string& tag) {
        return container.ResolveByName<IProviderResource>("ProviderGraphicsTagIcon")
            ->GetResource(MakeContext(ComponentContextTagId{.Tag = tag}));
    }

    Container container;
};

TEST_F(TagIcons, ATagHasTheIconOfItsEntryAndATagWithoutOneAnEmptyResource) {
    InstallWithTable("tags:\n  pets: {resourceIcon: icons/pets}\n");
    EXPECT_EQ(Await(IconOf("pets")).ToString(), Resource::Catalog("icons/pets").ToString());
    // A tag missing from the table is no error; it gives the same resource as a default one.
    EXPECT_EQ(Await(IconOf("kites")).ToString(), Resource{}.ToString());
}

TEST_F(TagIcons, AnIconAskedForWhenTheTableCannotBeLoadedFails) {
    // A list where the other test has a map of entries, which makes the load fail.
    InstallWithTable("tags: [pets]\n");
    const Task<Resource> icon = IconOf("pets");
    // Runs until the task has ended, failed or not, so that Result can then throw its error.
    RunUntil([&] { return icon.IsCompleted(); });
    EXPECT_THROW(icon.Result(), std::exception);
    EXPECT_THAT(log.TakeErrors(), testing::Contains(StartsWith("Failed to load resource")));
}

}  // namespace
}  // namespace jigsaw
