/*
 * Checks how a provider turns a type name into an object, either by resolving it from a container
 * or by creating it. The greeter classes differ in what is known of them: bound in the container,
 * registered for reflection, or neither until a test binds them. Answers are kept by name, and the
 * tests tell which outcomes are remembered and which are looked up afresh.
 */
#include "app/values/provider_dynamic_resolve.hpp"

#include "engine/di/container.hpp"
#include "engine/reflect/serialize.hpp"
#include "engine/scene/context.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct Vocabulary {};

struct IGreeter {
    virtual ~IGreeter() = default;
    virtual const Vocabulary* Words() const = 0;
};

// Bound by the fixture but not registered, so its name can be found through the container alone.
// The vocabulary comes in through the constructor.
struct GreeterBound final : IGreeter {
    explicit GreeterBound(Vocabulary& words) : words(&words) {}
    const Vocabulary* Words() const override { return words; }

    Vocabulary* words;
};

struct GreeterLate final : IGreeter {
    explicit GreeterLate(Vocabulary& words) : words(&words) {}
    const Vocabulary* Words() const override { return words; }

    Vocabulary* words;
};

// Registered but left unbound. It is built without arguments and gets its vocabulary through
// Inject, so Words is valid only after that step.
struct GreeterRegistered final : IInjectable, IGreeter {
    void Inject(Injector& inject) override { inject(words); }
    const Vocabulary* Words() const override { return &*words; }

    Dependency<Vocabulary> words;
};

// The interface is registered too, which lets a test name a type that is known but abstract.
JIGSAW_TYPE(IGreeter);
JIGSAW_TYPE(GreeterRegistered);

class DynamicResolve : public RuntimeTest {
protected:
    DynamicResolve() {
        container.Bind<Vocabulary>();
        // Transient makes the container build a new object at each resolve, so equal pointers in
        // the tests can come only from the provider's own memory.
        container.Bind<GreeterBound>().Transient();
    }

    // Must stay above the provider, whose initializer uses it. Both are initialized before the
    // constructor body runs, so the bindings are added after the provider exists.
    Container& container = ProjectContainer();
    std::shared_ptr<ProviderDynamicResolve<IGreeter>> greeters =
        container.Instantiate<ProviderDynamicResolve<IGreeter>>();
};

TEST_F(DynamicResolve, ANameIsAnsweredOnce) {
    const auto name = FromYaml<InfoType>("GreeterBound");
    IGreeter* greeter = greeters->Resolve(name);

    ASSERT_NE(greeter, nullptr);
    EXPECT_EQ(greeters->Resolve(name), greeter);
    // Instantiate shares what Resolve remembered, and hands out the same object instead of a
    // second one.
    EXPECT_EQ(greeters->Instantiate(name, ContainerSource::Project), greeter);
}

TEST_F(DynamicResolve, EachKindOfWrongNameFailsInItsOwnWay) {
    EXPECT_EQ(greeters->Resolve({"Nobody"}), nullptr);
    // An unknown name is logged again the second time, so a miss is not remembered.
    EXPECT_EQ(greeters->Resolve({"Nobody"}), nullptr);
    // This name is bound but its class is no greeter: the answer is null, with no log entry.
    EXPECT_EQ(greeters->Resolve({"Vocabulary"}), nullptr);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Type Nobody doesn't exist", "Type Nobody doesn't exist"));

    // The type is known through its registration but has no binding, so the container's own error
    // comes through.
    EXPECT_THROW(greeters->Resolve({"GreeterRegistered"}), ContainerError);
    EXPECT_THROW(greeters->Resolve(InfoType::Empty), std::invalid_argument);
    // Instantiate throws for an unknown name, where Resolve logs it and returns null.
    EXPECT_THROW(greeters->Instantiate({"Nobody"}, ContainerSource::Scene), std::invalid_argument);
}

TEST_F(DynamicResolve, ANameBoundAfterAMissIsFoundAtTheNextCall) {
    // A scene loaded later binds classes that an earlier call named in vain.
    EXPECT_EQ(greeters->Resolve({"GreeterLate"}), nullptr);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Type GreeterLate doesn't exist"));
    container.Bind<GreeterLate>();
    IGreeter* greeter = greeters->Resolve({"GreeterLate"});
    ASSERT_NE(greeter, nullptr);
    // The address matches because Vocabulary, bound without Transient, is one shared object.
    EXPECT_EQ(greeter->Words(), &container.Resolve<Vocabulary>());
}

TEST_F(DynamicResolve, InstantiatingSuppliesDependenciesAndRemembersAFailure) {
    // Creation needs no binding, so the registered class works here although resolving it throws.
    // The scene source reaches the same project vocabulary.
    for (const char* name : {"GreeterBound", "GreeterRegistered"}) {
        EXPECT_EQ(greeters->Instantiate({name}, ContainerSource::Scene)->Words(),
                  &container.Resolve<Vocabulary>());
    }
    EXPECT_EQ(greeters->Instantiate({"IGreeter"}, ContainerSource::Project), nullptr);
    // The second call adds nothing to the log: the two entries below both belong to the first, and
    // the null answer is remembered.
    EXPECT_EQ(greeters->Instantiate({"IGreeter"}, ContainerSource::Project), nullptr);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Failed to instantiate IGreeter", HasSubstr("abstract")));
}

TEST(TypeSearch, OffersNoneAndThenTheConcreteTypes) {
    std::vector<std::string> texts;
    for (const auto& choice : ToolsTypeSearch::GetTypesWithEmpty<IGreeter>()) texts.push_back(choice.text);
    // IGreeter is registered but abstract, and the other two greeters are not registered, which
    // leaves one concrete type to offer.
    EXPECT_THAT(texts, ElementsAre("None", "None", "GreeterRegistered"));
}

}  // namespace
}  // namespace jigsaw
