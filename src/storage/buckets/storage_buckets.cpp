#include "storage/buckets/storage_buckets.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline storage {

void StateBuckets::Describe(Fields<StateBuckets>& fields) {
    fields("countBuckets", &StateBuckets::countBuckets);
}

StorageBuckets::StorageBuckets(FactoryDocumentForBucketFile& factoryDocument, ConfigStorageBuckets config,
                               IStorage<StateBuckets>& storageStateBuckets,
                               const IProviderFilesPath& providerFilesPath, WriterSaves& writer)
    : _factoryDocument(factoryDocument),
      _config(std::move(config)),
      _storageStateBuckets(storageStateBuckets),
      _pathTemplate(providerFilesPath.Get() / _config.FileName),
      _writer(writer) {
    _writer.AddDocuments(_pathTemplate);
}

Task<bool> StorageBuckets::Load() {
    const bool isLoaded = Guarded([this] {
        ReadBuckets();
        _isLoaded = true;
        CleanupEmptyBuckets();
        _keysAsked.emplace();
        OnStatesUpdated();
        ReportFilesOfNoKnownEntry();
    });
    _keysAsked.reset();
    return TaskFromResult(isLoaded);
}

void StorageBuckets::ReportFilesOfNoKnownEntry() const {
    // Storages that read their entries lazily ask for none at the load, and tell nothing.
    if (_keysAsked->empty()) return;
    for (const auto& [number, bucket] : _buckets) {
        const StoredValues& entries = bucket->GetData();
        const bool isAnyKnown = std::ranges::any_of(
            entries, [this](const auto& entry) { return _keysAsked->contains(entry.first); });
        if (entries.empty() || isAnyKnown) continue;
        // Another game's file, or one made by hand: what it holds is kept, as a newer build's entries are.
        Log::Error(fmt::format("{} holds no entry that the game knows, and reads as empty",
                               bucket->Path().string()));
    }
}

Task<> StorageBuckets::UnLoad() {
    _buckets.clear();
    _isLoaded = false;
    return {};
}

std::vector<std::string> StorageBuckets::Keys() const {
    std::vector<std::string> keys;
    for (const auto& [number, bucket] : _buckets) {
        for (const auto& [key, value] : bucket->GetData()) keys.push_back(key);
    }
    return keys;
}

const StoredValue* StorageBuckets::GetObject(std::string_view key) const {
    if (_keysAsked) _keysAsked->emplace(key);
    const DocumentStoredFile* bucket = FindBucket(key);
    return bucket ? bucket->GetData().TryGet(key) : nullptr;
}

void StorageBuckets::SetObject(std::string_view key, StoredValue value) {
    DocumentStoredFile* holder = FindBucket(key);
    (holder ? *holder : BucketWithRoom()).Set(key, std::move(value));
}

void StorageBuckets::Remove(std::string_view key) {
    if (DocumentStoredFile* bucket = FindBucket(key)) bucket->Remove(key);
}

void StorageBuckets::ReplaceWith(const IStorageInternal& other) {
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
    const DocumentStoredFile* bucket = FindBucket(key);
    return bucket ? std::optional(bucket->Path()) : std::nullopt;
}

std::vector<OlderCopy> StorageBuckets::ReadOlderCopies(std::string_view key) {
    DocumentStoredFile* bucket = FindBucket(key);
    return bucket ? bucket->ReadOlderCopies() : std::vector<OlderCopy>();
}

void StorageBuckets::SetObjectToCache(std::string_view key, StoredValue value) {
    if (DocumentStoredFile* bucket = FindBucket(key)) bucket->SetObjectToCache(key, std::move(value));
}

DocumentStoredFile* StorageBuckets::FindBucket(std::string_view key) const {
    for (const auto& [number, bucket] : _buckets) {
        if (bucket->GetData().contains(key)) return bucket;
    }
    return nullptr;
}

DocumentStoredFile& StorageBuckets::BucketWithRoom() {
    const int limit = _config.LimitDocumentsCount;
    for (const auto& [number, bucket] : _buckets) {
        if (limit == ConfigStorageBuckets::NoLimit || std::ssize(bucket->GetData()) < limit) return *bucket;
    }

    int number = 1;
    while (_buckets.contains(number)) ++number;
    DocumentStoredFile& bucket = AddBucket(number);
    if (_isLoaded) Guarded([&] { bucket.Read(); });
    return bucket;
}

DocumentStoredFile& StorageBuckets::AddBucket(int number) {
    const std::string key = StateBuckets::KeyOf(_config.FileName);
    if (_storageStateBuckets.Get(key).countBuckets < number) _storageStateBuckets.Set(key, {number});
    return *(_buckets[number] = &_factoryDocument.Create(number, _pathTemplate));
}

void StorageBuckets::ReadBuckets() {
    _writer.ReplayJournal();
    for (const int number : FactoryDocumentForBucketFile::FindNumbers(_pathTemplate)) AddBucket(number);
    for (const auto& [number, bucket] : _buckets) bucket->Read();

    // A key that was set before the load may also have been saved in a later bucket.
    for (const auto& [number, bucket] : _buckets) {
        std::vector<std::string> hidden;
        for (const auto& [key, value] : bucket->GetData()) {
            if (FindBucket(key) != bucket) hidden.push_back(key);
        }
        for (const std::string& key : hidden) bucket->Remove(key);
    }
}

void StorageBuckets::CleanupEmptyBuckets() {
    erase_if(_buckets, [](const auto& numbered) {
        DocumentStoredFile& bucket = *numbered.second;
        return bucket.GetData().empty() && Guarded([&] { bucket.Delete(); });
    });
}

FactoryStorageBuckets::FactoryStorageBuckets(RegistryStoragesScopes& registry,
                                             IProviderFilesPath& providerFilesPath,
                                             FactoryDocumentForBucketFile& factoryDocument,
                                             IStorage<StateBuckets>& storageStateBuckets, WriterSaves& writer)
    : _registry(registry),
      _providerFilesPath(providerFilesPath),
      _factoryDocument(factoryDocument),
      _storageStateBuckets(storageStateBuckets),
      _writer(writer) {}

StorageBuckets& FactoryStorageBuckets::Create(const ConfigStorageBuckets& config) {
    const auto [entry, isNew] = _cache.try_emplace(config.FileName, _factoryDocument, config,
                                                   _storageStateBuckets, _providerFilesPath, _writer);
    StorageBuckets& storage = entry->second;
    if (isNew) {
        _registry.AddScope({&storage});
        const bool isLate =
            std::ranges::any_of(_cache, [](const auto& other) { return other.second.IsLoaded(); });
        if (isLate) storage.Load().Forget();
    }
    return storage;
}

}  // namespace jigsaw::inline storage
