/*
 * Mixes mono sounds into a growing stereo buffer, processes that buffer in place and writes it out
 * as WAV or Ogg Vorbis. The editing steps return the track itself, so they can be chained, and
 * each one works on what the previous one left. The reverb runs eight delay lines that feed each
 * other. Both writers build the complete file in memory and only then open the output.
 */
#include "sounds/track.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>

namespace jigsaw::inline tools {
namespace {

// Divides by 20 because these are amplitudes: -20 dB is 0.1 and -60 dB is 0.001.
float FromDecibels(double decibels) {
    return static_cast<float>(std::pow(10, decibels / 20));
}

float Level(Track::Frame frame) {
    return std::max(std::abs(frame.left), std::abs(frame.right));
}

/// One path of a sound around the room. Each round makes it quieter and duller.
class Echo {
public:
    Echo(size_t length, double decay)
        : _line(length), _gain(FromDecibels(-60.0 * static_cast<double>(length) / SampleRate / decay)) {}

    float Read() {
        constexpr float Brightness = 0.45f;
        // A one-pole low-pass: quick changes get through only in part, so high tones fade sooner
        // with each round.
        _dulled += (_line[_position] - _dulled) * Brightness;
        return _dulled * _gain;
    }

    void Write(float sample) {
        _line[_position] = sample;
        if (++_position == _line.size()) _position = 0;
    }

private:
    Samples _line;
    float _gain;
    size_t _position = 0;
    float _dulled = 0;
};

}  // namespace

// Rounds to the nearest frame, so a product just below a whole number doesn't lose one. The time
// must not be negative.
size_t ToFrames(double seconds) {
    return static_cast<size_t>(std::lround(seconds * SampleRate));
}

Track& Track::Add(double time, const Samples& sound, float gain, float pan) {
    // Maps the pan to a quarter circle, so that the squares of the two weights always add up to
    // the square of the gain. In the centre both sides get 0.71 of it, not half.
    const float angle = (pan + 1) * std::numbers::pi_v<float> / 4;
    const Frame weight{gain * std::cos(angle), gain * std::sin(angle)};
    const size_t start = ToFrames(time);
    // The track only ever grows here, and new frames start as silence.
    _frames.resize(std::max(_frames.size(), start + sound.size()));
    for (size_t i = 0; i < sound.size(); ++i) {
        _frames[start + i].left += sound[i] * weight.left;
        _frames[start + i].right += sound[i] * weight.right;
    }
    return *this;
}

Track& Track::Reverb(float wet, double decay) {
    // Prime lengths, so that the echoes never line up into a tone.
    constexpr std::array<size_t, 8> Lengths{1031, 1327, 1523, 1871, 2053, 2399, 2741, 3191};
    std::vector<Echo> echoes;
    for (const size_t length : Lengths) echoes.emplace_back(length, decay);

    // Makes room for the tail first, since the loop below also has to run on after the last sound.
    _frames.resize(_frames.size() + ToFrames(decay));
    for (Frame& frame : _frames) {
        std::array<float, Lengths.size()> heard;
        Frame room;
        for (size_t i = 0; i < heard.size(); ++i) {
            heard[i] = echoes[i].Read();
            (i % 2 == 0 ? room.left : room.right) += heard[i];
        }
        // A reflection that feeds every echo into all others and adds no energy.
        const float reflected = (room.left + room.right) * 2 / heard.size();
        // With 1 in a single echo and 0 in the others, `reflected` is 0.25. That echo gets 0.75
        // and the other seven -0.25 each, and the squares still add up to 1.
        for (size_t i = 0; i < heard.size(); ++i) {
            const float input = i % 2 == 0 ? frame.left : frame.right;
            // Two of the four echoes on each side take the input with its sign turned, so the
            // inputs cancel out in the sum that is reflected.
            echoes[i].Write(heard[i] - reflected + (i % 4 < 2 ? input : -input));
        }
        // The dry frame has already gone into the echoes. Adding the room any earlier would feed
        // it back a second time.
        frame.left += room.left * wet / 2;
        frame.right += room.right * wet / 2;
    }
    return *this;
}

Track& Track::Trim() {
    // Relative to the track's own peak, at about 0.004 of it. In a silent track no level is below
    // zero, so nothing is cut.
    const float inaudible = Peak() * FromDecibels(-48);
    while (!_frames.empty() && Level(_frames.back()) < inaudible) _frames.pop_back();

    // The fade takes the last eighth of what is left. Below eight frames it is empty and the loop
    // is skipped.
    const size_t fade = _frames.size() / 8;
    for (size_t i = 0; i < fade; ++i) {
        // Counts from the end, so the last frame gets a gain of zero.
        Frame& frame = _frames[_frames.size() - 1 - i];
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        frame = {frame.left * gain, frame.right * gain};
    }
    return *this;
}

Track& Track::Loop(double length) {
    const size_t count = ToFrames(length);
    for (size_t i = count; i < _frames.size(); ++i) {
        // The remainder lets a tail longer than the loop wrap round several times.
        _frames[i % count].left += _frames[i].left;
        _frames[i % count].right += _frames[i].right;
    }
    // Also fills a track shorter than the length with silence.
    _frames.resize(count);
    return *this;
}

Track& Track::Normalize(float peakDecibels) {
    // The peak is measured once, before any frame changes. A target of -15 dB puts it at 0.18.
    const float gain = FromDecibels(peakDecibels) / Peak();
    for (Frame& frame : _frames) frame = {frame.left * gain, frame.right * gain};
    return *this;
}

void Track::SaveWav(const std::filesystem::path& file) const {
    constexpr uint32_t FrameBytes = 4;
    const auto dataBytes = static_cast<uint32_t>(_frames.size() * FrameBytes);

    std::string bytes;
    const auto put = [&](uint32_t value, int size) {
        // Low byte first, as WAV requires, whatever the byte order of the machine.
        for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> 8 * i);
    };
    bytes += "RIFF";
    // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk and 8
    // for the head of the data chunk, then the samples.
    put(36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    put(16, 4);  // The size of the format record,
    put(1, 2);   // which says: plain samples,
    put(2, 2);   // in two channels.
    put(SampleRate, 4);
    put(SampleRate * FrameBytes, 4);
    put(FrameBytes, 2);
    put(16, 2);
    bytes += "data";
    put(dataBytes, 4);
    for (const auto [left, right] : _frames) {
        // Without the clamp, a sample above full scale would wrap round to the opposite sign.
        // Negative values keep their two's complement form in the low two bytes.
        for (const float sample : {left, right}) put(std::lrint(std::clamp(sample, -1.0f, 1.0f) * 32767), 2);
    }

    std::ofstream output(file, std::ios::binary);
    // Flushing before the test makes a failed write show up here and not unnoticed in the
    // destructor.
    if (!(output << bytes << std::flush)) throw std::runtime_error("Cannot write " + file.string());
}

void Track::SaveOgg(const std::filesystem::path& file, float quality) const {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, SampleRate, quality) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("Cannot encode Vorbis at this quality");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state encoder;
    vorbis_analysis_init(&encoder, &info);
    vorbis_block block;
    vorbis_block_init(&encoder, &block);
    // A fixed serial number keeps the file the same from build to build.
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    std::string bytes;
    // A page points into memory that belongs to the stream, so its bytes are copied before the
    // next call on the stream.
    const auto write = [&](const ogg_page& page) {
        bytes.append(reinterpret_cast<const char*>(page.header), page.header_len);
        bytes.append(reinterpret_cast<const char*>(page.body), page.body_len);
    };
    ogg_page page;
    ogg_packet headers[3];
    vorbis_analysis_headerout(&encoder, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg_stream_packetin(&stream, &header);
    // The headers stand on pages of their own, as players expect.
    while (ogg_stream_flush(&stream, &page) != 0) write(page);

    // Drains whatever the encoder has ready. A chunk may complete no block or several, and a page
    // is written only once it is full.
    const auto encode = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&encoder, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&encoder, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) write(page);
            }
        }
    };
    constexpr size_t ChunkFrames = 4096;
    for (size_t start = 0; start < _frames.size(); start += ChunkFrames) {
        const size_t count = std::min(ChunkFrames, _frames.size() - start);
        // The encoder owns this buffer and wants the channels apart, so each chunk asks for it
        // again and splits the frames. For 10000 frames the chunks are 4096, 4096 and 1808.
        float** channels = vorbis_analysis_buffer(&encoder, static_cast<int>(count));
        for (size_t i = 0; i < count; ++i) {
            channels[0][i] = _frames[start + i].left;
            channels[1][i] = _frames[start + i].right;
        }
        vorbis_analysis_wrote(&encoder, static_cast<int>(count));
        encode();
    }
    // A count of zero tells the encoder that the sound has ended. It then releases its last
    // blocks, which one more `encode` collects.
    vorbis_analysis_wrote(&encoder, 0);
    encode();
    while (ogg_stream_flush(&stream, &page) != 0) write(page);

    // Released in reverse order of setup, because the block refers to the encoder and the encoder
    // to the info. This is done before the file is opened, so the exception below leaves nothing
    // behind.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&encoder);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);

    std::ofstream output(file, std::ios::binary);
    if (!(output << bytes << std::flush)) throw std::runtime_error("Cannot write " + file.string());
}

// The louder channel counts, so scaling by this value keeps the balance between the sides. An
// empty track gives 0.
float Track::Peak() const {
    float peak = 0;
    for (const Frame frame : _frames) peak = std::max(peak, Level(frame));
    return peak;
}

}  // namespace jigsaw::inline tools
