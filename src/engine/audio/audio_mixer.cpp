/*
 * Holds the volume and low-pass settings of the sound groups by name, and the optional sound card
 * that plays through them. Getting and setting share one lookup, which creates a group with its
 * default settings the first time it is named.
 */
#include "engine/audio/audio_mixer.hpp"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/engine_local.hpp"
#include "engine/core/log.hpp"
#include "engine/host/application.hpp"

namespace jigsaw::inline engine {

AudioMixer& AudioMixer::Instance() {
    return EngineLocal<AudioMixer>();
}

float AudioMixer::GetFloat(std::string_view parameter) {
    return Parameter(parameter);
}

void AudioMixer::SetFloat(std::string_view parameter, float value) {
    Parameter(parameter) = value;
}

void AudioMixer::OpenSoundCard() {
    try {
        _card.emplace();
        Application::OnPause() += {this, [this](bool paused) { _card->SetPaused(paused); }};
    } catch (const std::runtime_error& error) {
        Log::Info(fmt::format("No sound card, so the game runs silent ({})", error.what()));
    }
}

std::atomic<float>& AudioMixer::Parameter(std::string_view name) {
    // "music.volume" gives the group "music". A name without a dot is taken whole, matches neither
    // suffix and ends in the throw, before any group is made.
    const std::string group(name.substr(0, name.rfind('.')));
    if (name.ends_with(".volume")) return _groups[group].volume;
    if (name.ends_with(".lowpass")) return _groups[group].lowPassCutoff;
    throw std::invalid_argument(fmt::format("The mixer has no parameter '{}'", name));
}

}  // namespace jigsaw::inline engine
