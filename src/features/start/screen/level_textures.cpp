/*
 * Takes pictures from a load request to an image in steps that meet through requests and
 * components in the world. A request becomes a pending load on the entity, a usable result becomes
 * an apply request, and applying it swaps the shown texture and asks for the image's update.
 * Signals set at the start and at the end of this path drive the loading indicator. A texture is
 * held on behalf of the image, so a step that drops a load or a texture also has to release that
 * hold.
 */
#include "features/start/screen/level_textures.hpp"

#include "ecs/world/bind_systems.hpp"
#include "engine/reflect/fields.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "ui/components/image_component.hpp"
#include "ui/viewmodels/world/view_entities.hpp"

namespace jigsaw::inline features {

// Loading, applying and removing all get the holder from here. A hold taken for one holder is not
// released by naming another, so the three must agree.
ResourceHolder ExtensionsLevelTextures::HolderOf(EcsEntity entity) {
    const auto* graphics = entity.TryGet<MarkerViewGraphics>();
    return graphics ? ResourceHolder(graphics->ImageComponent.Get()) : ResourceHolder();
}

void ExtensionsLevelTextures::TryRemoveTextureFromEntity(EcsEntity entity) {
    const ResourceHolder holder = HolderOf(entity);
    if (const auto* pending = entity.TryGet<ComponentImageContainerLoad>()) {
        const ContainerLoadGraphics& loading = pending->ContainerLoading;
        // The loader may have a result before this entity's task has finished, so both places are
        // looked at. They can name the same container, which is then asked twice to drop this
        // holder.
        if (loading->HasResult()) {
            if (const std::shared_ptr<IContainerGraphics> result = loading->Result())
                result->RemoveBlock(holder);
        }
        // A loader that keeps no result has still handed over what its finished task gave, held.
        if (!pending->Task.IsPending() && !pending->Task.Error()) {
            // Reached only for a task that has finished without an error; a pending or failed one
            // has no result to read.
            if (const std::shared_ptr<IContainerGraphics> result = pending->Task.Result())
                result->RemoveBlock(holder);
        }
        // Has to come before the removal, because `pending` points into the component that the
        // next line takes away.
        pending->CancellationTokenSource.Cancel();
        entity.Remove<ComponentImageContainerLoad>();
    }
    if (const auto* shown = entity.TryGet<ComponentContainerTexture>()) {
        // Releases the hold while `shown` still points to a live component; the removal comes
        // after.
        if (shown->ContainerTexture) shown->ContainerTexture->RemoveBlock(holder);
        entity.Remove<ComponentContainerTexture>();
    }
}

namespace {

bool IsUsable(const std::shared_ptr<IContainerGraphics>& graphics) {
    return textures::IsPresent(graphics.get());
}

class SystemLoadTexture final : public IEcsSystem {
public:
    explicit SystemLoadTexture(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (RequestLoadTexture& request : _world.Consume<RequestLoadTexture>()) {
            const EcsEntity entity = request.Entity;
            // The order of the tests counts: the loader is dereferenced for `ShouldLoad` only once
            // it is known to be there.
            if (!entity || !request.ContainerLoading || !ShouldLoad(entity, *request.ContainerLoading))
                continue;
            CancellationSource source;
            Task<std::shared_ptr<IContainerGraphics>> task =
                request.ContainerLoading->Load(ExtensionsLevelTextures::HolderOf(entity), source.Token());
            // `Load` was called above, before the loader is moved in here. As the component is set
            // inside the loop, a second request for the same id in one batch finds the first
            // pending and is dropped.
            entity.Set(ComponentImageContainerLoad{.ContainerLoading = std::move(request.ContainerLoading),
                                                   .Task = std::move(task),
                                                   .CancellationTokenSource = source});
            entity.Set<SignalTextureLoadStart>();
        }
    }

private:
    /// Drops a request for what the entity already loads or shows.
    static bool ShouldLoad(EcsEntity entity, const IContainerLoading<IContainerGraphics>& loading) {
        // A pending load decides before the shown texture does. If the image shows A and loads B,
        // another request for B is dropped, while one for A goes through although A is still on
        // view.
        if (const auto* pending = entity.TryGet<ComponentImageContainerLoad>())
            return pending->Id() != loading.Id();
        // A component without a container counts as showing nothing, so the load goes ahead.
        if (const auto* shown = entity.TryGet<ComponentContainerTexture>())
            return !shown->ContainerTexture || shown->ContainerTexture->KeyTexture != loading.Id();
        return true;
    }

    EcsWorld& _world;
};

class SystemApplyLoadedImages final : public IEcsSystem {
public:
    explicit SystemApplyLoadedImages(EcsWorld& world)
        : _world(world),
          _pending(world.Filter().With<ComponentImageContainerLoad>()),
          _shown(world.Filter().With<ComponentContainerTexture>()),
          _windowShown(world.Filter().With<MarkerWindowShown>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity entity : _pending) {
            const auto& pending = entity.Get<ComponentImageContainerLoad>();
            const ContainerLoadGraphics& loading = pending.ContainerLoading;
            // The short way: a usable result that the loader already has is applied at once, even
            // before the window is shown. Once the entity is marked as awaiting, this way is
            // closed and the task alone decides.
            if (loading->HasResult() && IsUsable(loading->Result()) && !entity.Has<MarkerAwaitLoading>()) {
                Apply(entity, loading->Result());
                continue;
            }
            // The marker is set when the window's show has ended and removed when its hiding
            // begins. Outside that time a load without a ready result stays pending, even if its
            // task has finished meanwhile.
            if (_windowShown.IsEmpty()) continue;
            if (pending.Task.IsPending()) {
                entity.GetOrAdd<MarkerAwaitLoading>();
                continue;
            }
            entity.Remove<MarkerAwaitLoading>();
            // A failed task is passed on as null. `Apply` then just removes the pending record,
            // and the image keeps what it showed.
            Apply(entity, pending.Task.Error() ? nullptr : pending.Task.Result());
        }
    }

    // An entity may both show one texture and load another. The first loop drops both, so a second
    // visit to it finds nothing left to release.
    void Dispose() override {
        for (const EcsEntity entity : _pending) ExtensionsLevelTextures::TryRemoveTextureFromEntity(entity);
        for (const EcsEntity entity : _shown) ExtensionsLevelTextures::TryRemoveTextureFromEntity(entity);
    }

private:
    /// The pending record goes, uncancelled: what it loaded is either shown now or was never usable.
    void Apply(EcsEntity entity, const std::shared_ptr<IContainerGraphics>& result) {
        entity.Remove<ComponentImageContainerLoad>();
        SharedTexture texture = std::dynamic_pointer_cast<ContainerTexture>(result);
        // The cast gives null for a container that is no `ContainerTexture`, so a wrong kind ends
        // here like a missing result. `result` still points to the container, which lets its hold
        // be released.
        if (!IsUsable(texture)) {
            // A load hands over its result held for the entity; nobody will show this one.
            if (result) result->RemoveBlock(ExtensionsLevelTextures::HolderOf(entity));
            return;
        }
        _world.Publish(
            RequestApplyContainerTexture{.Entity = entity, .ContainerTexture = std::move(texture)});
    }

    EcsWorld& _world;
    EcsFilter _pending;
    EcsFilter _shown;
    EcsFilter _windowShown;
};

class SystemApplyContainerTexture final : public IEcsSystem {
public:
    explicit SystemApplyContainerTexture(EcsWorld& world)
        : _world(world), _shown(world.Filter().With<ComponentContainerTexture>()) {}

    void OnUpdate(float) override {
        for (RequestApplyContainerTexture& request : _world.Consume<RequestApplyContainerTexture>()) {
            const EcsEntity entity = request.Entity;
            if (!entity || !request.ContainerTexture) continue;
            // What the entity showed so far is let go of. The same texture again keeps its hold: an owner
            // holds a texture once, however often it asks.
            if (const auto* shown = entity.TryGet<ComponentContainerTexture>();
                shown && shown->ContainerTexture == request.ContainerTexture) {
                // Hides the texture from the call below, which would otherwise release its hold
                // just before it is shown again.
                entity.Remove<ComponentContainerTexture>();
            }
            // Also cancels and removes a load that is still pending on the entity, so the new
            // texture is all that remains.
            ExtensionsLevelTextures::TryRemoveTextureFromEntity(entity);
            // Reads the texture while the request still owns the container; the next line moves it
            // away.
            _world.Publish(RequestTextureUpdate{entity, request.ContainerTexture->Texture()});
            entity.Set(ComponentContainerTexture{std::move(request.ContainerTexture)});
            entity.Set<SignalTextureLoadedApplied>();
        }
    }

    void Dispose() override {
        for (const EcsEntity entity : _shown) ExtensionsLevelTextures::TryRemoveTextureFromEntity(entity);
        // Requests still in the queue carry textures that are held for their entity but recorded
        // in no component yet. The loop above can't find those, so their holds are released here.
        for (RequestApplyContainerTexture& request : _world.Consume<RequestApplyContainerTexture>()) {
            if (request.ContainerTexture)
                request.ContainerTexture->RemoveBlock(ExtensionsLevelTextures::HolderOf(request.Entity));
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _shown;
};

class SystemAddViewLoadTexture final : public IEcsSystem {
public:
    explicit SystemAddViewLoadTexture(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (const RequestAddViewLoadTexture& request : _world.Consume<RequestAddViewLoadTexture>()) {
            // The new component has no `SecondsWaiting`, so the indicator stays idle until a load
            // start is signalled.
            if (request.EntityTarget)
                request.EntityTarget.Set(
                    ComponentViewLoadTexture{.EntityLoading = request.EntityViewLoading,
                                             .EntityUnavailable = request.EntityViewUnavailable,
                                             .SecondsUntilUnavailable = request.SecondsUntilUnavailable});
        }
    }

private:
    EcsWorld& _world;
};

/// The indicator shows while an image that shows nothing loads, until it has waited long past a picture's
/// time, whichever levels it asked for meanwhile; the step to a better picture shows none.
class SystemViewLoadTexture final : public IEcsSystem {
public:
    explicit SystemViewLoadTexture(EcsWorld& world)
        : _world(world),
          _started(world.Filter()
                       .With<SignalTextureLoadStart, ComponentViewLoadTexture>()
                       .Without<ComponentContainerTexture>()),
          _applied(world.Filter().With<SignalTextureLoadedApplied, ComponentViewLoadTexture>()),
          _views(world.Filter().With<ComponentViewLoadTexture>()) {}

    // Running waits are advanced before new ones begin, so a wait that starts in this update
    // begins at 0 and doesn't count this update's time.
    void OnUpdate(float deltaTime) override {
        for (const EcsEntity entity : _views) {
            auto& view = entity.Get<ComponentViewLoadTexture>();
            if (!view.SecondsWaiting) continue;
            // Remembering whether the limit had been reached makes the swap happen once. With a
            // limit of 5 and 4.9 seconds waited, a step of 0.2 gives 5.1 and the mark replaces the
            // indicator; in the next update the wait is already late and is skipped. Without a
            // mark entity the indicator stays.
            const bool wasLate = *view.SecondsWaiting >= view.SecondsUntilUnavailable;
            *view.SecondsWaiting += deltaTime;
            if (wasLate || *view.SecondsWaiting < view.SecondsUntilUnavailable || !view.EntityUnavailable)
                continue;
            Show(view.EntityLoading, false);
            Show(view.EntityUnavailable, true);
        }
        for (const EcsEntity entity : _started) {
            auto& view = entity.Get<ComponentViewLoadTexture>();
            // An image that is still without a picture goes on waiting, and keeps its mark once it is late:
            // stories change their level more often than the patience lasts, and would spin for ever.
            if (view.SecondsWaiting) continue;
            Show(view.EntityLoading, true);
            Show(view.EntityUnavailable, false);
            view.SecondsWaiting = 0;
        }
        for (const EcsEntity entity : _applied) {
            auto& view = entity.Get<ComponentViewLoadTexture>();
            Show(view.EntityLoading, false);
            Show(view.EntityUnavailable, false);
            // Ends the wait, so that a later load can show the indicator again if the image has no
            // texture by then.
            view.SecondsWaiting.reset();
        }
    }

private:
    void Show(EcsEntity view, bool shown) {
        // The mark is optional, so an empty entity is expected here and publishes nothing.
        if (view) _world.Publish(RequestWindowObjectActivity{.Entity = view, .Value = shown});
    }

    EcsWorld& _world;
    EcsFilter _started;
    EcsFilter _applied;
    EcsFilter _views;
};

}  // namespace

void InstallerTextures::InstallBindings(Container& container) {
    // Each cleanup stands before the system that sets its signal, and the indicator's system
    // stands last. A signal set in one update is thus still there for the indicator, and goes in
    // the next update before new ones are set.
    BindSystems<SystemCleanup<SignalTextureLoadStart>, SystemLoadTexture, SystemApplyLoadedImages,
                SystemCleanup<SignalTextureLoadedApplied>, SystemApplyContainerTexture,
                SystemAddViewLoadTexture, SystemViewLoadTexture>(container);
}

JIGSAW_TYPE(InstallerTextures);

}  // namespace jigsaw::inline features
