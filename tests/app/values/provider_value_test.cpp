/*
 * Checks providers that load an asset when their value is read, by path, by resource description
 * or asynchronously. Binding and resolving succeed without the asset, so failures appear at the
 * read. Tests write the asset file partway through to move from a failed read to a good one, and
 * read the log to see what was reported.
 */
#include "app/values/provider_value_resource.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/files.hpp"
#include "engine/reflect/assets.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

// Loaded from YAML: Describe ties the key "speed" to the member.
struct Tuning {
    int speed = 0;

    static void Describe(Fields<Tuning>& fields) { fields("speed", &Tuning::speed); }
};

class ValueProviders : public RuntimeTest {
protected:
    // The data folder has to be a root for the file to be found, and the window system counts as
    // running unless a test switches it off.
    ValueProviders() {
        Assets::AddRoot(DataFolder());
        WindowSystemResources::SetRunning(true);
    }

    void ProvideFile() { WriteFile(DataFolder() / "tuning.yaml", "speed: 7"); }

    // Has the same address as the plain path "tuning", so both ways lead to one file.
    const Resource resource = Resource::Catalog("tuning", Resource::ObjectType::DataAsset);
    Container container;
};

TEST_F(ValueProviders, AMissingAssetIsReportedAtEachReadUntilItLoads) {
    ExtensionsContainer::BindValueResource<Tuning>(container, "tuning");
    ExtensionsContainer::BindValueResource<Tuning>(container, resource);
    // The providers come in binding order: index 0 reads by path, index 1 by resource. The
    // expected log entries and the indexes below depend on it.
    const auto providers = container.ResolveAll<IProviderShared<Tuning>>();

    for (auto* provider : providers) EXPECT_EQ(provider->Value(), nullptr);
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("Failed to load resource at tuning",
                            "Failed to load resource at [Resource] Type: Catalog, Object Type: DataAsset, "
                            "GUID: tuning (), Direct Reference: , Address tuning"));

    // The same providers now succeed, so the failed reads left no null behind in them.
    ProvideFile();
    EXPECT_EQ(providers[0]->Value()->speed, 7);
    // Compares pointers: two providers that load separately still share one asset object.
    EXPECT_EQ(providers[0]->Value(), providers[1]->Value());
}

TEST_F(ValueProviders, ThoseOfTheWindowSystemsResourcesFailWithoutAWindowSystem) {
    ProvideFile();
    WindowSystemResources::SetRunning(false);
    ExtensionsContainer::BindValueResource<Tuning>(container, "tuning");
    ExtensionsContainer::BindValueResource<Tuning>(container, resource);
    ExtensionsContainer::BindValueResourceAsync<Tuning>(container, resource);
    const auto providers = container.ResolveAll<IProviderShared<Tuning>>();

    EXPECT_EQ(providers[0]->Value()->speed, 7) << "the built-in assets need none";
    // The provider was bound and resolved without complaint; the missing window system matters at
    // the read.
    EXPECT_THROW(providers[1]->Value(), NullError);
    const Task<std::shared_ptr<Tuning>> later =
        container.Resolve<IProviderValueAsync<std::shared_ptr<Tuning>>>().Value();
    // The call above returned a task normally. The error is stored in it and surfaces when the
    // task is awaited.
    EXPECT_THROW(Await(later), NullError);
    EXPECT_THAT(log.TakeErrors(), testing::IsEmpty());
}

TEST_F(ValueProviders, ABindingWithFurtherContractsIsOneProviderForAll) {
    using Provider = ProviderValueResourceWindow<Tuning>;
    // The extra contract makes the provider available under its class as well as under the
    // interface.
    ExtensionsContainer::BindValueResource<Tuning>(container, resource, ContractTypes<Provider>{});
    ProvideFile();
    auto& byInterface = container.Resolve<IProviderShared<Tuning>>();
    auto& byClass = container.Resolve<Provider>();

    // The cast is needed because a base subobject may have a different address from the whole
    // object. Equal addresses show a single provider behind both contracts.
    EXPECT_EQ(&byInterface, static_cast<IProviderShared<Tuning>*>(&byClass));
    EXPECT_EQ(byInterface.Value()->speed, 7);
}

TEST_F(ValueProviders, OverlappingReadsGetOneAssetAndLaterOnesDoNotWait) {
    ExtensionsContainer::BindValueResourceAsync<Tuning>(container, resource);
    auto& provider = container.Resolve<IProviderValueAsync<std::shared_ptr<Tuning>>>();

    // A missing asset completes the task with null and a log entry, and does not fail it.
    EXPECT_EQ(Await(provider.Value()), nullptr);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(StartsWith("Failed to load resource [Resource]")));

    ProvideFile();
    const auto first = provider.Value();
    // Started before the first read is awaited, so the two overlap.
    const auto second = provider.Value();
    EXPECT_EQ(Await(first)->speed, 7);
    // Result is read here because the await above has already completed the first task.
    EXPECT_EQ(Await(second), first.Result());
    // With the asset loaded, a new read returns a finished task and needs no frame to pass.
    EXPECT_TRUE(provider.Value().IsCompleted());
}

}  // namespace
}  // namespace jigsaw
