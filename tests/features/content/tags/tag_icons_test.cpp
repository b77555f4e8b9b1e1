#include "engine/core/files.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "features/catalogue/tags/command_show_screen_tag.hpp"
#include "features/content/tags/screen_tag.hpp"
#include "support/runtime_test.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"

namespace jigsaw {
namespace {

using testing::StartsWith;

class TagIcons : public RuntimeTest {
protected:
    TagIcons() {
        Assets::AddRoot(DataFolder());
        WindowSystemResources::SetRunning(true);
    }

    void InstallWithTable(const std::string& table) {
        WriteFile(DataFolder() / "config/tags.yaml", "type: ContainerConfigTagResources\n" + table);
        InstallerTagsResources::Install(container);
    }

    Task<Resource> IconOf(const std::string& tag) {
        return container.ResolveByName<IProviderResource>("ProviderGraphicsTagIcon")
            ->GetResource(MakeContext(ComponentContextTagId{.Tag = tag}));
    }

    Container container;
};

TEST_F(TagIcons, ATagHasTheIconOfItsEntryAndATagWithoutOneAnEmptyResource) {
    InstallWithTable("tags:\n  pets: {resourceIcon: icons/pets}\n");
    EXPECT_EQ(Await(IconOf("pets")).ToString(), Resource::Catalog("icons/pets").ToString());
    EXPECT_EQ(Await(IconOf("kites")).ToString(), Resource{}.ToString());
}

TEST_F(TagIcons, AnIconAskedForWhenTheTableCannotBeLoadedFails) {
    InstallWithTable("tags: [pets]\n");
    const Task<Resource> icon = IconOf("pets");
    RunUntil([&] { return icon.IsCompleted(); });
    EXPECT_THROW(icon.Result(), std::exception);
    EXPECT_THAT(log.TakeErrors(), testing::Contains(StartsWith("Failed to load resource")));
}

}  // namespace
}  // namespace jigsaw
