#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/event.hpp"
#include "storage/buckets/document_stored_file.hpp"
#include "storage/buckets/factory_storage_buckets.hpp"
#include "storage/buckets/storage_scopes.hpp"
#include "storage/files/provider_files_path.hpp"
#include "storage/records/cache_values.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline storage {

/// How many buckets a file name has had, kept in the preferences under
/// `IFactoryDocumentForBucket::GetPathStateBuckets`. The load goes by the files themselves, so losing it
/// loses nothing.
struct StateBuckets {
    static void Describe(Fields<StateBuckets>& fields);

    int countBuckets = 0;
};

/// One numbered document of a file name, with its entries at hand: those read from the file, and what was set
/// or converted since. Copies share the document and the entries. Main thread only.
class Bucket : public Owner {
public:
    Bucket(IDocumentStored& document, int limitStatesCount);

    auto Keys() const { return _states.Keys(); }
    std::size_t Count() const { return _states.Count(); }
    bool IsEmpty() const { return _states.IsEmpty(); }
    bool HasKey(std::string_view key) const { return _states.ContainsKey(key); }
    bool ContainsKey(std::string_view key) const { return HasKey(key); }
    /// Null when absent; valid until the key is removed.
    const StoredValue* TryGetValue(std::string_view key) const { return _states.Find(key); }
    /// Whether it has room for the key, or holds it already.
    bool CanSet(std::string_view key) const;

    /// Has the document read its file, unless it has done so before, and takes all that it holds. As
    /// `IDocumentStored::Read`, it faults when the disk fails.
    Task<> Read();
    void Set(std::string_view key, StoredValue state);
    void Remove(std::string_view key);
    /// Removes the document's files, and forgets its entries.
    void Delete();
    /// Puts an entry's content in another form, which is no change to save.
    void SetObjectToCache(std::string_view key, StoredValue value);

    const std::filesystem::path& Path() const { return _document->Path(); }
    std::vector<OlderCopy> ReadOlderCopies() const { return _document->ReadOlderCopies(); }

private:
    IDocumentStored* _document;
    CacheValues<StoredValue> _states;
    int _limitStatesCount;
};

/// The entries of one file name, spread over numbered documents, its buckets. Without a limit there is one.
class StorageBuckets final : public IStorageInternal, public Owner {
public:
    StorageBuckets(IFactoryDocumentForBucket& factoryDocument, ConfigStorageBuckets config,
                   IStorage<StateBuckets>& storageStateBuckets, const IProviderFilesPath& providerFilesPath,
                   WriterSaves& writer);

    std::vector<std::string> Keys() const override;
    void ReplaceWith(const IStorageInternal& other) override;

    /// Reads the buckets one after another, then deletes the files of those that hold nothing. An unfinished
    /// pass is written first, since it may bring files that are not there yet.
    Task<bool> Load() override;
    Task<> UnLoad() override;
    bool IsLoaded() const { return _isLoaded; }

    void SetObject(std::string_view key, StoredValue value) override;
    const StoredValue* GetObject(std::string_view key) const override;
    bool ContainsKey(std::string_view key) const { return FindBucket(key) != nullptr; }
    /// As `GetObject`, with the value in `state`: null when absent.
    bool TryGetState(std::string_view key, const StoredValue*& state) const;
    void Remove(std::string_view key);

    /// The file that holds the entry, if any.
    std::optional<std::filesystem::path> PathOf(std::string_view key) const;
    /// Those of the file that holds the entry, as `IProviderFile::ReadOlderCopies`.
    std::vector<OlderCopy> ReadOlderCopies(std::string_view key);

    /// Puts an entry's content in another form, which is no change to save.
    void SetObjectToCache(std::string_view key, StoredValue value);

    /// Raised when the content has been loaded or replaced as a whole.
    Event<> OnStatesUpdated;

private:
    Bucket* FindBucket(std::string_view key);
    const Bucket* FindBucket(std::string_view key) const;
    Bucket& BucketWithRoom(std::string_view key);
    Bucket& AddBucket(int number);
    /// A key that was set before the load may also have been saved in a later bucket: the first holds it.
    void RemoveHiddenKeys();
    void CleanupEmptyBuckets();

    IFactoryDocumentForBucket& _factoryDocumentForBucket;
    ConfigStorageBuckets _configStorageBuckets;
    IStorage<StateBuckets>& _storageStateBuckets;
    /// The preferences key of the bucket count, and the count last read or written there.
    std::string _keyStateBuckets;
    StateBuckets _stateBuckets;
    std::filesystem::path _pathTemplate;
    WriterSaves& _writer;
    /// By number, in the order in which they came.
    OrderedMap<int, Bucket> _buckets;
    bool _isLoaded = false;
};

class FactoryStorageBuckets final : public IFactoryStorageBuckets {
public:
    FactoryStorageBuckets(IRegistryStoragesScopes& registry, IProviderFilesPath& providerFilesPath,
                          IFactoryDocumentForBucket& factoryDocument,
                          IStorage<StateBuckets>& storageStateBuckets, WriterSaves& writer);

    /// A storage that is first asked for after the start-up's load is loaded on the spot.
    StorageBuckets& Create(const ConfigStorageBuckets& config) override;

private:
    IRegistryStoragesScopes& _registryStoragesScopes;
    IProviderFilesPath& _providerFilesPath;
    IFactoryDocumentForBucket& _factoryDocumentForBucket;
    IStorage<StateBuckets>& _storageStateBuckets;
    WriterSaves& _writer;
    std::map<std::string, StorageBuckets> _cache;
};

}  // namespace jigsaw::inline storage
