#include "events/bus/event_bus.hpp"

#include "events/bus/event_ad_fullscreen_started.hpp"
#include "events/bus/events_app.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class Bus : public testing::Test {
protected:
    /// A handler of either form that notes its letter, then does what it is given.
    auto Note(char letter, std::function<void()> then = nullptr) {
        return [this, letter, then](const auto&...) {
            calls += letter;
            if (then) then();
        };
    }

    static void Throw() { throw std::runtime_error("broken"); }

    LogCapture log;
    EventBus bus;
    std::string calls;
};

TEST_F(Bus, DisposingDuringADeliverySkipsNobodyAndNewHandlersRunInIt) {
    Subscription a;
    Subscription b;
    Subscription d;
    a = bus.Register<EventAppQuit>(Note('a'));
    b = bus.Register<EventAppQuit>(Note('b', [&] {
        a.Dispose();
        b.Dispose();
        d.Dispose();
        bus.Register<EventAppQuit>(Note('e')).Detach();
    }));
    bus.Register<EventAppQuit>(Note('c')).Detach();
    d = bus.Register<EventAppQuit>(Note('d'));

    bus.Raise(EventAppQuit{});
    bus.Raise(EventAppQuit{});

    EXPECT_EQ(calls, "abcece");
}

TEST_F(Bus, ADisposeTakesOutTheEarliestEqualRegistrationOnceAndNoOther) {
    struct Listener {
        std::string& calls;
        void OnQuit(const EventAppQuit&) { calls += 'h'; }
    } listener{calls};
    const Callback<const EventAppQuit&> handler{&listener, &Listener::OnQuit};

    Subscription first = bus.Register<EventAppQuit>(handler);
    bus.Register<EventAppQuit>(Note('x')).Detach();
    Subscription second = bus.Register<EventAppQuit>({&listener, &Listener::OnQuit});
    second.Dispose();
    bus.Raise(EventAppQuit{});
    EXPECT_EQ(std::exchange(calls, ""), "xh");

    // The registration left is another's: disposing the first again, or destroying it, keeps it.
    const Subscription third = bus.Register<EventAppQuit>(handler);
    first.Dispose();
    first.Dispose();
    first = {};
    bus.Raise(EventAppQuit{});
    EXPECT_EQ(calls, "xh");
}

TEST_F(Bus, FailingHandlerEndsAMessageButNotABareKey) {
    bus.Register<EventAppQuit>(Note('a', Throw)).Detach();
    bus.Register<EventAppQuit>(Note('b')).Detach();
    bus.Register("Tick", Note('c', Throw)).Detach();
    bus.Register("Tick", Note('d')).Detach();

    bus.Raise(EventAppQuit{});
    bus.Raise("Tick");

    EXPECT_EQ(calls, "acd");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("broken", "broken"));
}

TEST_F(Bus, FirstRegistrationFixesWhatAKeyCarries) {
    bus.Register<EventAdFullscreenStarted>(Note('a')).Detach();
    bus.Register("Tick", Note('t')).Detach();

    EXPECT_THROW(bus.Register("EventAdStarted", Note('x')).Detach(), std::logic_error);
    EXPECT_THROW(bus.Register<EventAppQuit>("EventAdStarted", Note('x')).Detach(), std::logic_error);
    EXPECT_THROW(bus.Raise("EventAdStarted"), std::logic_error);
    bus.Raise("EventAdStarted", EventAppQuit{});
    bus.Raise("EventAdFullscreenStarted", EventAdFullscreenStarted{});
    bus.Raise("EventAdStarted", EventAdFullscreenStarted{});
    bus.Raise("Tick", EventAppQuit{});
    bus.Raise("tick");

    EXPECT_EQ(calls, "at");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("cant find container for key tick"));
}

TEST_F(Bus, HandlerMayDestroyItsBus) {
    auto windowBus = std::make_unique<EventBus>();
    const Subscription first = windowBus->Register<EventAppQuit>(Note('a', [&] { windowBus.reset(); }));
    const Subscription second = windowBus->Register<EventAppQuit>(Note('b'));

    windowBus->Raise(EventAppQuit{});

    EXPECT_EQ(calls, "ab");
}

}  // namespace
}  // namespace jigsaw
