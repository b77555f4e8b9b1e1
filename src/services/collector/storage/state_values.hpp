// Whole objects as values of the collector component's storage: one kept as JSON under a string key, read
// when first asked for and again on every outside change, and one kept as a JSON file of its own.
#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/files.hpp"
#include "engine/reflect/json.hpp"
#include "services/collector/internal_logger.hpp"
#include "services/collector/storage/serializers.hpp"
#include "services/collector/storage/value_containers.hpp"

namespace jigsaw::inline services::collector {

class IStorageValueStateLoader {
public:
    virtual ~IStorageValueStateLoader() = default;
    /// Reads the state again from the storage; one that cannot be read is logged and left none.
    virtual void LoadState() = 0;
};

/// A T, handed out as a TReturn that it derives from. Its default lives in memory only, until a set. The
/// storage and the logger must outlive it.
template <class T, class TReturn = T>
class StorageValueState final : public IStorageValueContainer<std::shared_ptr<TReturn>>,
                                public IStorageValueStateLoader,
                                public Owner {
public:
    using Value = std::shared_ptr<TReturn>;

    StorageValueState(IStorage& storage, std::string keyStorage, SharedSerializer serializer,
                      IInternalLogger& logger, std::function<std::shared_ptr<T>()> providerDefault = {})
        : _keyStorage(std::move(keyStorage)),
          _serializer(SerializerJsonLibrary::OrDefault(std::move(serializer))),
          _logger(logger),
          _providerDefault(std::move(providerDefault)),
          _storageValueContainer(storage, true, _keyStorage, std::optional<std::string>()) {
        _storageValueContainer.OnChangedExternally += {this, &StorageValueState::Reload};
    }

    void LoadState() override {
        const std::optional<std::string> text = _storageValueContainer.GetValue();
        _state = nullptr;
        if (!text || text->empty()) return;
        try {
            _state = _serializer->Deserialize<std::shared_ptr<T>>(*text, nullptr);
        } catch (const JsonError& error) {
            // Its message may quote the value, which is the player's own.
            _logger.LogException(std::make_exception_ptr(std::runtime_error(fmt::format(
                "Cant parse json for key {} (its value is left out{})", _keyStorage, error.Members()))));
        } catch (const std::exception& error) {
            _logger.LogException(std::make_exception_ptr(
                std::runtime_error(fmt::format("Cant parse json for key {} {}", _keyStorage, error.what()))));
        }
    }

    Value GetValue() override {
        if (!_state) LoadState();
        if (!_state) _state = Default();
        return _state;
    }

    /// One that is no T changes nothing.
    void SetValue(Value state) override {
        auto own = std::dynamic_pointer_cast<T>(state);
        if (!own) return;
        _state = own;
        _storageValueContainer.SetValue(_serializer->Serialize(*own));
        this->NotifyChanged();
    }

private:
    std::shared_ptr<T> Default() const {
        std::shared_ptr<T> made = _providerDefault ? _providerDefault() : nullptr;
        return made ? made : std::make_shared<T>();
    }

    void Reload(std::optional<std::string>) {
        LoadState();
        if (!_state) _state = Default();
        this->NotifyChangedExternally();
    }

    std::string _keyStorage;
    SharedSerializer _serializer;
    IInternalLogger& _logger;
    std::function<std::shared_ptr<T>()> _providerDefault;
    StorageValueContainerString _storageValueContainer;
    std::shared_ptr<T> _state;
};

/// Makes state values over one storage, each with a serializer of its own. A template cannot be virtual, so
/// the typed operation is written once here over the two that an implementation gives.
class IFactoryStorageValueState {
public:
    virtual ~IFactoryStorageValueState() = default;

    /// With no default object: a missing state is a newly constructed T. The logger must outlive the state.
    template <class T, class TReturn = T>
    std::unique_ptr<StorageValueState<T, TReturn>> CreateProviderState(std::string key,
                                                                       IInternalLogger& logger) {
        return std::make_unique<StorageValueState<T, TReturn>>(Storage(), std::move(key), CreateSerializer(),
                                                               logger);
    }

private:
    /// Outlives what the factory makes.
    virtual IStorage& Storage() = 0;
    /// Asked once for each state made.
    virtual SharedSerializer CreateSerializer() = 0;
};

/// The storage must outlive what the factory makes.
class FactoryStorageValueStateJson final : public IFactoryStorageValueState {
public:
    FactoryStorageValueStateJson(IStorage& storage, std::function<SharedSerializer()> serializerFactory)
        : _storage(storage), _serializerFactory(std::move(serializerFactory)) {}

private:
    IStorage& Storage() override { return _storage; }
    SharedSerializer CreateSerializer() override { return _serializerFactory(); }

    IStorage& _storage;
    std::function<SharedSerializer()> _serializerFactory;
};

/// A T as the whole of a UTF-8 JSON file. A missing, unreadable or unparseable file gives a built instance,
/// the last two logged; it never reloads by itself. Failures to write are logged and keep the value set.
template <class T>
class ContainerFileSerializable final : public IStorageValueContainer<std::shared_ptr<T>> {
public:
    using Value = std::shared_ptr<T>;

    /// The logger must outlive it.
    ContainerFileSerializable(std::filesystem::path filePath, IInternalLogger& logger,
                              std::function<Value()> instanceFactory = {},
                              SharedSerializer serializer = nullptr, bool lazyLoad = true)
        : _filePath(std::move(filePath)),
          _logger(logger),
          _instanceFactory(std::move(instanceFactory)),
          // Without one, the engine's own JSON; the library's default would write the same text.
          _serializer(serializer ? std::move(serializer) : std::make_shared<const SerializerJsonBuiltin>()),
          _folderSave(_filePath.parent_path()) {
        if (!lazyLoad) Load();
    }

    Value GetValue() override {
        if (!_isLoaded) Load();
        return _value;
    }

    /// None writes nothing and keeps the file.
    void SetValue(Value state) override {
        _value = std::move(state);
        _isLoaded = true;
        Save();
        this->NotifyChanged();
    }

private:
    void Load() {
        try {
            if (std::filesystem::exists(_filePath)) {
                _value = _serializer->Deserialize<Value>(ReadFile(_filePath), nullptr);
                if (!_value) BuildInstance();
                _isLoaded = true;
                return;
            }
        } catch (...) {
            _logger.LogException(std::current_exception());
        }
        BuildInstance();
    }

    void BuildInstance() {
        _value = _instanceFactory ? _instanceFactory() : nullptr;
        if (!_value) _value = std::make_shared<T>();
        _isLoaded = true;
    }

    void Save() {
        if (!_value) return;
        try {
            const std::string text = _serializer->Serialize(*_value);
            try {
                CreateFolder(_folderSave);
            } catch (...) {
                _logger.LogException(std::current_exception());
            }
            WriteFile(_filePath, text);
        } catch (...) {
            _logger.LogException(std::current_exception());
        }
    }

    std::filesystem::path _filePath;
    IInternalLogger& _logger;
    std::function<Value()> _instanceFactory;
    SharedSerializer _serializer;
    std::filesystem::path _folderSave;
    bool _isLoaded = false;
    Value _value;
};

}  // namespace jigsaw::inline services::collector
