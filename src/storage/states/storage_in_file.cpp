#include "storage/states/storage_in_file.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "engine/core/log.hpp"
#include "engine/core/type_name.hpp"
#include "engine/reflect/json.hpp"
#include "engine/reflect/record_codec.hpp"
#include "engine/reflect/refused_values.hpp"
#include "platform/rir_ereruv.hpp"
#include "storage/buckets/storage_buckets.hpp"

namespace jigsaw::inline storage {
namespace {

/// The damaged entries of a file whose every entry is read at its load. Its older copies are read once for
/// all of them.
struct FaultsOfFile {
    int count = 0;
    std::string file;
    std::string first;
    std::map<std::filesystem::path, std::vector<OlderCopy>> olderCopies;
};

/// What the two layouts share. An entry is JSON until its first read, which puts the record in its place in
/// the bucket and its document, so that it is converted once.
class StorageInternalWrapperBase : public IStorageInternalWrapper, public Owner {
public:
    StorageInternalWrapperBase(StorageBuckets& storageBuckets, StateType type, ConfigStorageManage manage,
                               ConfigStorage config)
        : _storageBuckets(storageBuckets),
          _type(type),
          _manage(std::move(manage)),
          _config(std::move(config)) {
        storageBuckets.OnStatesUpdated += {this, &StorageInternalWrapperBase::OnStorageBucketsStatesUpdated};
    }

    bool GetValueFromStorageInternal(std::string_view key, Record& value) final {
        value = Get(key);
        return value != nullptr;
    }

    std::vector<std::string> KeysReadAtLoad() final {
        if (_manage.ManagedOnlySmartState) return {_config.KeySmartState};
        if (_manage.ManagedAllKeysInStorageInternal) return GetKeysFromStorageInternal();
        return {};
    }

    std::string Where(std::string_view key) const final {
        return fmt::format("the entry {} of {}", key,
                           _storageBuckets.PathOf(KeyInFile(key)).value_or("").string());
    }

protected:
    /// Null where the entry is absent.
    virtual const Json* FindEntryIn(const StoredValues& values, std::string_view key) const = 0;
    /// The key of the file's entry that holds the record.
    virtual std::string_view KeyInFile(std::string_view key) const = 0;

    void Forget(std::string_view key) {
        if (const auto refused = _refused.find(key); refused != _refused.end()) _refused.erase(refused);
    }

    virtual const StoredValue* FindEntry(std::string_view key) = 0;
    virtual void CacheEntry(std::string_view key, StoredValue value) = 0;

    StorageBuckets& _storageBuckets;
    const StateType _type;
    const ConfigStorageManage _manage;

private:
    /// Null where there is none, or it is refused.
    Record Get(std::string_view key) {
        const StoredValue* entry = FindEntry(key);
        if (!entry) return nullptr;
        if (Record record = entry->AsRecord(*_type.codec)) return record;

        const Json* json = entry->AsJson();
        if (!json) {
            // A storage of another type that shares the key has read or set it: the entry is that storage's,
            // and no damage of this one's to mend from an older copy.
            RirEreruv::Exception(fmt::format("A JSON object was expected for the key {}", key));
            return nullptr;
        }
        if (json->IsNull()) return nullptr;
        if (_refused.contains(key)) return nullptr;
        Conversion converted = Convert(json);
        if (!converted.fault) {
            CacheEntry(key, {converted.record, *_type.codec});
            return converted.record;
        }
        return Mend(key, std::move(converted));
    }

    struct Conversion {
        Record record;
        /// Why the entry is damaged, if it is: never what it holds.
        std::optional<std::string> fault;
    };

    /// A record that lenient readers mended on the way is damaged too, and comes with the record.
    Conversion Convert(const Json* json) const {
        if (!json || !json->IsObject()) return {nullptr, "is no object"};
        // Such a record would read as a new one, and its next save would drop what the file held.
        const auto* record = dynamic_cast<const RecordCodec*>(_type.codec);
        if (record && !json->Members().empty() &&
            std::ranges::none_of(json->Members(),
                                 [&](const auto& member) { return record->Find(member.first) != nullptr; }))
            return {_type.FromJson(Json::Object()), "holds only members that the game does not know"};
        ScopeRefusedValues refused;
        Record converted;
        try {
            converted = _type.FromJson(*json);
        } catch (const JsonError&) {
            return {nullptr, fmt::format("cannot be read as {}", TypeName(_type.codec->Type()))};
        }
        if (refused.Count() == 0) return {std::move(converted), std::nullopt};
        return {std::move(converted), fmt::format("holds {} refused value{} ({})", refused.Count(),
                                                  refused.Count() == 1 ? "" : "s", refused.FirstKind())};
    }

    /// A damaged entry is taken from the newest older copy of its file in which it is sound, and is then a
    /// change, so that the file is mended. Without one, a mended record stands, and otherwise the entry reads
    /// as absent and stays in the file, so that its next reads are quiet.
    Record Mend(std::string_view key, Conversion damaged) {
        std::vector<OlderCopy> read;
        const std::vector<OlderCopy>* copies = &read;
        if (!_faultsOfFile) {
            read = _storageBuckets.ReadOlderCopies(KeyInFile(key));
        } else {
            const std::filesystem::path file = _storageBuckets.PathOf(KeyInFile(key)).value_or("");
            auto [cached, isNew] = _faultsOfFile->olderCopies.try_emplace(file);
            if (isNew) cached->second = _storageBuckets.ReadOlderCopies(KeyInFile(key));
            copies = &cached->second;
        }
        Record older;
        const std::filesystem::path* copy = nullptr;
        for (const OlderCopy& candidate : *copies) {
            Conversion converted = Convert(FindEntryIn(candidate.values, key));
            if (converted.fault) continue;
            older = std::move(converted.record);
            copy = &candidate.path;
            break;
        }
        Record mended;
        std::string outcome = "and reads as absent";
        if (copy) {
            outcome = fmt::format("and is taken from {}", copy->filename().string());
            SetStorageInternal(key, older);
            mended = older;
        } else if (damaged.record) {
            outcome = "and what it refused reads as defaults";
            CacheEntry(key, {damaged.record, *_type.codec});
            mended = damaged.record;
        } else {
            _refused.emplace(key);
        }
        Report(key, *damaged.fault, outcome);
        return mended;
    }

    /// By the file and the kind of fault, never by what the entry holds. The key is the game's own unless
    /// it was found in the file, and a file's damaged entries are reported on one line: those read together
    /// by their count, and those that their storages read one by one by the first of them in a run.
    void Report(std::string_view key, std::string_view fault, std::string_view outcome) {
        const std::string file = _storageBuckets.PathOf(KeyInFile(key)).value_or("").string();
        if (_faultsOfFile) {
            if (_faultsOfFile->count++ == 0) {
                _faultsOfFile->file = file;
                _faultsOfFile->first = fmt::format("{}, {}", fault, outcome);
            }
            return;
        }
        // A document that is damaged is so for each of the many records that it holds.
        if (!Log::IsFirstOf("damaged entries of " + file)) return;
        Log::Error(fmt::format("The entry {} of {} {}, {}", key, file, fault, outcome));
    }

    /// Reads every entry that the file holds.
    void ReadAllKeys() {
        _faultsOfFile.emplace();
        for (const std::string& key : GetKeysFromStorageInternal()) Guarded([&] { Get(key); });
        const FaultsOfFile faults = std::move(*_faultsOfFile);
        _faultsOfFile.reset();
        if (faults.count == 1) Log::Error(fmt::format("An entry of {} {}", faults.file, faults.first));
        if (faults.count > 1)
            Log::Error(fmt::format("{} entries of {} are damaged; the first {}", faults.count, faults.file,
                                   faults.first));
    }

    void OnStorageBucketsStatesUpdated() {
        _refused.clear();
        if (_manage.ManagedOnlySmartState) {
            Guarded([this] { Get(_config.KeySmartState); });
        } else if (_manage.ManagedAllKeysInStorageInternal) {
            ReadAllKeys();
        }
        OnStatesUpdated();
    }

    const ConfigStorage _config;
    std::optional<FaultsOfFile> _faultsOfFile;
    /// Entries that read as absent, once reported, until they are set or removed.
    std::set<std::string, std::less<>> _refused;
};

/// Every record is an entry of the file.
class StorageInternalWrapper final : public StorageInternalWrapperBase {
public:
    using StorageInternalWrapperBase::StorageInternalWrapperBase;

    void SetStorageInternal(std::string_view key, Record state) override {
        Forget(key);
        _storageBuckets.SetObject(key, {std::move(state), *_type.codec});
    }
    void RemoveStorageInternal(std::string_view key) override {
        Forget(key);
        _storageBuckets.Remove(key);
    }
    std::vector<std::string> GetKeysFromStorageInternal() override { return _storageBuckets.Keys(); }

private:
    const StoredValue* FindEntry(std::string_view key) override { return _storageBuckets.GetObject(key); }
    const Json* FindEntryIn(const StoredValues& values, std::string_view key) const override {
        const StoredValue* entry = values.TryGet(key);
        return entry ? entry->AsJson() : nullptr;
    }
    std::string_view KeyInFile(std::string_view key) const override { return key; }
    void CacheEntry(std::string_view key, StoredValue value) override {
        _storageBuckets.SetObjectToCache(key, std::move(value));
    }
};

/// All records are in one entry, which leaves the file with the last of them.
class StorageInternalWrapperDictNested final : public StorageInternalWrapperBase {
public:
    StorageInternalWrapperDictNested(StorageBuckets& storageBuckets, StateType type,
                                     ConfigStorageManage manage, ConfigStorage config)
        : StorageInternalWrapperBase(storageBuckets, type, manage, std::move(config)),
          _keyDictionary(manage.KeyDictNested) {}

    void SetStorageInternal(std::string_view key, Record state) override {
        Forget(key);
        if (!TryGetDictionary()) _storageBuckets.SetObject(_keyDictionary, StoredValue(StoredValues()));
        TryGetDictionary()->insert_or_assign(key, {std::move(state), *_type.codec});
        ReportChange();
    }

    void RemoveStorageInternal(std::string_view key) override {
        Forget(key);
        StoredValues* dictionary = TryGetDictionary();
        if (!dictionary) return;
        dictionary->erase(key);
        if (dictionary->empty()) {
            _storageBuckets.Remove(_keyDictionary);
        } else {
            ReportChange();
        }
    }

    std::vector<std::string> GetKeysFromStorageInternal() override {
        std::vector<std::string> keys;
        if (const StoredValues* dictionary = TryGetDictionary()) {
            for (const auto& [key, value] : *dictionary) keys.push_back(key);
        }
        return keys;
    }

private:
    const StoredValue* FindEntry(std::string_view key) override {
        const StoredValues* dictionary = TryGetDictionary();
        return dictionary ? dictionary->TryGet(key) : nullptr;
    }

    void CacheEntry(std::string_view key, StoredValue value) override {
        TryGetDictionary()->at(key) = std::move(value);
    }

    const Json* FindEntryIn(const StoredValues& values, std::string_view key) const override {
        const StoredValue* entry = values.TryGet(_keyDictionary);
        const Json* dictionary = entry ? entry->AsJson() : nullptr;
        return dictionary ? dictionary->Find(key) : nullptr;
    }
    std::string_view KeyInFile(std::string_view) const override { return _keyDictionary; }

    /// Null when the entry is absent or no object.
    StoredValues* TryGetDictionary() {
        const StoredValue* entry = _storageBuckets.GetObject(_keyDictionary);
        if (!entry) return nullptr;
        const Json* json = entry->AsJson();
        if (!json || !json->IsObject()) return entry->AsDictionary();

        const StoredValue dictionary(ToStoredValues(*json));
        _storageBuckets.SetObjectToCache(_keyDictionary, dictionary);
        return dictionary.AsDictionary();
    }

    void ReportChange() {
        _storageBuckets.SetObject(_keyDictionary, *_storageBuckets.GetObject(_keyDictionary));
    }
    const std::string _keyDictionary;
};

}  // namespace

std::unique_ptr<IStorageInternalWrapper> CreateStorageInternalWrapper(StorageBuckets& buckets, StateType type,
                                                                      const ConfigStorageManage& manage,
                                                                      const ConfigStorage& config) {
    if (manage.UseDictNested)
        return std::make_unique<StorageInternalWrapperDictNested>(buckets, type, manage, config);
    return std::make_unique<StorageInternalWrapper>(buckets, type, manage, config);
}

}  // namespace jigsaw::inline storage
