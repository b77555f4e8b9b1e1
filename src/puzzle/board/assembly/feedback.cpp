/*
 * Turns joins, fixings and the picking up and putting down of pieces into sound, vibration, blinks
 * and shadow movement. Most of it works in two steps: one system watches events or signals and
 * publishes a request, another consumes the requests and drives the service or the image. Sound
 * and vibration of a join share one test that keeps them quiet while a board is being set up. The
 * shadow goes without requests: it keeps its progress in private components on the piece and
 * advances it in each update.
 */
#include "puzzle/board/assembly/feedback.hpp"

#include <algorithm>

#include "ecs/world/bind_systems.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/render/raw_image.hpp"
#include "puzzle/board/assembly/block.hpp"
#include "puzzle/board/assembly/connect.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/pieces/view_puzzle.hpp"
#include "services/audio_localization/audio/key_audio.hpp"
#include "services/audio_localization/audio/service_audio.hpp"
#include "services/audio_localization/haptic/service_haptic.hpp"

namespace jigsaw::inline puzzle {
namespace {

// False as soon as one merge is initial, even beside others that are not. The test for emptiness
// is needed because none_of holds for an empty range.
bool HasPlayerJoined(EcsWorld& world) {
    const auto& merges = world.Scheduled<EventGroupsMerged>();
    return !merges.IsEmpty() && std::ranges::none_of(merges, &EventGroupsMerged::InitialMerge);
}

// The piece must have a view with an image; neither is checked here.
ViewImagePuzzleBase& ImageOf(const EcsEntity& piece) {
    return *piece.Get<ComponentPuzzleView>().viewPuzzle->viewImagePuzzle;
}

class SystemAudio final : public IEcsSystem {
public:
    SystemAudio(EcsWorld& world, IServiceAudio& serviceAudio) : _world(world), _audio(serviceAudio) {}

    // Requests are not combined: the same key asked for twice in a frame is played twice.
    void OnUpdate(float) override {
        for (const RequestPlayAudio& request : _world.Consume<RequestPlayAudio>()) {
            Guarded([&] { _audio.PlayAudio(request.KeyAudio); });
        }
    }

private:
    EcsWorld& _world;
    IServiceAudio& _audio;
};

class SystemHapticOnBlock final : public IEcsSystem {
public:
    explicit SystemHapticOnBlock(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (const auto& event : _world.Published<EventGroupBlocked>()) {
            // Groups fixed during setup stay silent. Several fixed at once each publish a request,
            // which SystemHaptic reduces to one pulse.
            if (!event.InitialBlock) _world.Publish<RequestHaptic>();
        }
    }

private:
    EcsWorld& _world;
};

class SystemHapticOnConnect final : public IEcsSystem {
public:
    explicit SystemHapticOnConnect(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        if (HasPlayerJoined(_world)) _world.Publish<RequestHaptic>();
    }

private:
    EcsWorld& _world;
};

class SystemHaptic final : public IEcsSystem {
public:
    SystemHaptic(EcsWorld& world, IServiceHaptic& serviceHaptic) : _world(world), _haptic(serviceHaptic) {}

    void OnUpdate(float) override {
        // Takes all waiting requests together, so a join that also fixes its group, with two
        // requests, gives one pulse and leaves nothing over for the next frame.
        if (_world.Requests<RequestHaptic>().ConsumeAll()) _haptic.DoHapticLight();
    }

private:
    EcsWorld& _world;
    IServiceHaptic& _haptic;
};

class SystemAnimateBlink final : public IEcsSystem {
public:
    explicit SystemAnimateBlink(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (const RequestAnimateBlink& request : _world.Consume<RequestAnimateBlink>()) {
            ImageOf(request.Entity).BlinkAnimation(Brightness, DurationSec, 0);
        }
    }

private:
    static constexpr float Brightness = 0.3f;
    static constexpr float DurationSec = 0.4f;

    EcsWorld& _world;
};

class SystemAnimateBlinkOnPuzzleConnect final : public IEcsSystem {
public:
    explicit SystemAnimateBlinkOnPuzzleConnect(EcsWorld& world)
        : _world(world), _connected(world.Filter().With<MarkerPuzzle, SignalPuzzleRequestedConnection>()) {}

    void OnUpdate(float) override {
        // Just the pieces that found each other blink, not the rest of their groups. The signal is
        // a component, so a piece that met three neighbours still blinks once. Whether the merge
        // was initial is not asked.
        for (const EcsEntity piece : _connected) _world.Publish(RequestAnimateBlink{piece});
    }

private:
    EcsWorld& _world;
    EcsFilter _connected;
};

/// The last joins of a puzzle count down the groups that are left.
struct ConfigAudioConnectGroups {
    // The number is padded to two digits: with 2 groups left the key is s_puzzle_match_add_02.
    std::string templateSound = "s_puzzle_match_add_{0:00}";
    // Raising this asks for keys with higher numbers, for which sounds have to exist.
    int countGroupsLeftMax = 3;
};

class SystemAudioOnConnect final : public IEcsSystem {
public:
    SystemAudioOnConnect(EcsWorld& world, ConfigAudioConnectGroups config)
        : _world(world), _config(std::move(config)) {}

    void OnUpdate(float) override {
        if (!HasPlayerJoined(_world)) return;
        // Published before the registry is looked up, so the plain join sound does not depend on
        // it.
        _world.Publish(RequestPlayAudio{KeyAudio::s_puzzle_match_r});

        const IContainerPuzzlesGroups* groups = FindGroups(_world);
        if (!groups) return;
        // Counts every group, single pieces included. At 4 just the join sound plays; at 3, 2 and
        // 1 the counting sound is added.
        const auto countLeft = static_cast<int>(groups->GetGroups().size());
        if (countLeft <= _config.countGroupsLeftMax) {
            _world.Publish(RequestPlayAudio{FormatText(_config.templateSound, countLeft)});
        }
    }

private:
    EcsWorld& _world;
    ConfigAudioConnectGroups _config;
};

/// A piece's shadow tells whether it is in the hand, lies loose on the board or is fixed to it.
class SystemLiftPuzzle final : public IEcsSystem {
public:
    explicit SystemLiftPuzzle(EcsWorld& world)
        : _world(world),
          _pickedUp(world.Filter().With<SignalDetachedFromZone>()),
          _putDown(world.Filter().With<SignalAttachedToZone>()),
          _fixed(world.Filter().With<ComponentPuzzleBlocked>().Without<Sunk>()),
          _moving(world.Filter().With<Lifting>()) {}

    void OnUpdate(float deltaTime) override {
        // The three loops run from weakest to strongest, since a later Set replaces the target:
        // putting down overrides picking up in the same frame, and fixing overrides both.
        for (const EcsEntity piece : _pickedUp) piece.Set(Lifting{InHand});
        for (const EcsEntity piece : _putDown) {
            // A piece that is already fixed would otherwise get its resting shadow back.
            if (!piece.Has<Sunk>()) piece.Set(Lifting{RawImage::Resting});
        }
        for (const EcsEntity piece : _fixed) {
            // Takes the piece out of the _fixed filter, so it is lowered once and not again in
            // each frame.
            piece.Set<Sunk>();
            piece.Set(Lifting{0});
        }
        // The loop below selects pieces by Lifting, which was only just set; the commit lets them
        // start moving in this same update.
        _world.Commit();

        for (const EcsEntity piece : _moving) {
            const float target = piece.Get<Lifting>().target;
            float& lift = ImageOf(piece).rawImage->lift;
            // Moves at a steady rate from wherever the shadow is now, so a new target halfway
            // causes no jump. A frame of 0.02 s moves it by 0.2, and the full way from 0 to 1
            // takes 0.1 s.
            lift = MoveTowards(lift, target, deltaTime / DurationSec);
            // The exact comparison works because MoveTowards returns the target itself once it is
            // within one step.
            if (lift == target) piece.Remove<Lifting>();
        }
    }

private:
    // Present only while the shadow is on its way; removing it ends the animation.
    struct Lifting {
        float target = 0;
    };
    struct Sunk {};

    static constexpr float InHand = 1;
    static constexpr float DurationSec = 0.1f;

    EcsWorld& _world;
    EcsFilter _pickedUp;
    EcsFilter _putDown;
    EcsFilter _fixed;
    EcsFilter _moving;
};

}  // namespace

void InstallerSystemsAudio::InstallBindings(Container& container) {
    BindSystems<SystemAudio>(container);
}

void InstallerSystemsAssemblyHaptic::InstallBindings(Container& container) {
    BindSystems<SystemHapticOnBlock, SystemHapticOnConnect, SystemHaptic>(container);
}

void InstallerSystemsAnimateConnection::InstallBindings(Container& container) {
    BindSystems<SystemAnimateBlink, SystemAnimateBlinkOnPuzzleConnect>(container);
    // Bound apart from the others because its constructor also takes a configuration, which is
    // passed here.
    BindSystem<SystemAudioOnConnect>(container).WithArguments(ConfigAudioConnectGroups{});
}

void InstallerSystemsLiftPuzzle::InstallBindings(Container& container) {
    BindSystem<SystemLiftPuzzle>(container);
}

}  // namespace jigsaw::inline puzzle
