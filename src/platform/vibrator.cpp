/*
 * Reports vibrations through an event instead of playing them, and only while the setting says
 * that a vibrator is present. Taps go through `Play`, so they pass the same checks as patterns.
 */
#include "platform/vibrator.hpp"

#include "engine/core/math.hpp"
#include "engine/host/settings.hpp"

namespace jigsaw::inline platform {
namespace {

struct SettingsVibrator {
    static constexpr std::string_view Section = "vibrator";
    static void Describe(Fields<SettingsVibrator>& fields) { fields("present", &SettingsVibrator::present); }

    bool present = false;
};

}  // namespace

bool VibratorStandIn::IsSupported() const {
    return Settings::Get<SettingsVibrator>().present;
}

void VibratorStandIn::Play(const VibrationPattern& pattern) {
    if (IsSupported() && !pattern.durations.empty() && !pattern.amplitudes.empty()) OnPlayed(pattern);
}

// Becomes a pattern of one step; the sharpness is ignored. An intensity of 0.2 gives the amplitude
// 51, and anything above 1 gives 255.
void VibratorStandIn::PlayTransient(float intensity, float) {
    constexpr std::int64_t TapMilliseconds = 20;
    Play({{TapMilliseconds}, {RoundToInt(Clamp01(intensity) * 255)}});
}

}  // namespace jigsaw::inline platform
