/*
 * Turns an audio group key into sound. The configuration supplies the group and the key of its
 * switch, the switch decides whether a play goes ahead, and the group's own strategy then plays or
 * stops it through the player factory and the queue service that it is handed. A stop does not ask
 * the switch, so music can still be silenced after its switch has been turned off. The installer
 * at the end binds these parts along with the saved switches and the strategies that are resolved
 * while the game runs.
 */
#include "services/audio_localization/audio/service_audio.hpp"

#include "app/values/provider_value_resource.hpp"
#include "engine/scene/scene_object.hpp"
#include "platform/rir_ereruv.hpp"
#include "services/audio_localization/audio/device_volume.hpp"
#include "services/audio_localization/audio/group_playback.hpp"
#include "services/audio_localization/audio/player_audio.hpp"
#include "services/audio_localization/audio/service_audio_queue.hpp"
#include "services/audio_localization/audio/strategy_allow_audio.hpp"
#include "storage/states/bind_storage.hpp"

namespace jigsaw::inline services {
namespace {

class ServiceAudio final : public IServiceAudio {
public:
    ServiceAudio(IProviderShared<ConfigAudio>& configAudio, IStrategyAllowAudio& strategyAllowAudio,
                 IFactoryPlayerAudio& factoryPlayerAudio, IServiceAudioQueue& serviceAudioQueue)
        : _configAudio(configAudio),
          _strategyAllowAudio(strategyAllowAudio),
          _factoryPlayerAudio(factoryPlayerAudio),
          _serviceAudioQueue(serviceAudioQueue) {}

    bool IsAllowedToPlayAudio(const std::string& key) override { return IsAllowedPlayAudio(key); }

    bool PlayAudio(const std::string& key) override {
        // This comes before the group is looked up, so a refused or unknown key touches neither a
        // strategy nor a player.
        if (!IsAllowedPlayAudio(key)) return false;
        const IGroupAudio& group = *FindGroup(key);
        IStrategyPlaybackGroupAudio& strategy = group.StrategyPlaybackGroupContainer();
        // The strategy comes with the group out of the configuration, not from the container, so
        // it is handed its services here, before the call that uses them. StopAudio does the same,
        // since a stop can come before any play.
        strategy.Construct(_factoryPlayerAudio, _serviceAudioQueue);
        return strategy.PlayGroupAudio(key, group);
    }

    void StopAudio(const std::string& key) override {
        const IGroupAudio* group = FindGroup(key);
        // An unknown key, or a configuration without a value, ends here quietly, whereas PlayAudio
        // reports it.
        if (!group) return;
        IStrategyPlaybackGroupAudio& strategy = group->StrategyPlaybackGroupContainer();
        strategy.Construct(_factoryPlayerAudio, _serviceAudioQueue);
        strategy.StopGroupAudio(key, *group);
    }

    float GetVolumeSystem() override { return _controllerVolume.Volume(); }

private:
    bool IsAllowedPlayAudio(const std::string& key) {
        const auto config = _configAudio.Value();
        // A missing configuration gives the same empty key as a group without a switch, so both
        // end in the report and a refusal. The view may point into the configuration, so `config`
        // has to stay in scope until the last use of it.
        const std::string_view keyStrategy = config ? config->GetKeyStrategyAllowGroup(key) : "";
        if (keyStrategy.empty()) {
            RirEreruv::Exception("Invalid key audio group " + key);
            return false;
        }
        return _strategyAllowAudio.IsAllowed(keyStrategy);
    }

    const IGroupAudio* FindGroup(const std::string& key) {
        const auto config = _configAudio.Value();
        return config ? config->GetGroupAudio(key) : nullptr;
    }

    IProviderShared<ConfigAudio>& _configAudio;
    IStrategyAllowAudio& _strategyAllowAudio;
    IFactoryPlayerAudio& _factoryPlayerAudio;
    IServiceAudioQueue& _serviceAudioQueue;
    ControllerDeviceVolume _controllerVolume;
};

}  // namespace

void InstallerAudioCore::InstallBindings(Container& container, InstallerOptionsAudioCore options) {
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateAllowAudio>(
        container, KeyStateAllowAudio::KeySmartState);
    // Sources and players are cached for the whole run, so the object above them has to outlast a
    // change of scene. The binding is limited to the one factory because a RectTransform is too
    // general a type to answer every request with the pool.
    container
        .BindMethod<RectTransform>([](Container&) -> RectTransform& {
            SceneObject& pool = SceneObject::Create("pool_audio");
            pool.KeepAcrossScenes();
            return pool.Transform();
        })
        .OnlyFor<FactoryAudioSource>();
    container.Bind<FactoryAudioSource>().As<IFactoryAudioSource>();
    container.Bind<ProviderAudioSource>().As<IProviderAudioSource>();
    container.Bind<FactoryPlayerAudio>().As<IFactoryPlayerAudio>();
    container.Bind<StrategyAllowAudio>().As<IStrategyAllowAudio>();
    ExtensionsContainer::BindValueResource<ConfigAudio>(container, std::move(options.configAudio))
        .OnlyFor<ServiceAudio>();
    container.Bind<ServiceAudio>().As<IServiceAudio>();
    container.Bind<ServiceAudioQueue>().As<IServiceAudioQueue>();

    container.Bind<ProviderDynamicResolve<IStrategyFillQueue>>();
    container.Bind<ProviderDynamicResolve<IStrategyPlaybackAudioSource>>();
    // Each strategy is bound under its own type and under its interface. A playlist whose fill
    // strategy the resolver does not find makes the queue service throw NullError, so a new fill
    // strategy needs its binding here.
    container.Bind<StrategyFillQueueAsIs>().As<StrategyFillQueueAsIs, IStrategyFillQueue>();
    container.Bind<StrategyFillQueueShuffle>().As<StrategyFillQueueShuffle, IStrategyFillQueue>();
    container.Bind<StrategyFillQueueShuffleSession>()
        .As<StrategyFillQueueShuffleSession, IStrategyFillQueue>();
    container.Bind<StrategyPlaybackAudioSourceOneShot>()
        .As<StrategyPlaybackAudioSourceOneShot, IStrategyPlaybackAudioSource>();
}

}  // namespace jigsaw::inline services
