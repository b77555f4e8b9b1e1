#pragma once

#include <array>

namespace jigsaw::inline engine {

/// The feel of scrolling along one axis: following a finger, gliding, and springing back from the ends.
/// The position is how far the viewport has travelled over the content, from 0 to `Range()`.
class ScrollMotion {
public:
    bool inertia = true;
    /// Whether the ends give way. Otherwise the position never leaves its range.
    bool elastic = true;

    double Position() const { return _position; }
    double Range() const { return _range; }
    /// The position as a share of the range, from 0 to 1; 0 when there is nothing to scroll.
    double Fraction() const;
    /// Units a second.
    double Velocity() const { return _velocity; }
    bool IsHeld() const { return _held; }
    bool IsAtRest() const;

    /// A position beyond a shrunken range comes along at once; a stretch that was under way is kept.
    void SetLengths(double content, double viewport);
    /// Goes there at once, as far as the range allows. Movement goes on.
    void JumpTo(double position);
    /// Moves unnoticed, to make up for content that changed before the viewport.
    void Shift(double distance) { _position += distance; }
    /// Ends gliding and wheel travel. A stretched end still springs back.
    void Stop();

    void Grab();
    /// Follows the finger, with growing resistance beyond the ends.
    void Pull(double distance);
    /// Glides on at the finger's last speed.
    void Release();

    /// Travels the distance smoothly, as for a notch of the wheel.
    void Nudge(double distance);

    /// Call once a frame, also while held: that is how the finger's speed is measured.
    void Step(double seconds);

private:
    struct Sample {
        double seconds = 0;
        double distance = 0;
    };

    double Clamped(double position) const;
    double Overshoot() const { return _position - Clamped(_position); }
    void MeasureSpeed(double seconds);
    void Spring(double seconds);
    void Glide(double seconds);
    void Travel(double seconds);

    double _position = 0;
    double _range = 0;
    double _viewport = 1;
    double _velocity = 0;
    double _nudge = 0;
    bool _held = false;
    double _pulled = 0;
    /// Newest first.
    std::array<Sample, 12> _samples;
};

}  // namespace jigsaw::inline engine
