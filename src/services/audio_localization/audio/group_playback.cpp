#include "services/audio_localization/audio/group_playback.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "services/audio_localization/audio/player_audio.hpp"
#include "services/audio_localization/audio/service_audio_queue.hpp"

namespace jigsaw::inline services {

JIGSAW_TYPE(StrategyPlaybackGroupAudioPlayAll);
JIGSAW_TYPE(StrategyPlaybackGroupAudioPlaylist);

void IStrategyPlaybackGroupAudio::Describe(Fields<IStrategyPlaybackGroupAudio>& fields) {
    fields("playbackAudioSource", &IStrategyPlaybackGroupAudio::playbackAudioSource).Required();
}

void IStrategyPlaybackGroupAudio::StopGroupAudio(const GroupPlayback& playback) const {
    for (PlayerAudio* player : GetPlayersForGroup(playback)) player->Stop();
}

std::vector<PlayerAudio*> IStrategyPlaybackGroupAudio::GetPlayersForGroup(
    const GroupPlayback& playback) const {
    std::vector<PlayerAudio*> players;
    for (const ContainerAudio& audio : playback.group.GetContainersAudio())
        players.push_back(&playback.players.Create(audio, playbackAudioSource));
    return players;
}

bool StrategyPlaybackGroupAudioPlayAll::PlayGroupAudio(const GroupPlayback& playback) const {
    for (const ContainerAudio& audio : playback.group.GetContainersAudio())
        playback.players.Create(audio, playbackAudioSource).Play();
    return true;
}

void StrategyPlaybackGroupAudioPlaylist::Describe(Fields<StrategyPlaybackGroupAudioPlaylist>& fields) {
    using Playlist = StrategyPlaybackGroupAudioPlaylist;
    fields.Base<IStrategyPlaybackGroupAudio>();
    fields("strategyFillQueue", &Playlist::strategyFillQueue);
    fields("countAudiosPlay", &Playlist::countAudiosPlay);
    fields("loop", &Playlist::loop);
    fields("checkAlreadyPlaying", &Playlist::checkAlreadyPlaying);
}

bool StrategyPlaybackGroupAudioPlaylist::PlayGroupAudio(const GroupPlayback& playback) const {
    if (checkAlreadyPlaying && std::ranges::any_of(GetPlayersForGroup(playback), &PlayerAudio::IsPlaying))
        return true;

    const int size = static_cast<int>(playback.group.GetContainersAudio().size());
    return PlayNext(playback, countAudiosPlay == AllAudios ? size : std::clamp(countAudiosPlay, 0, size));
}

bool StrategyPlaybackGroupAudioPlaylist::PlayNext(const GroupPlayback& playback, int countAudios) const {
    if (countAudios == 0) return false;

    ContainerAudioGroupQueue& queue =
        playback.queues.GetOrCreateContainerQueue(playback.keyGroup, playback.group, strategyFillQueue);
    if (queue.Count() == 0) queue.RefillQueue();
    if (checkAlreadyPlaying) StopGroupAudio(playback);

    playback.players.Create(*queue.GetNextAudio(), playbackAudioSource)
        .Play([this, playback, countAudios, &queue] {
            if (loop) {
                PlayNext(playback, countAudios);
            } else if (queue.Count() > 0) {
                PlayNext(playback, countAudios - 1);
            }
        });
    return true;
}

}  // namespace jigsaw::inline services
