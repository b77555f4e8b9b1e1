/*
 * Builds view models from YAML configurations and checks what ends up in their components, shared
 * context and child tree, and what disposal and pooling leave behind. Tests call Build with a
 * configuration and, where needed, a context or a parent, then query the result or the error log.
 * Small conditions, builders and components defined here are named in the YAML or attached by
 * hand. The pooling tests depend on who still holds a pointer, so raw pointers and resets there
 * are part of the check.
 */
#include <gmock/gmock.h>

#include "support/screen_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct ComponentContextRich : IComponentContextViewModel {};

// Holds once the context has the marker component, so a test can switch it by adding
// ComponentContextRich before or after building.
struct ConditionRich final : IConditionContext {
    bool IsSatisfiedBy(const IContextViewModel& context) const override {
        return context.HasComponent<ComponentContextRich>();
    }
};

struct BuilderContextRich final : IBuilderContextViewModel {
    void Build(IContextViewModel& context, const IConfigViewModelWidget&) override {
        context.AddComponent(ComponentContextRich{});
    }
};

struct BuilderBroken final : ISubBuilderViewModel {
    void Build(IViewModelWidget&, IContextViewModel&, const IConfigViewModelWidget&) override {
        throw std::runtime_error("broken");
    }
};

// Counts disposals and passes the call on to the base, which the check that the component is no
// longer alive relies on.
struct Counted : IComponentViewModelWidget {
    void Dispose() override {
        ++disposals;
        IComponentViewModelWidget::Dispose();
    }
    int disposals = 0;
};

// The root-only marker makes GetOrCreateComponent place it on the root of the tree, whichever view
// model is asked.
struct CountedOnRoot : Counted, IComponentRootOnly {};

class BuildingViewModels : public ScreenTest {
protected:
    // The configurations below refer to these three by type name. BuilderMisspelt and
    // ProviderMisspelt are left out on purpose to produce errors.
    BuildingViewModels() {
        project.Bind<ConditionRich>();
        project.Bind<BuilderContextRich>();
        project.Bind<BuilderBroken>();
    }

    // Dereferences the component unchecked, so the configuration must have a configActiveView. A
    // key without an entry gives true.
    static bool Value(const ViewModelPtr& viewModel, const std::string& key) {
        return viewModel->GetComponent<ComponentViewModelActiveView>()->GetValue(key);
    }
};

TEST_F(BuildingViewModels, AConditionDecidesWhetherAnythingOfAConfigurationIsBuilt) {
    for (const bool isRich : {false, true}) {
        for (const bool wanted : {false, true}) {
            // Building goes ahead when the condition's result equals conditionValue, so a plain
            // context with a wanted `false` is built too. Otherwise the view model still exists
            // and has a context, but gets neither the component nor the property.
            const ViewModelPtr built =
                Build(std::string("{contextProperties: {a: 1}, configActiveView: {x: !value true}, ") +
                          "conditionalBuilding: {condition: ConditionRich, conditionValue: " +
                          (wanted ? "true}}" : "false}}"),
                      isRich ? MakeContext(ComponentContextRich{}) : nullptr);
            EXPECT_EQ(built->HasComponent<ComponentViewModelActiveView>(), isRich == wanted);
            EXPECT_EQ(built->Context()->HasProperty("a"), isRich == wanted);
        }
    }
}

// Every configuration built with one context adds its properties, the first one too when its map is empty,
// and a later value of a key replaces an earlier one.
TEST_F(BuildingViewModels, ThePropertiesOfEachConfigurationMergeIntoTheSharedContext) {
    const ContextPtr context = MakeContext();
    // A missing key gives an empty result, not an exception.
    EXPECT_FALSE(context->GetProperty("a") || context->HasProperty("a"));
    Build("{contextProperties: {}}", context);
    EXPECT_FALSE(context->HasProperty("a"));
    Build("{contextProperties: {a: 1}}", context);
    EXPECT_EQ(context->GetProperty("a"), "1");
    Build("{contextProperties: {a: 2, b: 3}}", context);
    EXPECT_EQ(context->GetProperty("a"), "2");
    EXPECT_EQ(context->GetProperty("b"), "3");
}

TEST_F(BuildingViewModels, AdditionalConfigurationsAddToOneComponentAndSeeTheContextBuilders) {
    // Uses the short form of conditionalBuilding. It is built only because the main
    // configuration's context builder has added the rich component by then, and its a: 2 replaces
    // the 1 set earlier.
    Write("viewmodels/more",
          "{type: ConfigViewModelWidgetAsset, contextProperties: {a: 2}, "
          "conditionalBuilding: ConditionRich, configActiveView: {second: !value false}}");
    const ViewModelPtr built = Build(R"(
buildersContext: [BuilderContextRich]
contextProperties: {a: 1, b: 1}
configActiveView: {first: !value false, rich: ConditionRich}
configsAdditional: [viewmodels/more, {configActiveView: {rich: !value false}}])");

    EXPECT_FALSE(Value(built, "first"));
    EXPECT_FALSE(Value(built, "second"));
    // The additional configuration sets the same key to a constant false later, and the condition
    // still decides.
    EXPECT_TRUE(Value(built, "rich")) << "a condition beats a constant";
    EXPECT_TRUE(Value(built, "unknown"));
    EXPECT_EQ(built->Context()->GetProperty("a"), "2");
    EXPECT_EQ(built->Context()->GetProperty("b"), "1");
}

TEST_F(BuildingViewModels, AKeyGivesTheFirstChildWhoseConditionHoldsNow) {
    // Two children share the key `offer`, and the conditional one comes first. It is built even
    // though its condition fails, because only the third entry asks to skip building.
    const ViewModelPtr root = Build(R"(
configsAdditional:
  - {widgetId: rich, configSubViewModel: {key: offer, condition: ConditionRich}}
  - {widgetId: any, configSubViewModel: offer}
  - {configSubViewModel: {key: skipped, condition: ConditionRich, skipBuildOnConditionNotSatisfied: true}})");
    EXPECT_EQ(root->GetSubViewModel("offer")->WidgetId(), "any");

    // The condition is evaluated at each lookup, so the same key now leads to the other child
    // without a rebuild. `skipped` stays null: it was left out at build time and isn't made up for
    // later.
    root->Context()->AddComponent(ComponentContextRich{});
    EXPECT_EQ(root->GetSubViewModel("offer")->WidgetId(), "rich");
    EXPECT_EQ(root->GetSubViewModel("offer")->Root(), root);
    EXPECT_EQ(root->GetSubViewModel("skipped"), nullptr);
}

TEST_F(BuildingViewModels, AFailureIsLoggedAndLeavesWhatWasBuilt) {
    const ViewModelPtr built = Build(R"(
configActiveView: {first: !value false}
configsAdditional:
  - {customBuilders: [BuilderMisspelt, BuilderBroken], configsAdditional: [{contextProperties: {lost: 1}}]}
  - {contextProperties: {kept: 1}})");

    EXPECT_THAT(log.TakeErrors(), ElementsAre("Type BuilderMisspelt doesn't exist", "While building config:4",
                                              HasSubstr("broken")));
    EXPECT_FALSE(Value(built, "first"));
    EXPECT_FALSE(built->Context()->HasProperty("lost"));
    EXPECT_TRUE(built->Context()->HasProperty("kept"));

    // Without a widget id provider there is no view model at all, unlike the partial result above.
    EXPECT_EQ(Build("providerWidgetId: ProviderMisspelt"), nullptr);
    EXPECT_EQ(log.TakeErrors().size(), 3u);
}

TEST_F(BuildingViewModels, ACycleOfAdditionalConfigurationsIsAnErrorButARepeatIsNot) {
    // a leads to b and b back to a. The leaf listed twice is no cycle and must not be reported,
    // and the cycle itself costs an error but not the whole view model.
    Write("viewmodels/a", "{type: ConfigViewModelWidgetAsset, configsAdditional: [viewmodels/b]}");
    Write("viewmodels/b", "{type: ConfigViewModelWidgetAsset, configsAdditional: [viewmodels/a]}");
    Write("viewmodels/leaf", "{type: ConfigViewModelWidgetAsset}");

    EXPECT_NE(Build("configsAdditional: [viewmodels/leaf, viewmodels/leaf, viewmodels/a]"), nullptr);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("viewmodels/a"), HasSubstr("its own additional")));
}

TEST_F(BuildingViewModels, AMistakeInAnAssetFailsItsLoad) {
    // In order: a misspelt field, a misspelt tag, a missing value and a tag of an unsuitable type.
    // They fail when the configuration is read, whereas a misspelt builder name is found only on
    // building.
    for (const char* yaml :
         {"configActiveVeiw: {}", "configActiveView: {x: !vaule true}", "configActiveView: {x: }",
          "configActiveView: {x: !ConfigViewModelWidgetAsset {}}"})
        EXPECT_THROW(Config(yaml), AssetError) << yaml;
}

TEST_F(BuildingViewModels, AViewTemplateBoundByItsPathIsReadOnceAndAMissingOneAtEachAsking) {
    Write("views/card", "{ComponentViewWidget: {tag: card}}");
    Write("views/plain", "{WindowComponent: }");
    // The providers come back in the order of binding, which the indices below rely on.
    for (const char* path : {"views/card", "views/plain", "views/none"})
        DiExtensions::BindResourceComponentView(project, path);
    const auto providers = project.ResolveAll<IProviderValue<Handle<ComponentViewWidget>>>();
    ASSERT_EQ(providers.size(), 3u);

    const Handle<ComponentViewWidget> card = providers[0]->Value();
    EXPECT_EQ(card->GetTag(), "card");
    // The same handle again shows that the template is kept after the first reading.
    EXPECT_EQ(providers[0]->Value(), card);
    // Two askings give two log entries, so a failure isn't remembered. The template that exists
    // but has no ComponentViewWidget also gives null and is reported in the same words.
    for (int asked = 0; asked < 2; ++asked) EXPECT_FALSE(providers[2]->Value());
    EXPECT_FALSE(providers[1]->Value());
    EXPECT_THAT(log.TakeErrors(),
                ElementsAre("Failed to load resource at views/none", "Failed to load resource at views/none",
                            "Failed to load resource at views/plain"));
}

TEST_F(BuildingViewModels, ATreeSharesOneSetOfModifiersAndEachRootStartsAfresh) {
    const std::string tabs = "groups: [{nameGroup: tabs, radioModifiers: true, namesModifiers: [x, y, z]}]";
    const ViewModelPtr root = Build("configSectionModifiers: {rootConfiguration: true, " + tabs + "}");
    // Gets a fresh context but has `root` as its parent, so its `!modifier y` entry follows the
    // root's modifiers.
    const ViewModelPtr child = Build("configActiveView: {on_y: !modifier y}", MakeContext(), root.get());
    const auto modifiers = root->Context()->OwnerModifiers;
    modifiers->SetModifierActive("x", true);

    std::vector<std::string> written;
    modifiers->OnChangedModifier.Add([&](const std::string& name) { written.push_back(name); });
    // Switching y on writes the whole radio group: x, y, z. Switching y off writes nothing and
    // leaves it on, as the last one active in its group. `free` belongs to no group and is
    // announced once, since the repeat changes nothing.
    for (const auto& [name, value] : {std::pair{"y", true}, {"y", false}, {"free", true}, {"free", true}})
        modifiers->SetModifierActive(name, value);
    EXPECT_THAT(written, ElementsAre("x", "y", "z", "free"));
    EXPECT_FALSE(modifiers->IsModifierActive("x"));
    EXPECT_TRUE(Value(child, "on_y"));

    child->Dispose();
    // The one left is the listener added by this test; the child has removed its own.
    EXPECT_EQ(modifiers->OnChangedModifier.Count(), 1u);
    // Even with the context of an existing tree, a view model built without a parent starts with
    // new modifiers.
    EXPECT_FALSE(Build("{}", root->Context())->Context()->OwnerModifiers->IsModifierActive("y"));

    // Groups apply only to a configuration that says it is a root's.
    const auto loose = Build("configSectionModifiers: {" + tabs + "}")->Context()->OwnerModifiers;
    // Without rootConfiguration the radio group isn't set up, so x stays on when y is switched on.
    loose->SetModifierActive("x", true);
    loose->SetModifierActive("y", true);
    EXPECT_TRUE(loose->IsModifierActive("x"));
}

TEST_F(BuildingViewModels, DisposingARootEmptiesTheWholeTreeOnce) {
    const ViewModelPtr root =
        Build("configsAdditional: [{configSubViewModel: a, configsAdditional: [{configSubViewModel: b}]}]");
    const ViewModelPtr grandchild = root->GetSubViewModel("a")->GetSubViewModel("b");
    // Both are requested on the grandchild, two levels down. Counted stays there, while
    // CountedOnRoot goes to the root and is visible from the level between.
    SubBuilderViewModel::GetOrCreateComponent<Counted>(*grandchild);
    SubBuilderViewModel::GetOrCreateComponent<CountedOnRoot>(*grandchild);
    // These pointers keep the components reachable after disposal, so their counts can still be
    // read.
    const auto own = grandchild->GetComponent<Counted>();
    const auto shared = root->GetComponent<CountedOnRoot>();
    ASSERT_EQ(root->GetSubViewModel("a")->GetComponent<CountedOnRoot>(), shared);
    EXPECT_FALSE(root->HasComponent<Counted>());

    // Disposing twice must not reach the components a second time, so the counts stay at 1.
    root->Dispose();
    root->Dispose();
    EXPECT_EQ(own->disposals, 1);
    EXPECT_EQ(shared->disposals, 1);
    EXPECT_FALSE(own->IsAlive());
    EXPECT_FALSE(grandchild->Context() || grandchild->Root() || grandchild->HasComponent<Counted>());
}

TEST_F(BuildingViewModels, AModifierEntryAnnouncesItsKeyAtEveryModifierChangeUntilDisposed) {
    // The entry is true while the modifier equals `value`. `edit` starts off, which matches false,
    // so the key gives true until the modifier is switched on.
    const ViewModelPtr viewModel =
        Build("configActiveView: {edit: !modifier {modifier: edit, value: false}}");
    const auto views = viewModel->GetComponent<ComponentViewModelActiveView>();
    const std::shared_ptr<OwnerModifiers> modifiers = viewModel->Context()->OwnerModifiers;
    std::vector<std::string> announced;
    views->OnUpdated.Add([&](const std::string& key) { announced.push_back(key); });
    EXPECT_TRUE(views->GetValue("edit")) << "a modifier never set is off";

    // Changing an unrelated modifier announces `edit` as well, hence two announcements for two
    // changes.
    modifiers->SetModifierActive("other", true);
    modifiers->SetModifierActive("edit", true);
    EXPECT_FALSE(views->GetValue("edit"));
    EXPECT_THAT(announced, ElementsAre("edit", "edit")) << "whichever modifier changed";

    const std::size_t listening = modifiers->OnChangedModifier.Count();
    viewModel->Dispose();
    EXPECT_EQ(modifiers->OnChangedModifier.Count(), listening - 1);
}

TEST_F(BuildingViewModels, AViewModelComesBackFromItsPoolAsAFreshRoot) {
    ViewModelPtr first = Build("configsAdditional: [{configSubViewModel: a}]");
    // Raw pointers serve for comparing addresses and don't keep the objects in use.
    const IViewModelWidget* taken = first.get();
    const IViewModelWidget* child = first->GetSubViewModel("a").get();
    first->AutoDispose = false;
    first->Dispose();
    // Dropping the last pointer matters: an object that somebody still holds would not be reused.
    first.reset();

    const ViewModelPtr second = Build();
    // Root and child both went back to the pool, and either may be handed out first.
    ASSERT_TRUE(second.get() == taken || second.get() == child);
    EXPECT_FALSE(second->IsDisposed());
    // Was set to false above, so this shows that the flag is reset on reuse.
    EXPECT_TRUE(second->AutoDispose);
    EXPECT_FALSE(second->Parent() || second->Root() || second->GetSubViewModel("a"));
    ASSERT_TRUE(second->Context());
}

TEST_F(BuildingViewModels, AComponentComesBackFromItsPoolEmptyAliveAndUnheardByItsLastUsers) {
    const ViewModelPtr first = Build("configActiveView: {shown: !value false, rich: ConditionRich}");
    const ComponentViewModelActiveView* taken = first->GetComponent<ComponentViewModelActiveView>().get();
    int heard = 0;
    // Kept until the end of the test, so the silence below comes from the disposal and not from
    // unsubscribing.
    const Subscription stale = first->GetComponent<ComponentViewModelActiveView>()->SubscribeToKey(
        "shown", Callback<>([&heard] { ++heard; }));
    first->Dispose();

    const PoolCounters& counters = PoolClass<ComponentViewModelActiveView>::Internal().Counters();
    const int reusedBefore = counters.usedFromCache;
    const ViewModelPtr second = Build("configActiveView: {other: !value false}");
    const auto again = second->GetComponent<ComponentViewModelActiveView>();
    // The checks that follow mean something only for the very same object, hence an assertion that
    // stops here.
    ASSERT_EQ(again.get(), taken);
    EXPECT_EQ(counters.usedFromCache, reusedBefore + 1);
    EXPECT_TRUE(again->IsAlive());
    EXPECT_TRUE(again->GetValue("shown")) << "a key of its last use is forgotten";
    // The condition behind this key failed in its last use; true is the answer for a key without
    // an entry.
    EXPECT_TRUE(again->GetValue("rich"));
    EXPECT_FALSE(again->GetValue("other"));
    again->InvokeUpdate("shown");
    EXPECT_EQ(heard, 0);

    // One that a view still holds is not handed out again.
    second->Dispose();
    // `again` still points to the disposed component, so the pool must supply another one.
    EXPECT_NE(Build("configActiveView: {x: !value false}")->GetComponent<ComponentViewModelActiveView>(),
              again);
}

}  // namespace
}  // namespace jigsaw
