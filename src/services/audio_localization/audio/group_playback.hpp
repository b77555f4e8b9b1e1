// How the sounds of a group follow one another. Strategies are configuration, and groups may share one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/values/info_type.hpp"
#include "services/audio_localization/audio/config_audio.hpp"
#include "services/audio_localization/audio/source_playback.hpp"

namespace jigsaw::inline services {

class IFactoryPlayerAudio;
class IServiceAudioQueue;
class PlayerAudio;

/// A group, with the services that keep its state between two calls.
struct GroupPlayback {
    std::string keyGroup;
    const IGroupAudio& group;
    IFactoryPlayerAudio& players;
    IServiceAudioQueue& queues;
};

class IStrategyPlaybackGroupAudio {
public:
    virtual ~IStrategyPlaybackGroupAudio() = default;

    std::shared_ptr<const IStrategyPlaybackAudioSource> playbackAudioSource;

    static void Describe(Fields<IStrategyPlaybackGroupAudio>& fields);

    /// True when it played, or found the group playing already.
    virtual bool PlayGroupAudio(const GroupPlayback& playback) const = 0;

    /// A playlist keeps its place, and goes on from there at the next play.
    void StopGroupAudio(const GroupPlayback& playback) const;

    std::vector<PlayerAudio*> GetPlayersForGroup(const GroupPlayback& playback) const;
};

class StrategyPlaybackGroupAudioPlayAll final : public IStrategyPlaybackGroupAudio {
public:
    bool PlayGroupAudio(const GroupPlayback& playback) const override;
};

/// One sound after another. Unless it loops, a play also ends where the queue does.
class StrategyPlaybackGroupAudioPlaylist final : public IStrategyPlaybackGroupAudio {
public:
    static constexpr int AllAudios = -1;

    /// Names an `IStrategyFillQueue`.
    InfoType strategyFillQueue{"StrategyFillQueueAsIs"};
    /// How many sounds one play runs through.
    int countAudiosPlay = AllAudios;
    bool loop = false;
    /// A group that is playing is left alone, and each sound stops the one before it.
    bool checkAlreadyPlaying = false;

    static void Describe(Fields<StrategyPlaybackGroupAudioPlaylist>& fields);

    bool PlayGroupAudio(const GroupPlayback& playback) const override;

private:
    bool PlayNext(const GroupPlayback& playback, int countAudios) const;
};

}  // namespace jigsaw::inline services
