#pragma once

namespace jigsaw::inline engine {

/// The standard easing curves. `In` starts slowly, `Out` ends slowly, and the others join two such halves.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    OutInQuad,
    OutInCubic,
    OutInQuart,
    OutInQuint,
    OutInSine,
    OutInExpo,
    OutInCirc,
    OutInElastic,
    OutInBack,
    OutInBounce,
};

/// How far along its way a value is at `progress`: exactly 0 up to progress 0, and exactly 1 from 1 on.
/// In between, the Back and Elastic curves overshoot.
float Evaluate(Ease ease, float progress);

}  // namespace jigsaw::inline engine
