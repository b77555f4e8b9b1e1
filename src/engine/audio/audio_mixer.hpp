#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/sound_card.hpp"
#include "engine/core/event.hpp"

namespace jigsaw::inline engine {

struct PlayedSound {
    /// The clip's address.
    std::string clip;
    float volume = 1;
    bool loop = false;
};

/// Where all sources meet. A group is just a name that sources share, and has two parameters:
/// "<group>.volume", from 0 to 1, and "<group>.lowpass", a cut-off in hertz that starts wide open at 22000.
class AudioMixer final : public Owner {
public:
    static AudioMixer& Instance();

    /// Raised for every sound that starts, heard or not.
    Event<const PlayedSound&> OnPlayed;

    /// These two throw std::invalid_argument for a name that is no parameter.
    float GetFloat(std::string_view parameter);
    void SetFloat(std::string_view parameter, float value);

    /// Until this is called, and if it finds no sound card, the game runs silent.
    void OpenSoundCard();

private:
    friend class AudioSource;

    std::atomic<float>& Parameter(std::string_view name);

    std::map<std::string, AudioGroupEffects> _groups;
    std::optional<SoundCard> _card;
};

}  // namespace jigsaw::inline engine
