/*
 * Wires up the level catalogue: the chunk sources with their cache, parsers and loading services,
 * then one request provider for regular levels and one for daily levels. The two providers differ
 * only in their settings and are built by the same helper. Two separate start-up steps drive the
 * result through IServiceConfigLevels, one with local sources only and one that may also use the
 * server, and the levels received are handed on to IServiceLevels.
 */
#include "features/catalogue/chunks/installer_levels_chunk_config.hpp"

#include "engine/di/installer.hpp"
#include "engine/task/wait.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/catalogue/chunks/chunk_sources.hpp"
#include "features/catalogue/chunks/service_config_levels.hpp"
#include "levels/service_levels.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "storage/files/provider_files_path.hpp"
#include "storage/records/serializer.hpp"

namespace jigsaw::inline features {
namespace {

using RemoteConfigLevelsContent = RemoteConfigValueSerializableJson<ConfigLevelsContent>;
JIGSAW_TYPE(RemoteConfigLevelsContent);

// Keeps no record of what has passed through, so a level that comes again at a later update
// reaches AddLevel again.
class ConsumerConfigLevel final : public IConsumerConfigLevel {
public:
    explicit ConsumerConfigLevel(IServiceLevels& serviceLevels) : _serviceLevels(serviceLevels) {}

    void OnReceivedConfig(const std::shared_ptr<IConfigLevel>& configLevel) override {
        _serviceLevels.AddLevel(configLevel);
    }

private:
    IServiceLevels& _serviceLevels;
};

// Hands back the update's own task with no time limit, so this step lasts until the local chunks
// are dealt with.
class InitializableUpdateConfigLevelsLocal final : public IInitializableProject {
public:
    explicit InitializableUpdateConfigLevelsLocal(IServiceConfigLevels& catalogue) : _catalogue(catalogue) {}

    Task<> InitializeProject() override { return _catalogue.TryUpdateConfigLevels({.LoadOnlyLocal = true}); }

private:
    IServiceConfigLevels& _catalogue;
};

/// A slow server holds start-up only for a while. The update goes on, and its levels arrive later.
class InitializableUpdateConfigLevelsRemote final : public IInitializableProject {
public:
    static constexpr double TimeLimitSec = 5;

    explicit InitializableUpdateConfigLevelsRemote(IServiceConfigLevels& catalogue) : _catalogue(catalogue) {}

    Task<> InitializeProject() override {
        // Ends with whichever task finishes first: an update of 2 seconds ends the step after 2,
        // one of 8 seconds lets it go after 5.
        return WhenAny({_catalogue.TryUpdateConfigLevels({.LoadOnlyLocal = false}), Delay(TimeLimitSec)});
    }

private:
    IServiceConfigLevels& _catalogue;
};

struct InstallerOptionsLevelsChunkConfigCore {
    ConfigTimeVisible configTimeVisibleDaily;
};

// The two templates number their places differently: in templatePathChunkFile {0} is the files
// root and {1} the month id, while in pathResources {0} is the month id.
struct InstallerOptionsLevelsChunkConfigRegular {
    std::string templatePathChunkFile;
    std::string pathResources;
    ConfigChunksContent configChunksContent;
};

struct InstallerOptionsLevelsChunkConfigDaily {
    std::string templatePathChunkFile;
    std::string pathResources;
    ConfigChunksContent configChunksDaily;
};

// Holds what both level types have in common, so it is installed once, whereas the request
// providers are installed per type.
struct InstallerLevelsChunkConfigCore
    : FeatureInstaller<InstallerLevelsChunkConfigCore, const InstallerOptionsLevelsChunkConfigCore&> {
    void InstallBindings(Container& container, const InstallerOptionsLevelsChunkConfigCore& options) {
        // The three sources below all take this cache. Its single-threaded queue keeps their
        // writes in order only as long as they share one instance.
        container.Bind<StorageCacheChunks>().As<IStorageCacheChunks>();
        container.Bind<HandlerLoadChunkRawCache>().As<IHandlerLoadChunkRaw>();
        container.Bind<HandlerLoadChunkRawResources>().As<IHandlerLoadChunkRaw>();
        container.Bind<HandlerLoadChunkRawRemote>().As<IHandlerLoadChunkRaw>();
        container.Bind<ConsumerConfigLevel>().As<IConsumerConfigLevel>();
        // Each date parser is told which level type it is for; only the daily one also takes a
        // configured time.
        container.Bind<ParserDateTimeVisible>().As<IParserDateTimeVisible>().WithArguments(
            KeyLevelType::Regular);
        container.Bind<ParserDateTimeVisibleFromId>().As<IParserDateTimeVisible>().WithArguments(
            KeyLevelType::Daily, options.configTimeVisibleDaily);
        container.Bind<ParserConfigLevels>().As<IParserConfigLevels>();
        container.Bind<ServiceLoadChunk>().As<IServiceLoadChunk>();
        container.Bind<ContainerChunksReceived>().As<IContainerChunksReceived>();
        container.Bind<ServiceLoadChunksRequested>().As<IServiceLoadChunksRequested>();
        container.Bind<ServiceConfigLevels>().As<IServiceConfigLevels>();
    }
};

/// The request provider of one level type, from a container of its own.
void BindChunksRequests(Container& container, std::string_view levelType, std::string_view keyRemoteConfig,
                        std::string templatePathChunkFile, std::string pathResources,
                        ConfigChunksContent months) {
    // Both level types bind the same interfaces with different arguments, so a container of their
    // own keeps regular paths and names from mixing with daily ones. The capture copies the
    // strings and months whole, but of levelType and keyRemoteConfig only the view, so their text
    // must outlive the callback.
    container.BindSubContainer<IProviderChunksRequests>([=](Container& sub) {
        ExtensionsContainer::BindRemoteValue<RemoteConfigLevelsContent>(sub, std::string(keyRemoteConfig));
        // These three fill RequestChunk::Paths under the server, resources and file keys. Each
        // needs a key of its own, or one path would replace another.
        sub.Bind<ProviderPathChunkRemoteTemplate>().As<IProviderPathChunk>();
        sub.Bind<ProviderPathChunkFormat>().As<IProviderPathChunk>().WithArguments(pathResources);
        // The file key is the one StorageCacheChunks reads, saves and drops by, so this template
        // decides where cached chunks lie.
        sub.Bind<ProviderPathChunkFormatPersistent>().As<IProviderPathChunk>().WithArguments(
            ConfigPathChunkFormatPersistent{.KeyPath = std::string(KeyChunkPath::File),
                                            .PathFormat = templatePathChunkFile});
        // The names and the dates get the same months, each provider keeping its own copy.
        sub.Bind<ProviderChunkIdFromDateTime>().As<IProviderChunkIdFromDateTime>().WithArguments(months);
        sub.Bind<ProviderChunksDateTimes>().As<IProviderChunksDateTimes>().WithArguments(months);
        sub.Bind<ProviderChunksRequestsFromDates>().As<IProviderChunksRequests>().WithArguments(
            std::string(levelType));
    });
}

struct InstallerLevelsChunkConfigRegular
    : FeatureInstaller<InstallerLevelsChunkConfigRegular, const InstallerOptionsLevelsChunkConfigRegular&> {
    void InstallBindings(Container& container, const InstallerOptionsLevelsChunkConfigRegular& options) {
        BindChunksRequests(container, KeyLevelType::Regular, KeyRemoteConfig::VqLevelsChunkSettings,
                           options.templatePathChunkFile, options.pathResources, options.configChunksContent);
    }
};

struct InstallerLevelsChunkConfigDaily
    : FeatureInstaller<InstallerLevelsChunkConfigDaily, const InstallerOptionsLevelsChunkConfigDaily&> {
    void InstallBindings(Container& container, const InstallerOptionsLevelsChunkConfigDaily& options) {
        BindChunksRequests(container, KeyLevelType::Daily, KeyRemoteConfig::VqLevelsChunkDailySettings,
                           options.templatePathChunkFile, options.pathResources, options.configChunksDaily);
    }
};

}  // namespace

void InstallerLevelsChunkConfig::InstallBindings(Container& container) {
    // Regular is bound before daily, so every walk over the request providers meets it first.
    InstallerLevelsChunkConfigCore::Install(container,
                                            {.configTimeVisibleDaily = {.timeVisible = "00:00:00"}});
    // No future months are set, so the current month is the last. In June 2024 the requests are
    // regular_04_24, regular_05_24 and regular_06_24, and the first has the resource path
    // ChunksRegular/levels_chunk_04_24.
    InstallerLevelsChunkConfigRegular::Install(
        container,
        {.templatePathChunkFile = "{0}/cache/levels/chunks/regular/{1}.json",
         .pathResources = "ChunksRegular/levels_chunk_{0}",
         .configChunksContent = {.dateTimeFirstChunk = "01-04-2024", .chunkIdTemplate = "regular_{0}"}});
    // One month ahead is asked for as well: in June 2024 the requests are daily_06_24 and
    // daily_07_24. Month ids are the same as for regular chunks, so the separate folder is what
    // keeps the cached files of the two types from overwriting each other.
    InstallerLevelsChunkConfigDaily::Install(
        container,
        {.templatePathChunkFile = "{0}/cache/levels/chunks/daily/{1}.json",
         .pathResources = "ChunksDaily/levels_chunk_{0}",
         .configChunksDaily = {
             .countFutureChunks = 1, .dateTimeFirstChunk = "01-06-2024", .chunkIdTemplate = "daily_{0}"}});
}

// The step needs the IServiceConfigLevels that InstallerLevelsChunkConfig binds.
void InstallerInitializableLevelsConfigLocal::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableUpdateConfigLevelsLocal>(stage);
}

// Installed apart from the local step, so that the stage given here decides when start-up may wait
// for the server.
void InstallerInitializableLevelsConfigRemote::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableUpdateConfigLevelsRemote>(stage);
}

}  // namespace jigsaw::inline features
