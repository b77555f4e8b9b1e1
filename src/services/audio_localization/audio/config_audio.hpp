// What each audio key stands for. See docs/sound.md.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline app {
class ProviderTextKeysFromList;
}

namespace jigsaw::inline services {

class IStrategyPlaybackGroupAudio;

/// A configured sound source: the template that a player's own source is copied from. It is never played
/// itself. An asset may write just the clip's address.
struct ConfigAudioSource {
    /// Sources of one name share one player. It is the clip's file name unless set.
    std::string name;
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    std::string mixerGroup = "sound";

    static void Describe(Fields<ConfigAudioSource>& fields);
};

/// One sound of a group, as the players know it.
class IContainerAudio {
public:
    virtual ~IContainerAudio() = default;
    /// Containers of one key share one player: the name of their configured source.
    virtual const std::string& Key() const = 0;
    virtual const ConfigAudioSource& AudioSource() const = 0;
};

/// A sound over one configured source. An asset names it by its type and may write just the source.
class ContainerAudio final : public IContainerAudio {
public:
    ContainerAudio() = default;
    explicit ContainerAudio(ConfigAudioSource source) : audioSource(std::move(source)) {}

    static void Describe(Fields<ContainerAudio>& fields);

    const std::string& Key() const override { return audioSource.name; }
    const ConfigAudioSource& AudioSource() const override { return audioSource; }

    ConfigAudioSource audioSource;
};

/// Sounds with the strategy that plays them, which the configuration always gives.
class IGroupAudio {
public:
    virtual ~IGroupAudio() = default;
    virtual IStrategyPlaybackGroupAudio& StrategyPlaybackGroupContainer() const = 0;
    /// In the configured order; no entry is null.
    virtual std::span<const std::shared_ptr<IContainerAudio>> GetContainersAudio() const = 0;
};

class GroupAudio final : public IGroupAudio {
public:
    static void Describe(Fields<GroupAudio>& fields);

    IStrategyPlaybackGroupAudio& StrategyPlaybackGroupContainer() const override {
        return *_strategyPlaybackGroupContainerGroup;
    }
    std::span<const std::shared_ptr<IContainerAudio>> GetContainersAudio() const override { return audios; }

    std::vector<std::shared_ptr<IContainerAudio>> audios;

private:
    std::shared_ptr<IStrategyPlaybackGroupAudio> _strategyPlaybackGroupContainerGroup;
};

/// A group of one sound, whose list of containers is made at the first asking and kept.
class GroupAudioSingle final : public IGroupAudio {
public:
    static void Describe(Fields<GroupAudioSingle>& fields);

    IStrategyPlaybackGroupAudio& StrategyPlaybackGroupContainer() const override {
        return *_strategyPlaybackGroupContainer;
    }
    std::span<const std::shared_ptr<IContainerAudio>> GetContainersAudio() const override;

    ConfigAudioSource audioSource;

private:
    std::shared_ptr<IStrategyPlaybackGroupAudio> _strategyPlaybackGroupContainer;
    mutable std::vector<std::shared_ptr<IContainerAudio>> _audios;
};

/// Groups that answer to the same switch.
class ContainerConfigsGroupsAudio {
public:
    static void Describe(Fields<ContainerConfigsGroupsAudio>& fields);

    /// One of `KeyStrategyAllowAudio`.
    std::string strategyAllowAudio;

    const std::string& KeyStrategyAllowAudio() const { return strategyAllowAudio; }
    /// Null when there is none.
    const IGroupAudio* GetGroupAudio(std::string_view key) const;
    const OrderedMap<std::string, std::shared_ptr<IGroupAudio>>& GetConfigs() const { return _configsMap; }

private:
    OrderedMap<std::string, std::shared_ptr<IGroupAudio>> _configsMap;
};

/// Marks the audio configuration.
class IConfigAudio {
public:
    virtual ~IConfigAudio() = default;
};

/// The first container that has a group decides both the group and its switch.
class ConfigAudio final : public IConfigAudio {
public:
    static void Describe(Fields<ConfigAudio>& fields);

    std::vector<std::shared_ptr<ContainerConfigsGroupsAudio>> containers;
    /// The known group keys, for authoring; the game does not read them.
    std::shared_ptr<ProviderTextKeysFromList> providerKeys;

    /// Null when there is none.
    const IGroupAudio* GetGroupAudio(std::string_view keyGroup) const;
    /// Empty when there is no such group.
    std::string_view GetKeyStrategyAllowGroup(std::string_view keyGroup) const;

private:
    const ContainerConfigsGroupsAudio* FindContainer(std::string_view keyGroup) const;
};

}  // namespace jigsaw::inline services
