/*
 * Plays a group's sounds all at once or one after another, through players shared by source name.
 * `Construct` must come first, as it supplies the factory that the players come from. The playlist
 * takes a sound from the key's queue and gives its player a callback that starts the next one when
 * the clip's time is up. The queue lives in the queue service, not in the strategy, so strategies
 * shared by groups do not mix up their places.
 */
#include "services/audio_localization/audio/group_playback.hpp"

#include <algorithm>

#include "engine/core/errors.hpp"
#include "engine/reflect/fields.hpp"
#include "services/audio_localization/audio/player_audio.hpp"
#include "services/audio_localization/audio/service_audio_queue.hpp"

namespace jigsaw::inline services {

JIGSAW_TYPE(StrategyPlaybackGroupAudioPlayAll);
JIGSAW_TYPE(StrategyPlaybackGroupAudioPlaylist);

void StrategyPlaybackGroupAudioBase::Describe(Fields<StrategyPlaybackGroupAudioBase>& fields) {
    fields("playbackAudioSource", &StrategyPlaybackGroupAudioBase::playbackAudioSource).Required();
}

void StrategyPlaybackGroupAudioBase::StopGroupAudio(const std::string& keyGroup, const IGroupAudio& group) {
    // Stopping a player also drops its end callback, which is what breaks a playlist's chain.
    for (PlayerAudio* player : GetPlayersForGroup(keyGroup, group)) player->Stop();
}

std::vector<PlayerAudio*> StrategyPlaybackGroupAudioBase::GetPlayersForGroup(const std::string&,
                                                                             const IGroupAudio& group) {
    std::vector<PlayerAudio*> players;
    // Containers with the same source name yield the same player more than once.
    for (const auto& audio : group.GetContainersAudio()) players.push_back(&GetPlayerAudio(audio));
    return players;
}

PlayerAudio& StrategyPlaybackGroupAudioBase::GetPlayerAudio(
    const std::shared_ptr<IContainerAudio>& containerAudio) const {
    if (!_factoryPlayerAudio) throw NullError("A group's strategy was given no players");
    // `playbackAudioSource` counts only when the player is first made; a player that already
    // exists keeps the one it was made with.
    return _factoryPlayerAudio->Create(containerAudio, playbackAudioSource);
}

void StrategyPlaybackGroupAudioPlayAll::Construct(IFactoryPlayerAudio& factoryPlayerAudio,
                                                  IServiceAudioQueue&) {
    _factoryPlayerAudio = &factoryPlayerAudio;
}

bool StrategyPlaybackGroupAudioPlayAll::PlayGroupAudio(const std::string&, const IGroupAudio& group) {
    for (const auto& audio : group.GetContainersAudio()) GetPlayerAudio(audio).Play();
    return true;
}

void StrategyPlaybackGroupAudioPlaylist::Describe(Fields<StrategyPlaybackGroupAudioPlaylist>& fields) {
    using Playlist = StrategyPlaybackGroupAudioPlaylist;
    fields.Base<StrategyPlaybackGroupAudioBase>();
    fields("strategyFillQueue", &Playlist::strategyFillQueue);
    fields("countAudiosPlay", &Playlist::countAudiosPlay);
    fields("loop", &Playlist::loop);
    fields("checkAlreadyPlaying", &Playlist::checkAlreadyPlaying);
}

void StrategyPlaybackGroupAudioPlaylist::Construct(IFactoryPlayerAudio& factoryPlayerAudio,
                                                   IServiceAudioQueue& serviceAudioQueue) {
    _factoryPlayerAudio = &factoryPlayerAudio;
    _serviceAudioQueue = &serviceAudioQueue;
}

bool StrategyPlaybackGroupAudioPlaylist::PlayGroupAudio(const std::string& keyGroup,
                                                        const IGroupAudio& group) {
    if (checkAlreadyPlaying && IsGroupAlreadyPlaying(group)) return true;

    const int size = static_cast<int>(group.GetContainersAudio().size());
    // With 3 sounds, -1 and 5 both give 3, and 2 stays 2. Any other negative count becomes 0,
    // which plays nothing and returns false.
    return PlayAudioInternal(keyGroup, group,
                             std::clamp(countAudiosPlay == AllAudios ? size : countAudiosPlay, 0, size));
}

bool StrategyPlaybackGroupAudioPlaylist::IsGroupAlreadyPlaying(const IGroupAudio& group) const {
    return std::ranges::any_of(group.GetContainersAudio(),
                               [this](const auto& audio) { return GetPlayerAudio(audio).IsPlaying(); });
}

bool StrategyPlaybackGroupAudioPlaylist::PlayAudioInternal(const std::string& keyGroup,
                                                           const IGroupAudio& group, int countAudios) {
    // Also the end of a chain that has counted down. An empty group stops here too, before any
    // queue is asked for.
    if (countAudios == 0) return false;
    if (!_serviceAudioQueue) throw NullError("The playlist " + keyGroup + " was given no queues");

    ContainerAudioGroupQueue& queue =
        _serviceAudioQueue->GerOrCreateContainerQueue(keyGroup, group, strategyFillQueue);
    // Reached with an empty queue at the start of a play or while looping; a play that does not
    // loop ends instead of refilling midway.
    if (queue.Count() == 0) queue.RefillQueue();
    // Must come before `Play`: it stops the whole group, so afterwards it would silence the new
    // sound and drop its callback.
    if (checkAlreadyPlaying) StopGroupAudio(keyGroup, group);

    // The key is copied, but the group, the queue and this strategy are held by reference or
    // pointer and must outlive the chain.
    GetPlayerAudio(queue.GetNextAudio()).Play([this, keyGroup, &group, countAudios, &queue] {
        // Looping passes the count on unchanged, so it never reaches 0. Otherwise a count of 3
        // goes 3, 2, 1, and the call with 0 plays nothing. An empty queue ends the play earlier.
        if (loop || queue.Count() != 0)
            PlayAudioInternal(keyGroup, group, loop ? countAudios : countAudios - 1);
    });
    return true;
}

}  // namespace jigsaw::inline services
