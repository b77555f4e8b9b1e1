/*
 * Exercises the event bus with handlers that each append a letter to one string, so a single
 * comparison shows who ran and in what order. Events go either with a typed message or by a bare
 * key, and the two differ in how failures, equality and mismatched keys are treated. Errors that
 * are logged are read from the capture, and those that are thrown through ThrownBy.
 */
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
        // Taking any number of arguments lets the same handler serve typed events and bare keys.
        // The letter and the action are copied, so they outlive the call to Note.
        return [this, letter, then](const auto&...) {
            calls += letter;
            if (then) then();
        };
    }

    static void Throw() { throw std::runtime_error("broken"); }

    /// The message of what the call throws, or "" when it throws nothing.
    template <class Error>
    static std::string ThrownBy(const std::function<void()>& call) {
        // An exception of another type is not caught here and fails the test.
        try {
            call();
        } catch (const Error& error) {
            return error.what();
        }
        return "";
    }

    struct Listener {
        std::string& calls;
        void OnQuit(const EventAppQuit&) { calls += 'h'; }
        void OnTick() { calls += 't'; }
    };

    LogCapture log;
    EventBus bus;
    std::string calls;
    // Writes to the same string as the Note handlers, so both kinds show up in one order.
    Listener listener{calls};
};

TEST_F(Bus, DisposingDuringADeliverySkipsNobodyAndNewHandlersRunInIt) {
    // Declared ahead of registration because the handler of b reaches all three by reference.
    Subscription a;
    Subscription b;
    Subscription d;
    a = bus.Register<EventAppQuit>(Note('a'));
    b = bus.Register<EventAppQuit>(Note('b', [&] {
        a.Dispose();
        b.Dispose();
        d.Dispose();
        bus.Register<EventAppQuit>(Note('e'));
    }));
    // Dropping the returned subscription does not unregister the handler; that takes an explicit
    // Dispose.
    bus.Register<EventAppQuit>(Note('c'));
    d = bus.Register<EventAppQuit>(Note('d'));

    bus.Raise(EventAppQuit{});
    bus.Raise(EventAppQuit{});

    // The first raise runs a and b, passes over the disposed d, and reaches c and the new e:
    // "abce". The second adds "ce".
    EXPECT_EQ(calls, "abcece");
}

TEST_F(Bus, ADisposeTakesOutTheEarliestEqualRegistrationOnceAndNoOther) {
    const Callback<const EventAppQuit&> handler{&listener, &Listener::OnQuit};
    auto first = bus.Register<EventAppQuit>(handler);
    bus.Register<EventAppQuit>(Note('x'));
    // Built separately from the handler above, but equal to it, since object and method are the
    // same.
    auto second = bus.Register<EventAppQuit>({&listener, &Listener::OnQuit});
    bus.Raise(EventAppQuit{});
    EXPECT_EQ(std::exchange(calls, ""), "hxh");

    // Removal looks for an equal handler from the front, so this takes out the entry made by
    // first: "hxh" becomes "xh", not "hx".
    second.Dispose();
    bus.Raise(EventAppQuit{});
    EXPECT_EQ(std::exchange(calls, ""), "xh");

    // The registration left is another's: disposing the first again keeps it, with a message or without.
    bus.Register<EventAppQuit>(handler);
    // Removes the entry that second had made, the earliest equal one left, and keeps the one just
    // registered.
    first.Dispose();
    first.Dispose();
    // A copy of a disposed subscription counts as disposed too, so it removes nothing.
    Subscription(first).Dispose();
    bus.Raise(EventAppQuit{});
    EXPECT_EQ(std::exchange(calls, ""), "xh");

    auto tick = bus.Register("Tick", {&listener, &Listener::OnTick});
    tick.Dispose();
    bus.Register("Tick", {&listener, &Listener::OnTick});
    tick.Dispose();
    bus.Raise("Tick");
    EXPECT_EQ(calls, "t");
}

TEST_F(Bus, SubscriptionsWithHandlersThatCallTheSameAreEqualWhateverTheirBus) {
    EventBus windowBus;
    const auto here = bus.Register<EventAppQuit>({&listener, &Listener::OnQuit});
    const auto there = windowBus.Register<EventAppQuit>({&listener, &Listener::OnQuit});
    const auto other = bus.Register<EventAppQuit>(Note('x'));

    EXPECT_EQ(here, there);
    EXPECT_EQ(here.GetHashCode(), there.GetHashCode());
    EXPECT_NE(here, other);

    // Without a message, the container counts too.
    EXPECT_NE(bus.Register("Tick", {&listener, &Listener::OnTick}),
              windowBus.Register("Tick", {&listener, &Listener::OnTick}));
    // Equal subscriptions still belong to separate buses: this raise reaches one handler, not two.
    windowBus.Raise(EventAppQuit{});
    EXPECT_EQ(calls, "h");

    here.DeliverMessage();
    EXPECT_THAT(log.TakeErrors(), ElementsAre("DeliverMessage() is not supported in EventSubscription"));
}

TEST_F(Bus, FailingHandlerEndsAMessageButNotABareKey) {
    bus.Register<EventAppQuit>(Note('a', Throw));
    bus.Register<EventAppQuit>(Note('b'));
    bus.Register("Tick", Note('c', Throw));
    bus.Register("Tick", Note('d'));

    // The exception from a stops the typed message before b, while the bare key goes on from c to
    // d. Neither exception reaches the caller, and both are logged.
    bus.Raise(EventAppQuit{});
    bus.Raise("Tick");

    EXPECT_EQ(calls, "acd");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("broken", "broken"));
}

TEST_F(Bus, FirstRegistrationFixesWhatAKeyCarries) {
    const auto started = bus.Register<EventAdFullscreenStarted>(Note('a'));
    bus.Register("Tick", Note('t'));

    // The message type is filed under the key "EventAdStarted", which differs from the type's own
    // name. Registering there without a message, or with another type, throws.
    EXPECT_EQ(ThrownBy<std::logic_error>([&] { bus.Register("EventAdStarted", Note('x')); }),
              "Cant find event container");
    EXPECT_EQ(ThrownBy<std::logic_error>([&] { bus.Register<EventAppQuit>("EventAdStarted", Note('x')); }),
              "cant find container EventAdStarted by type jigsaw::events::EventAppQuit");
    EXPECT_EQ(ThrownBy<std::logic_error>([&] { bus.Raise("EventAdStarted"); }),
              "Container type invalid for key EventAdStarted");
    // A message of the wrong type, or one under a key nobody registered, is dropped without a
    // throw or a log entry.
    bus.Raise("EventAdStarted", EventAppQuit{});
    bus.Raise("EventAdFullscreenStarted", EventAdFullscreenStarted{});
    bus.Raise("EventAdStarted", EventAdFullscreenStarted{});
    // A handler registered without a message also runs when its key is raised with one.
    bus.Raise("Tick", EventAppQuit{});
    // Keys are case-sensitive, so "tick" is unknown. The bare raise logs that, the raise with a
    // message stays silent, and neither creates a container.
    bus.Raise("tick");
    bus.Raise("tick", EventAppQuit{});

    EXPECT_EQ(calls, "at");
    EXPECT_THAT(log.TakeErrors(), ElementsAre("cant find container for key tick"));
    EXPECT_FALSE(bus.ContainEvent("tick"));

    // An empty handler is refused after its key's container is made.
    EXPECT_EQ(ThrownBy<std::invalid_argument>([&] { bus.Register<EventAppQuit>(nullptr); }), "handler");
    EXPECT_TRUE(bus.ContainEvent("EventAppQuit"));
    bus.Raise(EventAppQuit{});
    EXPECT_EQ(calls, "at");
}

TEST_F(Bus, HandlerMayDestroyItsBus) {
    auto windowBus = std::make_unique<EventBus>();
    // The bus is gone before b has its turn, yet b still runs: a delivery in progress must not
    // depend on the bus object staying alive.
    const Subscription first = windowBus->Register<EventAppQuit>(Note('a', [&] { windowBus.reset(); }));
    const Subscription second = windowBus->Register<EventAppQuit>(Note('b'));

    windowBus->Raise(EventAppQuit{});

    EXPECT_EQ(calls, "ab");
}

}  // namespace
}  // namespace jigsaw
