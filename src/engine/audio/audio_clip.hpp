#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace jigsaw::inline engine {

/// A sound. As an asset it is a WAV file, or Ogg Vorbis for a long one, which is not read until it is needed.
class AudioClip {
public:
    AudioClip(std::string address, std::filesystem::path file)
        : address(std::move(address)), file(std::move(file)) {}

    const std::string address;
    const std::filesystem::path file;

    /// In seconds. Throws std::runtime_error when the file is damaged.
    float Length() const;
    /// Whether it is Ogg Vorbis, whose samples must be decoded before they can play.
    bool IsCompressed() const;

private:
    mutable std::optional<float> _length;
};

}  // namespace jigsaw::inline engine
