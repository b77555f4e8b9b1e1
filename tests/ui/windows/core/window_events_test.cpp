/*
 * Checks how window events treat callbacks bound to one object, one-shot callbacks and callbacks
 * for any object, through raise, unregister and clear. The fixture opens a window with two probes.
 * Callbacks write to the shared trace, which each check drains, so an expectation covers only what
 * ran since the one before.
 */
#include <stdexcept>
#include <string>

#include "probes.hpp"

namespace jigsaw {
namespace {

using namespace testing;

class WindowEvents : public ProbeTest {
protected:
    /// A window with the components x and y, shown.
    WindowBase& OpenWindow() {
        Define("A", "", "{Probe: {tag: x}}, {Probe: {tag: y}}");
        WindowBase& window = Open("A");
        Trace::Take();
        return window;
    }

    // Members initialise in the order of their declaration, so the window is open before x and y
    // are looked up.
    WindowBase& window = OpenWindow();
    WindowSystemEvents& events = *WindowSystem::GetEvents();
    WindowComponent& x = Tagged("x");
    WindowComponent& y = Tagged("y");
    static constexpr WindowEvent event = WindowEvent::OnFocusTook;
};

TEST_F(WindowEvents, AOneShotCallbackGoesWithItsRaiseUnlessTheRaiseFails) {
    // One added during its own raise goes with the entry, uncalled.
    events.RegisterOnce(x, event, [this] {
        Trace::Add("first");
        events.RegisterOnce(x, event, [] { Trace::Add("late"); });
    });
    events.Raise(&x, event);
    events.Raise(&x, event);
    EXPECT_THAT(Trace::Take(), ElementsAre("first"));

    int calls = 0;
    events.RegisterOnce(y, event, [&] {
        // The throw keeps the entry: the second raise runs it again and succeeds, the third finds
        // it gone, so calls ends at 2.
        if (++calls == 1) throw std::runtime_error("broken");
    });
    events.Register(event, [](WindowObject& object) { Trace::Add("any " + object.GetTag()); });
    events.Raise(&y, event);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("broken")));
    EXPECT_THAT(Trace::Take(), IsEmpty());
    events.Raise(&y, event);
    events.Raise(&y, event);
    EXPECT_EQ(calls, 2);
    EXPECT_THAT(Trace::Take(), ElementsAre("any y", "any y"));
}

TEST_F(WindowEvents, UnregisteringAndClearingLeaveOneShotAndAnyObjectCallbacks) {
    const Callback<> a = [] { Trace::Add("a"); };
    const Callback<> b = [] { Trace::Add("b"); };
    events.Register(x, event, a);
    events.Register(x, event, b);
    events.Register(x, event, a);
    // From a, b, a the last a goes and leaves a, b; taking the first would leave b, a. The call
    // for y touches nothing of x.
    events.UnRegister(x, event, a);
    events.UnRegister(y, event, a);
    events.Raise(&x, event);
    EXPECT_THAT(Trace::Take(), ElementsAre("a", "b")) << "the last one of the two goes";

    events.RegisterOnce(x, event, [] { Trace::Add("once"); });
    events.UnRegister(x, event);
    events.Raise(&x, event);
    events.Raise(&x, event);
    EXPECT_THAT(Trace::Take(), ElementsAre("once"));

    events.Register(y, event, [] { Trace::Add("lasting"); });
    events.RegisterOnce(y, event, [] { Trace::Add("once"); });
    const Callback<WindowObject&> any = [](WindowObject& object) { Trace::Add("any " + object.GetTag()); };
    events.Register(event, any);
    events.Clear();
    // Clear drops "lasting", yet both objects are still listed.
    EXPECT_THAT(events.GetObjects(), SizeIs(2));
    events.Raise(&y, event);
    events.UnRegister(event, any);
    events.Raise(&y, event);
    EXPECT_THAT(Trace::Take(), ElementsAre("once", "any y"));
}

}  // namespace
}  // namespace jigsaw
