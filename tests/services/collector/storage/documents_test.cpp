/*
 * Exercises the collector's stored documents from a single bucket up to the timed save. Buckets
 * split their fields into sub-documents or states, and a change made through AddFieldChange goes
 * to the save handler its document was built with. There it waits until PrepareChangesToSend and
 * then SendChanges run, called by a test directly or by the timer. The bucket tests use the
 * fixture's real factory and handler, while the composite and timer tests put counting handlers in
 * their place and let time pass with Seconds and Frames.
 */
#include "services/collector/storage/documents.hpp"

#include <gmock/gmock.h>

#include <thread>

#include "bucket_files.hpp"
#include "engine/task/workers.hpp"
#include "services/collector/collector_test.hpp"
#include "services/collector/storage/document_save.hpp"
#include "services/collector/storage/local_documents.hpp"

namespace jigsaw::inline services::collector {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A plain state, held by shared pointer in the collections, so that setting null can mean removal.
struct Score {
    int points = 0;
};

/// Documents numbered by the template "bucket_{0}", whose changes a file save handler collects.
class CollectorDocuments : public RuntimeTest {
protected:
    // Gives an empty list both for a document without data and for data without fields. A test
    // that must tell the two apart has to ask GetData() as well.
    std::vector<std::string> FieldsOf(const DocumentStoredFile& document) const {
        std::vector<std::string> names;
        if (const std::optional<DocumentData> data = document.GetData())
            for (const auto& [name, value] : *data) names.push_back(name);
        return names;
    }

    // The order of these members matters: bucketFiles keeps using the handler and the logger, so
    // both have to be built before it and destroyed after it.
    collector_test::RecordingLogger recorded;
    HandlerDocumentSaveFile handler;
    BucketFiles bucketFiles{handler, "bucket_{0}", recorded.logger};
    FactoryDocumentFileBucket& factory = bucketFiles.factory;
};

TEST_F(CollectorDocuments, SubDocumentsFillEachBucketUpToItsLimit) {
    ProviderCollectionFieldedBucketFile collection(factory, 1, 2, recorded.logger);
    EXPECT_FALSE(collection.IsLoaded());
    collection.Load();
    ASSERT_TRUE(collection.IsLoaded());

    // The changes are made on sub-documents, yet they must arrive at the handler that the bucket
    // documents were made with. With a limit of 2, the third id does not fit beside the first two,
    // so finding "c" means looking past a full bucket.
    for (std::string id : {"a", "b", "c"}) collection.CreateDocumentAndAdd(id)->AddFieldChange("n", 1);
    EXPECT_EQ(collection.GetDocument("c")->Id(), "c");
    EXPECT_EQ(collection.GetDocument("missing"), nullptr);
    EXPECT_TRUE(handler.HasChangesToSend());
    handler.PrepareChangesToSend();
    // Preparing takes the changes out of the waiting set, so the handler reports none although
    // SendChanges has not run.
    EXPECT_FALSE(handler.HasChangesToSend());
}

TEST_F(CollectorDocuments, EachIdHasOneProviderThatFindsItsSubDocumentOnceMade) {
    using SubDocument = DocumentStoredFromBucket<DocumentStoredFile>;
    ProviderCollectionFieldedBucketFile collection(factory, 1, -1, recorded.logger);
    FactoryProviderDocumentFromCollection<SubDocument> made(collection);
    IFactoryProviderDocument<SubDocument>& providers = made;
    // Providers can be had before the collection is loaded. They follow the collection's state
    // instead of loading anything themselves, which is why b reports loaded after the one Load()
    // below.
    IProviderDocumentStored<SubDocument>& a = providers.GetOrCreateDocumentProvider("a");
    IProviderDocumentStored<SubDocument>& b = providers.GetOrCreateDocumentProvider("b");
    EXPECT_EQ(&providers.GetOrCreateDocumentProvider("a"), &a);
    EXPECT_NE(&a, &b);
    EXPECT_FALSE(a.IsLoaded());

    collection.Load();
    EXPECT_TRUE(b.IsLoaded());
    // Loaded does not mean present: the provider answers null until CreateDocument makes the
    // sub-document under the provider's own id. From then on GetDocument returns that same object,
    // and b, with another id, is unaffected.
    EXPECT_EQ(a.GetDocument(), nullptr);
    const std::shared_ptr<SubDocument> document = a.CreateDocument();
    EXPECT_EQ(document->Id(), "a");
    EXPECT_EQ(a.GetDocument(), document);
    EXPECT_EQ(b.GetDocument(), nullptr);
}

TEST_F(CollectorDocuments, ABucketReadsEachFieldOfItsDocumentAsASubDocument) {
    auto document = factory.Create(1);
    document->AddFieldChange("x", DocumentData{{"n", 1}});
    document->AddFieldChange("y", 5);
    const BucketDocuments<DocumentStoredFile> bucket(document, -1);
    EXPECT_EQ(std::any_cast<int>(bucket.GetDocument("x")->GetData()->at("n")), 1);
    // A field that holds no map, here the int 5, still yields a sub-document, but one with empty
    // data.
    EXPECT_TRUE(bucket.GetDocument("y")->GetData()->empty());
    // The limit of -1 leaves the bucket open: it already has two fields and still accepts more.
    EXPECT_TRUE(bucket.CanAddDocument());

    bucket.GetDocument("x")->AddFieldChange("m", 2);  // The whole map becomes the bucket's field.
    // The map had "n" and gains "m", so a size of 2 shows that the write kept the earlier entry.
    EXPECT_EQ(std::any_cast<DocumentData>(document->GetData()->at("x")).size(), 2);
}

TEST_F(CollectorDocuments, StatesStayInTheirBucketAndANewBucketNeverTakesALiveNumber) {
    ProviderCollectionStatesBucketFile<Score> collection(factory, 0, 1, recorded.logger);
    collection.Load();
    // One state fits in a bucket, so a, b and c land in buckets 1, 2 and 3.
    for (std::string id : {"a", "b", "c"}) collection.SetState(id, std::make_shared<Score>(1));
    EXPECT_THAT(collection.GetStates().size(), 3);

    collection.SetState("b", nullptr);  // Bucket 2 is now empty.
    // An id that is already held is replaced where it lies, even with bucket 2 standing empty. A
    // move would risk leaving the old value behind in bucket 3.
    collection.SetState("c", std::make_shared<Score>(5));
    EXPECT_EQ(collection.GetState("c")->points, 5);
    // Two buckets remain after this, 1 and 3. A number taken from the count would be 2 + 1 = 3 and
    // collide with the bucket of "c", so the reads of "c" and "d" below would disagree with what
    // was set.
    collection.CleanupEmptyBuckets();
    collection.SetState("d", std::make_shared<Score>(2));  // Bucket 4, not a second bucket 3.
    collection.SetState("d", std::make_shared<Score>(3));
    EXPECT_EQ(collection.GetState("c")->points, 5);
    EXPECT_EQ(collection.GetState("d")->points, 3);

    collection.SetState("a", nullptr);
    collection.SetState("c", nullptr);
    collection.SetState("d", nullptr);
    collection.CleanupEmptyBuckets();
    EXPECT_THAT(collection.GetStates().size(), 0);
}

TEST_F(CollectorDocuments, TheBucketNumbersAreTheDocumentsIds) {
    std::vector<std::string> made;
    // Passes each call to the real factory and notes the id of the document that came back, in
    // order of creation. It holds both by reference, so the factory and the list have to outlive
    // it.
    class Recording final : public IFactoryDocumentFileBucket {
    public:
        Recording(FactoryDocumentFileBucket& inner, std::vector<std::string>& made)
            : _inner(inner), _made(made) {}
        std::shared_ptr<DocumentStoredFile> Create(int index) override {
            auto document = _inner.Create(index);
            _made.push_back(document->Id());
            return document;
        }

    private:
        FactoryDocumentFileBucket& _inner;
        std::vector<std::string>& _made;
    } recording(factory, made);
    ProviderCollectionStatesBucketFile<Score> collection(recording, 0, 1, recorded.logger);
    collection.Load();
    for (std::string id : {"a", "b", "c"}) collection.SetState(id, std::make_shared<Score>());
    collection.SetState("b", nullptr);
    collection.CleanupEmptyBuckets();
    collection.SetState("d", std::make_shared<Score>());
    // The number 2 is free after the cleanup but is not handed out again: "d" gets the number
    // after the highest one in use.
    EXPECT_THAT(made, ElementsAre("bucket_1", "bucket_2", "bucket_3", "bucket_4"));
}

TEST_F(CollectorDocuments, TheSingleDocumentIsMadeAtTheFirstLoad) {
    ProviderDocumentStoredFile provider(factory, recorded.logger);
    // Asking does not load on demand; before Load() the answer is simply null.
    EXPECT_EQ(provider.GetDocument(), nullptr);
    EXPECT_FALSE(provider.IsLoaded());
    provider.Load();
    ASSERT_TRUE(provider.IsLoaded());
    const auto document = provider.GetDocument();
    EXPECT_EQ(document->Id(), "bucket_1");
    document->AddFieldChange("x", 1);
    // An empty std::any removes the field instead of storing an empty value under its name.
    document->AddFieldChange("x", std::any());
    EXPECT_THAT(FieldsOf(*document), IsEmpty());
    // The data is still there with no fields in it, which the empty list above could not show by
    // itself.
    ASSERT_TRUE(document->GetData());
    // Loading again keeps the document, so pointers handed out earlier still refer to the one the
    // provider uses.
    provider.Load();
    EXPECT_EQ(provider.GetDocument(), document);
}

TEST_F(CollectorDocuments, ChangesFromTwoThreadsAtOnceAreAllKept) {
    auto document = factory.Create(1);
    // Each key starts with its thread's letter, as in "a0" and "b0", so the writers never touch
    // the same field. A lost change would therefore show as a size below 2 * 2000 = 4000.
    const auto write = [&](char thread) {
        for (int i = 0; i < 2000; ++i) {
            document->AddFieldChange(thread + std::to_string(i), i);
            // Reads every hundredth turn, so that GetData also runs while the other thread may be
            // writing.
            if (i % 100 == 0) EXPECT_TRUE(document->GetData());
        }
    };
    std::thread other(write, 'a');
    write('b');
    other.join();
    EXPECT_EQ(document->GetData()->size(), 4000);
}

TEST_F(CollectorDocuments, AChangeWaitingToBeSavedKeepsItsDocumentUntilTheSave) {
    auto document = factory.Create(1);
    // Watches the document without owning it, so expired() tells when the last owner has let go.
    const std::weak_ptr<DocumentStoredFile> held = document;
    document->AddFieldChange("x", 1);
    document.reset();  // As when a collection loads anew with a change still pending.
    EXPECT_FALSE(held.expired());
    handler.PrepareChangesToSend();
    EXPECT_FALSE(held.expired());
    // The task is kept in a local so that the document can be checked between the start of the
    // save and its end. Neither preparing nor starting the save may release it; only the finished
    // save does.
    const Task<> saved = handler.SendChanges();
    EXPECT_FALSE(held.expired());
    Await(saved);
    EXPECT_TRUE(held.expired());
}

// Both pointers are taken by value, so they live in the coroutine's frame across the suspension.
// The caller passes a temporary document, which a reference parameter would leave dangling. The
// thread is asked after the co_await because the point of resumption is what counts.
Task<> SaveAndSayWhereItCameBack(std::shared_ptr<DocumentStoredFile> document, std::shared_ptr<bool> onMain) {
    co_await document->Save();
    *onMain = IsMainThread();
}

// The save runs on a worker, but the send loop that awaits it walks the main thread's sets and tasks.
TEST_F(CollectorDocuments, ASaveComesBackToTheMainThread) {
    // Starts as false, so a coroutine that never got past its save could not pass the test.
    const auto onMain = std::make_shared<bool>(false);
    const Task<> saved = SaveAndSayWhereItCameBack(factory.Create(1), onMain);
    Await(saved);
    EXPECT_TRUE(*onMain);
}

/// A save handler that takes what it is allowed to, and can fail its save.
class Member final : public IHandlerDocumentSave<DocumentStoredFile> {
public:
    // Stays true after a save, since nothing here lowers the count. A test sets taken to 0 by hand
    // to play a save that left nothing over.
    bool HasChangesToSend() override { return taken > 0; }
    bool CanAddChange(DocumentStoredFile&) override { return accepts; }
    void AddDocumentChange(DocumentStoredFile&, const std::string&, std::any) override { ++taken; }
    // Throws before counting, so prepared holds successful preparations only, whereas saved also
    // counts failed attempts.
    void PrepareChangesToSend() override {
        if (failsToPrepare) throw std::runtime_error("prepare failed");
        ++prepared;
    }
    // Not a coroutine: the exception leaves the call itself and is not carried by a returned task.
    Task<> SendChanges() override {
        ++saved;
        if (fails) throw std::runtime_error("save failed");
        return {};
    }

    bool accepts = true;
    bool fails = false;
    bool failsToPrepare = false;
    int taken = 0;
    int prepared = 0;
    int saved = 0;
};

TEST_F(CollectorDocuments, TheCompositeGivesEachChangeToTheFirstMemberThatTakesIt) {
    Member refusing;
    refusing.accepts = false;
    Member first;
    Member second;
    std::vector<IHandlerDocumentSave<DocumentStoredFile>*> members{&refusing, &first, &second};
    HandlerDocumentSaveComposite<DocumentStoredFile> composite(members, recorded.logger);
    int added = 0;
    composite.OnAddedChanges += [&] { ++added; };
    DocumentStoredFile document("doc", nullptr, composite, recorded.logger);

    document.AddFieldChange("k", 1);
    // The refusing member is passed over and the search ends at the first that accepts, so second
    // never sees the change.
    EXPECT_EQ(first.taken, 1);
    EXPECT_EQ(second.taken, 0);
    EXPECT_EQ(added, 1);
    EXPECT_TRUE(composite.HasChangesToSend());

    // The composite reads this very vector, so emptying it takes effect at once. Nobody takes the
    // next change, the event is not raised, and the change still counted in first no longer
    // matters to HasChangesToSend.
    members = {};
    document.AddFieldChange("k", 2);
    EXPECT_EQ(added, 1);
    EXPECT_FALSE(composite.HasChangesToSend());
}

TEST_F(CollectorDocuments, TheTimerSavesOncePerPeriodAndStopsWhenNothingIsLeft) {
    Member member;
    std::vector<IHandlerDocumentSave<DocumentStoredFile>*> members{&member};
    HandlerDocumentSaveComposite<DocumentStoredFile> composite(members, recorded.logger);
    ServiceSendChangesTimer sender({&composite}, recorded.logger, 0.5f);
    DocumentStoredFile document("doc", nullptr, composite, recorded.logger);

    document.AddFieldChange("a", 1);
    document.AddFieldChange("b", 2);
    EXPECT_TRUE(sender.IsRunning());
    // Just past one period of 0.5, so a single tick falls within it and both changes share one
    // pass.
    Seconds(0.55);
    EXPECT_EQ(member.prepared, 1);
    EXPECT_EQ(member.saved, 1);
    EXPECT_TRUE(sender.IsRunning());  // The member still says it has changes.

    // The tick at about 1.0 still makes a pass, which is save 2, then finds nothing left and stops
    // the timer. The direct call below saves without asking whether there are changes, which is
    // save 3.
    member.taken = 0;
    Seconds(0.5);
    EXPECT_FALSE(sender.IsRunning());
    sender.SendChanges();  // At once, without the timer.
    EXPECT_EQ(member.saved, 3);
    EXPECT_FALSE(sender.IsRunning());

    // A failed save fails its pass alone, and is not reported: the timer ticks on and tries again.
    member.fails = true;
    document.AddFieldChange("c", 3);
    // Room for two ticks, at 0.5 and 1.0 after the change, so two failed attempts take the count
    // from 3 to 5. The tick after them succeeds as number 6 and ends the run.
    Seconds(1.1);
    EXPECT_EQ(member.saved, 5);
    EXPECT_TRUE(sender.IsRunning());
    member.fails = false;
    member.taken = 0;
    Seconds(0.5);
    EXPECT_EQ(member.saved, 6);
    EXPECT_FALSE(sender.IsRunning());
    EXPECT_THAT(recorded.failures, IsEmpty());
    // The engine's word on each failed pass that no one awaited, as the next one took its place.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("save failed"), HasSubstr("save failed")));
}

TEST_F(CollectorDocuments, APreparationThatFailsStopsTheTimerSoThatTheNextChangeStartsItAgain) {
    Member member;
    member.failsToPrepare = true;
    std::vector<IHandlerDocumentSave<DocumentStoredFile>*> members{&member};
    HandlerDocumentSaveComposite<DocumentStoredFile> composite(members, recorded.logger);
    ServiceSendChangesTimer sender({&composite}, recorded.logger, 0.5f);
    DocumentStoredFile document("doc", nullptr, composite, recorded.logger);

    // The exception passes through to the caller, and the member's SendChanges is not reached, so
    // nothing counts as saved.
    EXPECT_THROW(sender.SendChanges(), std::runtime_error) << "a direct call hears of it";
    EXPECT_EQ(member.saved, 0);

    document.AddFieldChange("a", 1);
    Seconds(0.55);
    EXPECT_EQ(member.saved, 0);
    // A tick has no caller to throw to, so the error goes to the log and the timer stops, although
    // the member still holds a change. This differs from a failed save, after which the timer
    // ticks on.
    EXPECT_FALSE(sender.IsRunning());
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("prepare failed")));

    member.failsToPrepare = false;
    // A new change starts the timer only if it knows that it has stopped. If it still counted
    // itself as running after the failure, "b" would wait for a tick that never comes.
    document.AddFieldChange("b", 2);
    EXPECT_TRUE(sender.IsRunning());
    Seconds(0.55);
    EXPECT_EQ(member.prepared, 1);
    EXPECT_EQ(member.saved, 1);
}

TEST_F(CollectorDocuments, AChangeOnAnotherThreadIsToldOnTheMainThread) {
    Member member;
    std::vector<IHandlerDocumentSave<DocumentStoredFile>*> members{&member};
    HandlerDocumentSaveComposite<DocumentStoredFile> composite(members, recorded.logger);
    ServiceSendChangesTimer sender({&composite}, recorded.logger, 0.5f);
    std::vector<bool> toldOnMain;
    composite.OnAddedChanges += [&] { toldOnMain.push_back(IsMainThread()); };
    DocumentStoredFile document("doc", nullptr, composite, recorded.logger);

    // Joined at once, so the change is complete before the checks. The member has taken it on the
    // writing thread, but the event waits for a frame of the main thread, and the timer starts no
    // sooner than that.
    std::thread([&] { document.AddFieldChange("a", 1); }).join();
    EXPECT_EQ(member.taken, 1);
    EXPECT_THAT(toldOnMain, IsEmpty());
    EXPECT_FALSE(sender.IsRunning());
    Frames();
    EXPECT_THAT(toldOnMain, ElementsAre(true));
    EXPECT_TRUE(sender.IsRunning());
    Seconds(0.55);
    EXPECT_EQ(member.saved, 1);
}

TEST_F(CollectorDocuments, AnEmptyTextIsNoneWithoutAskingTheEncryptor) {
    EncryptorBase64 encryptor("password", recorded.logger);
    const SerializerJsonLibrary serializer;
    ConverterStorageDataSerializedEncrypted converter(serializer, encryptor);
    EXPECT_EQ(converter.Parse<int>(""), std::nullopt);
    EXPECT_EQ(converter.Parse<int>(std::nullopt), std::nullopt);
    // A real value makes the full round trip, so the none answers above are not merely what this
    // converter gives to everything.
    EXPECT_EQ(converter.Parse<int>(converter.Serialize(42)), 42);
    EXPECT_THAT(recorded.failures, IsEmpty());
}

}  // namespace
}  // namespace jigsaw::inline services::collector
