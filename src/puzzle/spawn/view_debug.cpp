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
#include "puzzle/pieces/switches_debug.hpp"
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
    struct Despawn {
        using pointer = Handle<ViewPuzzleDebug>;
        PoolViewPuzzleDebug* pool;

        void operator()(const Handle<ViewPuzzleDebug>& overlay) const { pool->Despawn(overlay); }
    };

    std::unique_ptr<ViewPuzzleDebug, Despawn> overlay;
};

class SystemPuzzleViewDebug final : public IEcsSystem {
public:
    SystemPuzzleViewDebug(EcsWorld& world, ISwitchesDebugPieces& switches, PoolViewPuzzleDebug& pool,
                          IProviderValue<ConfigContainerShuffle>& configShuffle, ConfigPuzzleViewDebug config)
        : _world(world),
          _items(world.Filter().With<MarkerScrollPuzzlesItem>()),
          _switches(switches),
          _pool(pool),
          _configShuffle(configShuffle) {
        // Distinct colours, the same in every puzzle.
        RandomGenerator random(SeedPalette);
        while (_palette.size() < CountColors) {
            const Color color{random.NextFloat(), random.NextFloat(), random.NextFloat(), config.alpha};
            if (std::ranges::find(_palette, color) == _palette.end()) _palette.push_back(color);
        }
    }

    void OnAwake() override {
        _switches.OnStateChanged += {this, &SystemPuzzleViewDebug::CheckState};
        CheckState();
    }

    /// An item shows another piece whenever the tray's contents shift.
    void OnUpdate(float) override {
        if (!_enabled) return;
        for (const EcsEntity item : _items) {
            const ViewScrollItemPuzzle& view = *item.Get<MarkerScrollPuzzlesItem>().ViewScrollItemPuzzle;
            Tint(item, *view.viewPuzzle, view.ViewModel ? view.ViewModel->EntityPuzzle : EcsEntity());
        }
    }

    void Dispose() override { _world.RemoveAll<ComponentPuzzleViewDebug>(); }

private:
    static constexpr int SeedPalette = 111;
    static constexpr std::size_t CountColors = 32;

    void CheckState() {
        _enabled = _switches.TintsShuffleGroups() &&
                   _configShuffle.Value().puzzleSortLogic == KeySortLogic::KeyGroupSort;
        if (!_enabled) return Dispose();
        for (const EcsEntity piece : _world.Filter().With<ComponentPuzzleView>()) {
            Tint(piece, *piece.Get<ComponentPuzzleView>().viewPuzzle, piece);
        }
    }

    void Tint(EcsEntity entity, const ViewPuzzle& view, EcsEntity pieceShown) {
        const int group = pieceShown.GetOrDefault<ComponentPuzzleShuffleGroupIndex>().Value;
        if (group < 0) {
            entity.Remove<ComponentPuzzleViewDebug>();
            return;
        }
        if (!entity.Has<ComponentPuzzleViewDebug>()) {
            const Handle<ViewPuzzleDebug> overlay = _pool.Spawn();
            overlay->Object().SetParent(&view.rectNodeViews->Object());
            overlay->Transform().SetLocalScale(Vector2::One);
            overlay->Transform().SetLocalPosition(Vector2::Zero);
            entity.Set(ComponentPuzzleViewDebug{{overlay, {&_pool}}});
        }
        entity.Get<ComponentPuzzleViewDebug>().overlay->Setup(
            _palette[static_cast<std::size_t>(group) % CountColors]);
    }

    EcsWorld& _world;
    EcsFilter _items;
    ISwitchesDebugPieces& _switches;
    PoolViewPuzzleDebug& _pool;
    IProviderValue<ConfigContainerShuffle>& _configShuffle;
    std::vector<Color> _palette;
    bool _enabled = false;
};

}  // namespace

void ViewPuzzleDebug::Describe(Fields<ViewPuzzleDebug>& fields) {
    fields("image", &ViewPuzzleDebug::image).Required();
}

void ViewPuzzleDebug::Setup(engine::Color color) {
    Color = color;
    image->color = color;
}

JIGSAW_TYPE(ViewPuzzleDebug);

void InstallerSystemsPuzzleViewDebug::InstallBindings(Container& container) {
    BindSystem<SystemPuzzleViewDebug>(container).WithArguments(ConfigPuzzleViewDebug{.alpha = 0.65f});
}

}  // namespace jigsaw::inline puzzle
