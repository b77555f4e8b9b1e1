// Pictures in a window's images: a load per image entity, the texture it shows, the indicator while it has
// none, and the holds that keep those textures in memory while they are on view.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/entity/world.hpp"
#include "engine/scene/context.hpp"
#include "engine/task/cancellation.hpp"
#include "engine/task/task.hpp"
#include "textures/graphics/container_graphics.hpp"
#include "textures/loading/container_loading.hpp"

namespace jigsaw::inline features {

using ContainerLoadGraphics = std::shared_ptr<IContainerLoading<IContainerGraphics>>;

/// On a picture entity: the entities whose window objects are its loading indicator and, optionally, the mark
/// that takes the indicator's place once the image has waited `SecondsUntilUnavailable` for a picture, as on
/// a device that is offline, of whichever levels it asked for meanwhile. The load goes on, and a picture that
/// comes after all takes the mark's place.
struct ComponentViewLoadTexture {
    EcsEntity EntityLoading;
    EcsEntity EntityUnavailable;
    float SecondsUntilUnavailable = 5;
    /// How long the image has waited for a picture since it last had one; none while it is not waiting.
    std::optional<float> SecondsWaiting;
};

/// The pending load of an image entity; present only while there is one.
struct ComponentImageContainerLoad {
    ContainerLoadGraphics ContainerLoading;
    /// May be awaited more than once.
    Task<std::shared_ptr<IContainerGraphics>> Task;
    /// Cancels this entity's share of the load.
    CancellationSource CancellationTokenSource;

    const std::string& Id() const { return ContainerLoading->Id(); }
};

/// The pending load is being awaited through its task.
struct MarkerAwaitLoading {};

/// The texture the image shows. While it is there, the entity is one of the texture's holders.
struct ComponentContainerTexture {
    SharedTexture ContainerTexture;
};

/// One-frame: a load was started for the entity.
struct SignalTextureLoadStart {};
/// One-frame: a texture was put into the entity's image.
struct SignalTextureLoadedApplied {};

struct RequestLoadTexture {
    EcsEntity Entity;
    ContainerLoadGraphics ContainerLoading;
};

struct RequestApplyContainerTexture {
    EcsEntity Entity;
    SharedTexture ContainerTexture;
};

struct RequestAddViewLoadTexture {
    EcsEntity EntityTarget;
    EcsEntity EntityViewLoading;
    EcsEntity EntityViewUnavailable;
    float SecondsUntilUnavailable = 5;
};

struct ExtensionsLevelTextures {
    /// What holds a texture for an image entity: the image it is shown in, which lives as long as the
    /// window does. Null for an entity that draws into no image.
    static ResourceHolder HolderOf(EcsEntity entity);

    /// Drops the entity's pending load and its shown texture, with their holds. The image keeps what it
    /// last displayed until another texture is applied.
    static void TryRemoveTextureFromEntity(EcsEntity entity);
};

/// Loads into image entities what `RequestLoadTexture` asks for, and shows and hides their indicators. Into a
/// window's world.
class InstallerTextures final : public Installer {
public:
    void InstallBindings(Container& container) override;
};

}  // namespace jigsaw::inline features
