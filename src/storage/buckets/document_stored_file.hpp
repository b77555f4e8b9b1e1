#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/subscription.hpp"
#include "engine/task/task.hpp"
#include "storage/files/provider_file_backuped.hpp"

namespace jigsaw::inline storage {

class ICollectorDocumentsChanges;

/// The entries of one save file. Until it has been read it takes changes but never writes, since it would
/// replace the file with those changes alone.
class DocumentStoredFile : public Owner {
public:
    DocumentStoredFile(IProviderFile& providerFile, ICollectorDocumentsChanges& collector);
    DocumentStoredFile(const DocumentStoredFile&) = delete;

    /// Adds the file's entries to those set so far, unless it has done so before. A file with no sound copy
    /// is set aside, unless another game has taken the folder, and counts as empty. The reading is done
    /// inside the call, and the task has ended by its return: it faults when the disk fails, and the
    /// document then stays unread.
    Task<> Read();

    const StoredValues& GetData() const { return _data; }
    const std::filesystem::path& Path() const { return _providerFile.Path(); }

    std::vector<OlderCopy> ReadOlderCopies() { return _providerFile.ReadOlderCopies(); }
    void Set(std::string_view key, StoredValue value);
    void Remove(std::string_view key);

    /// Puts the same content in another form, which is no change to save.
    void SetObjectToCache(std::string_view key, StoredValue value);

    /// The text of its entries, to be written in a pass. A change that a backup already holds is not backed
    /// up again. Nothing for a text too large to be written, which needs no try before the entries change.
    /// Throws when an entry cannot be turned into text.
    std::optional<SaveOfFile> PrepareSave();
    void FinishSave(const ResultSave& result);

    /// The same text for the journal alone, while the file waits to be tried again; nothing to finish.
    /// Nothing when the journal already has its last change.
    std::optional<SaveOfFile> PrepareJournalOnly();

    /// Removes its files, unless it has not read them.
    void Delete();

    /// Counts its entries as changed, as for files that have vanished; unless it has not read them.
    void WriteAgain();

private:
    void ReadFile();
    void ReportChange();

    IProviderFile& _providerFile;
    ICollectorDocumentsChanges& _collectorDocumentsChanges;
    StoredValues _data;
    bool _isRead = false;
    /// Counts the changes, so that retries of one change write its backup once.
    int _revision = 0;
    int _revisionPrepared = 0;
    int _revisionBackedUp = 0;
    int _revisionJournaled = 0;
    bool _isBackupPrepared = false;
};

/// Makes the document of a bucket. `templatePathDocument` is the path of a bucket's file without its
/// "_<number>".
class IFactoryDocumentForBucket {
public:
    virtual ~IFactoryDocumentForBucket() = default;

    /// The same document for the same path.
    virtual DocumentStoredFile& Create(int index, const std::filesystem::path& templatePathDocument) = 0;
    /// The key of the preferences under which a file name's bucket count is kept.
    virtual std::string GetPathStateBuckets(std::string_view fileName) const = 0;
};

/// Makes and keeps the documents.
class FactoryDocumentForBucketFile final : public IFactoryDocumentForBucket {
public:
    FactoryDocumentForBucketFile(ICollectorDocumentsChanges& collector,
                                 IFactoryProviderFile& factoryProviderFile);

    DocumentStoredFile& Create(int index, const std::filesystem::path& templatePathDocument) override;
    std::string GetPathStateBuckets(std::string_view fileName) const override {
        return BuildPathStateBuckets(fileName);
    }

    /// "_1" for bucket 1.
    static std::string BuildBucketId(int index);
    static std::filesystem::path BuildPath(const std::filesystem::path& templatePathDocument,
                                           std::string_view bucketId);

    /// The key of the preferences under which a file name's bucket count is kept: the name, relative to the
    /// files root, followed by "__bks".
    static std::string BuildPathStateBuckets(std::string_view fileName) {
        return std::string(fileName) + "__bks";
    }

    /// The buckets that have a file of any kind on the disk, in ascending order.
    static std::vector<int> FindNumbers(const std::filesystem::path& pathTemplate);

private:
    void WriteAllAgain();

    ICollectorDocumentsChanges& _collectorDocumentsChanges;
    IFactoryProviderFile& _factoryProviderFile;
    std::map<std::filesystem::path, DocumentStoredFile> _cache;
    Subscription _vanished;
};

}  // namespace jigsaw::inline storage
