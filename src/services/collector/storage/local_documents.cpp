/*
 * Collects field changes to documents held in memory and runs their saves in two steps. A change
 * updates its document at once and marks it; PrepareChangesToSend moves the marked ones to a
 * second set, which SendChanges walks and then empties.
 */
#include "services/collector/storage/local_documents.hpp"

#include "engine/task/workers.hpp"

namespace jigsaw::inline services::collector {

void DocumentStoredFile::UpdateField(const std::string& key, std::any value) {
    const std::scoped_lock lock(_dataLock);
    // Made even for a removal, so GetData then answers data without fields, no longer none.
    if (!_data) _data.emplace();
    if (value.has_value())
        _data->insert_or_assign(key, std::move(value));
    else
        _data->erase(key);
}

namespace {

/// Asks nothing of the document, which may go before the worker is done.
Task<> SaveSyncOnWorker() {
    co_await RunOnWorker([] { DocumentStoredFile::SaveSync(); });
}

}  // namespace

Task<> DocumentStoredFile::Save() {
    return SaveSyncOnWorker();
}

void HandlerDocumentSaveFile::AddDocumentChange(DocumentStoredFile& document, const std::string& key,
                                                std::any value) {
    document.UpdateField(key, std::move(value));
    // The document must already be owned by a shared_ptr, else shared_from_this throws
    // std::bad_weak_ptr.
    _documentsChanged.Add(document.shared_from_this());
}

void HandlerDocumentSaveFile::PrepareChangesToSend() {
    // Adds to whatever a failed send left behind, so those documents are tried again.
    _documentsToSend.AddRange(_documentsChanged);
    _documentsChanged.Clear();
}

Task<> HandlerDocumentSaveFile::SendChanges() {
    for (const std::shared_ptr<DocumentStoredFile>& document : _documentsToSend.GetEnumerator())
        co_await document->Save();
    _documentsToSend.Clear();
}

std::shared_ptr<DocumentStoredFile> FactoryDocumentFileBucket::Create(int index) {
    const std::string id = fmt::format(fmt::runtime(_templateBucketId), index);
    return std::make_shared<DocumentStoredFile>(
        id, _factoryProviderFile.Create(_builderPathBucket.BuildPath(id), id), _handlerDocumentSave, _logger);
}

void ProviderDocumentStoredFile::Load() {
    _loaded = false;
    // A repeated load keeps the document, so pointers handed out earlier still refer to the
    // current one.
    if (!_documentStored) _documentStored = _factoryDocumentFileBucket.Create(IndexDocument);
    try {
        _documentStored->Read();
    } catch (...) {
        _logger.LogException(std::current_exception());
    }
    _loaded = true;
}

}  // namespace jigsaw::inline services::collector
