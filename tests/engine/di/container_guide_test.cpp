// The examples of docs/container.md, as they stand there, and what their comments promise.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

struct IEventBus {
    virtual ~IEventBus() = default;
};
struct EventBus final : IEventBus {};

struct IHandler {
    virtual ~IHandler() = default;
};
struct Handler final : IHandler {};

struct ConfigWallet {
    int startingCoins = 0;
};

struct IServiceWallet {
    virtual ~IServiceWallet() = default;
    virtual int Coins() const = 0;
};

// The container reads the constructor to fill it: the bus by its contract, the vector with the
// handlers bound to IHandler, and the config from the binding's arguments.
class ServiceWallet final : public IServiceWallet, public IInitializable {
public:
    ServiceWallet(IEventBus& bus, std::vector<IHandler*> handlers, ConfigWallet config);
    int Coins() const override { return _coins; }
    // Coins() is final once this has run, and a second call would add the handlers again.
    void Initialize() override { _coins += static_cast<int>(_handlers.size()); }

private:
    // Plain pointers that own nothing, so the handlers have to outlive the wallet.
    std::vector<IHandler*> _handlers;
    int _coins;
};

// The bus stays unnamed because it is not used; its place in the signature is enough to make it a
// dependency.
ServiceWallet::ServiceWallet(IEventBus&, std::vector<IHandler*> handlers, ConfigWallet config)
    : _handlers(std::move(handlers)), _coins(config.startingCoins) {}

// Passing itself to the base lets the static Install know which installer to make and which
// argument type to accept, so a caller can write the config in braces.
struct InstallerWallet : FeatureInstaller<InstallerWallet, ConfigWallet> {
    explicit InstallerWallet(ConfigWallet config) : config(config) {}

    void InstallBindings(Container& container) {
        container.Bind<ServiceWallet>().As<IServiceWallet, IInitializable>().WithArguments(config);
    }

    ConfigWallet config;
};

TEST(ContainerGuide, AServiceStatesItsDependenciesAsItsConstructorsParameters) {
    Container container;
    container.Bind<EventBus>().As<IEventBus>();
    container.Bind<Handler>().As<IHandler>();
    // A second binding of the same contract adds to the list instead of replacing the first. The
    // wallet therefore counts two handlers, and 100 + 2 gives 102.
    container.Bind<Handler>().As<IHandler>();
    InstallerWallet::Install(container, {.startingCoins = 100});
    container.Start();
    EXPECT_EQ(container.Resolve<IServiceWallet>().Coins(), 102) << "every handler, and initialised";
}

struct IFoo {
    virtual ~IFoo() = default;
};
struct Foo final : IFoo, IDisposable {
    void Dispose() override {}
};
struct Bar {
    // Keeping the reference lets a test compare addresses and so tell which Foo was injected.
    explicit Bar(IFoo& foo) : foo(foo) {}
    int Id() const { return 7; }
    IFoo& foo;
};
struct ICooldown {
    virtual ~ICooldown() = default;
    virtual const std::string& Key() const = 0;
};
struct Cooldown final : ICooldown {
    explicit Cooldown(std::string key) : key(std::move(key)) {}
    const std::string& Key() const override { return key; }
    std::string key;
};

// The installer dies inside `Install`; what its bindings make later must come from copies of its fields.
struct InstallerGreeting : FeatureInstaller<InstallerGreeting, std::string> {
    explicit InstallerGreeting(std::string greeting) : greeting(std::move(greeting)) {}

    void InstallBindings(Container& container) {
        // The capture names its own copy. A plain [=] would capture this instead, and reading
        // greeting later would go through the dead installer.
        container.BindMethod<ICooldown>(
            [greeting = greeting](Container&) { return std::make_shared<Cooldown>(greeting); });
    }

    std::string greeting;
};

// Without a constructor for its arguments, an installer is handed them after the container.
struct InstallerFarewell : FeatureInstaller<InstallerFarewell, std::string> {
    void InstallBindings(Container& container, std::string farewell) {
        // With no As, the binding offers Cooldown itself, so it does not compete with the
        // ICooldown that InstallerGreeting binds.
        container.Bind<Cooldown>().WithArguments(std::move(farewell));
    }
};

TEST(ContainerGuide, AnInstallersArgumentsOutliveItInEitherForm) {
    Container container;
    // Text of 64 characters does not fit the inline buffer of the common string implementations,
    // so it lives on the heap and a reference left to a dead installer would be likely to show.
    InstallerGreeting::Install(container, std::string(64, 'h'));
    InstallerFarewell::Install(container, std::string(64, 'f'));
    container.Start();
    EXPECT_EQ(container.Resolve<ICooldown>().Key(), std::string(64, 'h'));
    EXPECT_EQ(container.Resolve<Cooldown>().Key(), std::string(64, 'f'));
}

TEST(ContainerGuide, EachFormOfBindingOffersWhatItsLineSays) {
    // Declared before the container, and so destroyed after it, because the container merely
    // borrows it.
    std::vector<std::string> journal;
    const std::string key = "daily";
    Container container;
    container.Bind<Foo>();                            // one instance, made at first use, offered as Foo
    container.Bind<Foo>().As<IFoo, IDisposable>();    // offered as these only; list Foo to keep it
    container.Bind<Foo>().As<IFoo>().OnlyFor<Bar>();  // for Bar alone; beats a general IFoo there
    container.Bind<Foo>().NonLazy();                  // made when the container is built
    container.Bind<Foo>().Transient();                // one for each consumer
    container.BindInstance(journal);                  // borrowed; a std::shared_ptr is shared
    // Bar is made by hand here, so the inner Resolve is not made on behalf of Bar and the reserved
    // Foo is passed over.
    container.BindMethod<Bar>([](Container& c) { return std::make_shared<Bar>(c.Resolve<IFoo>()); });
    // Exports one contract and hides the rest:
    container.BindSubContainer<ICooldown>(
        [=](Container& sub) { sub.Bind<Cooldown>().As<ICooldown>().WithArguments(key); });
    container.Start();
    // Bindings without As offer Foo but not IFoo, which leaves one unreserved IFoo. The assertion
    // stops the test before the index below could run past an empty list.
    ASSERT_EQ(container.ResolveAll<IFoo>().size(), 1u) << "the one for Bar is for Bar alone";
    IFoo* const general = container.ResolveAll<IFoo>()[0];
    EXPECT_EQ(&container.Resolve<Bar>().foo, general) << "the method resolves as any caller does";
    // Instantiate runs the constructor of Bar directly, past the method binding, so its parameter
    // is filled for Bar and the reserved Foo wins.
    EXPECT_NE(&container.Instantiate<Bar>()->foo, general) << "injected into Bar";
    EXPECT_EQ(&container.Resolve<std::vector<std::string>>(), &journal);
    EXPECT_EQ(container.Resolve<ICooldown>().Key(), "daily");
    // The sub-container exports ICooldown alone. TryResolve reports the hidden class as null
    // instead of throwing.
    EXPECT_EQ(container.TryResolve<Cooldown>(), nullptr);
}

struct IServiceAudio {
    virtual ~IServiceAudio() = default;
};
struct ServiceAudio final : IServiceAudio {};
struct IServiceCheats {
    virtual ~IServiceCheats() = default;
};

struct Button final : IInjectable {
    // The type of a field decides how it is filled: a Dependency must be found, a plain pointer
    // stays null when nothing is bound, and a vector collects what there is.
    void Inject(Injector& inject) override { inject(_audio, _cheats, _handlers); }

    Dependency<IServiceAudio> _audio;   // required
    IServiceCheats* _cheats = nullptr;  // optional
    std::vector<IHandler*> _handlers;
};

TEST(ContainerGuide, AnInjectableGetsItsRequiredOptionalAndListedServices) {
    Container container;
    container.Bind<ServiceAudio>().As<IServiceAudio>();
    container.Bind<Handler>().As<IHandler>();
    Button button;
    // Queueing injects nothing yet. The button must stay alive until Build fills its fields.
    container.QueueForInject(button);
    container.Build();
    EXPECT_NE(&*button._audio, nullptr);
    EXPECT_EQ(button._cheats, nullptr);
    EXPECT_EQ(button._handlers.size(), 1u);
}

}  // namespace
}  // namespace jigsaw
