/*
 * Runs containers built by scene contexts and follows what they do through a journal of strings.
 * Installers bind a Clerk in their context, and Visitor components receive the clerk of the
 * nearest one; both write to the journal, so its order shows when injection, start and disposal
 * happen. The journal is a local of each test but is bound into a container by reference, so it
 * has to outlive whatever still writes to it.
 */
#include "engine/scene/context.hpp"

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/templates.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using Journal = std::vector<std::string>;

// Bound under its two interfaces as well as its own type, which is how the container comes to
// start it and end it.
struct Clerk final : IInitializable, IDisposable {
    Clerk(Journal& journal, std::string name) : journal(journal), name(std::move(name)) {}
    void Initialize() override { Note("starts"); }
    void Dispose() override { Note("ends"); }
    void Note(const std::string& what) { journal.push_back(name + " " + what); }

    // A reference, not a copy: the test reads the very list that the clerks append to.
    Journal& journal;
    std::string name;
};

// Its name comes from the template, so the journal tells which installer made a clerk.
struct InstallerClerk final : Installer {
    static void Describe(Fields<InstallerClerk>& fields) { fields("name", &InstallerClerk::name); }
    void InstallBindings(Container& container) override {
        container.Bind<Clerk>().As<Clerk, IInitializable, IDisposable>().WithArguments(name);
    }
    std::string name;
};
JIGSAW_TYPE(InstallerClerk);

// Uses the clerk in its first hook and in its last, so injection must come before OnAwake, and the
// clerk must still exist in OnDestroy.
struct Visitor final : Component {
    void Inject(Injector& inject) override { inject(clerk); }
    void OnAwake() override { clerk->Note("is greeted"); }
    void OnDestroy() override { clerk->Note("is left"); }
    Dependency<Clerk> clerk;
};
JIGSAW_TYPE(Visitor);

using Context = RuntimeTest;

TEST_F(Context, NearestContextServesComponentsFromTheirFirstHookToTheirLast) {
    Journal journal;
    ProjectContainer().BindInstance(journal);
    Instantiate(Templates::Load("di/window"));
    // Takes the entries out and leaves the journal empty, so the check after the teardown sees
    // only what the teardown wrote.
    EXPECT_THAT(std::exchange(journal, {}),
                ElementsAre("outer is greeted", "inner is greeted", "outer starts", "inner starts"));

    // Tears the runtime down while the journal is still alive, since the endings are written to
    // it.
    runtime.reset();
    EXPECT_THAT(journal,
                testing::UnorderedElementsAre("inner ends", "outer ends", "outer is left", "inner is left"));
}

// Injection does not wait for activation: the visitor has its clerk under an inactive parent,
// while no hook or start has run and the journal stays empty.
TEST_F(Context, InjectedCopyIsAChildOfItsMakerEvenWhileInactive) {
    Journal journal;
    Container maker;
    maker.BindInstance(journal);
    SceneObject& pool = SceneObject::Create("pool");
    pool.SetActive(false);

    auto& context = InstantiateInjected(maker, Templates::Load<DiContext>("di/window"), &pool);
    EXPECT_EQ(context.Object().Find("visitor")->RequireComponent<Visitor>().clerk->name, "outer");
    EXPECT_EQ(context.GetContainer().Parent(), &maker);
    EXPECT_TRUE(journal.empty());
}

// The list holds handles to the base type, so each is cast back to read its name.
std::vector<std::string> NamesOf(const std::vector<Handle<Installer>>& installers) {
    std::vector<std::string> names;
    for (const Handle<Installer>& installer : installers)
        names.push_back(installer.As<InstallerClerk>()->name);
    return names;
}

// The list stored in the template decides what runs. For di/window it names the outer installer
// alone, and for di/steps it includes hidden.
TEST_F(Context, RunsTheInstallersOfItsListWhichItsTemplateDerivesFromItsTree) {
    EXPECT_THAT(NamesOf(Templates::Load<DiContext>("di/window").installers), ElementsAre("outer"));

    Journal journal;
    ProjectContainer().BindInstance(journal);
    auto& context = Instantiate(Templates::Load<DiContext>("di/steps"));
    EXPECT_THAT(NamesOf(context.installers), ElementsAre("first", "hidden", "second"));
    // One added to the instance is in no list.
    context.Object().Find("group")->AddComponent<InstallerClerk>().name = "late";
    // late is in the tree but not in the list, so it starts nothing.
    context.Run();
    EXPECT_THAT(journal, ElementsAre("first starts", "hidden starts", "second starts"));
    runtime.reset();
}

TEST_F(Context, InstallersTakenFromTheChildrenRunInTreeOrderAndHideThoseBelowThem) {
    Journal journal;
    ProjectContainer().BindInstance(journal);
    auto& context = Instantiate(Templates::Load<DiContext>("di/steps"));
    auto& steps = context.Object().RequireComponent<ContextUpdateInstallers>();
    EXPECT_EQ(steps.context, &context);

    // Replaces the list by a walk over the children that does not go below an installer it has
    // found, so hidden drops out. It has to come before Run, which reads the list.
    steps.UpdateStepsFromChildren();
    EXPECT_THAT(NamesOf(context.installers), ElementsAre("first", "second"));

    context.Run();
    EXPECT_THAT(journal, ElementsAre("first starts", "second starts"));
    runtime.reset();
}

}  // namespace
}  // namespace jigsaw
