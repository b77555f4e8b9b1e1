// The collector component's local document files and what makes them: numbered bucket documents, the save
// handler that collects their changes, and the converters of their text. A local document keeps its fields
// in memory only; reading, saving and deleting it touch no file, and its file provider is none.
#pragma once

#include <fmt/format.h>

#include <any>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "services/collector/storage/document_save.hpp"
#include "services/collector/storage/key_value_storage.hpp"
#include "services/collector/storage/line_file_backups.hpp"
#include "services/collector/storage/serializers.hpp"
#include "services/collector/storage/synchronized_collections.hpp"
#include "services/collector/strings_stream_file_provider.hpp"

namespace jigsaw::inline services::collector {

/// Made shared, as the factory makes it: a change held for saving keeps its document alive until it is saved.
class DocumentStoredFile final : public IDocumentStored,
                                 public std::enable_shared_from_this<DocumentStoredFile> {
public:
    /// The handler and the logger must outlive the document.
    DocumentStoredFile(std::string id, std::unique_ptr<IStringsStreamFileProvider> stringsStreamFileProvider,
                       IHandlerDocumentSave<DocumentStoredFile>& handlerDocumentSave, IInternalLogger& logger)
        : _id(std::move(id)),
          _stringsStreamFileProvider(std::move(stringsStreamFileProvider)),
          _handlerDocumentSave(handlerDocumentSave),
          _logger(logger) {}

    const std::string& Id() const override { return _id; }
    std::optional<DocumentData> GetData() const override {
        const std::scoped_lock lock(_dataLock);
        return _data;
    }

    /// Goes to the save handler, which updates the field.
    void AddFieldChange(const std::string& key, std::any value) override {
        _handlerDocumentSave.AddDocumentChange(*this, key, std::move(value));
    }

    /// A value of none removes the field. From any thread.
    void UpdateField(const std::string& key, std::any value);

    void Read() {}
    void Delete() override {}
    /// Runs `SaveSync` on a worker and comes back to the main thread.
    Task<> Save();
    /// Writes nothing: in this form of the library a document lives in memory only.
    static void SaveSync() {}

private:
    std::string _id;
    std::unique_ptr<IStringsStreamFileProvider> _stringsStreamFileProvider;
    IHandlerDocumentSave<DocumentStoredFile>& _handlerDocumentSave;
    [[maybe_unused]] IInternalLogger& _logger;
    mutable std::mutex _dataLock;
    std::optional<DocumentData> _data;
};

/// Marks the documents that changed, and saves them one after another when asked.
class HandlerDocumentSaveFile final : public IHandlerDocumentSave<DocumentStoredFile>, public Owner {
public:
    bool HasChangesToSend() override { return _documentsChanged.Count() > 0; }
    bool CanAddChange(DocumentStoredFile&) override { return true; }
    void AddDocumentChange(DocumentStoredFile& document, const std::string& key, std::any value) override;
    void PrepareChangesToSend() override;

    /// Stops at the first save that fails, keeping the documents still to save.
    Task<> SendChanges() override;

private:
    SynchronizedHashSet<std::shared_ptr<DocumentStoredFile>> _documentsChanged;
    SynchronizedHashSet<std::shared_ptr<DocumentStoredFile>> _documentsToSend;
};

class IConverterStorageData;

class IBuilderPathBucket {
public:
    virtual ~IBuilderPathBucket() = default;
    virtual std::filesystem::path BuildPath(const std::string& id) const = 0;
};

/// A bucket's file below one root folder, named by its id.
class BuilderPathBucket final : public IBuilderPathBucket {
public:
    explicit BuilderPathBucket(std::filesystem::path pathRoot) : _pathRoot(std::move(pathRoot)) {}

    std::filesystem::path BuildPath(const std::string& id) const override { return _pathRoot / id; }

private:
    std::filesystem::path _pathRoot;
};

class IFactoryProviderFile {
public:
    virtual ~IFactoryProviderFile() = default;
    virtual std::unique_ptr<IStringsStreamFileProvider> Create(const std::filesystem::path& pathMain,
                                                               const std::string& fileId) = 0;
};

/// Given what a document's file would be made of, its line files, their backups and the converter of their
/// text; in this form of the library it makes none, and no document has a file behind it. What it is given
/// must outlive it.
class FactoryProviderFile final : public IFactoryProviderFile {
public:
    FactoryProviderFile(const FactoryStorageFileText& factoryStorageFileText,
                        const FactoryContainerBackups& factoryContainerBackups, IInternalLogger& logger,
                        const IConverterStorageData& converterStorageData)
        : _factoryStorageFileText(factoryStorageFileText),
          _factoryContainerBackups(factoryContainerBackups),
          _logger(logger),
          _converterStorageData(converterStorageData) {}

    std::unique_ptr<IStringsStreamFileProvider> Create(const std::filesystem::path&,
                                                       const std::string&) override {
        return nullptr;
    }

private:
    [[maybe_unused]] const FactoryStorageFileText& _factoryStorageFileText;
    [[maybe_unused]] const FactoryContainerBackups& _factoryContainerBackups;
    [[maybe_unused]] IInternalLogger& _logger;
    [[maybe_unused]] const IConverterStorageData& _converterStorageData;
};

class IFactoryDocumentFileBucket {
public:
    virtual ~IFactoryDocumentFileBucket() = default;
    virtual std::shared_ptr<DocumentStoredFile> Create(int index) = 0;
};

/// Documents whose ids fill a template with one slot, such as "bucket_{0}", with their number. What it is
/// given must outlive it.
class FactoryDocumentFileBucket final : public IFactoryDocumentFileBucket {
public:
    FactoryDocumentFileBucket(IHandlerDocumentSave<DocumentStoredFile>& handlerDocumentSave,
                              const IBuilderPathBucket& builderPathBucket, std::string templateBucketId,
                              IFactoryProviderFile& factoryProviderFile, IInternalLogger& logger)
        : _handlerDocumentSave(handlerDocumentSave),
          _builderPathBucket(builderPathBucket),
          _templateBucketId(std::move(templateBucketId)),
          _factoryProviderFile(factoryProviderFile),
          _logger(logger) {}

    std::shared_ptr<DocumentStoredFile> Create(int index) override;

private:
    IHandlerDocumentSave<DocumentStoredFile>& _handlerDocumentSave;
    const IBuilderPathBucket& _builderPathBucket;
    std::string _templateBucketId;
    IFactoryProviderFile& _factoryProviderFile;
    IInternalLogger& _logger;
};

/// The single local document number 1, made at the first load. It counts as loaded even when the read
/// failed, so storages over it work on what it holds.
class ProviderDocumentStoredFile final : public IProviderDocumentStored<DocumentStoredFile>, public ILoader {
public:
    static constexpr int IndexDocument = 1;

    ProviderDocumentStoredFile(IFactoryDocumentFileBucket& factoryDocumentFileBucket, IInternalLogger& logger)
        : _factoryDocumentFileBucket(factoryDocumentFileBucket), _logger(logger) {}

    void Load() override;
    bool IsLoaded() override { return _loaded; }
    std::shared_ptr<DocumentStoredFile> GetDocument() override { return _documentStored; }
    std::shared_ptr<DocumentStoredFile> CreateDocument() override { return _documentStored; }

private:
    IFactoryDocumentFileBucket& _factoryDocumentFileBucket;
    IInternalLogger& _logger;
    std::shared_ptr<DocumentStoredFile> _documentStored;
    bool _loaded = false;
};

/// Loads `countBuckets` new documents numbered from 1 in place of those it held. A failure is logged.
template <class TBase>
class ProviderCollectionBucketFile final : public TBase, public ILoader {
public:
    ProviderCollectionBucketFile(IFactoryDocumentFileBucket& factoryDocumentBucket, int countBuckets,
                                 int limitDocumentsCount, IInternalLogger& logger)
        : TBase(limitDocumentsCount),
          _factoryDocumentBucket(factoryDocumentBucket),
          _countBuckets(countBuckets),
          _logger(logger) {}

    void Load() override {
        try {
            this->ClearBuckets();
            LoadBuckets();
        } catch (...) {
            _logger.LogException(std::current_exception());
        }
    }

    /// Documents 1 to `countBuckets`, each read as it is made.
    void LoadBuckets() {
        for (int index = 1; index <= _countBuckets; ++index) {
            std::shared_ptr<DocumentStoredFile> document = CreateNewDocumentBucket(index);
            document->Read();
            this->AddBucket(index, std::move(document));
        }
        _loaded = true;
    }

    bool IsLoaded() override { return _loaded; }

protected:
    std::shared_ptr<DocumentStoredFile> CreateNewDocumentBucket(int index) override {
        return _factoryDocumentBucket.Create(index);
    }

private:
    IFactoryDocumentFileBucket& _factoryDocumentBucket;
    int _countBuckets;
    IInternalLogger& _logger;
    bool _loaded = false;
};

using ProviderCollectionFieldedBucketFile =
    ProviderCollectionBucketFile<ProviderCollectionFieldedBucketBase<DocumentStoredFile>>;
template <class T>
using ProviderCollectionStatesBucketFile =
    ProviderCollectionBucketFile<ProviderCollectionStatesBucketBase<T, DocumentStoredFile>>;

/// Values as the text of a document's file: what the serializer writes, and what a converter makes of it.
class IConverterStorageData {
public:
    /// The serializer must outlive the converter.
    explicit IConverterStorageData(const ISerializer& serializer) : _serializer(serializer) {}
    virtual ~IConverterStorageData() = default;

    /// A missing or empty text is none. One that will not read is reported by the name of the `file` it was
    /// read from, where the converter reports anything.
    template <class T>
    std::optional<T> Parse(const std::optional<std::string>& text, std::string_view file = {}) const {
        if (!text || text->empty()) return std::nullopt;
        const std::optional<std::string> plain = ToPlainText(*text, file);
        if (!plain || plain->empty()) return std::nullopt;
        return _serializer.Deserialize<std::optional<T>>(*plain, std::nullopt);
    }

    template <class T>
    std::optional<std::string> Serialize(const T& value) const {
        return FromPlainText(_serializer.Serialize(value));
    }

protected:
    virtual std::optional<std::string> ToPlainText(const std::string& text, std::string_view file) const = 0;
    virtual std::optional<std::string> FromPlainText(std::string plainText) const = 0;

private:
    const ISerializer& _serializer;
};

/// The serializer's text itself.
class ConverterStorageDataSerialized final : public IConverterStorageData {
public:
    using IConverterStorageData::IConverterStorageData;

protected:
    std::optional<std::string> ToPlainText(const std::string& text, std::string_view) const override {
        return text;
    }
    std::optional<std::string> FromPlainText(std::string plainText) const override { return plainText; }
};

/// The serializer's text, encrypted; a text that decrypts to none is none.
class ConverterStorageDataSerializedEncrypted final : public IConverterStorageData {
public:
    /// Both must outlive the converter.
    ConverterStorageDataSerializedEncrypted(const ISerializer& serializer, IEncryptor& encryptor)
        : IConverterStorageData(serializer), _encryptor(encryptor) {}

protected:
    std::optional<std::string> ToPlainText(const std::string& text, std::string_view file) const override {
        return _encryptor.Decrypt(text, file);
    }
    std::optional<std::string> FromPlainText(std::string plainText) const override {
        return _encryptor.Encrypt(plainText);
    }

private:
    IEncryptor& _encryptor;
};

}  // namespace jigsaw::inline services::collector
