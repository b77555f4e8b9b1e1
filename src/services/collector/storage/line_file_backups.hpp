// Line files made from their main path alone, and a row of rotating line backups beside a main file, the
// number of the one written last kept in a collector storage.
#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/owner.hpp"
#include "services/collector/storage/value_containers.hpp"
#include "services/collector/text_file_storage.hpp"

namespace jigsaw::inline services::collector {

struct BuilderPathStorageFile {
    static constexpr std::string_view Tmp = "____tmp";
    static constexpr std::string_view BackupReplace = "____backup";

    static std::filesystem::path BuildPathTemp(const std::filesystem::path& pathMain);
    static std::filesystem::path BuildPathBackupReplace(const std::filesystem::path& pathMain);
};

/// Line files whose temporary and backup siblings lie beside them. The logger must outlive the factory.
class FactoryStorageFileText {
public:
    explicit FactoryStorageFileText(IInternalLogger& logger) : _logger(logger) {}

    std::unique_ptr<ITextFileStorage> Create(const std::filesystem::path& pathMain) const;

private:
    BuilderPathStorageFile _builderPathStorageFile;
    IInternalLogger& _logger;
};

struct ConfigStorageFileBackup {
    int countBackups = 0;  ///< 0 keeps no backups.
    std::string templateStorageKeyBackupId = "__backupId/{0}";
};

struct BuilderPathBackup {
    static constexpr std::string_view Backup = ".bak";

    static std::filesystem::path BuildPathBackup(const std::filesystem::path& pathMain, int id);
};

/// The backups of one main file: each save goes to the next one, the last taking every save once it is
/// reached, until a deletion starts the row again. May be used from any thread; the number reaches its
/// storage on the main thread.
class ContainerFilesBackup final : public Owner {
public:
    static constexpr int InvalidBackupId = -1;

    /// The factory must outlive the container.
    ContainerFilesBackup(const std::filesystem::path& pathFileMain,
                         ConfigStorageFileBackup configStorageFileBackup,
                         std::unique_ptr<IStorageValueContainer<int>> valueIdBackup,
                         const FactoryStorageFileText& factoryStorageFileText,
                         BuilderPathBackup builderPathBackup);

    void Save(std::string_view value);

    /// Removes that many lines from the head of every backup.
    void Delete(int linesCount);

    /// The backups, the newest first, as they stand when each walk begins: one taken before a save and walked
    /// after it starts at the backup of that save. It lasts as long as the container.
    class BackupsSequence {
    public:
        class Iterator {
        public:
            using iterator_category = std::input_iterator_tag;
            using value_type = ITextFileStorage;
            using difference_type = std::ptrdiff_t;
            using pointer = ITextFileStorage*;
            using reference = ITextFileStorage&;

            Iterator() = default;
            Iterator(const ContainerFilesBackup& container, int backupIdLast);

            ITextFileStorage& operator*() const;
            ITextFileStorage* operator->() const { return &**this; }
            Iterator& operator++() {
                ++_step;
                return *this;
            }
            void operator++(int) { ++_step; }
            /// Only the end is compared with.
            bool operator==(const Iterator& other) const { return AtEnd() == other.AtEnd(); }

        private:
            bool AtEnd() const;

            const ContainerFilesBackup* _container = nullptr;
            int _backupIdLast = InvalidBackupId;
            int _step = 0;
        };

        explicit BackupsSequence(const ContainerFilesBackup& container) : _container(container) {}

        Iterator begin() const { return {_container, _container._backupIdLast}; }
        Iterator end() const { return {}; }
        bool empty() const { return begin() == end(); }

    private:
        const ContainerFilesBackup& _container;
    };

    BackupsSequence GetBackupsSequence() const { return BackupsSequence(*this); }

    int BackupIdLast() const { return _backupIdLast; }

private:
    void CreateBackups(const std::filesystem::path& pathFileMain);
    void UpdateBackupIdLast(int value);

    ConfigStorageFileBackup _configStorageFileBackup;
    std::unique_ptr<IStorageValueContainer<int>> _valueIdBackup;
    const FactoryStorageFileText& _factoryStorageFileText;
    BuilderPathBackup _builderPathBackup;
    std::vector<std::unique_ptr<ITextFileStorage>> _filesBackup;
    std::atomic<int> _backupIdLast = InvalidBackupId;
};

/// The storage must outlive what the factory makes.
class FactoryContainerBackups {
public:
    FactoryContainerBackups(ConfigStorageFileBackup configStorageFileBackup,
                            BuilderPathBackup builderPathBackup,
                            const FactoryStorageFileText& factoryStorageFileText, IStorage& storageIdBackup)
        : _configStorageFileBackup(std::move(configStorageFileBackup)),
          _builderPathBackup(builderPathBackup),
          _factoryStorageFileText(factoryStorageFileText),
          _storageIdBackup(storageIdBackup) {}

    std::unique_ptr<ContainerFilesBackup> Create(const std::filesystem::path& pathFileMain,
                                                 std::string_view fileId) const;

    /// Under "__backupId/<file id>", -1 while none was written.
    std::unique_ptr<IStorageValueContainer<int>> CreateValueIdBackup(std::string_view fileId) const;

private:
    ConfigStorageFileBackup _configStorageFileBackup;
    BuilderPathBackup _builderPathBackup;
    const FactoryStorageFileText& _factoryStorageFileText;
    IStorage& _storageIdBackup;
};

}  // namespace jigsaw::inline services::collector
