#include "storage/migration/handler_migration_version1.hpp"

#include <fmt/format.h>

#include <set>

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

/// The old name of each file whose entries only move, and its new one.
constexpr Move MapFiles[] = {
    {KeysV1FilesOld::StateTextures, KeysV1FilesNew::StateTextures},
    {KeysV1FilesOld::ContentPools, KeysV1FilesNew::ContentPools},
    {KeysV1FilesOld::Default, KeysV1FilesNew::Default},
    {KeysV1FilesOld::LevelContentStories, KeysV1FilesNew::LevelContentStories},
    {KeysV1FilesOld::LevelsProgressStates, KeysV1FilesNew::LevelsProgressStates},
    {KeysV1FilesOld::Notifications, KeysV1FilesNew::Notifications},
    {KeysV1FilesOld::PuzzleStates, KeysV1FilesNew::PuzzleStates},
    {KeysV1FilesOld::RemoteConfig, KeysV1FilesNew::RemoteConfig},
    {KeysV1FilesOld::LevelsPurchaseStates, KeysV1FilesNew::LevelsPurchaseStates},
    {KeysV1FilesOld::LevelContent, KeysV1FilesNew::LevelContent},
    {KeysV1FilesOld::EventConversion, KeysV1FilesNew::EventConversion},
};

constexpr Move FoldersToMove[] = {
    {"cache_textures", "cache/cache_textures"},
    {"levels_chunks", "cache/levels/chunks/regular"},
    {"levels_chunks_daily", "cache/levels/chunks/daily"},
};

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

/// Writes every new file that could be read, also after one that fails, as one pass; once all are written,
/// deletes the old files. Answers whether every new file was written.
bool SaveAndDelete(ContainerFiles& files, WriterSaves& writer) {
    std::vector<IProviderFile*> providers;
    std::vector<const StoredValues*> values;
    std::set<fs::path> pathsNew;
    bool allSaved = true;
    for (FileData* file : files.GetFilesNew()) {
        pathsNew.insert(file->ProviderFile->Path());
        // One that the disk would not give up, or whose every copy is damaged, is left for the load: an
        // empty text over it would take every copy.
        if (!file->IsSound()) {
            allSaved = false;
            continue;
        }
        providers.push_back(file->ProviderFile.get());
        values.push_back(&file->Data);
    }
    for (const bool written : SaveSyncFullBackups(writer, providers, values)) allSaved = allSaved && written;
    if (!allSaved) return false;

    for (FileData* file : files.GetFilesToDelete()) {
        // Where the data folder is the files root, an old file can be a new one just written. One that was
        // not read stays for the load.
        if (file->Status == Status::Read && !pathsNew.contains(file->ProviderFile->Path()))
            file->ProviderFile->Delete();
    }
    return true;
}

}  // namespace

void HandlerMigrationRevenue::Migrate(ContainerFiles& containerFiles, const fs::path&, const fs::path&) {
    FileData* revenue = containerFiles.GetFileOld(KeysV1FilesOld::Revenue);
    FileData* data = containerFiles.GetFileNew(KeysV1FilesNew::Default);
    const StoredValues entries = revenue ? revenue->Data : StoredValues();
    // A run after the old file has gone keeps what the first run moved.
    if (data && (!entries.empty() || !data->Data.contains(KeySmartStateNew)))
        data->Data.insert_or_assign(KeySmartStateNew, StoredValue(entries));
    if (revenue) containerFiles.DeleteFileOld(*revenue);
}

void HandlerMigrationAdsStats::Migrate(ContainerFiles& containerFiles, const fs::path&, const fs::path&) {
    FileData* statistics = containerFiles.GetFileOld(KeysV1FilesOld::AdsStats);
    FileData* data = containerFiles.GetFileNew(KeysV1FilesNew::Default);
    const StoredValue* entry = statistics ? statistics->Data.TryGet(KeySmartStateOld) : nullptr;
    if (!entry || !data) return;
    data->Data.insert_or_assign(KeySmartStateNew, *entry);
    containerFiles.DeleteFileOld(*statistics);
}

void HandlerMigrationLevelUsage::Migrate(ContainerFiles& containerFiles, const fs::path&, const fs::path&) {
    FileData* old = containerFiles.GetFileOld(KeysV1FilesOld::Default);
    FileData* usage = containerFiles.GetFileNew(KeysV1FilesNew::LevelUsage);
    const StoredValue* entry = old ? old->Data.TryGet(KeySmartStateOld) : nullptr;
    const Json* json = entry ? entry->AsJson() : nullptr;
    // Only the map of usages is read: a member of another kind beside it fails no migration.
    const Json* map = json ? json->Find(KeySmartStateOldMap) : nullptr;
    if (!usage || !map || !map->IsObject()) return;

    for (auto& [key, value] : ToStoredValues(*map)) usage->Data.insert_or_assign(key, std::move(value));
    old->Data.erase(KeySmartStateOld);
    _storageStateBuckets.Set(FactoryDocumentForBucketFile::BuildPathStateBuckets(KeysV1FilesNew::LevelUsage),
                             {1});
}

void HandlerMigrationOnlyFilePaths::Migrate(ContainerFiles& containerFiles, const fs::path&,
                                            const fs::path&) {
    for (const auto& [from, to] : MapFiles) {
        FileData* old = containerFiles.GetFileOld(from);
        if (FileData* data = containerFiles.GetFileNew(to)) data->AddDataFrom(old);
        if (old) containerFiles.DeleteFileOld(*old);
        _storageStateBuckets.Set(FactoryDocumentForBucketFile::BuildPathStateBuckets(to), {1});
    }
}

void HandlerMigrationFolders::Migrate(ContainerFiles&, const fs::path& pathFolderOld,
                                      const fs::path& pathFolderNew) {
    for (const auto& [from, to] : FoldersToMove)
        Guarded([&] { MoveFolder(pathFolderOld / from, pathFolderNew / to); });
}

HandlerMigrationVersion1::HandlerMigrationVersion1(std::vector<IHandlerMigration*> handlers,
                                                   IFactoryProviderFile& factoryProviderFile,
                                                   IProviderFilesPath& providerFilesPath, WriterSaves& writer)
    : _handlers(std::move(handlers)),
      _factoryProviderFile(factoryProviderFile),
      _providerFilesPath(providerFilesPath),
      _writer(writer) {}

bool HandlerMigrationVersion1::Migrate() {
    const fs::path folderOld = DataFolder();
    const fs::path folderNew = _providerFilesPath.Get();
    bool isDone = false;
    // A throw leaves every old file in place, and the next start runs the step again.
    Guarded([&] {
        ContainerFiles files;
        // An old file that cannot be read now may be read at a later start, which then moves its entries.
        bool isAnyOldUnreadable = false;
        for (const std::string_view file : KeysV1FilesOld::Files) {
            FileData data = CreateFileData(folderOld, file);
            isAnyOldUnreadable = isAnyOldUnreadable || data.Status == Status::Unreadable;
            files.AddFileOld(file, std::move(data));
        }
        for (const std::string_view file : KeysV1FilesNew::Files)
            files.AddFileNew(file, CreateFileData(folderNew, file));

        for (IHandlerMigration* handler : _handlers) handler->Migrate(files, folderOld, folderNew);
        isDone = SaveAndDelete(files, _writer) && !isAnyOldUnreadable;
    });
    return isDone;
}

FileData HandlerMigrationVersion1::CreateFileData(const fs::path& pathFolder, std::string_view file) {
    const std::string path = fmt::format("{}_{}", (pathFolder / file).string(), KEY_BUCKET);
    std::unique_ptr<IProviderFile> provider = _factoryProviderFile.CreateTemp(path);
    auto [status, data, reason] = provider->Read();
    // Nothing is set aside here: the file stays for the load, which does that.
    if (!reason.empty() && status != Status::Read)
        Log::Error(fmt::format("{} cannot be migrated ({})", path, reason));
    return {std::string(file), std::move(data), std::move(provider), status};
}

}  // namespace jigsaw::inline storage
