/*
 * Checks how a window hands its view model down to widgets, modules and pages, and what they do
 * when it is replaced, missing or dropped. Most tests write a layout through `WriteWindow`, show
 * it with a view model from `Build`, and look widgets up by tag. Small types defined first throw
 * on purpose, stop the walk or record calls, so that a test can see how far a pass came and in
 * which order. Expected failures are read from the log with `TakeErrors`, which also empties it,
 * so each check sees only what was logged since the last.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/render/sprite.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text.hpp"
#include "support/screen_test.hpp"
#include "ui/components/text_component.hpp"
#include "ui/viewmodels/core/callback_window_object.hpp"
#include "ui/viewmodels/core/component_view_widget_layouted.hpp"
#include "ui/viewmodels/modules/module_grayscale.hpp"
#include "ui/widgets/actions/component_view_model_action.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using Calls = std::vector<std::string>;

// Fails in the middle of a pass, to show that the widgets after it in the layout still get their
// view model.
struct WidgetThatThrows final : ComponentViewWidget {
    void OnPassViewModel(const ViewModelPtr&) override { throw std::runtime_error("broken"); }
};
JIGSAW_TYPE(WidgetThatThrows);

// Fails as a module rather than as a widget; the two are logged differently, and the widget that
// carries it goes on working.
struct ModuleThatThrows final : WindowComponentModule, IPassViewModel {
    void DoPassViewModel(const ViewModelPtr&) override { throw std::runtime_error("module broken"); }
    void CleanupViewModel() override {}
};
JIGSAW_TYPE(ModuleThatThrows);

// The interface marks a border: a pass from above does not enter the children of such a component,
// so a widget below it keeps a null view model.
struct HostOfOtherViewModels final : WindowComponent, IIgnorePassViewModel {};
JIGSAW_TYPE(HostOfOtherViewModels);

// Writes one line for each hook, led by the name of the object whose container made it. That way
// the order between a page and its window can be read from one shared list.
struct HookRecorder final : IInitializableWindow,
                            IDisposableWindow,
                            IInitializableWindowViewModel,
                            IDisposableWindowViewModel {
    HookRecorder(Calls& calls, std::string name) : calls(calls), name(std::move(name)) {}

    void InitializeWindow() override { calls.push_back(name + " init"); }
    void DisposeWindow() override { calls.push_back(name + " end"); }
    void OnInitializedViewModel() override { calls.push_back(name + " pass"); }
    void OnDisposeWindowViewModel() override { calls.push_back(name + " clean"); }

    // Only a reference, so the list must outlive every recorder. The test binds it in the project
    // container and holds a shared pointer to it.
    Calls& calls;
    std::string name;
};

// Put on an object with a container of its own, it binds one recorder there under the four hook
// interfaces. The name is given as an argument because the container cannot supply it, while the
// list is resolved from the project.
struct InstallerHookRecorder final : Installer {
    void InstallBindings(Container& container) override {
        container.Bind<HookRecorder>()
            .As<IInitializableWindow, IDisposableWindow, IInitializableWindowViewModel,
                IDisposableWindowViewModel>()
            .WithArguments(Object().Name());
    }
};
JIGSAW_TYPE(InstallerHookRecorder);

// Offers the three forms of callback that the object under test accepts: without an argument, with
// the object itself, and with a value fixed when the callback is added.
struct Listener final : Owner {
    struct Thing {
        std::string name;
    };

    void Plain() { heard.push_back("plain"); }
    void Of(Thing* thing) { heard.push_back(thing->name); }
    void With(int number) { heard.push_back(std::to_string(number)); }

    Calls heard;
};

TEST(CallbacksOfAnObject, GoByAnEqualPairAndAllGoAtDeInitialisation) {
    Listener listener;
    Listener::Thing thing{"thing"};
    CallbackWindowObject<Listener::Thing> callbacks(thing);
    callbacks.Add({&listener, &Listener::Plain});
    callbacks.Add(Callback<Listener::Thing*>{&listener, &Listener::Of});
    for (const int number : {7, 8}) callbacks.Add(number, {&listener, &Listener::With});
    callbacks.Invoke();
    // Callbacks run in the order in which they were added, whatever their form. The exchange
    // empties `heard`, so the next check sees only the next call.
    EXPECT_THAT(std::exchange(listener.heard, {}), ElementsAre("plain", "thing", "7", "8"));

    // The pair is built anew and still matches, since it is compared by content. The number counts
    // as well: only the 7 goes, although 8 has the same listener and method.
    callbacks.Remove(7, {&listener, &Listener::With});
    callbacks.Remove(Callback<Listener::Thing*>{&listener, &Listener::Of});
    callbacks.Invoke();
    EXPECT_THAT(std::exchange(listener.heard, {}), ElementsAre("plain", "8"));

    callbacks.DeInitialize();
    callbacks.Invoke();
    EXPECT_THAT(listener.heard, IsEmpty());
}

class PassingViewModels : public ScreenTest {
protected:
    /// A window with these nodes in its layout.
    static void WriteWindow(const std::string& key, const std::string& nodes,
                            const std::string& window = "{}") {
        const std::string layout = "layouts/" + key;
        Write(layout, "use: common/canvas\nWindowLayout:\nchildren: " + nodes);
        // An item written in `window` takes the layout too.
        std::string fields = window;
        const std::string items = "layouts: [{";
        if (const std::size_t at = fields.find(items); at != std::string::npos)
            fields.insert(at + items.size(), "windowLayout: " + layout + ", ");
        else
            fields = "{layouts: [" + layout + "]" + (fields == "{}" ? "}" : ", " + fields.substr(1));
        Write("windows/" + key, "WindowWidgets: " + fields);
    }

    static ComponentViewWidget& Widget(const std::string& tag) { return Tagged<ComponentViewWidget>(tag); }
};

TEST_F(PassingViewModels, TheWalkNarrowsAtWidgetsSkipsHostsAndSurvivesAFailure) {
    WriteWindow("W", R"([
      {name: bad, WidgetThatThrows: },
      {ComponentViewWidget: {useSubViewModel: true, subViewModelId: offer}, children: [{ComponentViewWidget: {tag: inner, combineWidgetIdWithComponentTagGeneric: true}}]},
      {ComponentViewWidget: {passViewModelToSubObjects: false}, children: [{ComponentViewWidget: {tag: held_back}}]},
      {HostOfOtherViewModels: , children: [{ComponentViewWidget: {tag: hosted}}]},
      {ComponentViewWidget: {tag: no_child, useSubViewModel: true, subViewModelId: other}},
      {ComponentViewWidget: {tag: key_alone, subViewModelId: other}},
      {ComponentViewWidget: {tag: last}}])");
    // Only `offer` exists below the root. The widget that asks for `other` with `useSubViewModel`
    // finds nothing and does not show, while `key_alone`, which lacks that switch, simply gets the
    // root.
    const ViewModelPtr root = Build("configsAdditional: [{configSubViewModel: offer, widgetId: card_7}]");
    const Handle<WindowWidgets> window = Show("W", root);

    // A failing widget leaves two entries, first its place in the tree and then the error itself.
    // The pass goes on after it, as `last` shows further down.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::MatchesRegex("At .*bad"), HasSubstr("broken")));
    // The id of the sub view model and the tag are joined by an underscore: `card_7` and `inner`
    // give `card_7_inner`.
    EXPECT_EQ(Widget("inner").GetUniqueId(), "card_7_inner");
    EXPECT_TRUE(Widget("inner").IsVisible());
    EXPECT_FALSE(Widget("no_child").IsVisible());
    EXPECT_EQ(Widget("held_back").ViewModel(), nullptr);
    EXPECT_EQ(Widget("hosted").ViewModel(), nullptr);
    EXPECT_EQ(Widget("last").ViewModel(), root);
    EXPECT_EQ(Widget("key_alone").ViewModel(), root);
    // Neither the widget nor its window has a container of its own here, so the project's is used.
    EXPECT_EQ(Widget("last").GetContainer(), &project);

    // The id that a search found stays until the widget's next view model, which brings its own.
    window->DoPassViewModel(Build("configsAdditional: [{configSubViewModel: offer, widgetId: card_8}]"));
    EXPECT_THAT(log.TakeErrors(), ElementsAre(testing::MatchesRegex("At .*bad"), HasSubstr("broken")));
    EXPECT_EQ(Widget("inner").GetUniqueId(), "card_8_inner");
}

TEST_F(PassingViewModels, ActiveViewsSwitchWidgetsAndSlotsAlsoWhenAPooledWindowReturns) {
    // This template switches the slot it is placed in and not just itself, so the image on the
    // slot's own node comes and goes with the active view.
    Write("slot_view",
          "ComponentViewWidget: {activationByComponent: true, keyActivation: mode, activateLayoutElement: "
          "true}");
    WriteWindow("W", R"([
      {name: on, Image: , ComponentViewWidget: {activationByComponent: true, keyActivation: mode}},
      {name: off, Image: , ComponentViewWidget: {activationByComponent: true, keyActivation: mode, valueActivation: false}},
      {name: slot, Image: , WindowLayoutElement: 1},
      {name: unswitched, Image: , ComponentViewWidget: {keyActivation: mode}}])",
                "{createPool: true, layouts: [{components: {1: slot_view}}]}");
    // Reads the names in a fixed order, so the result can be compared as a list.
    const auto visible = [&] {
        Calls names;
        for (const char* name : {"on", "off", "slot", "unswitched"}) {
            if (engine.IsVisible(name)) names.push_back(name);
        }
        return names;
    };

    for (int round = 0; round < 2; ++round) {
        // Each round brings a new view model, in which the modifier `edit` is not set and `mode`
        // is false. That shows `off`, whose `valueActivation` is false, and hides `on` and the
        // slot. `unswitched` has a key but no `activationByComponent`, so it stays visible
        // throughout.
        const Handle<WindowWidgets> window = Show("W", Build("configActiveView: {mode: !modifier edit}"));
        EXPECT_THAT(visible(), ElementsAre("off", "unswitched"));

        window->UpdateFromViewModel();
        // One listener each for `on`, `off` and the widget in the slot. Updating again from the
        // same view model must not add them a second time, nor may `unswitched` listen.
        EXPECT_EQ(window->ViewModel()->GetComponent<ComponentViewModelActiveView>()->OnUpdated.Count(), 3u);
        window->ViewModel()->Context()->OwnerModifiers->SetModifierActive("edit", true);
        engine.Seconds(1);
        EXPECT_THAT(visible(), ElementsAre("on", "slot", "unswitched"));
        engine.Await(window->Hide());
    }
}

TEST_F(PassingViewModels, AWindowDisposesItsViewModelWhenReplacedOrHiddenUnlessItIsKept) {
    WriteWindow("W", "[{ComponentViewWidget: {tag: widget}}]");
    const ViewModelPtr first = Build();
    const ViewModelPtr kept = Build();
    kept->AutoDispose = false;

    const Handle<WindowWidgets> window = Show("W", first);
    // Passing the view model that the window already has must not count as a replacement, or the
    // window would dispose the one it goes on using.
    window->DoPassViewModel(first);
    EXPECT_FALSE(first->IsDisposed());
    window->DoPassViewModel(kept);
    EXPECT_TRUE(first->IsDisposed());
    EXPECT_EQ(Widget("widget").ViewModel(), kept);

    engine.Await(window->Hide());
    EXPECT_FALSE(kept->IsDisposed());
    // Only the test's own pointer is left, so neither the window nor its widget still holds the
    // view model after the hide.
    EXPECT_EQ(kept.use_count(), 1);
}

TEST_F(PassingViewModels, AWindowAndAPageEachRunTheHooksOfTheirOwnContainerOnce) {
    const auto calls = std::make_shared<Calls>();
    project.BindInstance(calls);
    Write("layouts/W", R"(
use: common/canvas
WindowLayout:
children:
  - {name: page, DiContext: , InstallerHookRecorder: , ComponentViewWidgetLayouted: }
  - {ComponentViewWidgetLayouted: {tag: plain_page}})");
    Write("windows/W", "{DiContext: , WindowWidgets: {layouts: [layouts/W]}, InstallerHookRecorder: }");

    const Handle<WindowWidgets> window = Show("W");
    // The page comes before the window in both steps, and all containers are initialised before
    // any view model is passed. Each line appears once, so the window does not run the page's
    // hooks again.
    EXPECT_THAT(std::exchange(*calls, {}), ElementsAre("page init", "W init", "page pass", "W pass"));
    // `plain_page` has no `DiContext`, so it uses the window's container, whose parent is the
    // project.
    EXPECT_EQ(Widget("plain_page").GetContainer()->Parent(), &project);

    engine.Await(window->Hide());
    engine.Frames(3);
    // Taking down keeps the same order: the view models are cleaned up first, page before window,
    // and only then do the containers end.
    EXPECT_THAT(*calls, ElementsAre("page clean", "W clean", "page end", "W end"));
}

TEST_F(PassingViewModels, APagesSearchesByTypeGoOnUntilItsLayoutIsDroppedAndThenStartAgain) {
    for (const std::string name : {"first", "second"})
        Write(name, "{TextComponent: {tag: " + name + "}, Text: }");
    Write("page_layout",
          "{WindowLayout: {}, children: [{WindowLayoutElement: {}}, {WindowLayoutElement: {}}]}");
    WriteWindow(
        "W",
        "[{ComponentViewWidgetLayouted: {tag: page, layouts: [{windowLayout: page_layout, components: "
        "{1: first, 2: second}}]}}]");
    Show("W", Build("{}"));
    auto& page = Tagged<ComponentViewWidgetLayouted>("page");
    const auto found = [&page](Algorithm algorithm) {
        const TextComponent* text = page.GetLayoutComponent<TextComponent>(algorithm);
        return text ? text->GetTag() : "-";
    };
    using enum Algorithm;
    // The second load must give the same answers as the first, which it can only do if dropping
    // the layout also forgets what the searches had already returned.
    for (int load = 0; load < 2; ++load) {
        engine.Await(page.LoadAsync());
        std::string tags;
        for (const auto algorithm : {GetNextTypeAny, GetFirstTypeAny, GetNextTypeStrong, GetNextTypeAny})
            tags += found(algorithm);
        // Read as four answers: `first`, `second`, `second` and none. `GetFirstTypeAny` does not
        // go back to the component that the search before it returned, and after the strong search
        // nothing is left for the last one.
        EXPECT_EQ(tags, "firstsecondsecond-") << load;
        page.DespawnLayout();
        // With the layout gone the search returns null, which `found` writes as a dash.
        EXPECT_EQ(found(GetFirstTypeAny), "-") << "no layout, no component";
    }
}

TEST_F(PassingViewModels, EscapeRunsTheFocusedWindowsActionOnceAFrameLater) {
    Calls calls;
    // Each window gets a view model of its own whose `back` action records the window's key, so
    // `calls` tells which window took the press.
    const auto show = [&](const std::string& key) {
        WriteWindow(
            key, "[{WindowComponent: {tag: " + key + "_keys, modules: [!ModuleComponentDeviceBack back]}}]");
        const ViewModelPtr viewModel = Build();
        // `key` is captured by value because the parameter is gone by the time of a press; `calls`
        // lives as long as the test and can be taken by reference.
        ComponentViewModelAction::Of(*viewModel).AddAction("back", Callback<>([&calls, key] {
                                                               calls.push_back(key);
                                                           }));
        return Show(key, viewModel);
    };
    const Handle<WindowWidgets> screen = show("Screen");
    const Handle<WindowWidgets> dialog = show("Dialog");

    // Reused within a frame, the module must not listen twice.
    auto& module = *Tagged("Dialog_keys").componentModules.modules[0];
    module.OnDeInit();
    module.OnInit();
    module.OnShowBegin();

    engine.Back();
    // Nothing may run within the press itself; the action follows in the next frame. A single
    // entry there also shows that the restarted module listens only once.
    EXPECT_THAT(calls, IsEmpty());
    engine.Frames();
    EXPECT_THAT(calls, ElementsAre("Dialog"));

    // The press is the dialog's, although the screen has the focus by the time that it would count.
    engine.Back();
    dialog->Hide().Forget();
    engine.Seconds(1);
    EXPECT_THAT(calls, ElementsAre("Dialog"));

    // With the dialog gone, the next press belongs to the screen.
    engine.Back();
    engine.Frames(3);
    EXPECT_THAT(calls, ElementsAre("Dialog", "Screen"));

    // Nor does a press count while one of the window's button actions runs: the action may be about to open
    // another window over it.
    screen->CountActionRunning(true);
    engine.Back();
    engine.Frames(3);
    EXPECT_THAT(calls, ElementsAre("Dialog", "Screen"));
    screen->CountActionRunning(false);
    // Adds exactly one entry, so the press made while the action was running was dropped and not
    // saved up for the moment it ended.
    engine.Back();
    engine.Frames(3);
    EXPECT_THAT(calls, ElementsAre("Dialog", "Screen", "Screen"));
}

TEST_F(PassingViewModels, WithoutItsChildOrItsActiveViewAWidgetHidesOnlyWhenAsked) {
    WriteWindow("W", R"([
      {name: kept, Image: , ComponentViewWidget: {tag: kept, useSubViewModel: true, subViewModelId: offer}},
      {name: hidden, Image: , ComponentViewWidget: {tag: hidden, useSubViewModel: true, subViewModelId: offer, hideViewIfNoSubViewModel: true}},
      {name: on, Image: , ComponentViewWidget: {activationByComponent: true, keyActivation: mode}},
      {name: off, Image: , ComponentViewWidget: {activationByComponent: true, keyActivation: mode, valueActivation: false}},
      {ComponentViewWidget: {tag: title, combineWidgetIdWithComponentTagGeneric: true}}])");
    Show("W");
    // A widget without its sub view model gets none at all, not the parent's. Whether it also
    // disappears is decided by `hideViewIfNoSubViewModel` alone, the one difference between `kept`
    // and `hidden`.
    EXPECT_EQ(Widget("kept").ViewModel(), nullptr);
    EXPECT_TRUE(engine.IsVisible("kept"));
    EXPECT_EQ(Widget("hidden").ViewModel(), nullptr);
    EXPECT_FALSE(engine.IsVisible("hidden"));
    // With no active view in the view model, its value reads false.
    EXPECT_FALSE(engine.IsVisible("on"));
    EXPECT_TRUE(engine.IsVisible("off"));

    Widget("title").CleanupViewModel();
    // Cleaning up clears the id that came with the view model but not the tag, so only the
    // underscore and the tag remain.
    EXPECT_EQ(Widget("title").GetUniqueId(), "_title");
}

// The module's failure is its own: it is logged without the widget's place, and the widget still switches.
TEST_F(PassingViewModels, ASwitchedWidgetOutlivesAFailingModuleAndStaysAsItIsWithoutAViewModel) {
    WriteWindow("W", R"([
      {name: on, Image: , ComponentViewWidget: {tag: on, activationByComponent: true, keyActivation: mode, passViewModelToSubObjects: false, modules: [ModuleThatThrows]}, children: [{ComponentViewWidget: {tag: below}}]}])");
    const ViewModelPtr root = Build("configActiveView: {mode: !modifier edit}");
    Show("W", root);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("module broken")));
    EXPECT_FALSE(engine.IsVisible("on"));
    // `passViewModelToSubObjects` is off, so the child gets nothing, whether or not the module
    // fails.
    EXPECT_EQ(Widget("below").ViewModel(), nullptr);

    // Changed on the view model passed earlier, with no new pass, so the widget can only learn of
    // it by listening.
    root->Context()->OwnerModifiers->SetModifierActive("edit", true);
    engine.Seconds(1);
    EXPECT_TRUE(engine.IsVisible("on")) << "it listens to its active view, although its module failed";

    // Without a view model there is no active view to tell: it stays as it is, and the pass says where.
    Widget("on").DoPassViewModel(nullptr);
    engine.Seconds(1);
    EXPECT_TRUE(engine.IsVisible("on"));
    // The module is called first and fails again, which does not keep the widget from going on to
    // report its own missing view model, led by its place.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("module broken"), testing::MatchesRegex("At .*on"),
                                              HasSubstr("passed no view model")));
}

TEST_F(PassingViewModels, AForcedShowTakesAwayHiddenByDefaultOnlyFromAnObjectThatIsNotShowing) {
    WriteWindow("W", R"([
      {name: a, Image: , ComponentViewWidget: {tag: a, hiddenByDefault: true}},
      {name: b, Image: , ComponentViewWidget: {tag: b}, children: [{ComponentViewWidget: {tag: a}}]}])");
    Show("W");
    ComponentViewWidget& a = Widget("a");
    // Two widgets carry the tag `a`. That this one is hidden proves it is the outer one, as the
    // one inside `b` is not hidden by default.
    ASSERT_EQ(a.GetState(), ObjectState::Hidden);
    ExtensionsComponents::ShowForce(a);
    EXPECT_FALSE(a.hiddenByDefault);
    EXPECT_EQ(a.GetState(), ObjectState::Shown);

    ComponentViewWidget& b = Widget("b");
    b.hiddenByDefault = true;
    ExtensionsComponents::ShowForce(b);
    // `b` is already shown, so the forced show has nothing to do and leaves the flag as it was.
    EXPECT_TRUE(b.hiddenByDefault);
    // The search starts with the object itself and then goes down. It finds `b` from `b`, and for
    // `a` the child rather than the widget of that tag beside it.
    EXPECT_EQ(ExtensionsComponents::FindComponent<ComponentViewWidget>(b, "b"), &b);
    ASSERT_NE(ExtensionsComponents::FindComponent<ComponentViewWidget>(b, "a"), nullptr);
    EXPECT_NE(ExtensionsComponents::FindComponent<ComponentViewWidget>(b, "a"), &a);
}

TEST_F(PassingViewModels, GrayscaleSwitchesOnlyWhatIsSwitchedOnAndRestoresIt) {
    // The raw image has no sprite, so its sprite switch is passed over; its colour switch is off.
    WriteWindow("W", R"([{name: outer, Image: {color: "#FF0000", sprite: icons/star},
      WindowComponent: {modules: [ModuleGrayscale, !ModuleGrayscaleImage {useMaterial: true,
        materialGrayscale: {grayscale: true}, useColor: true, colorGrayscale: "#000000", useSprite: true,
        spriteGrayscale: icons/lock}]},
      children: [
        {name: raw, RawImage: , WindowComponent: {modules: [!ModuleGrayscaleImage {useMaterial: true,
          materialGrayscale: {grayscale: true}, colorGrayscale: "#000000", useSprite: true,
          spriteGrayscale: icons/lock}]}},
        {name: label, Text: {text: "<sprite name=vqcoin>5"}, WindowComponent: {modules: [!ModuleGrayscaleText {
          useSpriteAsset: true, spriteAssetGrayscale: {sprites: {vqcoin: icons/lock}}, useColor: true,
          colorGrayscale: "#808080"}]}}]}])");
    const Handle<WindowWidgets> window = Show("W");
    const Image& outer = *engine.Find("outer").GetComponent<Image>();
    const RawImage& raw = *engine.Find("raw").GetComponent<RawImage>();
    Text& label = *engine.Find("label").GetComponent<Text>();
    // Fetched before the first switch, as the sprite that must come back each time the effect is
    // turned off.
    const std::shared_ptr<Sprite> star = outer.GetSprite();

    // Goes through the switch twice, so that the values restored after the second time are seen to
    // be the original ones and not grey ones stored by mistake.
    for (const bool grey : {true, false, true, false}) {
        SetGrayscaleEffect(*window, grey);
        // A graphic may have no material at all when the effect is off, so null counts as not
        // grey.
        for (const Graphic* graphic :
             {static_cast<const Graphic*>(&outer), static_cast<const Graphic*>(&raw)})
            EXPECT_EQ(graphic->material && graphic->material->grayscale, grey);
        // Red has a red part of 1 and the grey colour `#000000` has 0, so this channel tells the
        // two apart. For the label it is green: 0 in its own colour, 128 of 255 in `#808080`.
        EXPECT_EQ(outer.color.r, grey ? 0 : 1);
        EXPECT_EQ(outer.GetSprite()->name, grey ? "lock" : star->name);
        EXPECT_EQ(raw.color, Color::White);
        EXPECT_EQ(label.color.g, grey ? 128 / 255.f : 0);
        EXPECT_EQ(label.SpriteAsset() != nullptr, grey);
    }
    // The grey sheet is the one that the text draws from.
    SetGrayscaleEffect(*window, true);
    // The text names `vqcoin`, which the grey sheet maps to the lock, so a span with that sprite
    // proves that the name is looked up in the sheet the module has set.
    const RichText grey = ParseRichText(label.GetText(), 40, label.SpriteAsset().get());
    const auto icon =
        std::ranges::find_if(grey.spans, [](const TextSpan& span) { return span.sprite != nullptr; });
    ASSERT_NE(icon, grey.spans.end());
    EXPECT_EQ(icon->sprite->name, "lock");
}

}  // namespace
}  // namespace jigsaw
