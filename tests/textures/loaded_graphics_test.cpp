/*
 * Checks what decides how long a texture stays: the owners that hold its container, the request
 * that names its key and sources, and the memory cache that maps keys to containers. Nothing is
 * loaded here. The fixture makes 4 by 4 pictures by hand and gives them a destroy service that
 * merely records, so `queued` shows whether a release was asked for. The two owners serve as
 * identities, compared by address.
 */
#include "app/destroy/service_destroy.hpp"
#include "engine/render/texture.hpp"
#include "support/runtime_test.hpp"
#include "textures/cache/texture_cache_ram.hpp"
#include "textures/graphics/container_graphics.hpp"
#include "textures/graphics/model_texture_source.hpp"

namespace jigsaw {
namespace {

using namespace testing;

/// Keeps what it is asked to release.
struct RecordedDestroy final : IServiceDestroy {
    void QueueDestroy(EngineObject object) override { queued.push_back(std::move(object)); }
    void Destroy(const EngineObject& object) override { queued.push_back(object); }

    std::vector<EngineObject> queued;
};

/// Works its key out at the first call, and counts the calls.
struct CountedMetadata final : IContainerMetadataTexture {
    std::string GetPath() const override { return "content://pictures/sea.jpg"; }
    std::string GetKey() const override {
        ++keysAsked;
        return "sea_Low";
    }
    std::string GetMetadata() const override { return {}; }

    mutable int keysAsked = 0;
};

class LoadedGraphics : public RuntimeTest {
protected:
    SharedTexture Picture(std::string key) {
        return std::make_shared<ContainerTexture>(key, std::make_shared<Texture>(Bitmap(4, 4), key),
                                                  KeyTextureQuality::Low, destroy);
    }

    RecordedDestroy destroy;
    Owner cardA, cardB;
};

TEST_F(LoadedGraphics, APictureIsReleasedOnlyOnceItsLastOwnerHasLetGo) {
    const SharedTexture picture = Picture("sea_Low");
    int released = 0;
    picture->OnBlockChanged += [&] { ++released; };

    picture->AddBlock(&cardA);
    picture->AddBlock(&cardA);
    picture->AddBlock(&cardB);
    EXPECT_THAT(picture->GetOwners(), ElementsAre(&cardA, &cardB));
    picture->RemoveBlock(&cardA);
    EXPECT_EQ(released, 1) << "held twice by one owner, let go of once";
    picture->RemoveBlock(&cardA);
    EXPECT_EQ(released, 1) << "an owner that holds nothing changes nothing";

    // Dispose() is refused while an owner holds the picture: the texture stays in its container
    // and nothing reaches the destroy queue.
    picture->Dispose();
    EXPECT_FALSE(picture->IsEmpty()) << "the second owner still holds it";
    EXPECT_THAT(destroy.queued, IsEmpty());
    picture->RemoveBlock(&cardB);
    EXPECT_FALSE(picture->Blocked());
    picture->Dispose();
    // The second call finds an emptied container and must not queue the same texture again, hence
    // one entry below.
    picture->Dispose();
    EXPECT_TRUE(picture->IsEmpty());
    EXPECT_THAT(destroy.queued, SizeIs(1));
}

TEST_F(LoadedGraphics, ARequestAsksItsMetadataAtEveryReadAndServesOnlyTheSourcesItNames) {
    const auto metadata = std::make_shared<CountedMetadata>();
    const ModelTextureSource request(metadata, KeyTextureQuality::Low, MakeKeysLoadFrom({"cache"}));
    const ModelTextureSource copy = request;
    EXPECT_EQ(request.Key(), "sea_Low");
    EXPECT_EQ(copy.ToString(), "sea_Low");
    // Building and copying a request ask for no key. Key() and ToString() ask once each, and the
    // copy shares the metadata object, so the count is 2. A key stored in the request would give
    // less.
    EXPECT_EQ(metadata->keysAsked, 2);
    EXPECT_TRUE(copy.CanLoadFrom("cache"));
    // Source names are compared exactly, case included, and an empty list permits no source.
    EXPECT_FALSE(copy.CanLoadFrom("Cache"));
    EXPECT_FALSE(copy.CanLoadFrom("server"));
    EXPECT_FALSE(
        ModelTextureSource(metadata, KeyTextureQuality::Low, MakeKeysLoadFrom({})).CanLoadFrom("cache"));

    ModelTextureSource full = request;
    // Now `full` differs from `request` in its quality alone, with the same metadata and key, so
    // the unequal hashes below show that quality is hashed.
    full.QualityTexture = KeyTextureQuality::High;
    EXPECT_EQ(request.Hash(), copy.Hash());
    EXPECT_NE(request.Hash(), full.Hash());

    const ModelTexture model({{KeyTextureQuality::High, full}});
    EXPECT_TRUE(model.ContainsQuality("QHD"));
    EXPECT_EQ(model.GetSourceForQuality("Low").Key(), "") << "the empty request";
    // A quality that the model lacks is answered with a request that the cache may not serve, not
    // with an exception.
    EXPECT_FALSE(model.GetSourceForQuality("Low").CanLoadFrom("cache"));
    EXPECT_EQ(model.ToString(), "QHD: sea_Low; ");
}

TEST_F(LoadedGraphics, TheMemoryCacheKeepsTheFirstPictureOfAKeyAndPassesOnEachRelease) {
    ServiceTextureCacheRam cache;
    int added = 0;
    int released = 0;
    cache.OnBeforeAddedTexture += [&] { ++added; };
    cache.OnBlockChanged += [&] { ++released; };
    const auto request = [](const char* quality) {
        return ModelTextureSource(std::make_shared<ContainerMetadataTextureDefault>("", "sea"), quality,
                                  MakeKeysLoadFrom({"cache"}));
    };
    const SharedTexture first = Picture("sea");
    const SharedTexture second = Picture("sea");

    // Four calls lead to three announcements and a single entry. `second` has the same key as
    // `first`, which is still there and not empty, so it does not take its place.
    cache.AddGraphics(request("Low"), first);
    cache.AddGraphics(request("QHD"), first);
    cache.AddGraphics(request("Low"), second);
    cache.AddGraphics(request("Low"), nullptr);
    EXPECT_EQ(added, 3);
    const IServiceTextureCacheRam& face = cache;
    EXPECT_EQ(face.GetGraphics(request("QHD")), first) << "the quality is not looked at";
    EXPECT_THAT(cache.GetTexturesInCache(), ElementsAre(first));
    EXPECT_EQ(cache.GetCacheContainerGraphics().Map().size(), 1u) << "a copy shares the live map";

    first->AddBlock(&cardA);
    first->RemoveBlock(&cardA);
    EXPECT_EQ(released, 2) << "one relay for each time it was added";

    first->AddBlock(&cardA);
    cache.RemoveTexture("sea");
    EXPECT_FALSE(cache.ContainsKey("sea"));
    EXPECT_FALSE(first->IsEmpty()) << "it stays with its owner";
    EXPECT_THAT(destroy.queued, IsEmpty());

    // The removal above freed the key, so this time `second` is the one that goes in, and
    // Dispose() then has an entry to drop.
    cache.AddGraphics(request("Low"), second);
    cache.Dispose();
    EXPECT_THAT(cache.GetTexturesInCache(), IsEmpty());
    EXPECT_FALSE(second->IsEmpty()) << "nothing is released";
}

}  // namespace
}  // namespace jigsaw
