/*
 * Holds the entries of a save file in memory and prepares their text for the change collector,
 * which does the saving. Changes may come before the file is read; the read merges the saved
 * entries beneath them, and only then does the document report to the collector. Revision numbers
 * record which state was last prepared, backed up and journaled. The factory keeps one document
 * for each bucket path and has them all written again when files vanish.
 */
#include "storage/buckets/document_stored_file.hpp"

#include <fmt/format.h>

#include <set>
#include <stdexcept>

#include "engine/core/folder_lock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/parse.hpp"
#include "storage/buckets/service_send_changes.hpp"

namespace jigsaw::inline storage {
namespace {

/// What `values` already holds wins, key by key, also inside a dictionary.
void AddMissing(StoredValues& values, const StoredValues& saved) {
    for (const auto& [key, value] : saved) {
        // An existing entry stays as it is, and is returned for the merge below. Values {a: {x:
        // 1}} with saved {a: {x: 5, y: 2}, b: 3} become {a: {x: 1, y: 2}, b: 3}.
        const auto entry = values.try_emplace(key, value).first;
        StoredValues* dictionary = entry->second.AsDictionary();
        if (dictionary && value.AsJson()->IsObject())
            AddMissing(*dictionary, ToStoredValues(*value.AsJson()));
    }
}

}  // namespace

DocumentStoredFile::DocumentStoredFile(IProviderFile& providerFile, ICollectorDocumentsChanges& collector)
    : _providerFile(providerFile), _collectorDocumentsChanges(collector) {}

Task<> DocumentStoredFile::Read() {
    ReadFile();
    co_return;
}

void DocumentStoredFile::ReadFile() {
    if (_isRead) return;

    const auto [status, saved, reason] = _providerFile.Read();
    // The throw leaves `_isRead` false, so later changes are not reported to the collector, and
    // another call of Read tries the file again.
    if (status == ResultReadFile::Status::Unreadable) {
        throw std::runtime_error(fmt::format("{} cannot be read ({}), and will not be written in this run",
                                             _providerFile.Path().string(), reason));
    }
    // A damaged document in a folder that another game has taken is that game's to set aside.
    if (status == ResultReadFile::Status::Damaged && !FolderLock::IsAnyTaken()) {
        Log::Error(fmt::format("Every copy of {} is damaged ({}), and is set aside",
                               _providerFile.Path().string(), reason));
        _providerFile.SetAside();
    }

    _isRead = true;
    // Reports the changes made before the read, which ReportChange could not pass on until
    // `_isRead` was set. This must come before the merge: afterwards the saved entries would make
    // a plain load look like a change.
    if (!_data.empty()) ReportChange();
    AddMissing(_data, saved);
}

void DocumentStoredFile::Set(std::string_view key, StoredValue value) {
    _data.insert_or_assign(key, std::move(value));
    ReportChange();
}

void DocumentStoredFile::Remove(std::string_view key) {
    _data.erase(key);
    ReportChange();
}

void DocumentStoredFile::SetObjectToCache(std::string_view key, StoredValue value) {
    _data.insert_or_assign(key, std::move(value));
}

std::optional<SaveOfFile> DocumentStoredFile::PrepareSave() {
    // A backup is due only for a revision that has none. At revision 3 with 2 backed up, the save
    // carries a backup; once that has succeeded, another save of revision 3 goes without.
    const bool withBackup = _revision != _revisionBackedUp;
    std::optional<SaveOfFile> save = _providerFile.Prepare(_data, withBackup);
    // A refused text would be refused again until the entries change, in the journal too.
    _revisionJournaled = _revision;
    if (!save) return std::nullopt;
    _isBackupPrepared = withBackup;
    _revisionPrepared = _revision;
    return save;
}

void DocumentStoredFile::FinishSave(const ResultSave& result) {
    _providerFile.Finish(result);
    // Marks the revision that was prepared, not the current one. If an entry changes from revision
    // 3 to 4 while the save is under way, 3 counts as backed up and 4 still gets its own backup.
    if (_isBackupPrepared && result.backups) _revisionBackedUp = _revisionPrepared;
}

std::optional<SaveOfFile> DocumentStoredFile::PrepareJournalOnly() {
    if (_revisionJournaled == _revision) return std::nullopt;
    std::optional<SaveOfFile> save = _providerFile.Prepare(_data, false);
    _revisionJournaled = _revision;
    if (save) save->isJournalOnly = true;
    return save;
}

void DocumentStoredFile::Delete() {
    _providerFile.Delete();
}

void DocumentStoredFile::WriteAgain() {
    if (!_isRead || _data.empty()) return;
    // The same entries again are no new state for a backup to keep.
    const bool isBackedUp = _revisionBackedUp == _revision;
    // The backup state is taken before this call, which raises the revision. With both numbers at
    // 5, the revision becomes 6 and the backed-up one follows; with 4 backed up, the backup stays
    // due.
    ReportChange();
    if (isBackedUp) _revisionBackedUp = _revision;
}

void DocumentStoredFile::ReportChange() {
    ++_revision;
    // An unread document counts its changes but stays out of the collector's passes; ReadFile
    // reports them together later.
    if (_isRead) _collectorDocumentsChanges.AddDocumentChange(*this);
}

FactoryDocumentForBucketFile::FactoryDocumentForBucketFile(ICollectorDocumentsChanges& collector,
                                                           IFactoryProviderFile& factoryProviderFile)
    : _collectorDocumentsChanges(collector),
      _factoryProviderFile(factoryProviderFile),
      _vanished(collector.OnFilesVanished.Subscribe({this, &FactoryDocumentForBucketFile::WriteAllAgain})) {}

void FactoryDocumentForBucketFile::WriteAllAgain() {
    for (auto& [path, document] : _cache) document.WriteAgain();
}

IDocumentStored& FactoryDocumentForBucketFile::Create(int index,
                                                      const std::filesystem::path& templatePathDocument) {
    const std::filesystem::path path = BuildPath(templatePathDocument, BuildBucketId(index));
    // The document is built in place, since it cannot be copied, and a map does not move its
    // elements, so references to it stay valid as others are added.
    return _cache.try_emplace(path, _factoryProviderFile.Create(path), _collectorDocumentsChanges)
        .first->second;
}

std::string FactoryDocumentForBucketFile::BuildBucketId(int index) {
    return fmt::format("_{}", index);
}

std::filesystem::path FactoryDocumentForBucketFile::BuildPath(
    const std::filesystem::path& templatePathDocument, std::string_view bucketId) {
    // Joins text rather than path parts, so "saves/progress" and "_2" give "saves/progress_2" and
    // not a file inside a folder.
    return templatePathDocument.string() + std::string(bucketId);
}

std::vector<int> FactoryDocumentForBucketFile::FindNumbers(const std::filesystem::path& pathTemplate) {
    // Iterating over a folder that does not exist would throw; here it simply means that there are
    // no buckets.
    if (!std::filesystem::exists(pathTemplate.parent_path())) return {};

    const std::string prefix = pathTemplate.filename().string() + "_";
    std::set<int> numbers;
    for (const auto& file : std::filesystem::directory_iterator(pathTemplate.parent_path())) {
        const std::string name = file.path().filename();
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        // The number ends at the first dot, so "progress_2" and "progress_2.bak" both give 2,
        // which the set keeps once. A suffix that is no number counts as 0 and is skipped, as is 0
        // itself.
        if (const int number = TryParseInt(rest.substr(0, rest.find('.'))).value_or(0); number > 0)
            numbers.insert(number);
    }
    return {numbers.begin(), numbers.end()};
}

}  // namespace jigsaw::inline storage
