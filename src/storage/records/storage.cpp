#include "storage/records/storage.hpp"

#include "engine/core/log.hpp"

namespace jigsaw::inline storage {

StorageBase::StorageBase(std::unique_ptr<IStorageInternalWrapper> wrapper) : _wrapper(std::move(wrapper)) {
    _wrapper->OnStatesUpdated += [this] { OnStatesUpdated(); };
}

StorageBase::~StorageBase() = default;

std::vector<std::string> StorageBase::Keys() const {
    return _wrapper->Keys();
}

bool StorageBase::Has(std::string_view key) const {
    bool has = false;
    Guarded([&] { has = _wrapper->Has(key); });
    return has;
}

void StorageBase::Remove(std::string_view key) {
    _wrapper->Remove(key);
}

std::string StorageBase::Where(std::string_view key) const {
    return _wrapper->Where(key);
}

StorageBase::Record StorageBase::GetRecord(std::string_view key) const {
    Record record;
    Guarded([&] { record = _wrapper->Get(key); });
    return record;
}

void StorageBase::SetRecord(std::string_view key, Record record) {
    _wrapper->Set(key, std::move(record));
}

}  // namespace jigsaw::inline storage
