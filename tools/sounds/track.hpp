#pragma once

#include <filesystem>
#include <vector>

namespace jigsaw::inline tools {

inline constexpr int SampleRate = 44100;

/// One channel of sound, with full scale at 1.
using Samples = std::vector<float>;

size_t ToFrames(double seconds);

/// A stereo recording that grows as sounds are mixed into it. Times are in seconds.
class Track {
public:
    struct Frame {
        float left = 0;
        float right = 0;
    };

    /// `pan` runs from -1 (left) to 1 (right).
    Track& Add(double time, const Samples& sound, float gain = 1, float pan = 0);
    /// Adds a soft room's echo, which dies away in `decay`.
    Track& Reverb(float wet, double decay);

    /// Ends the track where it has become inaudible, with a short fade.
    Track& Trim();
    /// Cuts the track to a length and lets what rang on sound at the start, as it would in a repeat.
    Track& Loop(double length);
    /// Scales the track so that its peak is at this level below full scale.
    Track& Normalize(float peakDecibels);

    const std::vector<Frame>& Frames() const { return _frames; }

    /// 16-bit stereo. Throws std::runtime_error when the file cannot be written.
    void SaveWav(const std::filesystem::path& file) const;
    /// Ogg Vorbis at a variable rate of `quality`, from -0.1 to 1, the same bytes for the same track.
    /// Throws std::runtime_error when the file cannot be written.
    void SaveOgg(const std::filesystem::path& file, float quality) const;

private:
    float Peak() const;

    std::vector<Frame> _frames;
};

}  // namespace jigsaw::inline tools
