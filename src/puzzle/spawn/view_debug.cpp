/*
 * Tints pieces by their shuffle cluster, and tray items by the piece they show. `CheckState` runs
 * on awake and whenever the debug panel's state changes: it either removes all overlays or adds
 * one to each numbered piece that lacks it. While enabled, `OnUpdate` copies the colours of the
 * pieces to the tray items that show them. The overlay component marks who is tinted and owns the
 * pooled view, so removing the component is all it takes to clear a tint.
 */
#include "puzzle/spawn/view_debug.hpp"

#include <algorithm>
#include <vector>

#include "app/values/provider_value.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/core/random.hpp"
#include "engine/render/image.hpp"
#include "puzzle/board/tray/tray_items.hpp"
#include "puzzle/pieces/installer_pool_views.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/pieces/service_cheat_game.hpp"
#include "puzzle/shuffle/service_shuffle.hpp"

namespace jigsaw::inline puzzle {
namespace {

using PoolViewPuzzleDebug = PoolViews<ViewPuzzleDebug>;
using InstallerPuzzleViewDebug = InstallerPoolViews<ViewPuzzleDebug>;
JIGSAW_TYPE(InstallerPuzzleViewDebug);

struct ConfigPuzzleViewDebug {
    float alpha = 1;
};

/// On a piece or a tray item. The overlay goes back to its pool with the component, and so with the entity.
struct ComponentPuzzleViewDebug {
    // The nested `pointer` type makes `unique_ptr` hold a pool handle instead of a raw pointer.
    // The deleter runs only for a handle that is not null.
    struct Despawn {
        using pointer = Handle<ViewPuzzleDebug>;
        // Not owned. The pool has to outlive the component, which is why `Dispose` removes all of
        // them.
        PoolViewPuzzleDebug* pool;

        void operator()(const Handle<ViewPuzzleDebug>& overlay) const { pool->Despawn(overlay); }
    };

    std::unique_ptr<ViewPuzzleDebug, Despawn> overlay;
};

class SystemPuzzleViewDebug final : public IEcsSystem {
public:
    SystemPuzzleViewDebug(EcsWorld& world, IServiceCheatGame& serviceCheatGame,
                          PoolViewPuzzleDebug& poolViewPuzzleDebug,
                          IProviderValue<ConfigContainerShuffle>& providerValue,
                          ConfigPuzzleViewDebug configPuzzleViewDebug)
        : _world(world),
          _serviceCheatGame(serviceCheatGame),
          _poolViewPuzzleDebug(poolViewPuzzleDebug),
          _providerValue(providerValue),
          _configPuzzleViewDebug(configPuzzleViewDebug) {}

    void OnAwake() override {
        // Leaving out pieces that already have an overlay lets `CheckState` run repeatedly without
        // stacking a second one on them.
        _filterPuzzles = _world.Filter()
                             .With<ComponentPuzzleView, ComponentPuzzleShuffleGroupIndex>()
                             .Without<ComponentPuzzleViewDebug>();
        _filterViewDebug = _world.Filter().With<ComponentPuzzleViewDebug>();
        _filterItems = _world.Filter().With<MarkerScrollPuzzlesItem>().Without<ComponentPuzzleViewDebug>();
        _serviceCheatGame.OnStateChanged += {this, &SystemPuzzleViewDebug::CheckState};

        // Distinct colours, the same in every puzzle.
        RandomGenerator random(SeedPalette);
        // A colour that has already been drawn is thrown away and drawn anew, so the loop ends
        // with 32 different ones. The fixed seed makes the sequence repeatable.
        while (_mapColor.size() < CountColors) {
            const Color color{random.NextFloat(), random.NextFloat(), random.NextFloat(),
                              _configPuzzleViewDebug.alpha};
            if (std::ranges::find(_mapColor, color) == _mapColor.end()) _mapColor.push_back(color);
        }
        // Only now, since it picks from the palette filled above. It also covers a panel setting
        // that was on before this system awoke.
        CheckState();
    }

    void OnUpdate(float) override {
        if (!_enabled) return;
        // Walks a copy, because adding the overlay takes the item out of this filter.
        for (const EcsEntity& item : _filterItems.ToVector()) {
            if (const ViewPuzzleDebug* overlay = OverlayOfPieceShown(item))
                AddViewDebug(ItemView(item).Object(), overlay->Color, item);
        }
        // An item is rebound in place whenever the tray's contents shift, and comes to show another piece.
        for (const EcsEntity& entity : _filterViewDebug.ToVector()) {
            // The filter holds pieces as well, whose colour is settled in `CheckState`.
            if (!entity.Has<MarkerScrollPuzzlesItem>()) continue;
            if (const ViewPuzzleDebug* overlay = OverlayOfPieceShown(entity)) {
                ViewPuzzleDebug& own = *entity.Get<ComponentPuzzleViewDebug>().overlay;
                if (own.Color != overlay->Color) own.Setup(overlay->Color);
            } else {
                // The item is now empty or shows an untinted piece. It returns to `_filterItems`,
                // so it can be tinted again later.
                entity.Remove<ComponentPuzzleViewDebug>();
            }
        }
    }

    void Dispose() override {
        _serviceCheatGame.OnStateChanged -= {this, &SystemPuzzleViewDebug::CheckState};
        _world.RemoveAll<ComponentPuzzleViewDebug>();
    }

private:
    static constexpr int SeedPalette = 111;
    static constexpr std::size_t CountColors = 32;

    void CheckState() {
        // The sort logic counts too, because the cluster numbers come from the group shuffle.
        _enabled = _serviceCheatGame.CheatsEnabled() &&
                   _serviceCheatGame.GetState().enabledHighlightPuzzleGroups &&
                   _providerValue.Value().puzzleSortLogic == KeySortLogic::KeyGroupSort;
        if (!_enabled) return _world.RemoveAll<ComponentPuzzleViewDebug>();
        for (const EcsEntity& piece : _filterPuzzles.ToVector()) {
            const int index = piece.Get<ComponentPuzzleShuffleGroupIndex>().Value;
            // A negative number stands for no cluster, and would not be a valid place in the
            // palette.
            if (index < 0) continue;
            // Colours repeat after 32 clusters: number 35 gives 35 % 32 = 3, the same colour as
            // cluster 3.
            AddViewDebug(piece.Get<ComponentPuzzleView>().viewPuzzle->rectNodeViews->Object(),
                         _mapColor[static_cast<std::size_t>(index) % CountColors], piece);
        }
    }

    static ViewScrollItemPuzzle& ItemView(EcsEntity item) {
        return *item.Get<MarkerScrollPuzzlesItem>().ViewScrollItemPuzzle;
    }

    /// None when the item shows no piece, or one without an overlay.
    static const ViewPuzzleDebug* OverlayOfPieceShown(EcsEntity item) {
        const ViewScrollItemPuzzle& view = ItemView(item);
        const EcsEntity piece = view.ViewModel ? view.ViewModel->EntityPuzzle : EcsEntity();
        const auto* debug = piece ? piece.TryGet<ComponentPuzzleViewDebug>() : nullptr;
        return debug ? debug->overlay.get().Get() : nullptr;
    }

    void AddViewDebug(SceneObject& parent, Color color, EcsEntity entity) {
        const Handle<ViewPuzzleDebug> overlay = _poolViewPuzzleDebug.Spawn();
        // The parent is set first, so that the scale and position below are relative to it and the
        // overlay lies at its origin at normal size.
        overlay->Object().SetParent(&parent);
        overlay->Transform().SetLocalScale(Vector2::One);
        overlay->Transform().SetLocalPosition(Vector2::Zero);
        overlay->Setup(color);
        // From here on the component owns the overlay and gives it back through this pool.
        entity.Set(ComponentPuzzleViewDebug{{overlay, {&_poolViewPuzzleDebug}}});
    }

    EcsWorld& _world;
    IServiceCheatGame& _serviceCheatGame;
    PoolViewPuzzleDebug& _poolViewPuzzleDebug;
    IProviderValue<ConfigContainerShuffle>& _providerValue;
    ConfigPuzzleViewDebug _configPuzzleViewDebug;
    bool _enabled = false;
    std::vector<Color> _mapColor;
    EcsFilter _filterPuzzles;
    EcsFilter _filterViewDebug;
    EcsFilter _filterItems;
};

}  // namespace

void ViewPuzzleDebug::Describe(Fields<ViewPuzzleDebug>& fields) {
    fields("image", &ViewPuzzleDebug::image).Required();
}

void ViewPuzzleDebug::Setup(engine::Color color) {
    // Kept beside the image's own colour, so that `OnUpdate` can compare an item's tint with that
    // of the piece.
    Color = color;
    image->color = color;
}

JIGSAW_TYPE(ViewPuzzleDebug);

void InstallerSystemsPuzzleViewDebug::InstallBindings(Container& container) {
    // Partly transparent, so that the picture stays visible under the tint.
    BindSystem<SystemPuzzleViewDebug>(container).WithArguments(ConfigPuzzleViewDebug{.alpha = 0.65f});
}

}  // namespace jigsaw::inline puzzle
