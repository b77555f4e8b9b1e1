// The files of one run of the migration: read once, changed in memory by the data handlers, then saved.
#pragma once

#include <array>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/files/provider_file_backuped.hpp"

namespace jigsaw::inline storage {

/// The files of the first layout, under the data folder, in the order in which they are read.
struct KeysV1FilesOld {
    static constexpr std::string_view StateTextures = "storage/states_textures/state_texture_file";
    static constexpr std::string_view AdsStats = "storage/ads_Statistics_states";
    static constexpr std::string_view ContentPools = "storage/content_pools";
    static constexpr std::string_view Default = "storage/default";
    static constexpr std::string_view LevelContentStories = "storage/level_content_stories";
    static constexpr std::string_view LevelsProgressStates = "storage/levels_progress_states";
    static constexpr std::string_view Notifications = "storage/notifications";
    static constexpr std::string_view PuzzleStates = "storage/puzzle_states";
    static constexpr std::string_view RemoteConfig = "storage/remote_config";
    static constexpr std::string_view Revenue = "storage/revenue";
    static constexpr std::string_view LevelsPurchaseStates = "storage/levels_purchase_states";
    static constexpr std::string_view LevelContent = "storage/level_content";
    static constexpr std::string_view EventConversion = "storage/analytics/event_conversion/event_conversion";

    static constexpr std::array Files = {
        StateTextures,        AdsStats,      ContentPools,    Default,      LevelContentStories,
        LevelsProgressStates, Notifications, PuzzleStates,    RemoteConfig, Revenue,
        LevelsPurchaseStates, LevelContent,  EventConversion,
    };
};

/// The files of the layout of today, under the files root, in the order in which they are read and saved.
struct KeysV1FilesNew {
    static constexpr std::string_view StateTextures = "storage/textures/states/states_textures";
    static constexpr std::string_view ContentPools = "storage/content/pools/pools";
    static constexpr std::string_view Default = "storage/default/default";
    static constexpr std::string_view LevelContentStories = "storage/content/stories/stories";
    static constexpr std::string_view LevelsProgressStates = "storage/levels/progress/progress";
    static constexpr std::string_view Notifications = "storage/notifications/notifications";
    static constexpr std::string_view PuzzleStates = "storage/levels/state_puzzle/state_puzzle";
    static constexpr std::string_view LevelUsage = "storage/levels/usage/usage";
    static constexpr std::string_view RemoteConfig = "storage/config/remote/config_remote";
    static constexpr std::string_view LevelsPurchaseStates = "storage/levels/purchases/states_purchases";
    static constexpr std::string_view LevelContent = "storage/content/content_generated/content_generated";
    static constexpr std::string_view EventConversion = "storage/analytics/event_conversion/event_conversion";

    static constexpr std::array Files = {
        StateTextures,        ContentPools,         Default,      LevelContentStories,
        LevelsProgressStates, Notifications,        PuzzleStates, LevelUsage,
        RemoteConfig,         LevelsPurchaseStates, LevelContent, EventConversion,
    };
};

/// One file of a run: its top-level entries as they were read, carried as JSON without conversion.
struct FileData {
    /// Read, or with no copy at all: what it holds may be written over.
    bool IsSound() const;

    /// Copies every entry of `other`, replacing those of the same key. Nothing for none.
    void AddDataFrom(const FileData* other);

    /// The relative name.
    std::string Key;
    StoredValues Data;
    std::unique_ptr<IProviderFile> ProviderFile;
    ResultReadFile::Status Status;
};

class ContainerFiles {
public:
    void AddFileOld(std::string_view key, FileData fileData) { Set(_mapFilesOld, key, std::move(fileData)); }
    void AddFileNew(std::string_view key, FileData fileData) { Set(_mapFilesNew, key, std::move(fileData)); }

    /// Null for a file that is not in the run, or no longer: an old file scheduled for deletion.
    FileData* GetFileOld(std::string_view key) { return _mapFilesOld.TryGet(key); }
    FileData* GetFileNew(std::string_view key) { return _mapFilesNew.TryGet(key); }

    /// In the order in which they were added.
    std::vector<FileData*> GetFilesNew();
    /// In the order in which they were scheduled.
    std::vector<FileData*> GetFilesToDelete();

    /// Schedules an old file for deletion, which takes it out of the old files: `fileData` is gone with it.
    void DeleteFileOld(FileData& fileData);

private:
    using MapFiles = OrderedMap<std::string, FileData>;

    static void Set(MapFiles& files, std::string_view key, FileData fileData);

    MapFiles _mapFilesNew;
    MapFiles _mapFilesOld;
    std::list<FileData> _filesToDelete;
};

/// One conversion within a version step. It changes only the entries in memory, the bucket counts and the
/// cache folders; the step saves the files.
class IHandlerMigration {
public:
    virtual ~IHandlerMigration() = default;
    virtual void Migrate(ContainerFiles& containerFiles, const std::filesystem::path& pathFolderOld,
                         const std::filesystem::path& pathFolderNew) = 0;
};

}  // namespace jigsaw::inline storage
