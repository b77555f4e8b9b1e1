/*
 * Runs five installers against real YAML files and compares what their consumers then read with an
 * expected text. Cases is the table of installers, and the test at the end drives it: it writes a
 * row's asset, starts a container for each of three resources, reads through the row's function,
 * checks the log and kills the container. The reading functions take the fixture as an argument
 * because the container they resolve from is a new one in each run.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/destroy/service_destroy.hpp"
#include "app/time/provider_time.hpp"
#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "features/game_screen/game_background.hpp"
#include "puzzle/atlas/atlas.hpp"
#include "services/analytics/adapters/metrics_analytics.hpp"
#include "services/analytics/adapters/service_attribution.hpp"
#include "services/analytics/startup/installer_analytics.hpp"
#include "support/storage_test.hpp"
#include "textures/installer_files.hpp"
#include "ui/textures/clean_textures_by_scene.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::IsEmpty;
using testing::StartsWith;

/// Installers that take an asset as a `Resource`, each given it as the assets give it, then as an address
/// where there is nothing and as no resource at all.
class InstallerResources : public StorageTest {
protected:
    /// A run that loads the data folder's assets, as a window system does. `Kill` ends it.
    void Start(std::function<void(Container&)> install) {
        // The folder and the running flag are set before the base class runs the installer, so an
        // installer that loads its resource at once already finds the asset.
        Assets::AddRoot(DataFolder());
        WindowSystemResources::SetRunning(true);
        StorageTest::Start(std::move(install));
    }

    // One row of the table. The two expected texts must differ, because the test tells a
    // successful load from a failed one by comparing the expected text with readWithAsset.
    struct Case {
        // Serves as the label in failure messages, as the file name of the asset and as the
        // address in the catalog, so it has to be unique among the rows.
        std::string installer;
        std::function<void(Container&, Resource)> install;
        /// The asset, in the data folder under the installer's name.
        std::string asset;
        /// What the installer's consumers then read, with and without the asset.
        std::function<std::string(InstallerResources&)> read;
        std::string readWithAsset;
        std::string readWithout;
    };

    /// Resolves `T` as `Consumer` is given it.
    template <class T, class Consumer>
    T& As() {
        // Passes the consumer's type to the injector, so a binding meant for one consumer is
        // resolved as that consumer would get it. A plain Resolve names no consumer.
        return Injector(*container, &typeid(Consumer)).Required<T>();
    }

    static std::vector<Case> Cases() {
        return {
            {"InstallerAtlasPuzzle", InstallerAtlasPuzzle::Install,
             "typeCutting: {value: classic}\n"
             "atlases: [{id: classic_16, SizePieces: [4, 4]}, {id: classic_36, SizePieces: [6, 6]}]",
             [](InstallerResources& test) {
                 // Lists each atlas as its cutting and its id, so the two entries of the asset
                 // become "classic classic_16, classic classic_36". Without the asset nothing is
                 // appended and the text is empty. The refusal of classic_64 is checked in all
                 // three runs, as neither state offers it.
                 const auto& provider = test.Resolve<IProviderAtlasPuzzle>();
                 std::vector<std::string> ids;
                 for (const IContainerAtlasInfo* catalogue : provider.GetContainersAtlases())
                     for (const AtlasInfo& info : catalogue->Atlases())
                         ids.push_back(fmt::format("{} {}", catalogue->TypeCutting(), info.id));
                 // Of a cutting that no catalogue offers there is no atlas.
                 EXPECT_THROW(provider.LoadAtlasPuzzle("classic_64", &test), std::invalid_argument);
                 return fmt::format("{}", fmt::join(ids, ", "));
             },
             "classic classic_16, classic classic_36", ""},
            {"InstallerGameBackgroundCore", InstallerGameBackgroundCore::Install,
             "defaultItem: 5\nitems: [{id: 2}, {id: 5}]",
             [](InstallerResources& test) {
                 // Reads the chosen background along with the list. With the asset the choice is
                 // its defaultItem, 5. Without it the service still answers, with 1 and an empty
                 // list.
                 auto& service = test.Resolve<IServiceGameBackground>();
                 std::vector<int> ids;
                 for (const ConfigItemBackground& item : service.GetBackgrounds()) ids.push_back(item.id);
                 return fmt::format("chosen {} of [{}]", service.GetBackgroundId(), fmt::join(ids, " "));
             },
             "chosen 5 of [2 5]", "chosen 1 of []"},
            {"InstallerMetrics", InstallerMetrics::Install, "apiKey: key_of_metrics\nsendData: false",
             [](InstallerResources& test) -> std::string {
                 const auto config = test.As<IProviderShared<ConfigMetrics>, ProviderMetrics>().Value();
                 if (config) return fmt::format("{} {}", config->apiKey, config->sendData);
                 // Nothing is sent to a service that was not started.
                 EXPECT_THROW(test.Resolve<IProviderMetrics>().Initialize(), std::runtime_error);
                 // A failed start must also leave the provider reporting that it is not
                 // initialised, not merely throw.
                 EXPECT_FALSE(test.Resolve<IProviderMetrics>().Initialized());
                 return "not started";
             },
             "key_of_metrics false", "not started"},
            {"InstallerAttribution", InstallerAttribution::Install, "sdkKey: key_of_attribution\nappId: app",
             [](InstallerResources& test) -> std::string {
                 using Provider = IProviderValueAsync<std::shared_ptr<ConfigAttribution>>;
                 // The configuration comes as an asynchronous value here, so it is awaited, and a
                 // missing asset arrives as a null pointer and not as an exception.
                 const auto config = test.Await(test.As<Provider, ServiceAttribution>().Value());
                 if (config) return fmt::format("{} {}", config->sdkKey, config->appId);
                 EXPECT_THROW(test.Await(test.Resolve<IServiceAttribution>().Initialize()),
                              std::runtime_error);
                 return "not started";
             },
             "key_of_attribution app", "not started"},
            {"InstallerFiles",
             [](Container& container, Resource resource) {
                 // These two services are bound by the row itself before InstallerFiles runs,
                 // which the other rows do not need.
                 container.Bind<ServiceDestroy>().As<IServiceDestroy>();
                 container.Bind<ProviderTimeNative>().As<IProviderTime>();
                 InstallerFiles::Install(container, std::move(resource), InstallerTexturesCleanRam::Install);
             },
             "mapScenes: {SceneGame: {mapLimitByKeyQuality: {QHD: 1, Low: 4}}}",
             [](InstallerResources& test) -> std::string {
                 using Provider = IProviderShared<ConfigCleanTexturesBySceneRam>;
                 const auto config = test.As<Provider, ProviderConfigCleanTexturesRamByScene>().Value();
                 if (!config) return "no limits";
                 const ConfigCleanTexturesRam* limits = config->GetConfigCleanTextures("SceneGame");
                 // This text equals neither expectation, so a configuration that loads but has
                 // lost its entry for SceneGame fails the test instead of passing as "no limits".
                 if (!limits) return "no limits of the game";
                 return fmt::format("QHD {} Low {}", limits->GetLimitTextures("QHD"),
                                    limits->GetLimitTextures("Low"));
             },
             "QHD 1 Low 4", "no limits"},
        };
    }
};

TEST_F(InstallerResources, EachBindsItsAssetForItsConsumersAndReportsOneThatCannotBeLoaded) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.installer);
        // Written once for the row, before its first run. The "_missing" address below has no such
        // file, and that is what makes its load fail.
        WriteFile(DataFolder() / (c.installer + ".yaml"), c.asset);
        const std::vector<std::pair<Resource, std::string>> resources = {
            {Resource::Catalog(c.installer, Resource::ObjectType::DataAsset), c.readWithAsset},
            {Resource::Catalog(c.installer + "_missing", Resource::ObjectType::DataAsset), c.readWithout},
            {Resource{}, c.readWithout},
        };
        for (const auto& [resource, expected] : resources) {
            // Captures by reference, which is enough because the row and the resource outlive the
            // run that Kill ends below. The resource is copied into the installer's by-value
            // parameter.
            Start([&](Container& container) { c.install(container, resource); });
            EXPECT_EQ(c.read(*this), expected) << resource.ToString();
            if (expected == c.readWithAsset) {
                EXPECT_THAT(log.TakeErrors(), IsEmpty());
            } else {
                // An empty resource has to be reported just like an address with nothing behind
                // it, although the installer still binds something its consumers can read.
                EXPECT_THAT(log.TakeErrors(), Contains(StartsWith("Failed to load resource")))
                    << resource.ToString();
            }
            // Comes after the reading and the log check, since both need the run alive, and before
            // the next Start, so that no two containers of a row overlap.
            Kill();
        }
    }
}

}  // namespace
}  // namespace jigsaw
