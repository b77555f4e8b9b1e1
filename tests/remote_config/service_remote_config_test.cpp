#include "app/startup/service_mobile_suite.hpp"
#include "engine/host/settings.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/container_remote_values.hpp"
#include "remote_config/provider_remote_value.hpp"
#include "support/storage_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;

/// The values of the game, in two groups, as the asset would give them.
template <class Remote>
std::shared_ptr<RootContainerRemoteConfig> RootOf(std::vector<std::vector<std::string>> groups) {
    auto root = std::make_shared<RootContainerRemoteConfig>();
    for (const auto& group : groups) {
        ContainerRemoteValues& container = root->containersValues.emplace_back();
        for (const std::string& yaml : group)
            container.values.push_back(std::make_shared<Remote>(FromYaml<Remote>(yaml)));
    }
    return root;
}

struct Shape {
    virtual ~Shape() = default;
    virtual int Size() const = 0;
};

struct Square final : Shape {
    static void Describe(Fields<Square>& fields) { fields("size", &Square::size); }
    int Size() const override { return size; }

    int size = 4;
};

using RemoteSquare = RemoteConfigValueSerializableJson<std::shared_ptr<Square>>;

struct Gate final : IHandlerCanActivate {
    void StartActivate() override {}
    bool CanActivate() override { return isOpen; }

    bool isOpen = true;
};

class RemoteConfigService : public StorageTest {
protected:
    IServiceRemoteConfig& StartWith(std::string_view settings) {
        Settings::Load(YamlNode::Parse(settings, "settings"));
        Start([this](Container& container) {
            InstallerMobileSuite::Install(container);
            ExtensionsStorageState::BindStorageStateInFile<StateRemoteParameter>(container, "remote");
            ExtensionsValues::BindProviderRemoteValueEditorPlatform(container);
            container.BindInstance(gate).As<IHandlerCanActivate>();
            container.BindInstance(numbers).As<IProviderShared<RootContainerRemoteConfig>>();
            container.Bind<ServiceRemoteConfig>().As<IServiceRemoteConfig>();
            ExtensionsContainer::BindRemoteValueInt(container, "a");
        });
        return Resolve<IServiceRemoteConfig>();
    }

    Gate gate;
    bool assetReads = true;
    ProviderValueExpr<std::shared_ptr<RootContainerRemoteConfig>> numbers{[this] {
        if (!assetReads) return std::shared_ptr<RootContainerRemoteConfig>();
        return RootOf<RemoteConfigValueInt>({
            {"{remoteKey: a, defaultValue: 1}", "{remoteKey: b, defaultValue: 2}",
             "{remoteKey: a, defaultValue: 5}"},
            {"{remoteKey: a, defaultValue: 3}", "{remoteKey: '', defaultValue: 4}",
             "{remoteKey: c, defaultValue: 6}"},
        });
    }};
};

TEST_F(RemoteConfigService, AProviderThatWasReadTooEarlyRecoversAndFollowsChanges) {
    auto& service = StartWith("remoteConfig: {values: {a: 10}}");
    auto& provider = Resolve<IProviderValue<int>>();
    std::vector<int> heard;
    provider.OnChanged += [&](int value) { heard.push_back(value); };

    const Task<bool> early = service.Synchronize();
    EXPECT_EQ(provider.Value(), 0);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Remote Config is not initialized"));

    service.Initialize();
    EXPECT_EQ(provider.Value(), 1) << "the first value of a key wins";
    EXPECT_TRUE(Await(early));
    EXPECT_FALSE(Await(service.Synchronize()));
    EXPECT_THAT(heard, ElementsAre(10));

    EXPECT_EQ(ExtensionsValues::GetInt(service, "unknown", 5), 5);
    EXPECT_EQ(ExtensionsValues::GetString(service, "a", "fallback"), "fallback");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("RemoteConfigValueString")));
}

TEST_F(RemoteConfigService, WithoutItsValuesTheRegistrationFailsAndNoSynchronisationBegins) {
    auto& service = StartWith("remoteConfig: {values: {a: 10}}");
    assetReads = false;
    EXPECT_THROW(service.Initialize(), std::runtime_error);
    const Task<bool> sync = service.Synchronize();
    Frames(5);
    EXPECT_FALSE(sync.IsCompleted()) << "it waits for the registration";
    EXPECT_EQ(ExtensionsValues::GetInt(service, "a", 5), 5);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Remote Config is not initialized"));
    sync.Forget();
}

TEST_F(RemoteConfigService, ASecondSynchronisationIsTurnedAwayWithoutHidingTheFirst) {
    auto& service = StartWith("{}");
    service.Initialize();
    int updates = 0;
    service.SubscribeEventUpdate([&] { ++updates; });

    gate.isOpen = false;
    service.Synchronize().Forget();
    EXPECT_FALSE(service.Synchronize().Result());
    const Task<> wait = service.WaitSynchronized();
    Frames(5);
    EXPECT_FALSE(wait.IsCompleted());

    gate.isOpen = true;
    Await(wait);
    EXPECT_EQ(updates, 1);
    service.SubscribeEventUpdate([&] { ++updates; });
    EXPECT_EQ(updates, 2);
}

TEST_F(RemoteConfigService, AFailingSubscriberCostsNoOtherValueItsUpdate) {
    auto& service = StartWith("remoteConfig: {values: {a: 10, b: 20}}");
    service.Initialize();
    service.GetValue<RemoteConfigValueInt>("a")->OnChanged += [](int) { throw std::runtime_error("broken"); };

    EXPECT_TRUE(Await(service.Synchronize()));
    EXPECT_EQ(ExtensionsValues::GetInt(service, "b", 0), 20);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
}

TEST_F(RemoteConfigService, AnOverrideWinsUnlessItsFirstEntryIsSwitchedOff) {
    auto& service = StartWith("remoteConfig: {values: {a: 10, b: 20}}");
    Resolve<ProviderRemoteValueEditorPlatform>().SetConfig({{{"a", "11"}, {"b", "21", false}, {"b", "22"}}});
    service.Initialize();
    Await(service.Synchronize());

    EXPECT_EQ(ExtensionsValues::GetInt(service, "a", 0), 11);
    EXPECT_EQ(ExtensionsValues::GetInt(service, "b", 0), 20);
}

/// A square whose remote text is 9, bound as its base `Shape` too.
class RemoteSquareAsShape : public RemoteConfigService {
protected:
    RemoteSquareAsShape() {
        Settings::Load(YamlNode::Parse(R"(remoteConfig: {values: {square: '{"size": 9}'}})", "settings"));
        Start([this](Container& container) {
            InstallerMobileSuite::Install(container);
            ExtensionsStorageState::BindStorageStateInFile<StateRemoteParameter>(container, "remote");
            container.Bind<ProviderRemoteValuePlatform>().As<IProviderRemoteValue>();
            container.BindInstance(squares).As<IProviderShared<RootContainerRemoteConfig>>();
            container.Bind<ServiceRemoteConfig>().As<IServiceRemoteConfig>();
            ExtensionsContainer::BindRemoteValue<RemoteSquare>(container, "square",
                                                               TypesBindAdditionally<Shape>{});
        });
        Resolve<IServiceRemoteConfig>().Initialize();
    }

    ProviderValueExpr<std::shared_ptr<RootContainerRemoteConfig>> squares{
        [] { return RootOf<RemoteSquare>({{"{remoteKey: square, defaultValue: {size: 4}}"}}); }};
};

TEST_F(RemoteSquareAsShape, IsOneRecordWithOneStreamOfChanges) {
    auto& service = Resolve<IServiceRemoteConfig>();
    auto& shape = Resolve<IProviderShared<Shape>>();
    auto& square = Resolve<IProviderShared<Square>>();
    std::vector<int> heard;
    shape.OnChanged += [&](const std::shared_ptr<Shape>& value) { heard.push_back(value->Size()); };

    EXPECT_EQ(shape.Value(), square.Value());
    EXPECT_EQ(shape.Value()->Size(), 4);
    EXPECT_TRUE(Await(service.Synchronize()));
    EXPECT_THAT(heard, ElementsAre(9));
    EXPECT_EQ(shape.Value(), square.Value());
}

// The consumers of the base share the record's provider: a read by the record's own consumers binds it for
// them too.
TEST_F(RemoteSquareAsShape, ReadAsASquareAlsoTellsThoseWhoListenAsAShape) {
    std::vector<int> heard;
    Resolve<IProviderShared<Shape>>().OnChanged +=
        [&](const std::shared_ptr<Shape>& value) { heard.push_back(value->Size()); };
    EXPECT_EQ(Resolve<IProviderShared<Square>>().Value()->Size(), 4);
    EXPECT_TRUE(Await(Resolve<IServiceRemoteConfig>().Synchronize()));
    EXPECT_THAT(heard, ElementsAre(9));
}

}  // namespace
}  // namespace jigsaw
