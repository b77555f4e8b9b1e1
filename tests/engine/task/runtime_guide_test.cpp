// The examples of docs/runtime.md, as they stand there, and what their comments promise.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/core/owner.hpp"
#include "engine/task/wait.hpp"
#include "engine/task/workers.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using RuntimeGuide = RuntimeTest;

struct Wallet {
    Event<int> OnChanged;  // raise it with OnChanged(5)
};

// Listens in both ways that an owner can: by a method, and by a lambda whose subscription it
// holds.
class Label final : public Owner {
public:
    void Listen(Wallet& wallet);

    std::vector<std::string> heard;

private:
    void Show(int coins) { heard.push_back("show " + std::to_string(coins)); }
    void Refresh() { heard.push_back("refresh"); }

    Subscription _subscription;
};

void Label::Listen(Wallet& wallet) {
    wallet.OnChanged += {this, &Label::Show};  // enough when `this` is an Owner
    // The same object and method find the handler again, so Show is never heard.
    wallet.OnChanged -= {this, &Label::Show};
    // A lambda has no such name to be taken off by; the subscription in the member stands for it.
    _subscription = wallet.OnChanged.Subscribe({this, [this](int) { Refresh(); }});  // undone when disposed
}

TEST_F(RuntimeGuide, AHandlerLeavesItsEventWhenTakenOffOrWhenItsOwnerEnds) {
    Wallet wallet;
    auto label = std::make_unique<Label>();
    label->Listen(wallet);
    wallet.OnChanged(5);
    EXPECT_THAT(label->heard, ElementsAre("refresh"));
    label.reset();
    // Must not reach the label, which is gone by now.
    wallet.OnChanged(6);
}

bool Check(const std::string& key) {
    return key == "front";
}

class Door final : public Owner {
public:
    Task<bool> Open(std::string key, CancellationToken token);

    bool _isOpening = false;
    bool _isUnlocked = false;
};

// The key is taken by value because the coroutine outlives the call. The flag is set before the
// first wait, and the guard clears it on success, failure and cancellation alike.
Task<bool> Door::Open(std::string key, CancellationToken token) {
    _isOpening = true;
    const Finally done(this, [this] { _isOpening = false; });  // on every way out
    co_await Delay(0.3, token);
    co_await WaitUntil([this] { return _isUnlocked; }, token);
    // The job holds its own copy of the key, since it runs on another thread.
    co_return co_await RunOnWorker([key] { return Check(key); });
}

TEST_F(RuntimeGuide, ATaskWaitsForTimeForAConditionAndForAWorkerAndCleansUpOnEveryWayOut) {
    Door door;
    const Task<bool> opening = door.Open("front", {});
    // Past the delay of 0.3 seconds, so the task now waits for the lock.
    Seconds(0.5);
    EXPECT_TRUE(door._isOpening);
    door._isUnlocked = true;
    EXPECT_TRUE(Await(opening));
    EXPECT_FALSE(door._isOpening);

    CancellationSource cancel;
    const Task<bool> cancelled = door.Open("back", cancel.Token());
    cancel.Cancel();
    // Waits for the end without asking for a result, as a cancelled task has none.
    RunUntil([&] { return cancelled.IsCompleted(); });
    EXPECT_FALSE(door._isOpening);

    door.Open("front", {}).Forget();  // runs unwatched; a failure is logged
    Seconds(0.5);
}

}  // namespace
}  // namespace jigsaw
