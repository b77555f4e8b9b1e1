#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.hpp"

namespace jigsaw::inline platform {

/// Steps that are read side by side.
struct VibrationPattern {
    /// In milliseconds.
    std::vector<std::int64_t> durations;
    /// From 0 to 255.
    std::vector<int> amplitudes;

    bool operator==(const VibrationPattern&) const = default;
};

/// Nothing waits for a vibration to end.
class IVibrator {
public:
    virtual ~IVibrator() = default;

    virtual bool IsSupported() const = 0;

    /// Once. Nothing is played when either list is empty.
    virtual void Play(const VibrationPattern& pattern) = 0;

    /// A single tap, on devices that take no patterns. Both are from 0 to 1.
    virtual void PlayTransient(float intensity, float sharpness) = 0;
};

/// A stand-in that is absent unless the setting `vibrator.present` says otherwise, and only tells what it
/// plays.
class VibratorStandIn final : public IVibrator {
public:
    bool IsSupported() const override;
    void Play(const VibrationPattern& pattern) override;
    void PlayTransient(float intensity, float sharpness) override;

    Event<const VibrationPattern&> OnPlayed;
};

}  // namespace jigsaw::inline platform
