/*
 * Serves records from an optional cache in front of the wrapper: reads try the cache first, while
 * writes and removals go to both. When the wrapper reports a load, the cache is filled before the
 * storage raises its own event, so listeners find the records already in memory.
 */
#include "storage/records/storage.hpp"

#include "engine/core/log.hpp"

namespace jigsaw::inline storage {

StorageBase::StorageBase(std::unique_ptr<IStorageInternalWrapper> wrapper, Caching caching)
    : _storageInternalWrapper(std::move(wrapper)) {
    if (caching == Caching::Records)
        _statesCached.emplace(std::make_shared<CacheValues<Record>::Dictionary>());
    // Capturing `this` needs no unsubscribing: the event belongs to the wrapper, which this
    // storage owns.
    _storageInternalWrapper->OnStatesUpdated += [this] { OnStorageBucketsStatesUpdated(); };
}

StorageBase::~StorageBase() = default;

std::vector<std::string> StorageBase::Keys() const {
    return _storageInternalWrapper->GetKeysFromStorageInternal();
}

bool StorageBase::Has(std::string_view key) const {
    if (_statesCached && _statesCached->ContainsKey(key)) return true;
    bool has = false;
    Guarded([&] { has = _storageInternalWrapper->Has(key); });
    return has;
}

void StorageBase::Remove(std::string_view key) {
    // The cached record must go too, or `Get` and `Has` would still answer from it.
    if (_statesCached) _statesCached->Remove(key);
    _storageInternalWrapper->RemoveStorageInternal(key);
}

std::string StorageBase::Where(std::string_view key) const {
    return _storageInternalWrapper->Where(key);
}

// A miss is not cached, so a key asked for before the load is looked up again afterwards.
StorageBase::Record StorageBase::GetRecord(std::string_view key) const {
    Record record;
    Guarded([&] {
        if (_statesCached && _statesCached->TryGetValue(key, record)) return;
        if (_storageInternalWrapper->GetValueFromStorageInternal(key, record) && _statesCached)
            _statesCached->Set(key, record);
    });
    return record;
}

void StorageBase::SetRecord(std::string_view key, Record record) {
    if (_statesCached) _statesCached->Set(key, record);
    _storageInternalWrapper->SetStorageInternal(key, std::move(record));
}

void StorageBase::OnStorageBucketsStatesUpdated() {
    DoGetValues();
    OnStatesUpdated();
}

void StorageBase::DoGetValues() {
    // What is cached stays: a record set before the load is also what the file keeps, since the file's
    // entries only fill in the keys not set. Only the keys not yet cached are read.
    if (!_statesCached) return;
    // Called for its effect on the cache: with "a" set before the load and "b" only in the file,
    // "a" is a cache hit and "b" is fetched and kept.
    for (const std::string& key : _storageInternalWrapper->KeysReadAtLoad()) GetRecord(key);
}

}  // namespace jigsaw::inline storage
