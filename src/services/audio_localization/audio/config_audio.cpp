/*
 * Binds the audio configuration to its asset fields and answers lookups by group key. A lookup
 * walks the containers of `ConfigAudio` in order and stops at the first that has the key, and the
 * group and its switch both come from there. Steps run after loading complete the source names and
 * refuse null sounds. The pointers, spans and views handed out point into the configuration, so it
 * must outlive their use.
 */
#include "services/audio_localization/audio/config_audio.hpp"

#include <algorithm>

#include "app/support/value_text_dropdown.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/yaml.hpp"
#include "services/audio_localization/audio/group_playback.hpp"

namespace jigsaw::inline services {

JIGSAW_TYPE(ContainerAudio);
JIGSAW_TYPE(GroupAudio);
JIGSAW_TYPE(GroupAudioSingle);
JIGSAW_TYPE(ContainerConfigsGroupsAudio);
JIGSAW_TYPE(ConfigAudio);

void ConfigAudioSource::Describe(Fields<ConfigAudioSource>& fields) {
    fields("name", &ConfigAudioSource::name);
    fields("clip", &ConfigAudioSource::clip).ShortForm();
    fields("volume", &ConfigAudioSource::volume);
    fields("loop", &ConfigAudioSource::loop);
    fields("mixerGroup", &ConfigAudioSource::mixerGroup);
    fields.AfterLoad([](ConfigAudioSource& source) {
        // The name is the key under which players are shared, so unnamed sources of a clip from
        // click.ogg all become "click" and play through one player.
        if (source.name.empty() && source.clip) source.name = source.clip->file.stem();
    });
}

void ContainerAudio::Describe(Fields<ContainerAudio>& fields) {
    fields("audioSource", &ContainerAudio::audioSource).ShortForm();
}

void GroupAudio::Describe(Fields<GroupAudio>& fields) {
    fields("strategy", &GroupAudio::_strategyPlaybackGroupContainerGroup).Required();
    fields("audios", &GroupAudio::audios);
    fields.AfterLoad([](GroupAudio& group) {
        // Later code dereferences the entries without a test. An empty list passes.
        if (std::ranges::find(group.audios, nullptr) != group.audios.end()) {
            throw AssetError("A group of sounds lists a null sound");
        }
    });
}

void GroupAudioSingle::Describe(Fields<GroupAudioSingle>& fields) {
    fields("strategy", &GroupAudioSingle::_strategyPlaybackGroupContainer).Required();
    fields("audioSource", &GroupAudioSingle::audioSource);
}

std::span<const std::shared_ptr<IContainerAudio>> GroupAudioSingle::GetContainersAudio() const {
    // The container holds a copy of `audioSource`, so a change to the field after the first call
    // does not reach it. The list never grows again, which keeps earlier spans valid.
    if (_audios.empty()) _audios.push_back(std::make_shared<ContainerAudio>(audioSource));
    return _audios;
}

void ContainerConfigsGroupsAudio::Describe(Fields<ContainerConfigsGroupsAudio>& fields) {
    fields("strategyAllowAudio", &ContainerConfigsGroupsAudio::strategyAllowAudio);
    fields("groups", &ContainerConfigsGroupsAudio::_configsMap);
}

const IGroupAudio* ContainerConfigsGroupsAudio::GetGroupAudio(std::string_view key) const {
    // A missing key and a key with a null group look the same here, so `FindContainer` passes over
    // both.
    return _configsMap.GetOr(key, nullptr).get();
}

void ConfigAudio::Describe(Fields<ConfigAudio>& fields) {
    fields("containers", &ConfigAudio::containers);
    fields("providerKeys", &ConfigAudio::providerKeys);
}

const IGroupAudio* ConfigAudio::GetGroupAudio(std::string_view keyGroup) const {
    const ContainerConfigsGroupsAudio* container = FindContainer(keyGroup);
    return container ? container->GetGroupAudio(keyGroup) : nullptr;
}

std::string_view ConfigAudio::GetKeyStrategyAllowGroup(std::string_view keyGroup) const {
    const ContainerConfigsGroupsAudio* container = FindContainer(keyGroup);
    // Empty also when the container was found but names no switch.
    return container ? container->strategyAllowAudio : std::string_view();
}

const ContainerConfigsGroupsAudio* ConfigAudio::FindContainer(std::string_view keyGroup) const {
    for (const auto& container : containers) {
        // Order matters: a key listed in the first and third containers resolves to the first.
        if (container && container->GetGroupAudio(keyGroup)) return container.get();
    }
    return nullptr;
}

}  // namespace jigsaw::inline services
