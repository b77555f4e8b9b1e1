// The collector component's storages over its document layer: a flat storage whose values are texts in the
// fields of one document, and state storages that keep states in memory and write each change through a
// strategy, into the fields of one document or into a bucketed collection. Nothing is read or written
// before what lies below has loaded. Used from one thread at a time.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/log.hpp"
#include "engine/reflect/json.hpp"
#include "services/collector/internal_logger.hpp"
#include "services/collector/storage/document_save.hpp"
#include "services/collector/storage/documents.hpp"
#include "services/collector/storage/key_value_storage.hpp"
#include "services/collector/storage/serializers.hpp"
#include "services/collector/storage/state_storages.hpp"

namespace jigsaw::inline services::collector {

/// Every kind is kept as text: numbers in decimal, floats in the invariant form, booleans as "True" or
/// "False", date-times as their ticks. Ints, floats and booleans that do not read are 0 or false; longs and
/// date-times that do not read throw std::invalid_argument. Any kind of test answers whether the key is held.
class StorageDocumentBase : public IStorage {
public:
    bool Has(std::string_view key) override;
    bool Has(std::string_view key, StorageKind) override { return Has(key); }
    void SetValue(std::string_view key, StorageValue value) override;
    StorageValue GetValue(std::string_view key, StorageValue defaultValue) override;

protected:
    virtual bool IsLoaded() = 0;
    virtual IDocumentStored* Document() = 0;
    virtual IDocumentStored& DocumentOrNew() = 0;
};

/// The provider must outlive the storage.
template <class TDocument>
class StorageDocument final : public StorageDocumentBase {
public:
    explicit StorageDocument(IProviderDocumentStored<TDocument>& providerDocumentStored)
        : _providerDocumentStored(providerDocumentStored) {}

protected:
    bool IsLoaded() override { return _providerDocumentStored.IsLoaded(); }
    IDocumentStored* Document() override { return _providerDocumentStored.GetDocument().get(); }
    IDocumentStored& DocumentOrNew() override {
        if (auto document = _providerDocumentStored.GetDocument()) return *document;
        return *_providerDocumentStored.CreateDocument();
    }

private:
    IProviderDocumentStored<TDocument>& _providerDocumentStored;
};

/// Where a state storage's states live.
template <class TState>
class IStrategyStatesDocument {
public:
    virtual ~IStrategyStatesDocument() = default;
    virtual bool CanOperate() = 0;
    /// A state of none deletes.
    virtual void AddChangeToDocument(const std::string& key, std::optional<TState> state) = 0;
    /// Every key held, with none where what it holds is no TState.
    virtual std::optional<std::map<std::string, std::optional<TState>>> LoadStates() = 0;
};

/// Each state one entry of a bucketed collection, which must outlive the strategy.
template <class TState>
class StrategyStatesDocumentCollection final : public IStrategyStatesDocument<TState> {
public:
    explicit StrategyStatesDocumentCollection(IProviderCollectionStates<TState>& providerCollectionStates)
        : _providerCollectionStates(providerCollectionStates) {}

    bool CanOperate() override { return _providerCollectionStates.IsLoaded(); }
    void AddChangeToDocument(const std::string& key, std::optional<TState> state) override {
        _providerCollectionStates.SetState(key,
                                           state ? std::make_shared<TState>(std::move(*state)) : nullptr);
    }
    std::optional<std::map<std::string, std::optional<TState>>> LoadStates() override {
        std::map<std::string, std::optional<TState>> states;
        for (const auto& [key, state] : _providerCollectionStates.GetStates())
            states.emplace(key, state ? std::optional<TState>(*state) : std::nullopt);
        return states;
    }

private:
    IProviderCollectionStates<TState>& _providerCollectionStates;
};

/// Each state one field of the provided document, which must outlive the strategy. A field that holds no
/// such state loads as none.
template <class TState, class TDocument>
class StrategyStatesDocumentFieldByKey final : public IStrategyStatesDocument<TState> {
public:
    explicit StrategyStatesDocumentFieldByKey(IProviderDocumentStored<TDocument>& providerDocumentStored)
        : _providerDocumentStored(providerDocumentStored) {}

    bool CanOperate() override { return _providerDocumentStored.IsLoaded(); }
    void AddChangeToDocument(const std::string& key, std::optional<TState> state) override {
        auto document = _providerDocumentStored.GetDocument();
        if (!document) document = _providerDocumentStored.CreateDocument();
        document->AddFieldChange(key, state ? std::any(std::move(*state)) : std::any());
    }
    std::optional<std::map<std::string, std::optional<TState>>> LoadStates() override {
        std::map<std::string, std::optional<TState>> states;
        const auto document = _providerDocumentStored.GetDocument();
        const std::optional<DocumentData> data = document ? document->GetData() : std::nullopt;
        if (!data) return states;
        for (const auto& [key, value] : *data) {
            const TState* state = std::any_cast<TState>(&value);
            states.emplace(key, state ? std::optional<TState>(*state) : std::nullopt);
        }
        return states;
    }

private:
    IProviderDocumentStored<TDocument>& _providerDocumentStored;
};

/// States kept as they are, none included. Without a comparer every set is written; with one, a set of the
/// state held is not. The strategy must outlive the storage.
template <class TState>
class StorageStatesDocumentNonSerialized final : public IStorageStates<std::optional<TState>>,
                                                 public IHandlerClearDataCacheRemote {
public:
    using Comparer = std::function<bool(const TState&, const TState&)>;

    StorageStatesDocumentNonSerialized(Comparer comparerState,
                                       IStrategyStatesDocument<TState>& strategyStatesDocument)
        : _comparerState(std::move(comparerState)), _strategyStatesDocument(strategyStatesDocument) {}

    std::optional<std::vector<std::string>> KeysOfStates() override {
        if (!_strategyStatesDocument.CanOperate() || !TryLoadStates()) return std::nullopt;
        std::vector<std::string> keys;
        for (const auto& [key, state] : *_states) keys.push_back(key);
        return keys;
    }

    void SetState(const std::string& key, std::optional<TState> value) override {
        if (!_strategyStatesDocument.CanOperate() || !TryLoadStates()) return;
        if (IsStatesEquals(GetState(key, std::nullopt), value)) return;
        _states->insert_or_assign(key, value);
        _strategyStatesDocument.AddChangeToDocument(key, std::move(value));
    }

    std::optional<TState> GetState(const std::string& key, std::optional<TState> defaultValue) override {
        if (!Has(key)) return defaultValue;
        const auto held = _states->find(key);
        return held != _states->end() ? held->second : defaultValue;
    }

    void DeleteState(const std::string& key) override {
        if (!Has(key)) return;
        _states->erase(key);
        _strategyStatesDocument.AddChangeToDocument(key, std::nullopt);
    }

    bool Has(const std::string& key) override {
        return _strategyStatesDocument.CanOperate() && TryLoadStates() && _states->contains(key);
    }

    void ClearCacheOfData() override { _states.reset(); }

private:
    bool TryLoadStates() {
        if (!_states) _states = _strategyStatesDocument.LoadStates();
        return _states.has_value();
    }

    /// Never for a state that is absent, nor without a comparer.
    bool IsStatesEquals(const std::optional<TState>& a, const std::optional<TState>& b) const {
        return a && b && _comparerState && _comparerState(*a, *b);
    }

    Comparer _comparerState;
    IStrategyStatesDocument<TState>& _strategyStatesDocument;
    std::optional<std::map<std::string, std::optional<TState>>> _states;
};

/// States kept as JSON texts below, and as objects in a cache. A text that does not read is reported,
/// removed and answered with the default. The strategy and the logger must outlive the storage.
template <class TState>
class StorageStatesDocumentSerialized final : public IStorageStates<std::optional<TState>>,
                                              public IHandlerClearDataCacheRemote {
public:
    using Comparer = std::function<bool(const TState&, const TState&)>;

    StorageStatesDocumentSerialized(Comparer comparerState,
                                    IStrategyStatesDocument<std::string>& strategyStatesDocument,
                                    IInternalLogger& logger, SharedSerializer serializer = nullptr)
        : _comparerState(std::move(comparerState)),
          _strategyStatesDocument(strategyStatesDocument),
          _logger(logger),
          _serializer(SerializerJsonLibrary::OrDefault(std::move(serializer))) {}

    std::optional<std::vector<std::string>> KeysOfStates() override {
        if (!_strategyStatesDocument.CanOperate() || !TryLoadStates()) return std::nullopt;
        std::vector<std::string> keys;
        for (const auto& [key, text] : *SerializedStates) keys.push_back(key);
        return keys;
    }

    void SetState(const std::string& key, std::optional<TState> value) override {
        if (!_strategyStatesDocument.CanOperate() || !TryLoadStates()) return;
        if (IsStatesEquals(GetState(key, std::nullopt), value)) return;
        // None is stored too, as the text "null": it reads as none while cached, and as the caller's default
        // once read again from the text.
        std::string text = value ? _serializer->Serialize(*value) : std::string("null");
        _cachedStates.insert_or_assign(key, value);
        SerializedStates->insert_or_assign(key, text);
        _strategyStatesDocument.AddChangeToDocument(key, std::move(text));
    }

    std::optional<TState> GetState(const std::string& key, std::optional<TState> defaultValue) override {
        if (!Has(key)) return defaultValue;
        if (const auto cached = _cachedStates.find(key); cached != _cachedStates.end()) return cached->second;
        const auto stored = SerializedStates->find(key);
        if (stored == SerializedStates->end() || !stored->second || stored->second->empty()) {
            DeleteState(key);
            return defaultValue;
        }
        try {
            std::optional<TState> state =
                _serializer->Deserialize<std::optional<TState>>(*stored->second, defaultValue);
            _cachedStates.insert_or_assign(key, state);
            return state;
        } catch (const JsonError& error) {
            // Its message may quote the stored value, which is the player's own.
            const std::string report = "Cant deserialize value (its text is left out" + error.Members() + ")";
            _logger.LogException(std::make_exception_ptr(std::runtime_error(report)));
            Log::Warning(report);
        } catch (const std::exception& error) {
            _logger.LogException(std::current_exception());
            Log::Warning(fmt::format("Cant deserialize value {}", error.what()));
        }
        DeleteState(key);
        return defaultValue;
    }

    void DeleteState(const std::string& key) override {
        if (!Has(key)) return;
        SerializedStates->erase(key);
        _cachedStates.erase(key);
        _strategyStatesDocument.AddChangeToDocument(key, std::nullopt);
    }

    bool Has(const std::string& key) override {
        return _strategyStatesDocument.CanOperate() && TryLoadStates() && SerializedStates->contains(key);
    }

    void ClearCacheOfData() override {
        SerializedStates.reset();
        _cachedStates.clear();
    }

    /// None until first loaded; a key may hold none.
    std::optional<std::map<std::string, std::optional<std::string>>> SerializedStates;

private:
    bool TryLoadStates() {
        if (!SerializedStates) SerializedStates = _strategyStatesDocument.LoadStates();
        return SerializedStates.has_value();
    }

    /// Never for a state that is absent, nor without a comparer.
    bool IsStatesEquals(const std::optional<TState>& a, const std::optional<TState>& b) const {
        return a && b && _comparerState && _comparerState(*a, *b);
    }

    Comparer _comparerState;
    IStrategyStatesDocument<std::string>& _strategyStatesDocument;
    IInternalLogger& _logger;
    SharedSerializer _serializer;
    /// What was set or read, none included.
    std::map<std::string, std::optional<TState>> _cachedStates;
};

}  // namespace jigsaw::inline services::collector
