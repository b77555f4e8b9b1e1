/*
 * Spreads the entries of one file name over numbered buckets, and answers each request by asking
 * the buckets in turn until one has the key. A write goes to the bucket that already holds the
 * key, else to the first with room, else to a new one, and there both into the entries at hand and
 * into the document behind them. A load replays the journal, makes a bucket for each file found,
 * reads them all, drops duplicate keys and deletes empty buckets, in that order. Entries may also
 * be set before the load, which then merges them with what the files hold.
 */
#include "storage/buckets/storage_buckets.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline storage {

void StateBuckets::Describe(Fields<StateBuckets>& fields) {
    fields("countBuckets", &StateBuckets::countBuckets);
}

Bucket::Bucket(IDocumentStored& document, int limitStatesCount)
    : _document(&document),
      _states(std::make_shared<CacheValues<StoredValue>::Dictionary>()),
      _limitStatesCount(limitStatesCount) {}

// With a limit of 3 and the keys a, b and c, a new key d is refused, as 3 is not less than 3,
// while b is accepted because setting it adds no entry.
bool Bucket::CanSet(std::string_view key) const {
    return _limitStatesCount == ConfigStorageBuckets::NoLimit || ContainsKey(key) ||
           std::cmp_less(Count(), _limitStatesCount);
}

Task<> Bucket::Read() {
    co_await _document->Read();
    for (const auto& [key, state] : _document->GetData()) _states.Set(key, state);
}

void Bucket::Set(std::string_view key, StoredValue state) {
    _states.Set(key, state);
    _document->Set(key, std::move(state));
}

void Bucket::Remove(std::string_view key) {
    _states.Remove(key);
    _document->Remove(key);
}

// The document goes first: if its deletion throws, the entries are still here.
void Bucket::Delete() {
    _document->Delete();
    _states.Clear();
}

void Bucket::SetObjectToCache(std::string_view key, StoredValue value) {
    _states.Set(key, value);
    _document->SetObjectToCache(key, std::move(value));
}

StorageBuckets::StorageBuckets(IFactoryDocumentForBucket& factoryDocument, ConfigStorageBuckets config,
                               IStorage<StateBuckets>& storageStateBuckets,
                               const IProviderFilesPath& providerFilesPath, WriterSaves& writer)
    : _factoryDocumentForBucket(factoryDocument),
      _configStorageBuckets(std::move(config)),
      _storageStateBuckets(storageStateBuckets),
      _keyStateBuckets(factoryDocument.GetPathStateBuckets(_configStorageBuckets.FileName)),
      _pathTemplate(providerFilesPath.Get() / _configStorageBuckets.FileName),
      _writer(writer) {
    _writer.AddDocuments(_pathTemplate);
}

Task<bool> StorageBuckets::Load() {
    try {
        _stateBuckets = _storageStateBuckets.Get(_keyStateBuckets);
        _writer.ReplayJournal();
        // By the files on the disk rather than the stored count, which lost preferences would set to 0.
        for (const int number : FactoryDocumentForBucketFile::FindNumbers(_pathTemplate)) AddBucket(number);
        for (auto& [number, bucket] : _buckets) co_await bucket.Read();
        // Needs all buckets read, and comes before the cleanup, since it can leave a bucket empty.
        RemoveHiddenKeys();
        _isLoaded = true;
        CleanupEmptyBuckets();
        OnStatesUpdated();
    } catch (const std::exception& error) {
        // A failed read skips the steps after it, so `_isLoaded` stays as it was and no update is
        // raised; buckets read before it keep their entries.
        RirEreruv::Exception(error);
        co_return false;
    }
    co_return true;
}

// Deletes and writes no file: only the buckets in memory go, and the documents they point to are
// not told.
Task<> StorageBuckets::UnLoad() {
    _buckets.clear();
    _isLoaded = false;
    return {};
}

// The keys are copies, so a caller may remove entries while walking them, as `ReplaceWith` does.
std::vector<std::string> StorageBuckets::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [number, bucket] : _buckets) {
        for (const std::string& key : bucket.Keys()) keys.push_back(key);
    }
    return keys;
}

const StoredValue* StorageBuckets::GetObject(std::string_view key) const {
    const Bucket* bucket = FindBucket(key);
    return bucket ? bucket->TryGetValue(key) : nullptr;
}

bool StorageBuckets::TryGetState(std::string_view key, const StoredValue*& state) const {
    state = GetObject(key);
    return state != nullptr;
}

void StorageBuckets::SetObject(std::string_view key, StoredValue value) {
    Bucket* holder = FindBucket(key);
    (holder ? *holder : BucketWithRoom(key)).Set(key, std::move(value));
}

void StorageBuckets::Remove(std::string_view key) {
    if (Bucket* bucket = FindBucket(key)) bucket->Remove(key);
}

void StorageBuckets::ReplaceWith(const IStorageInternal& other) {
    // Removing first makes room. With a limit of 2, a bucket of a and b and new content of b and
    // c, c takes the place of a; set first, it would have opened a second bucket.
    for (const std::string& key : Keys()) {
        if (!other.GetObject(key)) Remove(key);
    }
    // Through text, so that the two share no dictionary afterwards.
    for (const std::string& key : other.Keys())
        SetObject(key, StoredValue(Json::Parse(other.GetObject(key)->Text())));
    CleanupEmptyBuckets();
    OnStatesUpdated();
}

std::optional<std::filesystem::path> StorageBuckets::PathOf(std::string_view key) const {
    const Bucket* bucket = FindBucket(key);
    return bucket ? std::optional(bucket->Path()) : std::nullopt;
}

std::vector<OlderCopy> StorageBuckets::ReadOlderCopies(std::string_view key) {
    const Bucket* bucket = FindBucket(key);
    return bucket ? bucket->ReadOlderCopies() : std::vector<OlderCopy>();
}

void StorageBuckets::SetObjectToCache(std::string_view key, StoredValue value) {
    if (Bucket* bucket = FindBucket(key)) bucket->SetObjectToCache(key, std::move(value));
}

// The first bucket in the map's order wins, the rule by which `RemoveHiddenKeys` decides which
// duplicate stays.
Bucket* StorageBuckets::FindBucket(std::string_view key) {
    for (auto& [number, bucket] : _buckets) {
        if (bucket.ContainsKey(key)) return &bucket;
    }
    return nullptr;
}

const Bucket* StorageBuckets::FindBucket(std::string_view key) const {
    return const_cast<StorageBuckets*>(this)->FindBucket(key);
}

Bucket& StorageBuckets::BucketWithRoom(std::string_view key) {
    for (auto& [number, bucket] : _buckets) {
        if (bucket.CanSet(key)) return bucket;
    }

    // The lowest free number is taken, so gaps are filled: beside buckets 1 and 3 the new one is
    // 2.
    int number = 1;
    while (_buckets.contains(number)) ++number;
    Bucket& bucket = AddBucket(number);
    // Before the load there is nothing to do here, as `Load` reads every bucket in the map, those
    // made early included.
    if (_isLoaded) bucket.Read().Forget();
    _stateBuckets.countBuckets = static_cast<int>(_buckets.size());
    _storageStateBuckets.Set(_keyStateBuckets, _stateBuckets);
    return bucket;
}

// The factory is asked for the document even when the number is known, since arguments are
// evaluated before the map looks.
Bucket& StorageBuckets::AddBucket(int number) {
    // A bucket already made keeps what it holds: a second load takes its document's entries again.
    return _buckets
        .try_emplace(number, _factoryDocumentForBucket.Create(number, _pathTemplate),
                     _configStorageBuckets.LimitDocumentsCount)
        .first->second;
}

// Say x is set before the load and lands in bucket 1, while the file of bucket 2 has an older x.
// The one in bucket 2 is removed from its document too; left there, it would show again once x is
// removed from bucket 1.
void StorageBuckets::RemoveHiddenKeys() {
    for (auto& [number, bucket] : _buckets) {
        std::vector<std::string> hidden;
        for (const std::string& key : bucket.Keys()) {
            if (FindBucket(key) != &bucket) hidden.push_back(key);
        }
        for (const std::string& key : hidden) bucket.Remove(key);
    }
}

// A bucket whose files could not be deleted stays in the map, empty, and can take keys again.
void StorageBuckets::CleanupEmptyBuckets() {
    erase_if(_buckets, [](auto& numbered) {
        Bucket& bucket = numbered.second;
        return bucket.IsEmpty() && Guarded([&] { bucket.Delete(); });
    });
}

FactoryStorageBuckets::FactoryStorageBuckets(IRegistryStoragesScopes& registry,
                                             IProviderFilesPath& providerFilesPath,
                                             IFactoryDocumentForBucket& factoryDocument,
                                             IStorage<StateBuckets>& storageStateBuckets, WriterSaves& writer)
    : _registryStoragesScopes(registry),
      _providerFilesPath(providerFilesPath),
      _factoryDocumentForBucket(factoryDocument),
      _storageStateBuckets(storageStateBuckets),
      _writer(writer) {}

StorageBuckets& FactoryStorageBuckets::Create(const ConfigStorageBuckets& config) {
    // A map's nodes do not move, so the references answered here and the pointer given to the
    // registry outlast later insertions.
    const auto [entry, isNew] = _cache.try_emplace(config.FileName, _factoryDocumentForBucket, config,
                                                   _storageStateBuckets, _providerFilesPath, _writer);
    StorageBuckets& storage = entry->second;
    if (isNew) {
        _registryStoragesScopes.AddScope({&storage});
        // The new storage is among those asked, but is not loaded yet, so only another one can
        // make it late.
        const bool isLate =
            std::ranges::any_of(_cache, [](const auto& other) { return other.second.IsLoaded(); });
        if (isLate) storage.Load().Forget();
    }
    return storage;
}

}  // namespace jigsaw::inline storage
