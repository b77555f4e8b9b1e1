// How the sounds of a group follow one another. Strategies are configuration, and groups may share one, so
// the audio service hands a strategy its services before each use.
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

class IStrategyPlaybackGroupAudio {
public:
    virtual ~IStrategyPlaybackGroupAudio() = default;

    virtual void Construct(IFactoryPlayerAudio& factoryPlayerAudio,
                           IServiceAudioQueue& serviceAudioQueue) = 0;
    /// True when it played, or found the group playing already.
    virtual bool PlayGroupAudio(const std::string& keyGroup, const IGroupAudio& group) = 0;
    /// A playlist keeps its place, and goes on from there at the next play.
    virtual void StopGroupAudio(const std::string& keyGroup, const IGroupAudio& group) = 0;
    /// In the order of the containers; those missing are made.
    virtual std::vector<PlayerAudio*> GetPlayersForGroup(const std::string& keyGroup,
                                                         const IGroupAudio& group) = 0;
};

/// What both strategies share: the playback of each source, and the players made with it.
class StrategyPlaybackGroupAudioBase : public IStrategyPlaybackGroupAudio {
public:
    static void Describe(Fields<StrategyPlaybackGroupAudioBase>& fields);

    std::shared_ptr<const IStrategyPlaybackAudioSource> playbackAudioSource;

    void StopGroupAudio(const std::string& keyGroup, const IGroupAudio& group) override;
    std::vector<PlayerAudio*> GetPlayersForGroup(const std::string& keyGroup,
                                                 const IGroupAudio& group) override;

protected:
    /// Throws `NullError` before `Construct`.
    PlayerAudio& GetPlayerAudio(const std::shared_ptr<IContainerAudio>& containerAudio) const;

    IFactoryPlayerAudio* _factoryPlayerAudio = nullptr;
};

class StrategyPlaybackGroupAudioPlayAll final : public StrategyPlaybackGroupAudioBase {
public:
    void Construct(IFactoryPlayerAudio& factoryPlayerAudio, IServiceAudioQueue& serviceAudioQueue) override;
    bool PlayGroupAudio(const std::string& keyGroup, const IGroupAudio& group) override;
};

/// One sound after another. Unless it loops, a play also ends where the queue does.
class StrategyPlaybackGroupAudioPlaylist final : public StrategyPlaybackGroupAudioBase {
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

    void Construct(IFactoryPlayerAudio& factoryPlayerAudio, IServiceAudioQueue& serviceAudioQueue) override;
    bool PlayGroupAudio(const std::string& keyGroup, const IGroupAudio& group) override;

private:
    bool IsGroupAlreadyPlaying(const IGroupAudio& group) const;
    bool PlayAudioInternal(const std::string& keyGroup, const IGroupAudio& group, int countAudios);

    IServiceAudioQueue* _serviceAudioQueue = nullptr;
};

}  // namespace jigsaw::inline services
