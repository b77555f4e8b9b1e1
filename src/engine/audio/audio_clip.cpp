/*
 * Loads sound assets as light handles that hold an address and a path, and measures a clip's
 * length from its file on first request. The file extension alone decides between the Vorbis and
 * WAV readers.
 */
#include "engine/audio/audio_clip.hpp"

#include <SDL.h>
#include <fmt/format.h>
#include <vorbis/vorbisfile.h>

#include <stdexcept>

#include "engine/reflect/assets.hpp"

namespace jigsaw::inline engine {
namespace {

std::shared_ptr<AudioClip> LoadClip(const AssetRequest& request) {
    return std::make_shared<AudioClip>(request.address, request.path);
}

float ReadVorbisLength(const std::filesystem::path& file) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0) throw std::runtime_error(file.string() + ": not Ogg Vorbis");
    const double seconds = ov_time_total(&vorbis, -1);
    // Closed before the check, so that the throw below does not leave the file open.
    ov_clear(&vorbis);
    if (seconds < 0) throw std::runtime_error(file.string() + ": no length");
    return static_cast<float>(seconds);
}

float ReadLength(const std::filesystem::path& file) {
    if (file.extension() == ".ogg") return ReadVorbisLength(file);
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &samples, &bytes)) {
        throw std::runtime_error(fmt::format("{}: {}", file.string(), SDL_GetError()));
    }
    SDL_FreeWAV(samples);
    // For 16-bit stereo at 44100 Hz this is 2 * 2 * 44100 = 176400, so 352800 bytes last 2
    // seconds.
    const double bytesPerSecond = SDL_AUDIO_BITSIZE(format.format) / 8.0 * format.channels * format.freq;
    return static_cast<float>(bytes / bytesPerSecond);
}

}  // namespace

JIGSAW_ASSET_LOADER(AudioClip, LoadClip, ".wav", ".ogg");

float AudioClip::Length() const {
    // If reading throws, the length stays empty and the next call tries the file again.
    if (!_length) _length = ReadLength(file);
    return *_length;
}

bool AudioClip::IsCompressed() const {
    return file.extension() == ".ogg";
}

}  // namespace jigsaw::inline engine
