#include "engine/controls/scroll_motion.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace jigsaw::inline engine {
namespace {

// Rates are per second, and lengths in canvas units.
constexpr double GlideFriction = 2.2;
constexpr double SpringRate = 14;
constexpr double NudgeRate = 18;
constexpr double SlowestGlide = 20;
constexpr double SlowestFling = 120;
constexpr double FastestFling = 16'000;
constexpr double SettledDistance = 0.25;
/// The finger's speed is its average over this many seconds.
constexpr double SpeedWindow = 0.09;
/// The share of the finger's travel that the content follows just past an end.
constexpr double Give = 0.55;

/// How far the content is drawn out when the finger is `pull` past an end: never a whole viewport.
double Stretch(double pull, double viewport) {
    return pull * Give / (1 + std::abs(pull) * Give / viewport);
}

double PullFor(double stretch, double viewport) {
    return stretch / Give / std::max(1 - std::abs(stretch) / viewport, 0.01);
}

}  // namespace

double ScrollMotion::Fraction() const {
    return _range > 0 ? Clamped(_position) / _range : 0;
}

bool ScrollMotion::IsAtRest() const {
    return !_held && _velocity == 0 && _nudge == 0 && Overshoot() == 0;
}

void ScrollMotion::SetLengths(double content, double viewport) {
    const double stretch = std::max(Overshoot(), 0.0);
    _viewport = std::max(viewport, 1.0);
    _range = std::max(content - viewport, 0.0);
    _position = std::min(_position, _range + stretch);
}

void ScrollMotion::JumpTo(double position) {
    _position = Clamped(position);
}

void ScrollMotion::Stop() {
    _velocity = _nudge = _pulled = 0;
    _samples = {};
}

void ScrollMotion::Grab() {
    Stop();
    _held = true;
}

void ScrollMotion::Pull(double distance) {
    const double before = _position;
    const double finger = Clamped(_position) + PullFor(Overshoot(), _viewport) + distance;
    _position = Clamped(finger);
    if (elastic) _position += Stretch(finger - _position, _viewport);
    _pulled += _position - before;
}

void ScrollMotion::Release() {
    if (!std::exchange(_held, false)) return;
    const bool flung = inertia && std::abs(_velocity) >= SlowestFling;
    _velocity = flung ? std::clamp(_velocity, -FastestFling, FastestFling) : 0;
}

void ScrollMotion::Nudge(double distance) {
    if (_held) return;
    _velocity = 0;
    _nudge = Clamped(_position + _nudge + distance) - Clamped(_position);
}

void ScrollMotion::Step(double seconds) {
    if (seconds <= 0) return;
    if (_held) {
        MeasureSpeed(seconds);
    } else if (_nudge != 0) {
        Travel(seconds);
    } else if (Overshoot() != 0) {
        Spring(seconds);
    } else if (_velocity != 0) {
        Glide(seconds);
    }
}

double ScrollMotion::Clamped(double position) const {
    return std::clamp(position, 0.0, _range);
}

void ScrollMotion::MeasureSpeed(double seconds) {
    std::shift_right(_samples.begin(), _samples.end(), 1);
    _samples.front() = {seconds, std::exchange(_pulled, 0)};

    Sample recent;
    for (const Sample& sample : _samples) {
        if (recent.seconds >= SpeedWindow) break;
        recent.seconds += sample.seconds;
        recent.distance += sample.distance;
    }
    _velocity = recent.distance / recent.seconds;
}

// A critically damped spring, solved exactly so that a long frame cannot upset it.
void ScrollMotion::Spring(double seconds) {
    const double end = Clamped(_position);
    const double stretch = _position - end;
    const double drift = _velocity + SpringRate * stretch;
    const double decay = std::exp(-SpringRate * seconds);
    _position = end + (stretch + drift * seconds) * decay;
    _velocity = (_velocity - SpringRate * drift * seconds) * decay;

    if (std::abs(_position - end) < SettledDistance && std::abs(_velocity) < SlowestGlide) {
        _position = end;
        _velocity = 0;
    }
}

void ScrollMotion::Glide(double seconds) {
    const double decay = std::exp(-GlideFriction * seconds);
    _position += _velocity * (1 - decay) / GlideFriction;
    _velocity *= decay;
    if (std::abs(_velocity) < SlowestGlide) _velocity = 0;
    if (Overshoot() == 0) return;

    if (elastic) {
        // The end absorbs part of the blow, so that even the hardest fling shows only a modest gap.
        const double hardest = _viewport * SpringRate / 4;
        _position = Clamped(_position) + Stretch(Overshoot(), _viewport / 8);
        _velocity = std::clamp(_velocity * Give, -hardest, hardest);
    } else {
        _position = Clamped(_position);
        _velocity = 0;
    }
}

void ScrollMotion::Travel(double seconds) {
    const double target = Clamped(Clamped(_position) + _nudge);
    _position = std::lerp(target, _position, std::exp(-NudgeRate * seconds));
    if (std::abs(target - _position) < SettledDistance) _position = target;
    _nudge = target - Clamped(_position);
}

}  // namespace jigsaw::inline engine
