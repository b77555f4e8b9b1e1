/*
 * Builds each instrument as a mono buffer computed sample by sample. The struck sounds pass a
 * table of partials to one shared routine, which sizes the buffer, adds a decaying sine for each
 * partial and then eases both ends. The pad adds its sines undamped, while the bubble and the
 * swish run their own loops because their pitch moves. All of them finish in the same easing step,
 * which brings the first and last sample to zero so that mixed sounds don't click.
 */
#include "sounds/instruments.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

namespace jigsaw::inline tools {
namespace {

constexpr double RadiansPerHertz = 2 * std::numbers::pi / SampleRate;

/// One sine of a sound: its pitch and its ringing time as multiples of the sound's own.
struct Partial {
    double ratio;
    double gain;
    double ring;
};

// The factor is applied once a frame, so after `ring` seconds the product is 0.001, which is -60
// dB. With a ring of 0.45 that takes 19845 frames.
double DecayPerFrame(double ring) {
    return std::pow(0.001, 1 / (ring * SampleRate));
}

void AddSine(Samples& sound, double pitch, double gain, double decayPerFrame) {
    // Partials above 14700 Hz are left out, well below the 22050 Hz where they would fold back as
    // false tones. High notes therefore lose their upper partials.
    if (pitch > SampleRate / 3) return;
    // The recurrence of a damped spring: much cheaper than a sine and a power for each frame.
    const double angle = pitch * RadiansPerHertz;
    const double pull = 2 * decayPerFrame * std::cos(angle);
    const double drag = decayPerFrame * decayPerFrame;
    double current = 0;
    // Frame n comes out as gain * decay^n * sin(n * angle). The recurrence needs two correct
    // starting values: frame 0 is zero and this is frame 1.
    double next = gain * decayPerFrame * std::sin(angle);
    for (float& sample : sound) {
        sample += static_cast<float>(current);
        // The new value is computed from the old `current` before `current` is overwritten.
        current = std::exchange(next, pull * next - drag * current);
    }
}

/// Eases the sound in and out.
Samples Shaped(Samples sound, double attack, double release) {
    const auto ease = [](auto sample, size_t count) {
        for (size_t i = 0; i < count; ++i, ++sample) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            *sample *= t * t * (3 - 2 * t);
        }
    };
    // The limit to the sound's size keeps a long attack inside a short buffer. A count of zero
    // skips the loop, and with it the division.
    ease(sound.begin(), std::min(ToFrames(attack), sound.size()));
    // Running backwards puts the zero factor on the very last sample.
    ease(sound.rbegin(), std::min(ToFrames(release), sound.size()));
    return sound;
}

Samples Struck(double pitch, double ring, double attack, std::initializer_list<Partial> partials) {
    Samples sound(ToFrames(ring));
    for (const Partial& partial : partials) {
        // A partial's ring is a share of the whole: 0.3 of a 0.45 second ring has fallen by 60 dB
        // after 0.135 seconds, leaving the fundamental to sound on.
        AddSine(sound, pitch * partial.ratio, partial.gain, DecayPerFrame(ring * partial.ring));
    }
    return Shaped(std::move(sound), attack, ring / 10);
}

// Moves by equal ratios in equal times, as the ear hears pitch: halfway from 200 to 800 Hz is 400
// Hz. Both ends must be above zero.
double Glide(double from, double to, double t) {
    return from * std::pow(to / from, t);
}

}  // namespace

double Pitch(std::string_view note) {
    // The index of a letter is its distance in semitones from C, with dots for the black keys.
    constexpr std::string_view Semitones = "C.D.EF.G.A.B";
    const bool isSharp = note.size() == 3 && note[1] == '#';
    // The length is tested first, so an empty note throws before any character is read.
    if ((note.size() != 2 && !isSharp) || note[0] < 'A' || note[0] > 'G' || note.back() < '0' ||
        note.back() > '8') {
        throw std::invalid_argument("Not a note: " + std::string(note));
    }
    // "F#3" gives 5 + 1 - 9 - 12 = -15 semitones from A4, about 185 Hz.
    const int fromA4 = static_cast<int>(Semitones.find(note[0])) + isSharp - 9 + 12 * (note.back() - '4');
    return 440 * std::exp2(fromA4 / 12.0);
}

Samples Knock(double pitch, double ring) {
    return Struck(pitch, ring, 0.0007,
                  {{1, 1, 1}, {1.58, 0.55, 0.65}, {2.31, 0.35, 0.45}, {3.42, 0.2, 0.3}, {5.13, 0.1, 0.2}});
}

Samples Marimba(double pitch, double ring) {
    return Struck(pitch, ring, 0.002, {{1, 1, 1}, {4, 0.16, 0.3}, {9.9, 0.03, 0.1}});
}

Samples Chime(double pitch, double ring) {
    return Struck(pitch, ring, 0.003, {{1, 1, 1}, {2, 0.22, 0.6}, {3, 0.06, 0.4}, {4.2, 0.04, 0.15}});
}

Samples Coin(double pitch) {
    return Struck(pitch, 0.35, 0.001, {{1, 1, 1}, {1.006, 0.4, 0.8}, {2.32, 0.25, 0.45}, {3.76, 0.07, 0.25}});
}

Samples Keys(double pitch, double ring) {
    return Struck(
        pitch, ring, 0.008,
        {{1, 1, 1}, {1.0015, 0.25, 0.9}, {2, 0.3, 0.55}, {3, 0.1, 0.35}, {4, 0.04, 0.2}, {7, 0.012, 0.06}});
}

Samples Pad(double pitch, double length) {
    constexpr double Swell = 1.4;
    // The extra time holds the fade-out. A pad started `length` seconds later swells during
    // exactly that time, and the two easing curves add up to one.
    Samples sound(ToFrames(length + Swell));
    // Sines slightly apart beat slowly against each other, which keeps the tone alive.
    for (const auto [ratio, gain] : {std::pair{1.0, 0.6}, {1.0021, 0.25}, {1.997, 0.14}, {3.002, 0.04}}) {
        AddSine(sound, pitch * ratio, gain, 1);
    }
    return Shaped(std::move(sound), Swell, Swell);
}

Samples Bubble(double from, double to, double ring) {
    Samples sound(ToFrames(ring));
    // The phase is summed up frame by frame, so a changing pitch bends the wave without a jump.
    double phase = 0;
    for (size_t i = 0; i < sound.size(); ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(sound.size());
        sound[i] = static_cast<float>(std::sin(phase) * std::pow(0.001, t));
        // The glide is over while the tone is still loud.
        phase += Glide(from, to, std::min(3 * t, 1.0)) * RadiansPerHertz;
    }
    return Shaped(std::move(sound), 0.004, ring / 10);
}

Samples Swish(double from, double to, double length) {
    Samples sound(ToFrames(length));
    // The seed depends only on the length, so the same arguments give the same noise.
    std::minstd_rand noise(static_cast<unsigned>(sound.size()));
    double low = 0;
    double band = 0;
    double softened = 0;
    for (size_t i = 0; i < sound.size(); ++i) {
        const double step =
            Glide(from, to, static_cast<double>(i) / static_cast<double>(sound.size())) * RadiansPerHertz;
        const double white = 2.0 * static_cast<double>(noise()) / std::minstd_rand::max() - 1;
        // A band-pass filter, then a low-pass that takes off the remaining hiss.
        low += step * band;
        band += step * (white - low - 0.7 * band);
        softened += step * (band - softened);
        // A higher centre lets through a wider band of noise. Dividing by the root of the step
        // evens out the loudness along the glide.
        sound[i] = static_cast<float>(softened / std::sqrt(step));
    }
    // The two shares make up the whole length: the sound peaks at about a third and has no level
    // stretch.
    return Shaped(std::move(sound), 0.35 * length, 0.65 * length);
}

}  // namespace jigsaw::inline tools
