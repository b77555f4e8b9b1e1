#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/sound_card.hpp"
#include "engine/scene/component.hpp"

namespace jigsaw::inline engine {

class AudioMixer;

/// Plays clips while it is active and enabled. What counts as playing goes by the game's unscaled time, so it
/// is the same with and without a sound card, and stands still while the game is paused.
class AudioSource final : public Component {
public:
    static void Describe(Fields<AudioSource>& fields);

    // Read when a sound starts.
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    /// Its group in the `AudioMixer`.
    std::string group = "sound";

    /// From 0 to 1. A change also reaches what is playing.
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    /// Plays `clip`, if there is one, from its start, in place of an earlier `Play`.
    void Play();
    /// Plays a clip once, over whatever is playing.
    void PlayOneShot(const AudioClip& sound, float volumeScale = 1);
    /// Ends the one-shots too.
    void Stop();
    bool IsPlaying() const;

private:
    struct Sound {
        SoundCard::Voice voice;
        double endTime;
        float volumeScale;
        bool isOneShot;
    };

    void OnDisable() override { Stop(); }

    void Start(const AudioClip& sound, float volumeScale, bool isOneShot);
    void Silence(const Sound& sound);
    SoundCard* Card() const;

    float _volume = 1;
    std::vector<Sound> _sounds;
    /// Weak, since at shutdown the mixer may go before the scene.
    Handle<AudioMixer> _mixer;
};

}  // namespace jigsaw::inline engine
