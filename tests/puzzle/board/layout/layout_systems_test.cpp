/*
 * Runs the systems that lay out a field, from request to placed elements. A request makes the
 * systems gather the candidate layouts in one frame; in the next the chosen layout's nodes give
 * their place, size and visibility to the screen elements with the same id. The field's entity
 * carries the state between the frames: the component for a pending apply, the chosen layout and a
 * signal that lasts one frame. A small extra system plays a feature that changes nodes in between.
 */
#include "puzzle/board/layout/layout_systems.hpp"

#include "ecs/world/bind_systems.hpp"
#include "ecs/world/runner_world.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/scene/scene_object.hpp"
#include "events/bus/event_bus.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

struct Switch final : ConditionAsset<> {
    bool on = true;
    bool IsSatisfied() const override { return on; }
};

/// Stands for a feature that adjusts the candidates' nodes: it switches the "hidden" node off.
struct SystemHideNode final : IEcsSystem {
    explicit SystemHideNode(EcsWorld& world)
        : considering(world.Filter().With<ComponentLayoutConsiderLayouts>()) {}
    void OnUpdate(float) override {
        for (const EcsEntity entity : considering) {
            entity.Get<ComponentLayoutConsiderLayouts>().layouts.ForEach(
                [](const Handle<ILayoutField>& layout) {
                    // A layout need not have this node, so the lookup is checked for null before
                    // use.
                    if (INodeLayoutField* node = layout->GetNode("hidden")) node->SetActive(false);
                });
        }
    }
    EcsFilter considering;
};

/// One candidate with the nodes "shown" and "hidden", and elements "shown", "hidden" and "lost".
class FieldLayout : public RuntimeTest {
protected:
    // Order matters here: the nodes are created before the layout collects them, and the layouts
    // before the provider collects those. The elements live under another root and are tied to
    // nodes by id alone; "lost" has no node on purpose.
    FieldLayout() {
        SceneObject& layout = SceneObject::Create("layout", &root);
        layout.AddComponent<LayoutField>().conditionCanApply = condition;
        for (const auto& [id, position] :
             {std::pair{"shown", Vector2{10, 20}}, {"hidden", Vector2{30, 40}}}) {
            SceneObject& node = SceneObject::Create(id, &layout);
            node.AddComponent<NodeLayoutField>().id = id;
            node.Transform().SetSize({100, 50});
            node.Transform().SetWorldPosition(position);
        }
        layout.GetComponent<LayoutField>()->UpdateNodesFromChildren();
        provider.UpdateLayoutsArray();
        for (const char* id : {"shown", "hidden", "lost"}) {
            SceneObject& element = SceneObject::Create(std::string("element_") + id, &screen);
            ConfigFieldElement& entry = config.configsElements.emplace_back();
            entry.id = id;
            entry.viewElementField = &element.AddComponent<ViewElementField>();
        }

        // The bus sits in the parent container and the field's own services in the world's
        // container, which finds the bus through its parent.
        scene.BindInstance(bus).As<IEventBus>();
        BindRunnerWorld(world);
        world.BindInstance(config).As<IConfigFormattingField>();
        world.BindInstance(selector).As<ISelectorLayoutField>();
        world.BindInstance(provider).As<IProviderFieldLayouts>();
        BindSystem<InitializerFieldLayout>(world);
        InstallerSystemsFormatFieldSetupConsideredLayouts::Install(world);
        // Bound between the installer that sets up the candidates and the one that applies a
        // layout, so a node can be changed after it is gathered and before it is used.
        BindSystem<SystemHideNode>(world);
        InstallerSystemsFormatFieldApplyLayout::Install(world);
        world.Start();
        runner = &world.Resolve<IRunnerWorld>();
        runner->CreateWorld();
        runner->SetActive(true);
        // One frame runs before any request, so the tests start from a field that is initialized
        // but not yet laid out.
        Frames();
    }

    EcsEntity Layout() const { return runner->World()->Filter().With<MarkerLayout>().First(); }
    bool Signalled() const { return Layout().Has<SignalLayoutReformat>(); }
    const RectTransform& Element(const char* id) const {
        return screen.Find(std::string("element_") + id)->Transform();
    }

    // `provider` and `config` are references to components, so each scene object has to be
    // declared before the reference taken from it.
    SceneObject& root = SceneObject::Create("layouts");
    ProviderFieldLayouts& provider = root.AddComponent<ProviderFieldLayouts>();
    SceneObject& screen = SceneObject::Create("screen");
    ConfigFormattingField& config = screen.AddComponent<ConfigFormattingField>();
    SelectorLayoutFieldFirst selector;
    std::shared_ptr<Switch> condition = std::make_shared<Switch>();

    EventBus bus;
    Container scene;
    Container world{&scene};
    IRunnerWorld* runner = nullptr;
};

TEST_F(FieldLayout, ARequestIsAppliedInTheNextFrameAndSignalledForOneFrame) {
    // Two requests in one frame are laid out once.
    runner->World()->Publish<RequestLayoutFormatField>();
    runner->World()->Publish<RequestLayoutFormatField>();
    // The first frame only leaves the apply component on the entity: no layout is chosen yet and
    // the element has not moved.
    Frames();
    EXPECT_FALSE(Signalled());
    EXPECT_TRUE(Layout().Has<ComponentLayoutApply>());
    EXPECT_FALSE(Layout().Get<MarkerLayout>().LayoutField);
    EXPECT_NE(Element("shown").WorldPosition(), (Vector2{10, 20}));

    // The second frame does the work: it stores the chosen layout, moves and sizes the elements,
    // drops the apply component and sets the signal, which the third frame clears.
    Frames();
    EXPECT_TRUE(Signalled());
    EXPECT_FALSE(Layout().Has<ComponentLayoutApply>());
    EXPECT_TRUE(Layout().Get<MarkerLayout>().LayoutField);
    EXPECT_EQ(Element("shown").WorldPosition(), (Vector2{10, 20}));
    EXPECT_EQ(Element("shown").Size(), (Vector2{100, 50}));
    EXPECT_TRUE(Element("shown").Object().ActiveSelf());
    // A node switched off hides its element, which takes its place all the same.
    EXPECT_FALSE(Element("hidden").Object().ActiveSelf());
    EXPECT_EQ(Element("hidden").WorldPosition(), (Vector2{30, 40}));
    // The element without a node is expected to be inactive; the text after it is what a failure
    // would report.
    EXPECT_FALSE(Element("lost").Object().ActiveSelf()) << "an element without a node stays shown";

    Frames();
    EXPECT_FALSE(Signalled());
}

TEST_F(FieldLayout, WithoutACandidateNothingMovesYetTheFieldIsSignalledWithNoLayout) {
    // A first, successful layout comes first, so that the check for no layout below proves the old
    // one was cleared rather than never set.
    runner->World()->Publish<RequestLayoutFormatField>();
    Frames(2);
    ASSERT_TRUE(Layout().Get<MarkerLayout>().LayoutField);

    condition->on = false;
    // Moved off the node's place (10, 20) by hand: if the old layout were applied again, the
    // element would jump back there.
    screen.Find("element_shown")->Transform().SetWorldPosition({0, 0});
    runner->World()->Publish<RequestLayoutFormatField>();
    Frames(2);
    EXPECT_TRUE(Signalled());
    EXPECT_FALSE(Layout().Get<MarkerLayout>().LayoutField);
    EXPECT_EQ(Element("shown").WorldPosition(), (Vector2{0, 0}));
}

}  // namespace
}  // namespace jigsaw
