#include "storage/records/storage.hpp"

#include "engine/core/log.hpp"

namespace jigsaw::inline storage {

StorageBase::StorageBase(std::unique_ptr<IStorageInternalWrapper> wrapper, Caching caching)
    : _wrapper(std::move(wrapper)) {
    if (caching == Caching::Records)
        _statesCached.emplace(std::make_shared<CacheValues<Record>::Dictionary>());
    _wrapper->OnStatesUpdated += [this] { OnStorageInternalStatesUpdated(); };
}

StorageBase::~StorageBase() = default;

std::vector<std::string> StorageBase::Keys() const {
    return _wrapper->Keys();
}

bool StorageBase::Has(std::string_view key) const {
    if (_statesCached && _statesCached->ContainsKey(key)) return true;
    bool has = false;
    Guarded([&] { has = _wrapper->Has(key); });
    return has;
}

void StorageBase::Remove(std::string_view key) {
    if (_statesCached) _statesCached->Remove(key);
    _wrapper->Remove(key);
}

std::string StorageBase::Where(std::string_view key) const {
    return _wrapper->Where(key);
}

StorageBase::Record StorageBase::GetRecord(std::string_view key) const {
    Record record;
    Guarded([&] {
        if (_statesCached && _statesCached->TryGetValue(key, record)) return;
        record = _wrapper->Get(key);
        if (record && _statesCached) _statesCached->Set(key, record);
    });
    return record;
}

void StorageBase::SetRecord(std::string_view key, Record record) {
    if (_statesCached) _statesCached->Set(key, record);
    _wrapper->Set(key, std::move(record));
}

void StorageBase::OnStorageInternalStatesUpdated() {
    // What is cached stays: a record set before the load is also what the file keeps, since the file's
    // entries only fill in the keys not set. Only the keys not yet cached are read.
    if (_statesCached) {
        for (const std::string& key : _wrapper->KeysReadAtLoad()) GetRecord(key);
    }
    OnStatesUpdated();
}

}  // namespace jigsaw::inline storage
