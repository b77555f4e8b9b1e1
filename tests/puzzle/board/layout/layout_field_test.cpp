/*
 * Checks which of several layouts is considered and chosen for a field. Three layouts sit under
 * one root, each with a condition that the test can flip, and the provider hands out a sequence
 * that the selector or the test walks. The conditions are evaluated during the walk, so one
 * sequence can give different results at different times.
 */
#include "puzzle/board/layout/layout_field.hpp"

#include "engine/scene/scene_object.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

struct Switch final : ConditionAsset<> {
    bool on = true;
    bool IsSatisfied() const override { return on; }
};

class LayoutCandidates : public RuntimeTest {
protected:
    LayoutCandidates() {
        for (const char* name : {"A", "B", "C"}) {
            SceneObject& object = SceneObject::Create(name, &root);
            // The condition is shared between the layout and `switches`, where 0, 1 and 2 belong
            // to A, B and C; flipping it there changes the layout's answer.
            object.AddComponent<LayoutField>().conditionCanApply =
                switches.emplace_back(std::make_shared<Switch>());
        }
        // Called once the children exist, so that the provider's array includes them.
        provider.UpdateLayoutsArray();
    }

    static std::string Name(const Handle<ILayoutField>& layout) {
        return layout->RectLayout().Object().Name();
    }

    std::vector<std::string> Names(const LayoutsToConsider& layouts) const {
        std::vector<std::string> names;
        layouts.ForEach([&names](const Handle<ILayoutField>& layout) { names.push_back(Name(layout)); });
        return names;
    }

    std::string Chosen() const {
        const Handle<ILayoutField> layout =
            SelectorLayoutFieldFirst().SelectLayoutField(provider.GetLayoutsToConsider());
        return layout ? Name(layout) : "none";
    }

    SceneObject& root = SceneObject::Create("layouts");
    ProviderFieldLayouts& provider = root.AddComponent<ProviderFieldLayouts>();
    std::vector<std::shared_ptr<Switch>> switches;
};

TEST_F(LayoutCandidates, TheLastThatAppliesIsChosenAndAForcedOneWhateverItsCondition) {
    EXPECT_THAT(Names(provider.GetLayoutsToConsider()), ElementsAre("C", "B", "A"));
    EXPECT_EQ(Chosen(), "C");
    switches[2]->on = false;
    EXPECT_EQ(Chosen(), "B");
    for (const auto& each : switches) each->on = false;
    EXPECT_EQ(Chosen(), "none");

    // Index 0 is A, the first child. All three conditions are off here, so only the forcing can
    // make it the choice.
    provider.SetForceLayout(root.GetComponentsInChildren<LayoutField>(Search::All)[0]);
    EXPECT_EQ(Chosen(), "A");
}

TEST_F(LayoutCandidates, EachWalkAsksTheConditionsAsItReachesThem) {
    const LayoutsToConsider layouts = provider.GetLayoutsToConsider();
    EXPECT_THAT(Names(layouts), ElementsAre("C", "B", "A"));
    // A condition that changes between two walks of one sequence counts at the second.
    switches[2]->on = false;
    EXPECT_THAT(Names(layouts), ElementsAre("B", "A"));

    // And one that changes during a walk counts where the walk has not yet been.
    switches[2]->on = true;
    std::vector<std::string> names;
    // Visiting C switches A off. B is still reached, and A is skipped because its condition is
    // asked only when the walk gets there.
    layouts.ForEach([&](const Handle<ILayoutField>& layout) {
        names.push_back(Name(layout));
        switches[0]->on = false;
    });
    EXPECT_THAT(names, ElementsAre("C", "B"));
}

}  // namespace
}  // namespace jigsaw
