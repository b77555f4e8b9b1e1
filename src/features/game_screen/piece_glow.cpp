/*
 * Watches the board for joins, finished alignments and detachments, and lends pooled glow views to
 * the loose pieces that qualify. Control runs through a request queue: one system switches the
 * glow on and publishes a first batch of requests, another publishes requests for groups that
 * changed later, and the last consumes them and adds or removes views. They share the state
 * entity, whose active component separates the two phases, and the remote tuning. The code below
 * the systems names the fields of the tuning and moves a view's animations between its own root
 * and the piece.
 */
#include "features/game_screen/piece_glow.hpp"

#include <algorithm>
#include <utility>

#include "app/support/rect_layout.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "events/conditions/condition.hpp"
#include "puzzle/board/assembly/align.hpp"
#include "puzzle/board/assembly/block.hpp"
#include "puzzle/board/assembly/connect.hpp"
#include "puzzle/board/assembly/groups.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/pieces/installer_pool_views.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/pieces/view_puzzle.hpp"
#include "puzzle/play/find_single.hpp"
#include "puzzle/play/level.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/key_remote_config.hpp"
#include "remote_config/remote_value_json.hpp"
#include "ui/viewmodels/animations/animation_loops.hpp"

namespace jigsaw::inline features {
namespace {

using RemoteContainerConfigPuzzlePieceGlow =
    RemoteConfigValueSerializableJson<ContainerConfigPuzzlePieceGlow>;
JIGSAW_TYPE(RemoteContainerConfigPuzzlePieceGlow);

// Run by the pool's installer for the scene, so the remote value is bound alongside the views and
// the systems can read it as an `IProviderValue`.
void BindConfigPuzzlePieceGlow(Container& container) {
    ExtensionsContainer::BindRemoteValue<RemoteContainerConfigPuzzlePieceGlow>(
        container, KeyRemoteConfig::VqScreenGamePiecesGlow);
}

using PoolViewEffectGlowPiece = PoolViews<ViewEffectGlowPiece>;
/// The scene's part of the glow: its remote tuning, and the pool of its views.
using InstallerViewPuzzlePieceGlow = InstallerPoolViews<ViewEffectGlowPiece, BindConfigPuzzlePieceGlow>;
JIGSAW_TYPE(InstallerViewPuzzlePieceGlow);

// Asks for a group's glow to be decided again, not for a glow: the receiver repeats the condition
// and may take the glow away. The group may be empty, in which case the request is skipped.
struct RequestUpdateGlowPuzzles {
    GroupPuzzles Group;
};

/// The entry of the running level's size.
struct HelperConfigPuzzlePiece {
    /// {0, 0} without a level, logged, or without an entry for its size.
    static ConfigPuzzlePieceGlow GetConfigPuzzlePieceGlow(const EcsFilter& filterLevel,
                                                          const std::vector<ConfigPuzzlePieceGlow>& list) {
        const EcsEntity level = FindSingle(filterLevel, "entityLevel");
        if (!level) return {};
        const int countPieces = level.Get<ComponentConfigLevel>().optionsSetupPuzzle.CountPieces();
        // The size must match exactly and the first match wins. With entries {24, 3} and {54, 6},
        // a level of 54 pieces gets 6 and a level of 50 gets {0, 0}. A threshold of 0 lights
        // nothing, since a single candidate already exceeds it.
        const auto entry = std::ranges::find(list, countPieces, &ConfigPuzzlePieceGlow::countPieces);
        return entry == list.end() ? ConfigPuzzlePieceGlow{} : *entry;
    }
};

/// A single unfixed piece at rest on the board.
class ConditionGlowGroupPuzzles final : public Condition<IModelGroupPuzzles> {
public:
    bool IsSatisfiedBy(const IModelGroupPuzzles& group) const override {
        // The count is tested first, so that an empty group never reaches the access to element 0
        // below.
        if (group.Count() != 1 || group.Blocked()) return false;
        const EcsEntity piece = group.GetPuzzles()[0];
        return piece.Has<ComponentPuzzleOnAssembly>() && !piece.Has<SignalDetachedFromZone>() &&
               !piece.Has<ComponentPuzzleAligning>();
    }
};

// The gate shared by the two systems that publish requests. An event type added here also needs
// its own loop in `SystemPuzzlePieceGlowRequestUpdate`, or its groups are not looked at again.
bool AnyBoardEvent(EcsWorld& world) {
    return !world.Published<EventGroupsMerged>().IsEmpty() ||
           !world.Published<EventAlignGroupCompleted>().IsEmpty() ||
           !world.Published<EventPuzzleGroupDetachedFromZone>().IsEmpty();
}

// Creates the state entity that carries the on switch. Without it the active component has nowhere
// to go, and the later updates stay idle.
class InitializerGlowEffect final : public IEcsInitializer {
public:
    explicit InitializerGlowEffect(EcsWorld& world) : _world(world) {}

    void OnAwake() override { _world.CreateEntity(MarkerGlowEffect{}); }

private:
    EcsWorld& _world;
};

/// Switches the glow on, once, when the pieces left fall to the size's threshold.
class SystemPuzzlePieceGlowActive final : public IEcsSystem {
public:
    SystemPuzzlePieceGlowActive(EcsWorld& world, IProviderValue<ContainerConfigPuzzlePieceGlow>& config,
                                const ICondition<IModelGroupPuzzles>& conditionGlowGroupPuzzles)
        : _world(world),
          _config(config),
          _conditionGlowGroupPuzzles(conditionGlowGroupPuzzles),
          _levels(world.Filter().With<MarkerLevel>()),
          _states(world.Filter().With<MarkerGlowEffect>()),
          _active(world.Filter().With<MarkerGlowEffect, ComponentGlowEffectActive>()),
          _left(world.Filter().With<MarkerPuzzle>().Without<ComponentPuzzleBlocked>()) {}

    // Does its work on frames with a board event and only until the active component is set;
    // nothing here takes that component off again, so a later rise in the number of loose pieces
    // does not switch the glow off.
    void OnUpdate(float) override {
        if (!AnyBoardEvent(_world) || !_active.IsEmpty()) return;
        const ContainerConfigPuzzlePieceGlow& config = _config.Value();
        if (!config.enabled) return;
        const int threshold =
            HelperConfigPuzzlePiece::GetConfigPuzzlePieceGlow(_levels, config.list).countPuzzlesToGlow;

        _candidates.clear();
        if (const IContainerPuzzlesGroups* groups = FindGroups(_world)) {
            for (const int id : groups->GetGroupsSingle()) {
                GroupPuzzles group = groups->GetGroupOrEmpty(id);
                // Moving the handle is fine because `group` is a local of this pass and is not
                // read afterwards.
                if (group && _conditionGlowGroupPuzzles(*group)) _candidates.push_back(std::move(group));
            }
        }
        // Counts pieces, not groups, and equality is enough. With a threshold of 5, six unblocked
        // pieces return here and five go on, even if two of those five are already joined and so
        // are no candidates themselves.
        if (_left.Count() > threshold) return;
        if (const EcsEntity state = _states.First()) state.Set<ComponentGlowEffectActive>();
        // The first batch is needed because the glow has to reach pieces that lay still and that
        // no event of this frame names.
        for (const GroupPuzzles& group : _candidates) _world.Publish(RequestUpdateGlowPuzzles{group});
    }

private:
    EcsWorld& _world;
    IProviderValue<ContainerConfigPuzzlePieceGlow>& _config;
    const ICondition<IModelGroupPuzzles>& _conditionGlowGroupPuzzles;
    EcsFilter _levels;
    EcsFilter _states;
    EcsFilter _active;
    // Pieces still to be fixed, wherever they are: the filter asks nothing about lying on the
    // board.
    EcsFilter _left;
    // A member only to reuse its storage; it is cleared before each gathering.
    std::vector<GroupPuzzles> _candidates;
};

/// While the glow is on, each group that the board changed is looked at again.
class SystemPuzzlePieceGlowRequestUpdate final : public IEcsSystem {
public:
    explicit SystemPuzzlePieceGlowRequestUpdate(EcsWorld& world)
        : _world(world), _active(world.Filter().With<MarkerGlowEffect, ComponentGlowEffectActive>()) {}

    void OnUpdate(float) override {
        if (_active.IsEmpty() || !AnyBoardEvent(_world)) return;
        const IContainerPuzzlesGroups* groups = FindGroups(_world);
        if (!groups) return;
        // A merged group has more than one piece, so it fails the condition and all its pieces go
        // dark. This is how a glowing piece loses its glow when it is joined to a neighbour.
        for (const EventGroupsMerged& merged : _world.Published<EventGroupsMerged>())
            _world.Publish(RequestUpdateGlowPuzzles{groups->GetGroupOrEmpty(merged.GroupId)});
        for (const EventAlignGroupCompleted& aligned : _world.Published<EventAlignGroupCompleted>())
            _world.Publish(RequestUpdateGlowPuzzles{aligned.ModelGroupPuzzles});
        for (const EventPuzzleGroupDetachedFromZone& detached :
             _world.Published<EventPuzzleGroupDetachedFromZone>())
            _world.Publish(RequestUpdateGlowPuzzles{detached.ModelGroupPuzzles});
    }

private:
    EcsWorld& _world;
    EcsFilter _active;
};

// Owns the decision and the effect. It is the one place here that spawns and despawns views, which
// keeps `ComponentPuzzleGlowEffect` and the pool in step.
class SystemPuzzlePieceGlow final : public IEcsSystem {
public:
    SystemPuzzlePieceGlow(EcsWorld& world, const ICondition<IModelGroupPuzzles>& conditionGlowGroupPuzzles,
                          std::shared_ptr<PoolViewEffectGlowPiece> poolViewEffectGlowPiece,
                          IProviderValue<ContainerConfigPuzzlePieceGlow>& config)
        : _world(world),
          _conditionGlowGroupPuzzles(conditionGlowGroupPuzzles),
          _pool(std::move(poolViewEffectGlowPiece)),
          _config(config),
          _levels(world.Filter().With<MarkerLevel>()),
          _glowing(world.Filter().With<ComponentPuzzleGlowEffect>()) {}

    void OnUpdate(float) override {
        _lit.clear();
        // Groups that fail lose their glow at once, while those that pass are only collected.
        // Lighting waits until all requests are read, because the limit applies to their total.
        for (const RequestUpdateGlowPuzzles& request : _world.Consume<RequestUpdateGlowPuzzles>()) {
            ProcessGlow(request.Group);
        }
        ProcessGroupsGlow();
    }

    // Views still lent out are ended and handed back before the pool is cleared, so their
    // animations are no longer parented to the pieces' nodes at that point.
    void Dispose() override {
        for (const EcsEntity piece : _glowing) RemoveEffect(piece);
        _pool->Clear();
    }

private:
    void ProcessGlow(const GroupPuzzles& group) {
        if (!group) return;
        if (_conditionGlowGroupPuzzles(*group)) {
            // One group can be requested more than once in a frame, for example by an alignment
            // and a detachment. A duplicate would count twice against the threshold: with a
            // threshold of 1, one piece would appear as two and stay dark.
            if (std::ranges::find(_lit, group) == _lit.end()) _lit.push_back(group);
        } else {
            for (const EcsEntity& piece : group->GetPuzzles()) RemoveEffect(piece);
        }
    }

    /// A frame with more candidates than the threshold lights none of them.
    void ProcessGroupsGlow() {
        const int threshold = HelperConfigPuzzlePiece::GetConfigPuzzlePieceGlow(_levels, _config.Value().list)
                                  .countPuzzlesToGlow;
        // Counts this frame's candidates only; pieces lit in earlier frames are not included. With
        // a threshold of 3, three candidates are lit and four are all put out. `std::ssize` keeps
        // the comparison signed.
        const bool tooMany = std::ssize(_lit) > threshold;
        for (const GroupPuzzles& group : _lit) {
            for (const EcsEntity& piece : group->GetPuzzles())
                tooMany ? RemoveEffect(piece) : AddEffect(piece);
        }
    }

    void AddEffect(EcsEntity piece) {
        const auto* view = piece.TryGet<ComponentPuzzleView>();
        // A piece that already glows is left alone, so a repeated request neither takes a second
        // view from the pool nor restarts the animation. A piece without a view has no layers to
        // draw in.
        if (piece.Has<ComponentPuzzleGlowEffect>() || !view || !view->viewPuzzle) return;
        const ViewPuzzle& viewPuzzle = *view->viewPuzzle;
        const Handle<ViewEffectGlowPiece> glow = _pool->Spawn();
        piece.Set(ComponentPuzzleGlowEffect{glow});
        glow->SetParents(*viewPuzzle.rectNodeEffectBottom, *viewPuzzle.rectNodeEffectTop);
        RectTransform& rect = *glow->rectNode;
        rect.SetLocalScale(1);
        rect.SetLocalPosition({0, 0});
        ExtensionsRectLayout::ApplyAnchorPreset(rect, RectAnchorPreset::Stretch);
        // The scaling animation is pointed at the piece's own views, so the piece itself pulses.
        // This comes before the animations are enabled, because a pooled view may still target the
        // piece it served last.
        glow->SetViewRectNode(*viewPuzzle.rectNodeViews);
        glow->BeginAnimation();
    }

    // Can be called for any piece; one without the effect is left as it is. The handle is taken
    // out of the component first, then the view is ended and returned, and the component goes last
    // because `effect` points into it.
    void RemoveEffect(EcsEntity piece) {
        auto* effect = piece.TryGet<ComponentPuzzleGlowEffect>();
        if (!effect) return;
        const Handle<ViewEffectGlowPiece> glow = std::exchange(effect->viewEffect, {});
        if (glow) {
            // Must come before the despawn: it gathers the animations back under the view's root,
            // and otherwise the pool would get a view whose parts still hang on the piece.
            glow->EndAnimation();
            _pool->Despawn(glow);
        }
        piece.Remove<ComponentPuzzleGlowEffect>();
    }

    EcsWorld& _world;
    const ICondition<IModelGroupPuzzles>& _conditionGlowGroupPuzzles;
    std::shared_ptr<PoolViewEffectGlowPiece> _pool;
    IProviderValue<ContainerConfigPuzzlePieceGlow>& _config;
    EcsFilter _levels;
    EcsFilter _glowing;
    std::vector<GroupPuzzles> _lit;
};

}  // namespace

void ConfigPuzzlePieceGlow::Describe(Fields<ConfigPuzzlePieceGlow>& fields) {
    fields("size", &ConfigPuzzlePieceGlow::countPieces);
    fields("pieces_glow", &ConfigPuzzlePieceGlow::countPuzzlesToGlow);
}

// The name "pieces_glow" occurs on two levels: here it is the list, inside an entry it is the
// number. An enabled tuning for 54 pieces has "pieces_glow_enable" true and a "pieces_glow" list
// with an entry of "size" 54 and "pieces_glow" 5.
void ContainerConfigPuzzlePieceGlow::Describe(Fields<ContainerConfigPuzzlePieceGlow>& fields) {
    fields("pieces_glow_enable", &ContainerConfigPuzzlePieceGlow::enabled);
    fields("pieces_glow", &ContainerConfigPuzzlePieceGlow::list);
}

void ViewEffectGlowPiece::Describe(Fields<ViewEffectGlowPiece>& fields) {
    // The only required field, since `EndAnimation` and the spawning code dereference it without a
    // test. Empty animation slots and a missing scale animation are tolerated.
    fields("rectNode", &ViewEffectGlowPiece::rectNode).Required();
    fields("animations", &ViewEffectGlowPiece::animations);
    fields("animationScale", &ViewEffectGlowPiece::animationScale);
}

JIGSAW_TYPE(ViewEffectGlowPiece);

void ViewEffectGlowPiece::BeginAnimation() {
    for (const Handle<Animation>& animation : animations) {
        if (animation) animation->Enable();
    }
}

void ViewEffectGlowPiece::EndAnimation() {
    for (const Handle<Animation>& animation : animations) {
        if (!animation) continue;
        animation->Disable();
        animation->Object().SetParent(&rectNode->Object());
    }
}

// Each animation picks its layer by its own `setOnTop`, so one view can draw both behind and in
// front of the piece's image. `EndAnimation` undoes this.
void ViewEffectGlowPiece::SetParents(RectTransform& parentBottom, RectTransform& parentTop) {
    for (const Handle<Animation>& animation : animations) {
        if (animation)
            animation->Object().SetParent(&(animation->setOnTop ? parentTop : parentBottom).Object());
    }
}

void ViewEffectGlowPiece::SetViewRectNode(RectTransform& rect) {
    if (animationScale) animationScale->targetRect = Handle<RectTransform>(&rect);
}

void InstallerSystemsPieceGlow::InstallBindings(Container& container) {
    // The condition is bound to a general interface over groups, so it is limited to the two
    // systems that decide about the glow and is not handed to other users of that interface.
    container.Bind<ConditionGlowGroupPuzzles>()
        .As<ICondition<IModelGroupPuzzles>>()
        .OnlyFor<SystemPuzzlePieceGlowActive, SystemPuzzlePieceGlow>();
    BindSystems<InitializerGlowEffect, SystemPuzzlePieceGlowActive, SystemPuzzlePieceGlowRequestUpdate,
                SystemPuzzlePieceGlow>(container);
}

}  // namespace jigsaw::inline features
