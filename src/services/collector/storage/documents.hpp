// The document layer of the collector component's storage: a stored document is a set of named fields that
// tells its save path of every change. Many small records are packed into numbered bucket documents, each
// field of a bucket holding one record, and a collection of buckets grows by one whenever all are full.
// A document's fields may change on any thread; the buckets and collections are used from one at a time.
#pragma once

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline services::collector {

/// Field values are of any type; an empty one is none.
using DocumentData = OrderedMap<std::string, std::any>;

class IDocumentStored {
public:
    virtual ~IDocumentStored() = default;

    virtual const std::string& Id() const = 0;
    /// A copy of the fields as they are now; none before the first change.
    virtual std::optional<DocumentData> GetData() const = 0;
    /// Sets the field and reports the change on the document's save path.
    virtual void AddFieldChange(const std::string& key, std::any value) = 0;
    virtual void Delete() = 0;
};

/// A small document kept as one field of a bucket document, whose value is this document's whole field map.
template <class TBucketDocument>
class DocumentStoredFromBucket final : public IDocumentStored {
public:
    DocumentStoredFromBucket(std::shared_ptr<TBucketDocument> bucketDocumentStored, std::string id,
                             DocumentData data)
        : _bucketDocumentStored(std::move(bucketDocumentStored)),
          _data(std::move(data)),
          _id(std::move(id)) {}

    const std::string& Id() const override { return _id; }
    std::optional<DocumentData> GetData() const override {
        const std::scoped_lock lock(_dataLock);
        return _data;
    }

    /// A value of none is kept as an entry.
    void AddFieldChange(const std::string& key, std::any value) override {
        DocumentData fields;
        {
            const std::scoped_lock lock(_dataLock);
            _data.insert_or_assign(key, std::move(value));
            fields = _data;
        }
        _bucketDocumentStored->AddFieldChange(_id, std::move(fields));
    }

    /// Empties the fields and deletes the bucket document; the sub-document stays in its bucket.
    void Delete() override {
        {
            const std::scoped_lock lock(_dataLock);
            _data.clear();
        }
        _bucketDocumentStored->Delete();
    }

private:
    std::shared_ptr<TBucketDocument> _bucketDocumentStored;
    mutable std::mutex _dataLock;
    DocumentData _data;
    std::string _id;
};

/// A bucket of sub-documents, read from its bucket document once, when it is made. A limit of -1 is none.
template <class TBucketDocument>
class BucketDocuments {
public:
    using Document = DocumentStoredFromBucket<TBucketDocument>;

    BucketDocuments(std::shared_ptr<TBucketDocument> bucketDocumentStored, int limitDocumentsCount)
        : _bucketDocumentStored(std::move(bucketDocumentStored)), _limitDocumentsCount(limitDocumentsCount) {
        InitializeDocuments();
    }

    std::shared_ptr<Document> GetDocument(const std::string& id) const {
        const auto found = _documentsMap.find(id);
        return found != _documentsMap.end() ? found->second : nullptr;
    }

    bool CanAddDocument() const {
        return _limitDocumentsCount == -1 || static_cast<int>(_documentsMap.size()) < _limitDocumentsCount;
    }

    /// Replaces one of the same id. Nothing is written before the sub-document's first change.
    std::shared_ptr<Document> CreateDocumentAndAdd(const std::string& id) {
        auto document = std::make_shared<Document>(_bucketDocumentStored, id, DocumentData());
        _documentsMap.insert_or_assign(id, document);
        return document;
    }

private:
    /// A field that is no map of its own gives a sub-document without fields.
    void InitializeDocuments() {
        const std::optional<DocumentData> data =
            _bucketDocumentStored ? _bucketDocumentStored->GetData() : std::nullopt;
        if (!data) return;
        for (const auto& [name, value] : *data) {
            const auto* fields = std::any_cast<DocumentData>(&value);
            _documentsMap.insert_or_assign(
                name,
                std::make_shared<Document>(_bucketDocumentStored, name, fields ? *fields : DocumentData()));
        }
    }

    std::shared_ptr<TBucketDocument> _bucketDocumentStored;
    OrderedMap<std::string, std::shared_ptr<Document>> _documentsMap;
    int _limitDocumentsCount;
};

/// A bucket of states under their ids, held by reference. A field whose value is no state gives an entry
/// without one, which counts toward the limit.
template <class TSaveState, class TBucketDocument>
class BucketStates {
public:
    using State = std::shared_ptr<TSaveState>;

    BucketStates(std::shared_ptr<TBucketDocument> bucketDocumentStored, int limitStatesCount)
        : _bucketDocumentStored(std::move(bucketDocumentStored)), _limitStatesCount(limitStatesCount) {
        const std::optional<DocumentData> data =
            _bucketDocumentStored ? _bucketDocumentStored->GetData() : std::nullopt;
        if (!data) return;
        for (const auto& [name, value] : *data) {
            const auto* state = std::any_cast<State>(&value);
            _states.insert_or_assign(name, state ? *state : nullptr);
        }
    }

    State GetState(const std::string& id) const {
        const auto found = _states.find(id);
        return found != _states.end() ? found->second : nullptr;
    }
    bool HasState(const std::string& id) const { return _states.contains(id); }
    const OrderedMap<std::string, State>& GetStates() const { return _states; }

    bool CanAddState(const std::string& id) const {
        return _limitStatesCount == -1 || HasState(id) ||
               static_cast<int>(_states.size()) < _limitStatesCount;
    }

    /// A state of none removes the entry, and the stored field with it.
    void SetState(const std::string& id, State state) {
        if (state)
            _states.insert_or_assign(id, state);
        else
            _states.erase(id);
        _bucketDocumentStored->AddFieldChange(id, state ? std::any(state) : std::any());
    }

    bool IsEmpty() const { return _states.empty(); }

    void Delete() {
        _bucketDocumentStored->Delete();
        _states.clear();
    }

private:
    std::shared_ptr<TBucketDocument> _bucketDocumentStored;
    OrderedMap<std::string, State> _states;
    int _limitStatesCount;
};

template <class TDocument>
class IProviderCollectionFielded {
public:
    virtual ~IProviderCollectionFielded() = default;
    virtual std::shared_ptr<TDocument> GetDocument(const std::string& id) = 0;
    virtual std::shared_ptr<TDocument> CreateDocumentAndAdd(const std::string& id) = 0;
    virtual bool IsLoaded() = 0;
};

template <class TState>
class IProviderCollectionStates {
public:
    virtual ~IProviderCollectionStates() = default;
    virtual std::shared_ptr<TState> GetState(const std::string& id) = 0;
    virtual void SetState(const std::string& id, std::shared_ptr<TState> state) = 0;
    virtual OrderedMap<std::string, std::shared_ptr<TState>> GetStates() = 0;
    virtual bool IsLoaded() = 0;
    virtual void CleanupEmptyBuckets() = 0;
};

/// The numbered buckets of a collection. A new one takes the highest number in use plus 1, so that two
/// buckets never share a bucket document, even after empty ones were removed from among them.
template <class TBucket, class TDocument>
class BucketList {
public:
    explicit BucketList(int limit) : _limit(limit) {}

    /// Reads the document at once.
    TBucket& AddBucket(int number, std::shared_ptr<TDocument> documentStored) {
        auto& added =
            _buckets.emplace_back(number, std::make_unique<TBucket>(std::move(documentStored), _limit));
        return *added.second;
    }

    void ClearBuckets() { _buckets.clear(); }

    int NextNumber() const {
        int highest = 0;
        for (const auto& bucket : _buckets) highest = std::max(highest, bucket.first);
        return highest + 1;
    }

    std::vector<std::pair<int, std::unique_ptr<TBucket>>>& Buckets() { return _buckets; }

private:
    int _limit;
    std::vector<std::pair<int, std::unique_ptr<TBucket>>> _buckets;
};

template <class TDocument>
class ProviderCollectionFieldedBucketBase
    : public IProviderCollectionFielded<DocumentStoredFromBucket<TDocument>> {
public:
    using Document = DocumentStoredFromBucket<TDocument>;

    explicit ProviderCollectionFieldedBucketBase(int limitDocumentsCount) : _buckets(limitDocumentsCount) {}

    std::shared_ptr<Document> GetDocument(const std::string& id) override {
        for (auto& [number, bucket] : _buckets.Buckets()) {
            if (auto document = bucket->GetDocument(id)) return document;
        }
        return nullptr;
    }

    /// Does not look for one of the same id: ask `GetDocument` first.
    std::shared_ptr<Document> CreateDocumentAndAdd(const std::string& id) override {
        for (auto& [number, bucket] : _buckets.Buckets()) {
            if (bucket->CanAddDocument()) return bucket->CreateDocumentAndAdd(id);
        }
        const int number = _buckets.NextNumber();
        return AddBucket(number, CreateNewDocumentBucket(number)).CreateDocumentAndAdd(id);
    }

protected:
    virtual std::shared_ptr<TDocument> CreateNewDocumentBucket(int indexDocument) = 0;

    BucketDocuments<TDocument>& AddBucket(int number, std::shared_ptr<TDocument> documentStored) {
        return _buckets.AddBucket(number, std::move(documentStored));
    }
    void ClearBuckets() { _buckets.ClearBuckets(); }

private:
    BucketList<BucketDocuments<TDocument>, TDocument> _buckets;
};

/// One id lives in at most one bucket.
template <class TSavedState, class TDocument>
class ProviderCollectionStatesBucketBase : public IProviderCollectionStates<TSavedState> {
public:
    using Bucket = BucketStates<TSavedState, TDocument>;
    using State = std::shared_ptr<TSavedState>;

    explicit ProviderCollectionStatesBucketBase(int limitDocumentsCount) : _buckets(limitDocumentsCount) {}

    State GetState(const std::string& id) override {
        for (auto& [number, bucket] : _buckets.Buckets()) {
            if (State state = bucket->GetState(id)) return state;
        }
        return nullptr;
    }

    void SetState(const std::string& id, State state) override {
        if (!state) return DeleteState(id);
        for (auto& [number, bucket] : _buckets.Buckets()) {
            if (bucket->HasState(id)) return bucket->SetState(id, std::move(state));
        }
        for (auto& [number, bucket] : _buckets.Buckets()) {
            if (bucket->CanAddState(id)) return bucket->SetState(id, std::move(state));
        }
        const int number = _buckets.NextNumber();
        AddBucket(number, CreateNewDocumentBucket(number)).SetState(id, std::move(state));
    }

    /// A later bucket's entry wins for an id that is repeated.
    OrderedMap<std::string, State> GetStates() override {
        OrderedMap<std::string, State> states;
        for (auto& [number, bucket] : _buckets.Buckets()) {
            for (const auto& [id, state] : bucket->GetStates()) states.insert_or_assign(id, state);
        }
        return states;
    }

    void CleanupEmptyBuckets() override {
        auto& buckets = _buckets.Buckets();
        for (auto& [number, bucket] : buckets) {
            if (bucket->IsEmpty()) bucket->Delete();
        }
        std::erase_if(buckets, [](const auto& bucket) { return bucket.second->IsEmpty(); });
    }

protected:
    virtual std::shared_ptr<TDocument> CreateNewDocumentBucket(int indexDocument) = 0;

    Bucket& AddBucket(int number, std::shared_ptr<TDocument> documentStored) {
        return _buckets.AddBucket(number, std::move(documentStored));
    }
    void ClearBuckets() { _buckets.ClearBuckets(); }

    void DeleteState(const std::string& id) {
        for (auto& [number, bucket] : _buckets.Buckets()) {
            if (bucket->HasState(id)) return bucket->SetState(id, nullptr);
        }
    }

private:
    BucketList<Bucket, TDocument> _buckets;
};

}  // namespace jigsaw::inline services::collector
