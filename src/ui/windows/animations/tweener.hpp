#pragma once

#include <memory>
#include <vector>

#include "engine/core/delegate.hpp"
#include "engine/core/owner.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/tween/ease.hpp"

namespace jigsaw::inline ui {

/// How a tween repeats.
struct TweenerCustomParameters {
    static constexpr int Endless = -1;
    static void Describe(Fields<TweenerCustomParameters>& fields);

    /// 0 is one pass as well.
    int loops = 0;
    /// Each pass goes to the end and back.
    bool reflect = false;
};

/// Runs the transitions of window objects, in scaled time. Unlike the engine's tweens, these hold their start
/// value while they wait, never overshoot, and report being stopped.
class Tweener final : public Owner {
public:
    struct Tween {
        /// Of one way, in seconds.
        float duration = 0;
        float from = 0;
        float to = 1;
        Ease ease = Ease::Linear;
        /// It waits until both have run out.
        float delay = 0;
        int delayFrame = 0;
        TweenerCustomParameters repeat;
        /// What `Stop` finds it by.
        const void* tag = nullptr;

        /// What it throws is logged.
        Callback<float> onUpdate;
        Callback<> onComplete;
        Callback<> onCancel;
    };

    /// Steps by itself, once a frame.
    static Tweener& Current();

    Tweener();

    /// It first moves in the next step, and ends silently when its owner dies.
    void Add(const Owner* owner, Tween tween);

    /// Ends the tweens with that tag where they stand, the newest first.
    void Stop(const void* tag, bool ignoreEvents = false);

    void Update(float deltaTime);

private:
    struct Running;
    using RunningList = std::vector<std::shared_ptr<Running>>;

    RunningList _tweens;
    // Kept between steps for their capacity.
    RunningList _frameTweens;
    RunningList _completeList;
    Subscription _step;
};

}  // namespace jigsaw::inline ui
