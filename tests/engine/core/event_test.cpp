/*
 * Checks events, the delegates and subscriptions they hold, and handles that notice when their
 * object dies. The risky cases are lists changed or destroyed while being called and receivers
 * destroyed while still subscribed. A last test covers readable type names.
 */
#include "engine/core/event.hpp"

#include "engine/core/handle.hpp"
#include "engine/core/type_name.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

struct IListener {
    virtual ~IListener() = default;
    virtual void Hear(int value) = 0;
};

// The interface knows nothing of the owner base, so a handle made from an interface pointer has to
// find the owner through the whole object.
struct Listener : IListener, Owner {
    void Hear(int value) override { heard.push_back(value); }
    void HearTwice(int value) { heard.insert(heard.end(), 2, value); }
    std::vector<int> heard;
};

TEST(Events, RemoveByReceiverAndMethod) {
    Listener first;
    Listener second;
    Event<int> event;
    event += {&first, &Listener::Hear};
    event += {&first, &Listener::HearTwice};
    event += {&second, &Listener::Hear};

    // Both the receiver and the method must match, so the first listener keeps its doubled call
    // and the second keeps its single one.
    event -= {&first, &Listener::Hear};
    event(7);

    EXPECT_THAT(first.heard, ElementsAre(7, 7));
    EXPECT_THAT(second.heard, ElementsAre(7));
}

TEST(Events, AdditionsWaitForTheNextCallAndRemovalsDoNot) {
    Event<> event;
    std::string calls;
    Subscription first;
    Subscription second;
    first = event.Subscribe([&] {
        calls += 'a';
        first.Dispose();
        second.Dispose();
        event += [&] { calls += 'd'; };
    });
    second = event.Subscribe([&] { calls += 'b'; });
    event += [&] { calls += 'c'; };

    event();
    event();

    // The first call gives "ac": the second callback is already removed when its turn comes, and
    // the new one has to wait. The second call gives "cd".
    EXPECT_EQ(calls, "accd");
}

TEST(Events, CallbackMayDestroyItsOwnList) {
    auto event = std::make_unique<Event<std::string>>();
    std::string heard;
    // The long suffix exceeds the usual small-string buffer, so it lives in memory owned by the
    // callback. Reading it after the list is destroyed works only if the running callback is kept
    // alive until it returns.
    Subscription subscription = event->Subscribe([&, suffix = std::string(40, '!')](const std::string& text) {
        event.reset();
        heard = text + suffix.front();
    });
    *event += [&](const std::string&) { heard = "called after its list was destroyed"; };

    (*event)("gone");
    // A subscription may outlive its list, and disposing of it again does nothing.
    subscription.Dispose();
    subscription.Dispose();

    EXPECT_EQ(heard, "gone!");
}

TEST(Owners, DeadReceiverIsNeitherCalledNorFollowed) {
    auto listener = std::make_unique<Listener>();
    const Handle<IListener> handle = static_cast<IListener*>(listener.get());
    Event<int> event;
    event += {handle.Get(), &IListener::Hear};
    // The lambda holds a raw pointer, so it is the owner given beside it that keeps the call from
    // reaching a dead object.
    event += {listener.get(), [raw = listener.get()](int value) { raw->Hear(value); }};
    const Delegate<int()> ask{listener.get(), [] { return 1; }};
    EXPECT_EQ(handle.As<Listener>(), listener.get());

    listener.reset();
    event(1);

    EXPECT_TRUE(event.IsEmpty());
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->Hear(1), NullError);
    // An event can skip a dead receiver, but this call owes its caller a value, so it throws.
    EXPECT_THROW(ask(), NullError);
}

TEST(TypeNames, DropQualifiersAlsoInArguments) {
    const Listener listener;
    // The name comes from the object's actual type, not from the interface asked for.
    EXPECT_EQ(TypeNameOf<IListener>(listener), "Listener");
    EXPECT_EQ((TypeName<std::pair<Listener, Owner>>()), "pair<Listener, Owner>");
}

}  // namespace
}  // namespace jigsaw
