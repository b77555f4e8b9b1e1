/*
 * Exercises how a window or a page in it picks a layout for the device, spawns it, fills its
 * elements with components, and lets go of it or keeps it for reuse, and how modules load beside
 * it. The tests write templates as YAML text, open a window by its key, and then look at the live
 * objects through local tags, paths and tags. Device type, screen size and safe area are shared
 * state that the tests change before the open or load that should see them. Tests of reuse await
 * the hiding before they open the same key again, so that the second open meets the pooled window.
 * The probe types stand in for a page and a module, and record or provoke what the tests need.
 */
#include "engine/reflect/serialize.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/scene/screen.hpp"
#include "probes.hpp"
#include "ui/widgets/layout_group_flow_expand.hpp"
#include "ui/windows/core/layout_node.hpp"

namespace jigsaw {
namespace {

using namespace testing;

/// The least that has layouts without being a window.
struct ProbePage final : WindowComponent, ILayoutedWindowObject, ICanvasWindowObject {
    // Describes only the base's fields and the layouts, so a template can write ProbePage: {tag:
    // page, layouts: [...]}. The requested indexes are left out because they are state of the
    // running page and nothing that a template sets.
    static void Describe(Fields<ProbePage>& fields) {
        fields.Base<WindowComponent>();
        fields("layouts", &ProbePage::layouts);
    }

    Layouts layouts;
    RequestedIndexes requestedIndexes;

    Layouts& GetLayouts() override { return layouts; }
    RequestedIndexes& GetRequestedIndexes() override { return requestedIndexes; }
    void ValidateEditor() override { layouts.Validate(*this); }
    int GetCanvasOrder() const override { return 0; }
    Canvas* GetCanvas() const override { return Canvas::Of(Object()); }
    // Takes the depth from the window that holds the page, without a check for null, so the page
    // must lie within a window when this is asked.
    int GetCanvasDepth() const override { return GetWindow()->GetCanvasDepth(); }
};

JIGSAW_TYPE(ProbePage);

/// Tells whether its window held it as a sub-object when it initialised, or fails to initialise.
struct ProbeWindowModule final : WindowModule {
    static void Describe(Fields<ProbeWindowModule>& fields) {
        fields.Base<WindowModule>();
        fields("fails", &ProbeWindowModule::fails);
    }

    bool fails = false;
    // Stays empty until OnInit has run. A test that compares it with false therefore fails as well
    // when the module was never initialised, since an empty optional does not equal false.
    std::optional<bool> heldAtInit;

    void OnInit() override {
        // Must come before the throw below, so that the answer is recorded even for a module that
        // then fails. It reads the window's list at this very moment, as the module is expected to
        // be added to it only afterwards.
        heldAtInit = std::ranges::count(GetWindow()->subObjects, this) > 0;
        if (fails) throw std::runtime_error("a module that cannot start");
    }
};

JIGSAW_TYPE(ProbeWindowModule);

class WindowLayouts : public ProbeTest {
protected:
    // Both templates exist before any test body runs, so the tests name them freely. A label
    // brings two Probes, the tagged one on its root and an untagged one on its child, which is why
    // the counts of probes further down expect 2 for one label.
    WindowLayouts() {
        Write("label", "{Probe: {tag: label}, Image: {}, children: [{Probe: {}}]}");
        Write("button", "ProbeButton: {tag: button}");
    }

    // Changes only the data that targets are checked against. Nothing that is already open reacts
    // to it: the new device counts from the next Open or LoadAsync on.
    static void BecomeA(WindowSystemDeviceType type) { WindowSystemTargetData().deviceType = type; }

    // Asks for the base type, so labels and buttons are both found. It answers "none" for an entry
    // without a component and for a local tag that does not exist; a test that must tell these
    // apart uses the overload of GetLayoutComponent that returns a bool.
    static std::string TagAt(LayoutWindowType& window, int localTag) {
        const auto* component = window.GetLayoutComponent<WindowComponent>(localTag);
        return component ? component->GetTag() : "none";
    }
};

// The narrow layout names no target and so fits both devices, while the wide one fits only the
// tablet. On a tablet both fit and the later entry wins. On a phone only narrow is left.
TEST_F(WindowLayouts, TheLastThatFitsTheDeviceIsChosenAlsoForAPooledWindow) {
    Write("narrow", "{use: common/canvas, WindowLayout: {tag: narrow}, Image: {}}");
    Write(
        "wide",
        "{use: common/canvas, WindowLayout: {tag: wide}, Image: {}, children: [{WindowLayoutElement: {}}]}");
    Write("windows/A", R"(
LayoutWindowType:
  createPool: true
  layouts: [narrow, {windowLayout: wide, targets: config/targets/tablet, components: {1: label}}])");

    using enum WindowSystemDeviceType;
    // Each device comes twice, so the pooled window has to change its layout in both directions:
    // from narrow to wide, back again, and to wide once more.
    for (const auto device : {Phone, Tablet, Phone, Tablet}) {
        BecomeA(device);
        WindowBase& window = Open("A");
        EXPECT_EQ(engine.IsVisible("narrow"), device == Phone);
        EXPECT_EQ(engine.IsVisible("wide/label"), device == Tablet);
        // The two probes are those of a single label. The 0 on a phone shows in the third round
        // that the label of the tablet's round did not stay behind in the reused window.
        EXPECT_EQ(std::ranges::distance(ExtensionsWindowObject::FindComponents<Probe>(window)),
                  device == Tablet ? 2 : 0);
        // The window must be hidden completely before the next round opens the same key.
        engine.Await(window.Hide());
    }
}

TEST_F(WindowLayouts, AChoicesLayoutTemplateIsSpawnedWithinItsWindowAndItsComponentsFoundByLocalTag) {
    Write("layout", R"(
use: common/canvas
WindowLayout: {tag: layout}
Image: {}
children: [{WindowLayoutSafeZone: {tag: zone}, children: [{WindowLayoutElement: 3}]}])");
    Write("windows/A", R"(
LayoutWindowType:
  createPool: true
  layouts: [{windowLayout: layout, localTag: 7, components: [{tag: 3, component: label, localTag: 9}]}])");
    // The item's own local tag is the authoring tools', and the validation gives it up.
    EXPECT_EQ(Templates::Load<LayoutWindowType>("windows/A").layouts.items.at(0).localTag, 0);

    // Leaves the lower three quarters of the screen's height as the safe area. The zone is
    // expected at 1080 by 1440, and 1440 is 0.75 of 1920, so the full canvas measures 1080 by 1920
    // units.
    Screen::SetSafeArea({0, 0, Screen::Size().x, Screen::Size().y * 0.75f});
    // Remembers the layout of the first round. The second round must meet the same instance, which
    // shows that the layout was kept and not spawned anew.
    const WindowLayout* first = nullptr;
    for (int round = 0; round < 2; ++round) {
        auto& window = Open<LayoutWindowType>("A");
        WindowLayout& layout = *window.WindowLayoutInstance();
        if (!first) first = &layout;
        EXPECT_EQ(&layout, first) << "kept by the pooled window";
        EXPECT_EQ(layout.Object().Parent(), &window.Object()) << round;
        EXPECT_THAT(window.subObjects, Contains(&layout));
        EXPECT_EQ(layout.GetWindow(), &window);
        EXPECT_TRUE(layout.isRootLayout);
        EXPECT_EQ(layout.GetCanvasOrder(), window.GetCanvasDepth());
        EXPECT_EQ(window.GetCanvas(), layout.GetCanvas());
        EXPECT_EQ(Tagged("zone").Transform().Size(), Vector2(1080, 1440))
            << "the safe zone is the top layout's";

        auto* label = window.GetLayoutComponent<Probe>(9);
        ASSERT_NE(label, nullptr) << round;
        EXPECT_EQ(label->ParentLayoutElement->tagId, 3);
        EXPECT_EQ(label->layoutedObject, &window);
        EXPECT_EQ(label->GetWindow(), &window);
        // The entry joins element 3 to local tag 9, and the window looks up by the local tag
        // alone, so 3 finds nothing. The label is handed in here as the variable to be filled,
        // which is why the checks that read through it stand above.
        EXPECT_FALSE(window.GetLayoutComponent(label, 3)) << "asked for by its local tag, not its element's";
        EXPECT_TRUE(engine.IsVisible("layout/label"));
        EXPECT_EQ(std::ranges::distance(ExtensionsWindowObject::FindComponents<WindowLayout>(window)), 1)
            << round;

        // Shown and hidden with its window, which keeps it while it waits in its pool.
        engine.Await(window.Hide());
        EXPECT_FALSE(engine.IsVisible("layout"));
    }
}

TEST_F(WindowLayouts, ANodeNamedOutsideTheLayoutIsFoundByItsPathOnceTheLayoutHasSpawned) {
    // Two nodes are called label, one at the top without a Probe and one within row that has it.
    // Only the path tells them apart: "row/label" is the probe, and "label" is the bare node.
    Write("layout", R"(
use: common/canvas
WindowLayout: {}
children:
  - {name: label}
  - {name: row, children: [{name: label, Probe: {tag: in_row}}]})");
    Write("windows/A", "LayoutWindowType: {layouts: [layout]}");
    const LayoutNode<Probe> inRow{"row/label"};
    // This is the template itself, which was loaded but never opened. It has no spawned layout in
    // which a path could be followed, so Find throws a logic_error and does not answer with null.
    const auto& unloaded = Templates::Load<LayoutWindowType>("windows/A");
    EXPECT_THAT(
        [&] { inRow.Find(unloaded); },
        ThrowsMessage<std::logic_error>(HasSubstr("row/label is asked of a window whose layout has not")));

    // Bound before the window loads, and found when it is asked for.
    Container container;
    inRow.Bind(container).As<WindowComponent>();
    auto& window = Open<LayoutWindowType>("A");
    // Resolving needs this binding, because the node's path is followed within the
    // ILayoutedWindowObject that the container supplies. The cast makes the window known under
    // that interface and not under its own type.
    container.BindInstance(static_cast<ILayoutedWindowObject&>(window));
    EXPECT_EQ(&container.Resolve<WindowComponent>(), &Tagged("in_row"));

    // The path "." stands for the layout's own root object.
    EXPECT_EQ(&LayoutNode<SceneObject>{"."}.Find(window), &window.WindowLayoutInstance()->Object());
    EXPECT_EQ(&LayoutNode<RectTransform>{"row"}.Find(window),
              &Tagged("in_row").Object().Parent()->Transform());
    // Two failures of the same exception type, told apart by their messages: here the node exists
    // but lacks the component that was asked for, and in the next check the node itself is
    // missing.
    EXPECT_THAT([&] { LayoutNode<Probe>{"label"}.Find(window); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("label has no ")));
    EXPECT_THAT([&] { LayoutNode<SceneObject>{"row/missing"}.Find(window); },
                ThrowsMessage<std::invalid_argument>(HasSubstr("has no row/missing")));
}

TEST_F(WindowLayouts, TheDefaultScalingIsConstantPixelSizeForEightHundredBySixHundred) {
    const CanvasScalerData& scaling = CanvasScalerData::Default;
    EXPECT_EQ(scaling.uiScaleMode, CanvasScaleMode::ConstantPixelSize);
    EXPECT_EQ(scaling.scaleFactor, 1);
    EXPECT_EQ(scaling.referenceResolution, Vector2(800, 600));
    EXPECT_EQ(scaling.screenMatchMode, ScreenMatchMode::MatchWidthOrHeight);
    EXPECT_EQ(scaling.matchWidthOrHeight, 0);
    EXPECT_EQ(scaling.physicalUnit, PhysicalUnit::Points);
    EXPECT_EQ(scaling.defaultSpriteDPI, 96);
    EXPECT_EQ(scaling.fallbackScreenDPI, 96);
    EXPECT_EQ(scaling.referencePixelsPerUnit, 100);
    EXPECT_EQ(scaling.dynamicPixelsPerUnit, 1);
    // A container of preferences that overrides nothing gives it for every device.
    const ContainerWindowLayoutPreferences container;
    // Compares the serialised forms, so a difference in any field that is written out fails the
    // test, without a list of the fields here.
    EXPECT_EQ(ToJson(container.GetLayoutPreferences(WindowSystem::GetTargetData()).canvasScalerData),
              ToJson(scaling));
}

// The default writes only a reference resolution, so on a phone the pixels per unit keep their
// built-in 100. The tablet's override writes both values, giving 900 by 700 and 50.
TEST_F(WindowLayouts, AChoiceScalesItsLayoutAsItsPreferencesSayForTheDevice) {
    Write("plain", "{use: common/canvas, WindowLayout: {}, Image: {}}");
    Write("scaling", R"(
preferencesDefault: {canvasScalerData: {referenceResolution: [800, 600]}}
overrides:
  - target: config/targets/tablet
    layoutPreferences: {canvasScalerData: {referenceResolution: [900, 700], referencePixelsPerUnit: 50}}
)");
    Write(
        "windows/A",
        "LayoutWindowType: {createPool: true, layouts: [{windowLayout: plain, layoutPreferences: scaling}]}");

    using enum WindowSystemDeviceType;
    // Phone comes again after Tablet because the window is pooled: its scaler must return to 800
    // by 600 and 100, and not keep what the tablet's override set.
    for (const auto device : {Phone, Tablet, Phone}) {
        BecomeA(device);
        auto& window = Open<LayoutWindowType>("A");
        const CanvasScaler* scaler = window.WindowLayoutInstance()->Object().GetComponent<CanvasScaler>();
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->Scaling().referenceResolution,
                  device == Tablet ? Vector2(900, 700) : Vector2(800, 600));
        EXPECT_EQ(scaler->Scaling().referencePixelsPerUnit, device == Tablet ? 50 : 100);
        // What the window reports as its current preferences must be what the scaler really uses,
        // for the device of this round.
        EXPECT_EQ(window.GetCurrentLayoutPreferences().canvasScalerData.referenceResolution,
                  scaler->Scaling().referenceResolution);
        engine.Await(window.Hide());
    }
}

TEST_F(WindowLayouts, ElementsGetTheirComponentsAndTagsHoweverTheyAreWritten) {
    Write("inner", "{WindowLayout: {}, children: [{WindowLayoutElement: 5}]}");
    // Two entries for one element: the second finds its element taken and keeps no component. What is written
    // within an element, or beside it on its node, is the slot's own and no component of the window.
    Define("A",
           "layouts: [{components: [{tag: 6, component: button, localTag: 20},"
           " {tag: 6, component: label, localTag: 21}, {tag: 5}, {tag: 7, component: label},"
           " {tag: 5, component: button, windowLayout: inner}]}]",
           R"(
      {WindowLayoutElement: {}, children: [{Probe: {tag: within}}]},
      {WindowLayoutElement: 5, Probe: {tag: beside}},
      {WindowLayoutElement: {}},
      {WindowLayoutElement: {tag: left, applyTagAsPrefix: true, applyTagOnlyToComponent: true}},
      {WindowLayoutElement: {innerLayout: inner}},
      {Probe: {tag: loose}})");
    auto& window = Open<LayoutWindowType>("A");

    // Elements without a written tag do not fill the gaps from the bottom. The fourth element
    // follows a written 5 and one more untagged element, and it answers to 7, where filling the
    // gaps would have given it 3.
    EXPECT_EQ(TagAt(window, 1), "none");
    EXPECT_EQ(TagAt(window, 5), "none");
    EXPECT_EQ(TagAt(window, 20), "button");
    EXPECT_EQ(TagAt(window, 21), "none");
    EXPECT_EQ(TagAt(window, 7), "left/label");
    EXPECT_EQ(TagAt(window, 8), "none");
    // This entry writes no local tag, so it would take its element's 5, but the entry {tag: 5}
    // without a component already holds that. It moves to the next free one, which is 2, because 1
    // belongs to the window's first element.
    EXPECT_EQ(TagAt(window, 2), "button");  // The inner 5, which was taken.
    // An entry whose component is none, or of another type, still answers that it is there.
    ProbeButton* button = nullptr;
    // The bool tells whether there is an entry, and the pointer whether it holds a component of
    // the type. Entry 21 holds nothing and entry 7 holds a Probe, so both answer true and leave
    // the button null. There is no entry 99, so that one answers false.
    EXPECT_TRUE(window.GetLayoutComponent(button, 21));
    EXPECT_TRUE(window.GetLayoutComponent(button, 7));
    EXPECT_EQ(button, nullptr);
    EXPECT_FALSE(window.GetLayoutComponent(button, 99));
    // With applyTagOnlyToComponent the element passes "left" on to its component and keeps an
    // empty tag itself.
    EXPECT_EQ(window.GetLayoutElement(7)->GetTag(), "");
    EXPECT_TRUE(Tagged<Probe>("left").IsVisible());
    for (const char* own : {"within", "beside"}) {
        EXPECT_EQ(Tagged(own).ParentLayoutElement, nullptr) << own;
        EXPECT_TRUE(Tagged(own).IsVisible()) << own;
    }
    // Local tag 20 lies in the window's own layout and 2 in the inner one. Both components must
    // name the window as their layouted object, so the depth of the layout makes no difference to
    // the owner.
    for (const int tag : {2, 20}) {
        const WindowComponent& component = *window.GetLayoutComponent<WindowComponent>(tag);
        EXPECT_EQ(component.ParentLayoutElement, window.GetLayoutElement(tag));
        EXPECT_EQ(component.layoutedObject, &window);
        EXPECT_EQ(window.GetLayoutElement(tag)->layoutedObject, &window);
        EXPECT_TRUE(component.IsVisible());
    }
    // What lies in the layout outside its elements belongs to no layouted object.
    EXPECT_EQ(window.WindowLayoutInstance()->layoutedObject, nullptr);
    EXPECT_EQ(Tagged("loose").layoutedObject, nullptr);

    engine.Await(window.Hide());
    // The window has no createPool, so hiding it ends its use, and nothing that it loaded may
    // still count as allocated.
    EXPECT_EQ(WindowSystemResources::Current().GetAllocatedCount(), 0);
}

// Entries are numbered in the order in which they are written. The label gets the local tag 5 that
// both ask for, and the button takes 1, the lowest number that no element or entry uses here.
TEST_F(WindowLayouts, ALaterEntryOfASharedLocalTagTakesTheNextFreeOneAndAHiddenElementNone) {
    Define(
        "A",
        "layouts: [{components: [{tag: 2, component: label, localTag: 5}, {tag: 3, component: button,"
        " localTag: 5}, {tag: 4, component: label}, {tag: 6, component: label}]}]",
        "{WindowLayoutElement: 2}, {WindowLayoutElement: 3}, {WindowLayoutElement: {tagId: 4, hideInScreen: "
        "true}}, {WindowLayoutElement: 6}");
    auto& window = Open<LayoutWindowType>("A");
    EXPECT_EQ(TagAt(window, 5), "label");
    EXPECT_EQ(TagAt(window, 1), "button") << "not its element's tag 3";
    // An entry that writes no local tag goes by its element's tag, here 6.
    EXPECT_EQ(TagAt(window, 6), "label");
    WindowComponent* component = nullptr;
    EXPECT_FALSE(window.GetLayoutComponent(component, 4)) << "the hidden element's entry is dropped";
    EXPECT_FALSE(window.GetLayoutComponent(component, 3));
}

// A ProbeButton is also a Probe, so a search for any Probe accepts both a and b.
TEST_F(WindowLayouts, ASearchByTypeStartsAfterTheFirstEntryOrGoesOn) {
    Write("a", "ProbeButton: {tag: a}");
    Write("b", "Probe: {tag: b}");
    Define("A", "layouts: [{components: {1: a, 2: b}}]",
           "{WindowLayoutElement: {}}, {WindowLayoutElement: {}}");
    auto& window = Open<LayoutWindowType>("A");
    std::string found;
    using enum Algorithm;
    // The two kinds of search do not disturb each other. The three GetFirst calls begin after the
    // first entry and give b each time. The three GetNext calls give a, then b, then nothing,
    // although a GetFirstTypeAny comes between the first two of them. In the order of the calls
    // that reads "bbabb-".
    for (const auto algorithm : {GetFirstTypeAny, GetFirstTypeStrong, GetNextTypeAny, GetFirstTypeAny,
                                 GetNextTypeAny, GetNextTypeAny}) {
        const Probe* probe = window.GetLayoutComponent<Probe>(algorithm);
        found += probe ? probe->GetTag() : "-";
    }
    EXPECT_EQ(found, "bbabb-") << "the first entry is no first's";

    // An item goes on from the entry that it is given, and leaves it where nothing follows.
    const LayoutItem& item = *window.layouts.GetActive();
    Probe* probe = nullptr;
    // The index is both read and written. Starting with 0 counts the entry of a as visited, so the
    // first call finds b and stores 1. The second finds nothing more, sets the pointer to null and
    // leaves the 1.
    int lastIndex = 0;
    EXPECT_TRUE(item.GetLayoutComponent(probe, lastIndex, GetNextTypeAny));
    EXPECT_EQ(lastIndex, 1);
    EXPECT_FALSE(item.GetLayoutComponent(probe, lastIndex, GetNextTypeAny));
    EXPECT_EQ(probe, nullptr);
    EXPECT_EQ(lastIndex, 1);
    EXPECT_EQ(item.FindComponent<Probe>([](const Probe& candidate) { return candidate.GetTag() == "b"; }),
              window.GetLayoutComponent<Probe>(2));
}

TEST_F(WindowLayouts, FaultsOfTheirFilesAreReported) {
    // The layout names itself as the inner layout of its own element. It is spawned once, and the
    // repetition within it is ignored with a warning.
    Write("loop", "{WindowLayout: {}, children: [{WindowLayoutElement: {innerLayout: loop}}]}");
    Define("A", "", "{WindowLayoutElement: {innerLayout: loop}}");
    auto& window = Open<LayoutWindowType>("A");
    // One is the window's own layout and the other is the single loop within its element. A third
    // would mean that the cycle was followed.
    EXPECT_EQ(std::ranges::distance(ExtensionsWindowObject::FindComponents<WindowLayout>(window)), 2);
    EXPECT_THAT(log.Texts(LogLevel::Warning), Contains("Ignoring inner layout because of a cycle"));
    // The window holds its own layout, and the element the inner one, which is no root.
    const ILayoutInstance& holder = window;
    const WindowLayoutElement* element = holder.WindowLayoutInstance()->GetLayoutElementByTagId(1);
    ASSERT_NE(element->WindowLayoutInstance(), nullptr);
    EXPECT_TRUE(holder.WindowLayoutInstance()->isRootLayout);
    EXPECT_FALSE(element->WindowLayoutInstance()->isRootLayout);

    Write("plain", "Image:");
    // The template plain exists but carries only an Image. That shows when the component is to be
    // placed, so the error comes from opening the window.
    Define("C", "layouts: [{components: {1: plain}}]", "{WindowLayoutElement: {}}");
    EXPECT_THAT([this] { Open("C"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("no window component at plain")));

    // The layout has no element at all, so the entry for 9 can be refused while the file is read.
    // The error is thrown by the load, before any window opens, and names the file and line.
    Define("B", "layouts: [{components: {9: label}}]");
    EXPECT_THAT(
        [] { Templates::Load("windows/B"); },
        ThrowsMessage<AssetError>(AllOf(HasSubstr("B.yaml:1"), HasSubstr("no element with the tag 9"))));

    // No item would load a layout written within its window.
    Write("windows/D", "{LayoutWindowType: , children: [{name: inline, WindowLayout: {}}]}");
    EXPECT_THAT([] { Templates::Load("windows/D"); },
                ThrowsMessage<AssetError>(HasSubstr("inline is a layout written within its owner")));
}

TEST_F(WindowLayouts, AComponentLostWhileItsWindowWaitsInAPoolComesBackUnderItsElementsTag) {
    Define("A", "createPool: true, layouts: [{components: {1: label}}]",
           "{WindowLayoutElement: {tag: left, applyTagAsPrefix: true, applyTagOnlyToComponent: true}}");
    auto& window = Open<LayoutWindowType>("A");
    EXPECT_EQ(TagAt(window, 1), "left/label");
    engine.Await(window.Hide());
    // Destroys the label at once, while the pooled window still has its entry. The next open has
    // to notice the lost component, spawn it again and give it the prefix once more, so
    // "left/label" must come out as before.
    window.GetLayoutComponent<WindowComponent>(1)->Object().DestroyNow();

    EXPECT_EQ(&Open<LayoutWindowType>("A"), &window) << "from the pool";
    EXPECT_EQ(TagAt(window, 1), "left/label");
    // Each also accepts an empty list. The check demands only that no error of another kind was
    // logged.
    EXPECT_THAT(log.TakeErrors(), Each(HasSubstr("Null subObject encountered")));
}

// Unlike a component, which can be spawned again from its template, an element is part of the
// layout instance that the pool kept. Its loss therefore makes the load throw. Element 2 has no
// written component, and it is missed all the same.
TEST_F(WindowLayouts, AnElementLostWhileItsWindowWaitsInAPoolFailsTheNextLoad) {
    Define("A", "createPool: true, layouts: [{components: {1: label}}]",
           "{WindowLayoutElement: {}}, {WindowLayoutElement: {}}");
    auto& window = Open<LayoutWindowType>("A");
    engine.Await(window.Hide());
    window.GetLayoutElement(2)->Object().DestroyNow();

    EXPECT_THAT([this] { Open("A"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("has no element with the tag 2")));
    EXPECT_THAT(log.TakeErrors(), Each(HasSubstr("Null subObject encountered")));
}

TEST_F(WindowLayouts, TheTopLayoutsSafeZoneAndInnerCanvasesFollowTheScreenAndTheWindow) {
    Write("inner", "{WindowLayout: {}, children: [{WindowLayoutSafeZone: {tag: inner_zone}}]}");
    Define("Below");
    Define("A", "",
           "{WindowLayoutSafeZone: {tag: zone}}, {Probe: {tag: top, canvasSortingOrderDelta: 5}, Canvas: {}},"
           " {WindowLayoutElement: {innerLayout: inner}}");
    // Opened first, so that A lies above another window and gets an order other than the lowest
    // one.
    Open("Below");
    Screen::SetSafeArea({0, 0, Screen::Size().x, Screen::Size().y * 0.75f});
    Open("A");
    // The 1005 is the canvas order 1000 of the second window plus the probe's own delta of 5.
    EXPECT_EQ(Tagged("top").ObjectCanvas()->sortingOrder, 1005);
    EXPECT_EQ(Tagged("zone").Transform().Size(), Vector2(1080, 1440));
    EXPECT_NE(Tagged("inner_zone").Transform().Size(), Vector2(1080, 1440))
        << "an inner layout is no top one";
}

TEST_F(WindowLayouts, ALayoutDrawsOnTheCanvasAndScalerThatItsTemplateWrites) {
    Write("inner", "{use: common/canvas, WindowLayout: {tag: inner}, Image: {}}");
    Write("bare", "{WindowLayout: {}, Image: {}}");
    Write("scaled", R"(
Canvas: {}
CanvasScaler: {scaling: {uiScaleMode: ScaleWithScreenSize, referenceResolution: [540, 960]}}
WindowLayout: {}
Image: {}
children: [{WindowLayoutElement: {innerLayout: inner}}])");
    Write("windows/A", "LayoutWindowType: {layouts: [scaled]}");
    Write("windows/B", "LayoutWindowType: {layouts: [bare]}");

    auto& window = Open<LayoutWindowType>("A");
    const WindowLayout& layout = *window.WindowLayoutInstance();
    EXPECT_EQ(window.GetCanvas(), layout.Object().GetComponent<Canvas>());
    ASSERT_NE(layout.canvasScaler, nullptr);
    EXPECT_EQ(layout.canvasScaler->Scaling().referenceResolution, Vector2(540, 960));
    // The width equals the reference width of 540, so the written scaling has reached the size of
    // the canvas and is not merely stored in the scaler.
    EXPECT_FLOAT_EQ(window.GetCanvas()->Transform().Size().x, 540);
    // An inner layout's canvas lies on the window's, and its own scaler gives way.
    const WindowLayout& inner = *layout.GetLayoutElementByTagId(1)->WindowLayoutInstance();
    // The inner layout has a canvas of its own, but it is nested, and its root is the canvas of
    // the window.
    EXPECT_EQ(&inner.GetCanvas()->Root(), window.GetCanvas());
    EXPECT_FALSE(inner.canvasScaler->Enabled());
    EXPECT_TRUE(engine.IsVisible("inner"));

    // Nothing gives a layout a canvas that its template does not write.
    EXPECT_EQ(Open<LayoutWindowType>("B").GetCanvas(), nullptr);
}

TEST_F(WindowLayouts, APageLoadsAndDropsALayoutWithinItsWindowsCanvas) {
    Write("page", "{use: common/canvas, WindowLayout: {}, children: [{WindowLayoutElement: {}}]}");
    Define("A", "", "{ProbePage: {tag: page, layouts: [{windowLayout: page, components: {1: label}}]}}");
    WindowBase& window = Open("A");
    auto& page = Tagged<ProbePage>("page");
    for (int round = 0; round < 2; ++round) {
        // Opening the window does not put the page's layout in place here: the page loads it,
        // shows it and drops it by itself. The second round repeats this on the same page, which
        // works only if the first one left nothing behind.
        engine.Await(page.layouts.LoadAsync({}, page));
        page.WindowLayoutInstance()->Show().Forget();
        EXPECT_EQ(&page.WindowLayoutInstance()->GetCanvas()->Root(), window.GetCanvas());
        EXPECT_FALSE(page.WindowLayoutInstance()->canvasScaler->Enabled());
        EXPECT_EQ(Tagged("label").GetWindow(), &window);
        EXPECT_EQ(Tagged("label").layoutedObject, &page);
        EXPECT_TRUE(engine.IsVisible("page/label"));

        page.layouts.DespawnLayout(page);
        EXPECT_FALSE(engine.IsVisible("label"));
        EXPECT_THAT(page.subObjects, IsEmpty());
    }
}

TEST_F(WindowLayouts, AReusedWindowOrPageFindsItsComponentsEachTimeItLoads) {
    Write("beside", "ProbeButton: {tag: beside}");
    Write("inner", "{WindowLayout: {}, children: [{WindowLayoutElement: {}}]}");
    // A pooled layout comes back with its component still placed. A second entry for the element finds it
    // taken, each time.
    Write("pooled", "{WindowLayout: {createPool: true}, children: [{WindowLayoutElement: {}}]}");
    // Local tag 2 means different things on the two pages: the first has no such entry, while the
    // second has one whose element the label already occupies. Both must give null after each
    // load.
    Define("A", "createPool: true, layouts: [{components: {1: label, 2: beside}}]",
           R"({WindowLayoutElement: {}}, {WindowLayoutElement: 2},
              {ProbePage: {tag: page, layouts: [{windowLayout: inner, components: {1: label}}]}},
              {ProbePage: {tag: pooled_page, layouts: [{windowLayout: pooled, components: [
                {tag: 1, component: label, localTag: 1}, {tag: 1, component: beside, localTag: 2}]}]}})");
    const WindowBase* first = nullptr;
    for (int round = 0; round < 2; ++round) {
        auto& window = Open<LayoutWindowType>("A");
        if (!first) first = &window;
        EXPECT_EQ(&window, first) << "from the pool";
        EXPECT_EQ(TagAt(window, 1), "label") << round;
        EXPECT_EQ(TagAt(window, 2), "beside") << round;
        EXPECT_EQ(window.GetLayoutComponent<ProbeButton>(Algorithm::GetFirstTypeAny)->GetTag(), "beside");

        for (const char* tag : {"page", "pooled_page"}) {
            auto& page = Tagged<ProbePage>(tag);
            for (int load = 0; load < 2; ++load) {
                engine.Await(page.layouts.LoadAsync({}, page));
                const auto* label = page.GetLayoutComponent<Probe>(1);
                ASSERT_NE(label, nullptr) << tag << round << load;
                EXPECT_EQ(label->layoutedObject, &page);
                // The label alone brings two probes, one on its root and one on its child. A
                // higher count would mean that a second label was placed beside the one that came
                // back with the layout, or that the taken element got the button too.
                EXPECT_EQ(std::ranges::distance(
                              ExtensionsWindowObject::FindComponents<Probe>(*page.WindowLayoutInstance())),
                          2)
                    << "one label, of two probes: " << tag << round << load;
                EXPECT_EQ(page.GetLayoutComponent<WindowComponent>(2), nullptr) << tag << round << load;
                // Drops the layout before the next load, so that the second pass really loads it
                // again, from the pool for the page whose layout has one.
                page.layouts.DespawnLayout(page);
            }
        }
        engine.Await(window.Hide());
    }
}

TEST_F(WindowLayouts, ModulesLoadOnceForTheirDeviceAndAFailureBlocksNoLaterLoad) {
    Write("module", "{use: common/canvas, WindowModule: {tag: extra}, Image: {}}");
    Define("A",
           "modules: [{module: label, targets: config/targets/tablet}, "
           "{module: module, parameters: {defaultOrder: 2}}]");
    WindowBase& window = Open("A");
    EXPECT_TRUE(engine.IsVisible("extra"));
    EXPECT_EQ(window.modules.Get<WindowModule>()->GetCanvas()->sortingOrder, 2);

    BecomeA(WindowSystemDeviceType::Tablet);
    // The tablet's entry names the label, which has no WindowModule, so this load fails. The phone
    // skipped that entry when the window opened.
    EXPECT_THROW(engine.Await(window.modules.LoadAsync({}, window)), NullError);
    BecomeA(WindowSystemDeviceType::Phone);
    // Loading again for the phone must succeed after the failure, and it must recognise the module
    // that is already there, so the count stays at 1.
    engine.Await(window.modules.LoadAsync({}, window));
    EXPECT_EQ(std::ranges::distance(ExtensionsWindowObject::FindComponents<WindowModule>(window)), 1);
}

TEST_F(WindowLayouts, AModuleJoinsItsWindowOnceItHasInitialised) {
    Write("module", "{use: common/canvas, ProbeWindowModule: {tag: extra}, Image: {}}");
    Define("A", "modules: [module]");
    WindowBase& window = Open("A");
    auto* module = window.modules.Get<ProbeWindowModule>();
    ASSERT_NE(module, nullptr);
    // Together with the next check this fixes the order: the module is not in the window's list
    // during OnInit, and afterwards it is there exactly once.
    EXPECT_EQ(module->heldAtInit, false);
    EXPECT_EQ(std::ranges::count(window.subObjects, module), 1);
    EXPECT_EQ(module->GetState(), ObjectState::Shown) << "it shows with its window";

    // One that fails to initialise is no part of the window, and goes.
    Write("broken", "{use: common/canvas, ProbeWindowModule: {tag: broken, fails: true}, Image: {}}");
    // The target keeps the broken module out while B opens on a phone, so the failure happens in
    // the explicit load below and B itself is open and usable.
    Define("B", "modules: [{module: broken, targets: config/targets/tablet}]");
    WindowBase& other = Open("B");
    BecomeA(WindowSystemDeviceType::Tablet);
    EXPECT_THROW(engine.Await(other.modules.LoadAsync({}, other)), std::runtime_error);
    // Lets the engine run on before the checks, so that the removal of the failed instance has
    // taken effect.
    engine.Frames();
    EXPECT_EQ(other.modules.Get<ProbeWindowModule>(), nullptr);
    EXPECT_THAT(other.Object().GetComponentsInChildren<ProbeWindowModule>(Search::All), IsEmpty());
    BecomeA(WindowSystemDeviceType::Phone);
}

TEST_F(WindowLayouts, TwoLoadsAtOnceMakeOneModuleAndAnUnloadedOneIsMadeAgain) {
    Write("module", "{use: common/canvas, WindowModule: {tag: extra}, Image: {}}");
    Define("A", "modules: [{module: module, targets: config/targets/tablet}]");
    WindowBase& window = Open("A");
    EXPECT_EQ(window.modules.Get<WindowModule>(), nullptr);

    BecomeA(WindowSystemDeviceType::Tablet);
    const auto first = window.modules.LoadAsync({}, window);
    const auto second = window.modules.LoadAsync({}, window);
    // Guards the point of the test: if the first load had finished at once, the second would not
    // overlap with it and the count of 1 would prove nothing about simultaneous loads.
    ASSERT_FALSE(first.IsCompleted()) << "both wait for the template";
    engine.Await(first);
    engine.Await(second);
    EXPECT_EQ(std::ranges::distance(ExtensionsWindowObject::FindComponents<WindowModule>(window)), 1);

    // Kept only to compare the address after the unload. It must not be read through, because the
    // window has given the module up by then.
    const WindowModule* loaded = window.modules.Get<WindowModule>();
    window.modules.Unload();
    EXPECT_EQ(window.modules.Get<WindowModule>(), nullptr);
    engine.Await(window.modules.LoadAsync({}, window));
    EXPECT_NE(window.modules.Get<WindowModule>(), nullptr);
    EXPECT_NE(window.modules.Get<WindowModule>(), loaded);
}

TEST_F(WindowLayouts, AWindowDroppedWhileItsModuleLoadsGetsNoModuleAndAFreshShowGetsOne) {
    // Whether the cache still counts the holder, made while its window lived, among the holders of anything.
    const auto holds = [](const ResourceHolder& holder) {
        return std::ranges::any_of(WindowSystemResources::Current().GetAllObjects(), [&](const auto& entry) {
            return entry.second->handlers->contains(holder);
        });
    };
    const auto entered = [](const std::string& address) {
        return std::ranges::any_of(WindowSystemResources::Current().GetAllObjects(), [&](const auto& entry) {
            return entry.second->resource.GetAddress() == address;
        });
    };
    int run = 0;
    for (const bool pooled : {false, true}) {
        for (const bool destroyed : {false, true}) {
            SCOPED_TRACE(std::string(pooled ? "pooled, " : "") + (destroyed ? "destroyed" : "closed"));
            // The counter gives each of the four runs its own key and module, from A1 with
            // moduleA1 to A4 with moduleA4. No run can then find a template or a pooled window
            // that an earlier one left.
            const std::string key = "A" + std::to_string(++run), module = "module" + key;
            Write(module, "{use: common/canvas, WindowModule: {tag: " + module + "}, Image: {}}");
            Define(key, std::string(pooled ? "createPool: true, " : "") + "modules: [" + module + "]");

            const auto show = WindowSystem::Show(key);
            const Handle<WindowBase> window = WindowSystem::FindOpened(key);
            ASSERT_TRUE(window);
            ASSERT_FALSE(show.IsCompleted()) << "the module's template comes later";
            // Made before the window is dropped, because afterwards the handle is empty and there
            // is no window left to make it from.
            const ResourceHolder dropped = window.Get();
            if (destroyed)
                window->Object().DestroyNow();
            else
                WindowSystem::HideAll().Forget();
            // Gives the template time to arrive after its window has gone. That late arrival is
            // the moment at which a module could wrongly appear or a resource stay held.
            engine.Seconds(1);
            EXPECT_FALSE(engine.Await(show));
            // Holds for the pooled runs too: a window that is dropped before it has loaded
            // completely is not kept for reuse.
            EXPECT_FALSE(window);
            EXPECT_FALSE(engine.IsVisible(module));
            EXPECT_FALSE(holds(dropped)) << "what it loaded is released";
            EXPECT_FALSE(entered(module)) << "nobody else held the module's template";

            WindowBase& again = Open(key);
            EXPECT_TRUE(engine.IsVisible(module));
            EXPECT_EQ(std::ranges::distance(ExtensionsWindowObject::FindComponents<WindowModule>(again)), 1);
            EXPECT_NE(again.modules.Get<WindowModule>(), nullptr);
            // Taken while the window is open, for the same reason as above. The check after
            // HideAll covers the ordinary end, where the load was complete, with and without a
            // pool.
            const ResourceHolder closed = &again;
            engine.Await(WindowSystem::HideAll());
            EXPECT_FALSE(holds(closed)) << "one that loaded whole lets go of it";
        }
    }
}

TEST_F(WindowLayouts, ATargetFollowsTheShapeOfTheScreen) {
    Write("squat",
          "{type: WindowSystemTarget, checkAspects: true, aspects: {items: [{aspectFrom: [1, 1], aspectTo: "
          "[3, 4]}]}}");
    Write("grid",
          "LayoutGroupFlowExpand: {countItemsInRow: 2, configsOverride: [{target: squat, countItems: 3}]}");
    // The grid is the template itself and is never spawned. It works out its columns when asked,
    // so the same object gives another answer after each resize.
    const auto& grid = Templates::Load<LayoutGroupFlowExpand>("grid");
    // At a height of 960 the range from 1:1 to 3:4 covers the widths 720 to 960, both ends
    // included. So 540 (0.5625) is too narrow and gives the usual 2, 720 (0.75) and 960 (1.0) give
    // 3, and 961 is just too wide and gives 2 again.
    for (const auto [width, columns] : {std::pair{540, 2}, {720, 3}, {960, 3}, {961, 2}}) {
        engine.Resize({width, 960});
        EXPECT_EQ(grid.GetCountItemsInRow(), columns) << width;
    }
}

}  // namespace
}  // namespace jigsaw
