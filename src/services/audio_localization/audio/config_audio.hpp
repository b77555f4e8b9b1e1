// What each audio key stands for. See docs/sound.md.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline services {

class IStrategyPlaybackGroupAudio;

/// One sound of a group: what its `AudioSource` is made from. An asset may write just the clip's address.
struct ContainerAudio {
    /// Containers with one key share one player. It is the clip's file name unless set.
    std::string key;
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    std::string mixerGroup = "sound";

    static void Describe(Fields<ContainerAudio>& fields);
};

class IGroupAudio {
public:
    virtual ~IGroupAudio() = default;
    virtual std::span<const ContainerAudio> GetContainersAudio() const = 0;

    std::shared_ptr<const IStrategyPlaybackGroupAudio> strategy;

    static void Describe(Fields<IGroupAudio>& fields);
};

struct GroupAudio final : IGroupAudio {
    std::vector<ContainerAudio> audios;

    static void Describe(Fields<GroupAudio>& fields);
    std::span<const ContainerAudio> GetContainersAudio() const override { return audios; }
};

struct GroupAudioSingle final : IGroupAudio {
    ContainerAudio audioSource;

    static void Describe(Fields<GroupAudioSingle>& fields);
    std::span<const ContainerAudio> GetContainersAudio() const override { return {&audioSource, 1}; }
};

/// Groups that answer to the same switch.
struct ContainerConfigsGroupsAudio {
    /// One of `KeyStrategyAllowAudio`.
    std::string strategyAllowAudio;
    OrderedMap<std::string, std::shared_ptr<IGroupAudio>> groups;

    static void Describe(Fields<ContainerConfigsGroupsAudio>& fields);

    /// Null when there is none.
    const IGroupAudio* GetGroupAudio(std::string_view key) const;
};

/// The first container that has a group decides both the group and its switch.
struct ConfigAudio {
    std::vector<std::shared_ptr<ContainerConfigsGroupsAudio>> containers;

    static void Describe(Fields<ConfigAudio>& fields);

    /// Null when there is none.
    const IGroupAudio* GetGroupAudio(std::string_view keyGroup) const;
    /// Empty when there is no such group.
    std::string_view GetKeyStrategyAllowGroup(std::string_view keyGroup) const;

private:
    const ContainerConfigsGroupsAudio* FindContainer(std::string_view keyGroup) const;
};

}  // namespace jigsaw::inline services
