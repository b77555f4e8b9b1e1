/*
 * Exercises the container from binding to teardown: how parameters are matched, how parents,
 * children and sub-containers see each other, how lifecycle calls are ordered, and what errors
 * say. Small helper classes record what reached them, Host as greetings and Step as journal lines,
 * so a test can compare a whole sequence at once. Tests that tick containers also need a Runtime,
 * which exists before the containers and is advanced by hand through a ManualClock. The last test
 * covers the memory pool, with Step as the pooled item.
 */
#include "engine/di/container.hpp"

#include <gmock/gmock.h>

#include <deque>

#include "engine/di/factory.hpp"
#include "engine/di/memory_pool.hpp"
#include "engine/task/runtime.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;
using Journal = std::vector<std::string>;

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual std::string Greet() const = 0;
};

// The virtual destructor and the number give this base a size, which moves the IGreeter part of
// Greeter away from the start of the object.
struct Padding {
    virtual ~Padding() = default;
    int padding = 0;
};

// Its contract lies at an offset, which shows up any cast that is not adjusted.
struct Greeter final : Padding, IGreeter {
    explicit Greeter(std::string text) : text(std::move(text)) {}
    std::string Greet() const override { return text; }
    std::string text;
};

// Copies the text of each listed greeter while being made, so a test sees what the list held and
// in which order.
struct Host {
    Host(IGreeter& greeter, std::vector<IGreeter*> all) : greeter(greeter) {
        for (const IGreeter* each : all) greetings.push_back(each->Greet());
    }
    IGreeter& greeter;
    Journal greetings;
};

// Has the same constructor as Host but is a type of its own, so a binding can be reserved for it
// without touching Host.
struct SpecialHost : Host {
    using Host::Host;
};

// Journals its lifecycle calls and its destruction. The journal is held by reference and must
// outlive the step, since the destructor still writes to it.
struct Step final : Owner, IInitializable, ITickable, IDisposable {
    Step(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    // The handle should already be empty here. If an owner destroys the step without ending its
    // lifetime first, the line reads differently and the comparison of the journal fails.
    ~Step() { journal.push_back((self ? "destroy while alive " : "destroy ") + name); }
    void Initialize() override { journal.push_back("start " + name); }
    void Tick() override { journal.push_back("tick " + name); }
    void Dispose() override { journal.push_back("dispose " + name); }

    Journal& journal;
    std::string name;
    Handle<Step> self = this;
};

void BindGreeter(Container& container, std::string text) {
    container.Bind<Greeter>().As<IGreeter>().WithArguments(std::move(text));
}

// The name comes from the argument and the journal from the container, which must have a Journal
// bound in itself or a parent. Step is listed in As so that it can still be resolved by its own
// class, and the binder is returned so that a caller can add NonLazy.
Binder<Step> BindStep(Container& container, std::string name) {
    return container.Bind<Step>().As<Step, IInitializable, ITickable, IDisposable>().WithArguments(name);
}

// Stays incomplete on purpose: an optional pointer must be left null without needing the
// definition of its class.
struct OnlyDeclared;

TEST(Container, FillsEveryKindOfParameter) {
    struct Config {
        int size;
    };
    struct Derived : Owner, Padding {};
    struct Everything {
        Everything(const IGreeter& reference, std::shared_ptr<IGreeter> shared, OnlyDeclared* absent,
                   Container& creator, std::string first, const std::string& second, const Config& config,
                   std::optional<std::string> none, std::optional<float> some, std::function<int()> call,
                   Handle<Step> step, Padding& base, bool flag = false) {
            EXPECT_EQ(&reference, shared.get());
            EXPECT_EQ(absent, nullptr);
            EXPECT_EQ(&creator.Resolve<IGreeter>(), &reference);
            // Arguments of the same type are handed out in the order given: a goes to first and b
            // to second.
            EXPECT_EQ(first + second + step->name, "abc");
            // 5 from the config, 7 from the call and 0 from the base part of Derived.
            EXPECT_EQ(config.size + call() + base.padding, 12);
            // Both strings are already taken by this point, so the optional one stays empty.
            EXPECT_EQ(none, std::nullopt);
            EXPECT_EQ(some, 0.5f);
            EXPECT_TRUE(flag);
        }
    };
    Journal journal;
    Step step(journal, "c");
    Container container;
    BindGreeter(container, "hello");
    // Arguments find their parameters by type, not position: true comes first here but fills the
    // last parameter, overriding its default. The shared Derived serves as a Padding&.
    container.Bind<Everything>().WithArguments(true, "a", Config{5}, "b", std::optional(0.5f), step.self,
                                               std::function([] { return 7; }), std::make_shared<Derived>());
    // The first Resolve runs the checks in the constructor; the second must return the same
    // object.
    EXPECT_EQ(&container.Resolve<Everything>(), &container.Resolve<Everything>());
}

TEST(Container, ReservedBindingBeatsTheGeneralOneAndJoinsItsConsumersList) {
    Container parent;
    BindGreeter(parent, "parent");
    Container child(&parent);
    child.Bind<Greeter>().As<IGreeter>().WithArguments("special").OnlyFor<SpecialHost>();
    BindGreeter(child, "general");

    const auto host = child.Instantiate<Host>();
    EXPECT_EQ(host->greeter.Greet(), "general");
    // A list starts with the container's own bindings and goes on with the parent's. The reserved
    // one is left out, since Host is not its consumer.
    EXPECT_THAT(host->greetings, ElementsAre("general", "parent"));
    const auto special = child.Instantiate<SpecialHost>();
    EXPECT_EQ(special->greeter.Greet(), "special");
    EXPECT_THAT(special->greetings, ElementsAre("special", "general", "parent"));
}

TEST(Container, ParentsServiceNeverTakesAChildsBinding) {
    Container parent;
    BindGreeter(parent, "parent");
    parent.Bind<Host>();
    Container child(&parent);
    BindGreeter(child, "child");
    // Although asked through the child, Host is made with the bindings of the parent that holds
    // it. Otherwise a longer-lived service would keep a reference to a greeter that dies with the
    // child.
    EXPECT_THAT(child.Resolve<Host>().greetings, ElementsAre("parent"));
}

TEST(Container, SubContainersExportOneContractAndHideTheRest) {
    Container container;
    for (const std::string text : {"one", "two"}) {
        // The text is captured by value, so it stays valid after the loop pass whenever the
        // installer runs. Each sub-container has its own greeter, so the two do not make IGreeter
        // ambiguous.
        container.BindSubContainer<Host>([text](Container& sub) {
            sub.Bind<Host>();
            BindGreeter(sub, text);
        });
    }
    const auto hosts = container.ResolveAll<Host>();
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_THAT(hosts[0]->greetings, ElementsAre("one"));
    EXPECT_THAT(hosts[1]->greetings, ElementsAre("two"));
    EXPECT_EQ(container.TryResolve<IGreeter>(), nullptr);
}

TEST(Container, RunsItsSubContainersInPlaceAndEndsInReverse) {
    ManualClock clock;
    Runtime runtime(clock);
    Journal journal;
    auto project = std::make_unique<Container>();
    project->BindInstance(journal);
    BindStep(*project, "a");
    // The sub-container exports the step as IInitializable too, yet it must start once and keep
    // its place between a and eager.
    project->BindSubContainer<Step>([](Container& sub) { BindStep(sub, "sub"); }).As<IInitializable>();
    // Being made early changes neither its start nor its tick, which follow the order of binding.
    // It shows at the end: objects are destroyed in reverse order of making, so eager goes last.
    BindStep(*project, "eager").NonLazy();
    project->Start();
    Container window(project.get());
    BindStep(window, "window");
    window.Start();
    runtime.Step(clock);
    // The parent goes first although its child still exists, so it has to end the child's services
    // before its own. The next step must then tick nothing.
    project.reset();
    runtime.Step(clock);

    EXPECT_THAT(journal,
                ElementsAre("start a", "start sub", "start eager", "start window", "tick a", "tick sub",
                            "tick eager", "tick window", "dispose window", "dispose eager", "dispose sub",
                            "dispose a", "destroy window", "destroy sub", "destroy a", "destroy eager"));
    // The window object is still there, but its container has ended, so resolving throws instead
    // of returning a dead step.
    EXPECT_THROW(window.Resolve<Step>(), ContainerError);
}

TEST(Container, TickableMayDestroyItsContainer) {
    struct Quitter final : ITickable {
        explicit Quitter(std::unique_ptr<Container>& container) : container(container) {}
        // This ends the container in the middle of its own tick, so no statement that relies on
        // the members may follow.
        void Tick() override { container.reset(); }
        std::unique_ptr<Container>& container;
    };
    ManualClock clock;
    Runtime runtime(clock);
    Journal journal;
    auto container = std::make_unique<Container>();
    container->BindInstance(journal);
    // The address is passed to fill a reference parameter, because Tick must reset this very
    // pointer and a unique_ptr cannot be copied.
    container->Bind<Quitter>().As<ITickable>().WithArguments(&container);
    BindStep(*container, "a");
    container->Start();
    runtime.Step(clock);
    // Quitter is bound first and ticks first, so a is disposed without a tick.
    EXPECT_THAT(journal, ElementsAre("start a", "dispose a", "destroy a"));
}

struct Egg;
struct Hen {
    explicit Hen(Egg& egg) : egg(egg) {}
    Egg& egg;
};
struct Egg {
    explicit Egg(Hen&) {}
};

TEST(Container, ErrorsNameTheChain) {
    Container container;
    container.Bind<Hen>();
    container.Bind<Egg>();
    container.Bind<Host>();
    // Matches part of the message, so the wording around it can change freely.
    const auto fails = [](const char* message) { return ThrowsMessage<ContainerError>(HasSubstr(message)); };

    EXPECT_THAT([&] { container.Resolve<Hen>(); }, fails("Hen depends on itself, while making Hen -> Egg"));
    EXPECT_THAT([&] { container.Resolve<Host>(); }, fails("No binding for IGreeter, while making Host"));
    // The text fills the constructor, and the double is left over. An argument without a parameter
    // is an error, not ignored.
    EXPECT_THAT([&] { container.Instantiate<Greeter>("a", 1.5); }, fails("argument of type double"));
    BindGreeter(container, "a");
    BindGreeter(container, "b");
    // The same Host failed above for want of a greeter. With two it fails for a new reason, so the
    // earlier failure was not remembered.
    EXPECT_THAT([&] { container.Resolve<Host>(); }, fails("IGreeter is bound to both"));
}

TEST(Container, MakesEveryBindingAndSaysWhichFail) {
    Container container;
    BindGreeter(container, "a");
    container.Bind<Host>();
    // No parameter of SpecialHost takes an int, so this binding cannot be made.
    container.InstallSubContainer([](Container& sub) { sub.Bind<SpecialHost>().WithArguments(1); });
    container.BindSubContainer<Hen>([](Container& sub) { sub.Bind<Hen>(); });
    // Start succeeds despite the two broken bindings, because they are made on demand.
    container.Start();

    const auto henFails = HasSubstr("No binding for Egg, while making Hen");
    // The type named in the call is skipped, which leaves the failure of Hen. Failures come back
    // as a list, so one does not hide the next.
    EXPECT_THAT(container.MakeEveryBinding<SpecialHost>(), ElementsAre(henFails)) << "one that is left out";
    EXPECT_THAT(container.MakeEveryBinding(), ElementsAre(HasSubstr("SpecialHost"), henFails));
    EXPECT_THAT(container.Resolve<Host>().greetings, ElementsAre("a")) << "what could be made is kept";
}

TEST(Container, LazyBreaksACycle) {
    struct PatientEgg;
    struct PatientHen {
        // Lazy puts off the lookup until it is dereferenced, so the hen can be finished while the
        // egg is still being made.
        explicit PatientHen(Lazy<PatientEgg> egg) : egg(egg) {}
        Lazy<PatientEgg> egg;
    };
    struct PatientEgg {
        explicit PatientEgg(PatientHen& hen) : hen(hen) {}
        PatientHen& hen;
    };
    Container container;
    container.Bind<PatientHen>();
    container.Bind<PatientEgg>();
    auto& egg = container.Resolve<PatientEgg>();
    EXPECT_EQ(&*egg.hen.egg, &egg);
}

TEST(Container, ResolvesByNameWithACheckedCast) {
    Container parent;
    parent.Bind<Greeter>().WithArguments("hello");
    Container child(&parent);
    // The name is that of the bound class, found through the parent. Greeter is not bound as
    // IGreeter, so the contract is reached by a cast; a cast that cannot be made gives null, while
    // an unknown name throws.
    EXPECT_EQ(child.ResolveByName<IGreeter>("Greeter")->Greet(), "hello");
    EXPECT_EQ(child.ResolveByName<ITickable>("Greeter"), nullptr);
    EXPECT_THROW(child.ResolveByName<IGreeter>("Nobody"), ContainerError);
}

TEST(Container, TransientsAndFactoriesMakeNewObjects) {
    // Keeps a reference to its text, so whoever makes it must keep the argument alive as long as
    // the label.
    struct Label {
        Label(const std::string& text, IGreeter&) : text(text) {}
        const std::string& text;
    };
    Container container;
    container.BindMethod<IGreeter>([](Container&) { return std::make_shared<Greeter>("hi"); }).Transient();
    container.Bind<Factory<Label, std::string>>();
    EXPECT_NE(&container.Resolve<IGreeter>(), &container.Resolve<IGreeter>());
    // The text comes from this call and the greeter from the container. The string converted from
    // the literal dies with this statement, so the check below passes because the factory stored
    // its own.
    const auto label = container.Resolve<Factory<Label, std::string>>().Create("kept for its object");
    EXPECT_EQ(label->text, "kept for its object");
}

TEST(Container, InjectsExistingObjectsAsTheirOwnClass) {
    struct Widget final : Owner, IInjectable {
        void Inject(Injector& inject) override { inject(greeter, absent); }
        Dependency<IGreeter> greeter;
        Host* absent = nullptr;
    } widget;
    Container container;
    // Reserved for Widget: the match must use the class of the queued object, not the IInjectable
    // it is injected through.
    container.Bind<Greeter>().As<IGreeter>().WithArguments("mine").OnlyFor<Widget>();
    container.QueueForInject(widget);
    // Before Build the dependency is unfilled, and using it throws instead of following a null
    // pointer.
    EXPECT_THROW(widget.greeter->Greet(), ContainerError);
    container.Build();
    EXPECT_EQ(widget.greeter->Greet(), "mine");
}

TEST(MemoryPool, ReusesTheNewestLivingItemAndShrinksToItsLimit) {
    Journal journal;
    // A deque leaves its elements in place as it grows, which the handles to them rely on.
    std::deque<Step> items;
    MemoryPool<Handle<Step>> pool(
        [&] { return items.emplace_back(journal, std::to_string(items.size())).self; },
        {.initialSize = 2, .maxSize = 1},
        {.destroyed = [&](const Handle<Step>& item) { journal.push_back("discard " + item->name); }});

    // Items 0 and 1 were made up front. With 1 dead, the first Spawn passes over it to 0, and the
    // second finds nothing left and makes 2, hence 02.
    items[1].EndLifetime();
    const auto first = pool.Spawn();
    const auto second = pool.Spawn();
    EXPECT_EQ(first->name + second->name, "02");
    pool.Despawn(first);
    // Item 0 already fills the pool's limit of 1, so item 2 is discarded. The dead item 1 was
    // dropped without a discard call.
    pool.Despawn(second);
    EXPECT_THAT(journal, ElementsAre("discard 2"));
    EXPECT_EQ(pool.CountTotal(), 1);
    EXPECT_EQ(pool.Spawn(), first);
}

}  // namespace
}  // namespace jigsaw
