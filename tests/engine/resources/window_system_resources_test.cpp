/*
 * Loads assets, scene templates and objects made at run time on behalf of owners, and checks who
 * shares them and when they go. A request adds a hold for its owner, and an entry stays in the
 * shared table until its last hold is released, by Delete, RemoveObject, DeleteAll or the owner's
 * end. Asynchronous requests finish only as Await lets frames run, so what is asserted before an
 * Await sees the load still under way. The tests watch the table through GetAllocatedCount,
 * GetAllObjects and GetTasks, and the objects themselves through weak pointers.
 */
#include "engine/resources/window_system_resources.hpp"

#include "engine/reflect/serialize.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/camera.hpp"
#include "engine/scene/canvas.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// The data that the asset resources/rules is read into; the tests care about its identity, not
// about the value of lives.
struct FixtureRules {
    int lives = 0;

    static void Describe(Fields<FixtureRules>& fields) { fields("lives", &FixtureRules::lives); }
};

JIGSAW_TYPE(FixtureRules);

// Gives each test two owners, so that a release by one can be told from a release by the other.
// The owners are members, so they are destroyed before the RuntimeTest base is.
class Resources : public RuntimeTest {
protected:
    // Bound while the fixture is constructed, which is after its RuntimeTest base has been.
    WindowSystemResources& resources = WindowSystemResources::Current();
    const Resource rules = Resource::Catalog("resources/rules");
    const Resource panel = Resource::Catalog("resources/panel");
    Owner first;
    Owner second;
};

// A plain string is looked up among the assets, which supplies the object type; the map form
// states address and type itself, and null gives an empty resource.
TEST_F(Resources, AnAssetWritesOneAsItsAddress) {
    using enum Resource::ObjectType;
    const auto read = FromYaml<std::vector<Resource>>(
        "[resources/rules, resources/panel, icons/home, {address: 'art/coin[rim]', objectType: Texture}, "
        "null]");

    EXPECT_EQ(read[0].objectType, DataAsset);
    EXPECT_EQ(read[1].objectType, SceneObject);
    EXPECT_EQ(read[2].objectType, Sprite);
    EXPECT_EQ(read[3].objectType, Texture);
    // The short form fills the guid with the address as well.
    EXPECT_EQ(read[0].guid, "resources/rules");
    EXPECT_EQ(read[3].GetAddress(), "art/coin[rim]");
    EXPECT_TRUE(read[4].IsEmpty());
    EXPECT_EQ(DeepCopy(read), read);
    // The text starts with a line break, so the bad name stands on its second line and the message
    // must say menu:2.
    EXPECT_THAT([] { FromYaml<Resource>("\nnowhere", "menu"); },
                ThrowsMessage<AssetError>(HasSubstr("menu:2: there is no asset 'nowhere'")));
}

// Holds are counted per request, not per owner: first asks for the rules twice and second once, so
// three releases are needed before they go.
TEST_F(Resources, AreSharedUntilTheLastHolderLetsGo) {
    // A weak pointer, since a shared one would itself keep the asset alive and hide its release.
    std::weak_ptr<FixtureRules> watched;
    {
        // The requests end with this scope, so that nothing they may hold can keep the asset alive
        // when its expiry is checked.
        const auto one = resources.LoadAsync<FixtureRules>(&first, rules);
        const auto two = resources.LoadAsync<FixtureRules>(&second, rules);
        const auto other = resources.LoadAsync<SceneObject>(&second, panel);
        EXPECT_EQ(Await(one), Await(two));
        EXPECT_TRUE(Await(other));
        watched = one.Result();
    }
    // An asset already loaded answers at once, without a frame, and still adds a hold, the second
    // one for first.
    EXPECT_TRUE(resources.LoadAsync<FixtureRules>(&first, rules).IsCompleted());

    for (int time = 0; time < 2; ++time) {
        // Locked anew in each pass, because Delete clears the pointer it is given. After the first
        // pass one hold of first and one of second remain, after the next only that of second.
        auto held = watched.lock();
        resources.Delete(&first, held);
        EXPECT_EQ(held, nullptr);
        EXPECT_FALSE(watched.expired());
    }
    // Releases the last hold on the rules and the only one on the panel, so both entries go.
    resources.DeleteAll(&second);
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(resources.GetAllocatedCount(), 0);
}

TEST_F(Resources, TwoThatHashAlikeButDifferAreLoadedApartInOneFrame) {
    // Without a guid, only the address tells these apart.
    const auto icon = [](const char* address) {
        return Resource{
            .type = Resource::Type::Catalog, .objectType = Resource::ObjectType::Sprite, .address = address};
    };
    const Resource home = icon("icons/home");
    const Resource close = icon("icons/close");
    // The premise of the test: if the two hashes differed, the rest would prove nothing about
    // collisions.
    ASSERT_EQ(std::hash<Resource>()(home), std::hash<Resource>()(close));

    // All three requests are made before any Await, so the loads overlap, and the third must find
    // the entry of the first and not that of its twin in hash.
    const auto one = resources.LoadAsync<Sprite>(&first, home);
    const auto two = resources.LoadAsync<Sprite>(&second, close);
    const auto again = resources.LoadAsync<Sprite>(&second, home);
    ASSERT_TRUE(Await(one));
    ASSERT_TRUE(Await(two));
    EXPECT_NE(one.Result(), two.Result());
    EXPECT_EQ(Await(again), one.Result());
    EXPECT_EQ(resources.GetAllocatedCount(), 2);

    // second holds both icons, but home is held by first too, so only close is dropped and the
    // count goes from 2 to 1.
    resources.DeleteAll(&second);
    EXPECT_EQ(resources.GetAllocatedCount(), 1);
    resources.DeleteAll(&first);
    EXPECT_EQ(resources.GetAllocatedCount(), 0);
}

TEST_F(Resources, ATemplateGivesItsRootOrAComponentOfIt) {
    // The panel has no Camera at its root, so the answer is null, and the final counts show that
    // no entry was made for it.
    EXPECT_FALSE(resources.Load<Camera>(&first, panel));

    const Handle<SceneObject> root = resources.Load<SceneObject>(&first, panel);
    const Handle<CanvasGroup> group = resources.Load<CanvasGroup>(&first, panel);
    // The component comes from the very object that the other request returned, not from a second
    // copy of the template.
    EXPECT_EQ(root, &group->Object());
    // Each part asked for is an entry of its own.
    const Handle<Canvas> canvas = resources.Load<Canvas>(&second, panel);
    ASSERT_TRUE(canvas);
    EXPECT_EQ(root, &canvas->Object());
    EXPECT_EQ(resources.Load<CanvasGroup>(&second, panel), group);

    EXPECT_EQ(resources.Load<CanvasGroup>(&second, Resource::Direct(*root)), group);
    // The root was held by first alone and goes. The Canvas and the CanvasGroup stay with second,
    // and the request through Direct has added no third entry.
    resources.DeleteAll(&first);
    EXPECT_EQ(resources.GetAllocatedCount(), 2);
    resources.DeleteAll(&second);
    EXPECT_EQ(resources.GetAllocatedCount(), 0);
}

// A failed load answers null, whether synchronous or not; it throws nothing, logs no error and
// adds no entry, so callers have to test the result.
TEST_F(Resources, WhatCannotBeLoadedIsNullQuietlyAndLeavesNothingBehind) {
    EXPECT_FALSE(resources.Load<FixtureRules>(&first, Resource{.guid = "resources/rules"}));
    EXPECT_FALSE(Await(resources.LoadAsync<FixtureRules>(&first, Resource::Catalog("nowhere"))));
    EXPECT_FALSE(resources.Load<SceneObject>(&first, Resource::Catalog("nowhere")));
    // A template read as data fails to load, and that too is told to no log.
    EXPECT_FALSE(resources.Load<FixtureRules>(&first, panel));
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
    EXPECT_EQ(resources.GetAllocatedCount(), 0);
}

// The first Load fills the holder, and later calls return what it keeps, whoever asks.
TEST_F(Resources, AKeptResourceLoadsOnceAndIsSharedByEveryLaterCaller) {
    ResourceOf<FixtureRules> kept;
    kept.data = rules;
    const std::shared_ptr<FixtureRules> loaded = kept.Load(&first);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(kept.Load(&second), loaded);
    // Bound to a reference, so this goes through the implicit conversion to the shared pointer.
    const std::shared_ptr<FixtureRules>& converted = kept;
    EXPECT_EQ(converted, loaded);
    EXPECT_EQ(resources.GetAllObjects().count(rules), 1);

    // One Unload by first empties the table even though second called Load too: that later call
    // added no hold of its own. The local pointer still keeps the object, so the checks look at
    // the holder and the table instead.
    kept.Unload(&first);
    EXPECT_EQ(kept.Get(), nullptr);
    EXPECT_EQ(resources.GetAllocatedCount(), 0);
}

// Two requests for one asset make a single task, yet each adds its own hold.
TEST_F(Resources, ARequestForWhatIsLoadingWaitsForThatLoadAndHoldsItToo) {
    const auto one = resources.LoadAsync<FixtureRules>(&first, rules);
    const auto two = resources.LoadAsync<FixtureRules>(&second, rules);
    // No frame has run since the request, so it cannot have finished.
    EXPECT_FALSE(one.IsCompleted());
    EXPECT_THAT(resources.GetTasks(),
                ElementsAre(Field(&WindowSystemResources::InternalTask::resourceSource, rules)));
    EXPECT_EQ(Await(one), Await(two));
    EXPECT_THAT(resources.GetTasks(), IsEmpty());
    EXPECT_EQ(resources.GetAllObjects().count(rules), 1);

    // Each holder's release counts.
    EXPECT_FALSE(resources.RemoveObject(&second, ObjectRef::Of(one.Result().get())));
    // second had one hold, already given back, so this repeat must not use up the hold of first.
    // The call after it returns true because it releases the last one.
    EXPECT_FALSE(resources.RemoveObject(&second, ObjectRef::Of(one.Result().get())));
    EXPECT_TRUE(resources.RemoveObject(&first, ObjectRef::Of(one.Result().get())));

    // A load that fails, and a manual resource, leave no load under way behind them.
    const Resource missing = Resource::Catalog("nowhere");
    // The second request joins a load that is going to fail, and it has to be answered with null
    // as well instead of waiting on.
    const auto lost = resources.LoadAsync<FixtureRules>(&first, missing);
    const auto waiting = resources.LoadAsync<FixtureRules>(&second, missing);
    EXPECT_FALSE(Await(lost));
    EXPECT_FALSE(Await(waiting));
    EXPECT_FALSE(resources.Load<FixtureRules>(&first, Resource{.guid = "resources/rules"}));
    EXPECT_THAT(resources.GetTasks(), IsEmpty());
    EXPECT_EQ(resources.GetAllocatedCount(), 0);
}

// Runs through the moments at which either holder can end while both wait for one load. Whoever
// has ended gets null and no hold; whoever lives gets the asset, even when the holder that started
// the load is gone.
TEST_F(Resources, AHolderThatEndsBeforeItsLoadEndsHoldsNothingAndWhoWaitsWithItGetsIt) {
    enum class End { Never, WhileLoading, AsTheFirstGetsItsAnswer };
    const struct {
        End first, second;
    } cases[] = {
        {End::WhileLoading, End::Never},
        {End::Never, End::WhileLoading},
        {End::WhileLoading, End::WhileLoading},
        // The first's load is handed to the second, which then goes before it has looked.
        {End::WhileLoading, End::AsTheFirstGetsItsAnswer},
    };
    for (const auto& [firstEnds, secondEnds] : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(firstEnds) << static_cast<int>(secondEnds));
        // Fresh owners for every case, because an ended one would carry over into the next.
        Owner one;
        Owner two;
        const ResourceHolder holders[] = {&one, &two};
        {
            const auto loading = resources.LoadAsync<FixtureRules>(holders[0], rules);
            const auto waiting = resources.LoadAsync<FixtureRules>(holders[1], rules);
            ASSERT_FALSE(loading.IsCompleted());
            if (firstEnds == End::WhileLoading) one.EndLifetime();
            if (secondEnds == End::WhileLoading) two.EndLifetime();
            // Ends the second holder from inside the answer to the first, after the load is done
            // but before the second request has been awaited.
            if (secondEnds == End::AsTheFirstGetsItsAnswer) loading.OnFinished([&] { two.EndLifetime(); });

            EXPECT_EQ(Await(loading) != nullptr, firstEnds == End::Never);
            EXPECT_EQ(Await(waiting) != nullptr, secondEnds == End::Never);
        }
        EXPECT_THAT(resources.GetTasks(), IsEmpty());
        for (int i = 0; i < 2; ++i) {
            const bool lives = (i == 0 ? firstEnds : secondEnds) == End::Never;
            // An entry keeps its holders in handlers, so this finds the entries that a given
            // holder still has a part in.
            const auto held = [&](const auto& entry) { return entry.second->handlers->contains(holders[i]); };
            // With the first ended and the second alive, for example, the counts are 0 and then 1.
            EXPECT_EQ(std::ranges::count_if(resources.GetAllObjects(), held), lives ? 1 : 0) << i;
        }
        resources.DeleteAll(holders[0]);
        resources.DeleteAll(holders[1]);
        EXPECT_EQ(resources.GetAllocatedCount(), 0);

        // Handed back as often as it was loaded: the asset goes with a fresh load's release.
        const std::weak_ptr<FixtureRules> fresh = resources.Load<FixtureRules>(&first, rules);
        // The weak pointer took nothing, and the temporary it was made from is gone, so a hold
        // left over from the case above would show here as an asset that does not expire.
        resources.DeleteAll(&first);
        EXPECT_TRUE(fresh.expired());
    }
}

// The load under way advances only with the frames, which a synchronous load holds up: waiting for it, the
// call would never return.
TEST_F(Resources, ASynchronousLoadOfWhatLoadsForAnotherEndsWithinTheCallAndIsShared) {
    // Starts the load but lets no frame run, so it is still pending when the synchronous call
    // comes.
    const auto later = resources.LoadAsync<FixtureRules>(&first, rules);
    ASSERT_FALSE(later.IsCompleted());
    const std::shared_ptr<FixtureRules> now = resources.Load<FixtureRules>(&second, rules);
    ASSERT_TRUE(now);
    // The pending request takes the object that the synchronous call produced, so no second copy
    // appears.
    EXPECT_EQ(Await(later), now);
    EXPECT_EQ(resources.GetAllObjects().count(rules), 1);
    EXPECT_THAT(resources.GetTasks(), IsEmpty());
}

TEST_F(Resources, EveryObjectMadeAtRunTimeIsDeconstructedByItsOwnConstructor) {
    // Makes an int and writes its value to a list when it is taken apart, so the list shows which
    // objects went and in what order.
    struct Counting final : IResourceConstructor<int> {
        Counting(std::vector<int>& list, int made) : deconstructed(&list), value(made) {}
        std::vector<int>* deconstructed;
        int value;
        std::shared_ptr<int> Construct() override { return std::make_shared<int>(value); }
        void Deconstruct(std::shared_ptr<int>& obj) override {
            // Noted before the pointer is cleared, since it could not be read through afterwards.
            deconstructed->push_back(*obj);
            obj = nullptr;
        }
    };
    std::vector<int> deconstructed;
    auto one = resources.New(&first, Counting(deconstructed, 1));
    resources.New(&second, Counting(deconstructed, 2));
    // Made without an owner, so it is DeleteAll without an argument that releases it.
    const std::shared_ptr<int> kept = resources.New(Counting(deconstructed, 3));
    const std::weak_ptr<FixtureRules> plain = resources.New<FixtureRules>(&first);

    resources.DeleteAll(&second);
    EXPECT_THAT(deconstructed, ElementsAre(2));
    // The object belongs to first, so a delete by second clears the pointer passed in but does not
    // deconstruct it: no 1 appears in the lists checked below.
    resources.Delete(&second, one);
    EXPECT_EQ(one, nullptr);
    // Takes only what has no owner, here the 3; the objects of first remain.
    resources.DeleteAll();
    EXPECT_THAT(deconstructed, ElementsAre(2, 3));

    // Only the forms with a reference clear it.
    const std::shared_ptr<int> same = resources.New(&first, Counting(deconstructed, 4));
    resources.Delete(&first, same);
    EXPECT_NE(same, nullptr);
    EXPECT_THAT(deconstructed, ElementsAre(2, 3, 4));
    // Releases what first still holds, the object of value 1 and the plain one, which brings the
    // count to zero.
    resources.DeleteAll(&first);
    EXPECT_TRUE(plain.expired());
    EXPECT_EQ(resources.GetAllocatedCount(), 0);
}

}  // namespace
}  // namespace jigsaw
