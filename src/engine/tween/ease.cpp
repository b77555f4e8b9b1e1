#include "engine/tween/ease.hpp"

#include <array>
#include <cmath>

#include "engine/core/math.hpp"

namespace jigsaw::inline engine {
namespace {

using Curve = float (*)(float);

float Elastic(float t, float period) {
    return -std::exp2(10 * (t - 1)) * std::sin((t - 1 - period / 4) * 2 * Pi / period);
}

float Back(float t, float overshoot) {
    return t * t * ((overshoot + 1) * t - overshoot);
}

float Bounce(float t) {
    const float u = (1 - t) * 2.75f;
    const auto hop = [u](float middle, float height) { return height - (u - middle) * (u - middle); };
    if (u < 1) return hop(0, 1);
    if (u < 2) return hop(1.5f, 1.0f / 4);
    if (u < 2.5f) return hop(2.25f, 1.0f / 16);
    return hop(2.625f, 1.0f / 64);
}

/// A family's `In` curve, from which its others are mirrored and joined.
struct Family {
    Curve in;
    /// The half of `InOut`, where it is tuned so that the joined curve swings as far as `in` does.
    Curve half = in;
};

/// In the order of `Ease`.
constexpr std::array<Family, 10> Families{{
    {[](float t) { return t * t; }},
    {[](float t) { return t * t * t; }},
    {[](float t) { return t * t * t * t; }},
    {[](float t) { return t * t * t * t * t; }},
    {[](float t) { return 1 - std::cos(t * Pi / 2); }},
    {[](float t) { return t == 0 ? 0 : std::exp2(10 * (t - 1)); }},
    {[](float t) { return 1 - std::sqrt(1 - t * t); }},
    {[](float t) { return Elastic(t, 0.3f); }, [](float t) { return Elastic(t, 0.45f); }},
    {[](float t) { return Back(t, 1.70158f); }, [](float t) { return Back(t, 1.70158f * 1.525f); }},
    {Bounce},
}};

float Mirrored(Curve in, float t) {
    return 1 - in(1 - t);
}

}  // namespace

float Evaluate(Ease ease, float progress) {
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    if (ease == Ease::Linear) return progress;

    const float twice = 2 * progress;
    if (ease >= Ease::OutInQuad) {
        const Curve in = Families.at(static_cast<int>(ease) - static_cast<int>(Ease::OutInQuad)).in;
        return twice < 1 ? Mirrored(in, twice) / 2 : (1 + in(twice - 1)) / 2;
    }

    // The rest come in threes: In, Out, InOut.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InQuad);
    const Family& family = Families.at(index / 3);
    if (index % 3 == 0) return family.in(progress);
    if (index % 3 == 1) return Mirrored(family.in, progress);
    return twice < 1 ? family.half(twice) / 2 : (1 + Mirrored(family.half, twice - 1)) / 2;
}

}  // namespace jigsaw::inline engine
