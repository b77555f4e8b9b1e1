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

/// The entries of one save file. Documents are saved in the change collector's passes, which land whole:
/// a document gives the text of its entries for a pass and is told how the pass went, rather than writing
/// itself.
class IDocumentStored {
public:
    virtual ~IDocumentStored() = default;

    /// Adds the file's entries to those set so far, unless it has done so before. The reading is done inside
    /// the call, and the task has ended by its return: it faults when the disk fails, and the document then
    /// stays unread.
    virtual Task<> Read() = 0;
    /// The live entries, not a copy.
    virtual const StoredValues& GetData() const = 0;
    virtual void Set(std::string_view key, StoredValue value) = 0;
    /// Reports a change also for a key that it does not hold.
    virtual void Remove(std::string_view key) = 0;
    /// Removes its files; the entries stay.
    virtual void Delete() = 0;

    /// The text of its entries, to be written in a pass. A change that a backup already holds is not backed
    /// up again. Nothing for a text too large to be written, which needs no try before the entries change.
    /// Throws when an entry cannot be turned into text.
    virtual std::optional<SaveOfFile> PrepareSave() = 0;
    virtual void FinishSave(const ResultSave& result) = 0;
    /// The same text for the journal alone, while the file waits to be tried again; nothing to finish.
    /// Nothing when the journal already has its last change.
    virtual std::optional<SaveOfFile> PrepareJournalOnly() = 0;

    /// Puts the same content in another form, which is no change to save.
    virtual void SetObjectToCache(std::string_view key, StoredValue value) = 0;

    virtual const std::filesystem::path& Path() const = 0;
    /// As `IProviderFile::ReadOlderCopies`.
    virtual std::vector<OlderCopy> ReadOlderCopies() = 0;
};

/// Until it has been read it takes changes but never writes, since it would replace the file with those
/// changes alone. A file with no sound copy is set aside at the read, unless another game has taken the
/// folder, and counts as empty.
class DocumentStoredFile final : public IDocumentStored, public Owner {
public:
    DocumentStoredFile(IProviderFile& providerFile, ICollectorDocumentsChanges& collector);
    DocumentStoredFile(const DocumentStoredFile&) = delete;

    Task<> Read() override;
    const StoredValues& GetData() const override { return _data; }
    void Set(std::string_view key, StoredValue value) override;
    void Remove(std::string_view key) override;
    void Delete() override;
    std::optional<SaveOfFile> PrepareSave() override;
    void FinishSave(const ResultSave& result) override;
    std::optional<SaveOfFile> PrepareJournalOnly() override;
    void SetObjectToCache(std::string_view key, StoredValue value) override;
    const std::filesystem::path& Path() const override { return _providerFile.Path(); }
    std::vector<OlderCopy> ReadOlderCopies() override { return _providerFile.ReadOlderCopies(); }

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
    virtual IDocumentStored& Create(int index, const std::filesystem::path& templatePathDocument) = 0;
    /// The key of the preferences under which a file name's bucket count is kept.
    virtual std::string GetPathStateBuckets(std::string_view fileName) const = 0;
};

/// Makes and keeps the documents.
class FactoryDocumentForBucketFile final : public IFactoryDocumentForBucket {
public:
    FactoryDocumentForBucketFile(ICollectorDocumentsChanges& collector,
                                 IFactoryProviderFile& factoryProviderFile);

    IDocumentStored& Create(int index, const std::filesystem::path& templatePathDocument) override;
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
