#include "storage/migration/handler_migration_version1.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"

namespace jigsaw::inline storage {
namespace {

namespace fs = std::filesystem;
using Status = ResultReadFile::Status;

struct Move {
    std::string_view from;
    std::string_view to;
};

constexpr Move FileDefault{"storage/default", "storage/default/default"};
constexpr std::string_view FileOldRevenue = "storage/revenue";
constexpr std::string_view FileOldAdsStats = "storage/ads_Statistics_states";
constexpr std::string_view FileNewLevelUsage = "storage/levels/usage/usage";

constexpr Move Files[] = {
    {"storage/states_textures/state_texture_file", "storage/textures/states/states_textures"},
    {"storage/content_pools", "storage/content/pools/pools"},
    FileDefault,
    {"storage/level_content_stories", "storage/content/stories/stories"},
    {"storage/levels_progress_states", "storage/levels/progress/progress"},
    {"storage/notifications", "storage/notifications/notifications"},
    {"storage/puzzle_states", "storage/levels/state_puzzle/state_puzzle"},
    {"storage/remote_config", "storage/config/remote/config_remote"},
    {"storage/levels_purchase_states", "storage/levels/purchases/states_purchases"},
    {"storage/level_content", "storage/content/content_generated/content_generated"},
    {"storage/analytics/event_conversion/event_conversion",
     "storage/analytics/event_conversion/event_conversion"},
};

/// In the order in which they are read.
constexpr std::string_view FilesOld[] = {
    "storage/states_textures/state_texture_file",
    FileOldAdsStats,
    "storage/content_pools",
    FileDefault.from,
    "storage/level_content_stories",
    "storage/levels_progress_states",
    "storage/notifications",
    "storage/puzzle_states",
    "storage/remote_config",
    FileOldRevenue,
    "storage/levels_purchase_states",
    "storage/level_content",
    "storage/analytics/event_conversion/event_conversion",
};

/// In the order in which they are read and saved.
constexpr std::string_view FilesNew[] = {
    "storage/textures/states/states_textures",
    "storage/content/pools/pools",
    FileDefault.to,
    "storage/content/stories/stories",
    "storage/levels/progress/progress",
    "storage/notifications/notifications",
    "storage/levels/state_puzzle/state_puzzle",
    FileNewLevelUsage,
    "storage/config/remote/config_remote",
    "storage/levels/purchases/states_purchases",
    "storage/content/content_generated/content_generated",
    "storage/analytics/event_conversion/event_conversion",
};

constexpr Move Folders[] = {
    {"cache_textures", "cache/cache_textures"},
    {"levels_chunks", "cache/levels/chunks/regular"},
    {"levels_chunks_daily", "cache/levels/chunks/daily"},
};

struct FileData {
    bool IsSound() const { return status == Status::Read || status == Status::Absent; }

    ProviderFileBackuped provider;
    Status status;
    StoredValues data;
};

/// The files of one run, each read once. Nothing is written before `Commit`.
class ContainerFiles {
public:
    ContainerFiles(FactoryProviderFileBackup& factory, fs::path folderOld, fs::path folderNew)
        : _factory(factory), _folderOld(std::move(folderOld)), _folderNew(std::move(folderNew)) {}

    StoredValues& Old(std::string_view name) { return Open(_filesOld, _folderOld, name).data; }
    StoredValues& New(std::string_view name) { return Open(_filesNew, _folderNew, name).data; }
    void DeleteFileOld(std::string_view name) {
        _filesToDelete.push_back(&Open(_filesOld, _folderOld, name));
    }

    /// Reads every file of both lists, in their order, which is also the order of the saves.
    void OpenAll() {
        for (const std::string_view name : FilesOld) Old(name);
        for (const std::string_view name : FilesNew) New(name);
    }

    /// Writes every new file that could be read, also after one that fails, as one pass. Answers whether
    /// nothing is left for a later start to do.
    bool Commit() {
        std::vector<ProviderFileBackuped*> files;
        std::vector<const StoredValues*> values;
        bool allSaved = true;
        for (auto& [path, file] : _filesNew) {
            // One that the disk would not give up, or whose every copy is damaged, is left for the load.
            if (!file.IsSound()) {
                allSaved = false;
                continue;
            }
            files.push_back(&file.provider);
            values.push_back(&file.data);
        }
        for (const bool written : ProviderFileBackuped::SaveSyncFullBackups(files, values))
            allSaved = allSaved && written;
        if (!allSaved) return false;

        for (FileData* file : _filesToDelete) {
            const bool isAlsoNew = _filesNew.contains(file->provider.Path().string());
            if (file->status == Status::Read && !isAlsoNew) file->provider.Delete();
        }
        return std::ranges::none_of(_filesOld,
                                    [](const auto& old) { return old.second.status == Status::Unreadable; });
    }

private:
    using FilesByPath = OrderedMap<std::string, FileData>;

    FileData& Open(FilesByPath& files, const fs::path& folder, std::string_view name) {
        const std::string path = FactoryDocumentForBucketFile::BuildPath(1, folder / name);
        if (FileData* file = files.TryGet(path)) return *file;
        ProviderFileBackuped provider = _factory.Create(path);
        auto [status, data, reason] = provider.Read();
        // Nothing is set aside here: the file stays for the load, which does that.
        if (!reason.empty() && status != Status::Read)
            Log::Error(fmt::format("{} cannot be migrated ({})", path, reason));
        return files.try_emplace(path, FileData{std::move(provider), status, std::move(data)}).first->second;
    }

    FactoryProviderFileBackup& _factory;
    fs::path _folderOld;
    fs::path _folderNew;
    FilesByPath _filesOld;
    FilesByPath _filesNew;
    std::vector<FileData*> _filesToDelete;
};

void AddDataFrom(StoredValues& data, const StoredValues& other) {
    for (const auto& [key, value] : other) data.insert_or_assign(key, value);
}

/// The whole old file becomes one entry.
void MigrateRevenue(ContainerFiles& files) {
    constexpr std::string_view Key = "StateAdsRevenue";
    const StoredValues& revenue = files.Old(FileOldRevenue);
    StoredValues& data = files.New(FileDefault.to);
    if (!revenue.empty() || !data.contains(Key)) data.insert_or_assign(Key, StoredValue(revenue));
    files.DeleteFileOld(FileOldRevenue);
}

void MigrateAdsStats(ContainerFiles& files) {
    if (const StoredValue* statistics = files.Old(FileOldAdsStats).TryGet("ads_Statistics_states")) {
        files.New(FileDefault.to).insert_or_assign("StateAdsStatistics", *statistics);
        files.DeleteFileOld(FileOldAdsStats);
    }
}

/// One entry becomes a whole new file. Answers whether there was one.
bool MigrateLevelUsage(ContainerFiles& files) {
    constexpr std::string_view Key = "LevelUsage";
    StoredValues& data = files.New(FileNewLevelUsage);
    const StoredValue* usage = files.Old(FileDefault.from).TryGet(Key);
    const Json* map = usage ? usage->AsJson()->Find("m") : nullptr;
    if (!map || !map->IsObject()) return false;

    AddDataFrom(data, ToStoredValues(*map));
    files.Old(FileDefault.from).erase(Key);
    return true;
}

/// Only the files directly in it. Whatever stays behind is logged.
void MoveFolder(const fs::path& source, const fs::path& target) {
    Guarded([&] { CreateFolder(target); });
    if (!fs::exists(source)) return;

    for (const fs::path& file : std::vector<fs::path>(fs::directory_iterator(source), {})) {
        if (fs::is_directory(file)) continue;
        Guarded([&] {
            const fs::path moved = target / file.filename();
            if (fs::exists(moved)) {
                throw fs::filesystem_error("Cannot move", file, moved,
                                           std::make_error_code(std::errc::file_exists));
            }
            MoveFile(file, moved);
        });
    }
    RemoveFile(source);
}

}  // namespace

HandlerMigrationVersion1::HandlerMigrationVersion1(FactoryProviderFileBackup& factoryProviderFile,
                                                   IProviderFilesPath& providerFilesPath,
                                                   IStorage<StateBuckets>& storageStateBuckets)
    : _factoryProviderFile(factoryProviderFile),
      _providerFilesPath(providerFilesPath),
      _storageStateBuckets(storageStateBuckets) {}

bool HandlerMigrationVersion1::Migrate() {
    const fs::path folderOld = DataFolder();
    const fs::path folderNew = _providerFilesPath.Get();
    ContainerFiles files(_factoryProviderFile, folderOld, folderNew);
    files.OpenAll();

    MigrateRevenue(files);
    MigrateAdsStats(files);
    if (MigrateLevelUsage(files)) _storageStateBuckets.Set(StateBuckets::KeyOf(FileNewLevelUsage), {1});
    for (const auto& [from, to] : Files) {
        AddDataFrom(files.New(to), files.Old(from));
        files.DeleteFileOld(from);
        _storageStateBuckets.Set(StateBuckets::KeyOf(to), {1});
    }
    for (const Move& move : Folders) Guarded([&] { MoveFolder(folderOld / move.from, folderNew / move.to); });
    return files.Commit();
}

}  // namespace jigsaw::inline storage
