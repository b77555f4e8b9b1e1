#pragma once

#include <functional>
#include <string>
#include <vector>

#include "driver/game/puzzle_player.hpp"
#include "engine/di/container.hpp"
#include "engine/entity/world.hpp"
#include "engine/scene/canvas.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "levels/service_level_progress.hpp"
#include "levels/service_levels.hpp"
#include "puzzle/board/tray/tray_items.hpp"
#include "puzzle/pieces/piece.hpp"
#include "support/game_test.hpp"

namespace jigsaw {

/// The real game scene, played with a finger.
class PuzzleTest : public GameTest {
protected:
    static constexpr int Gap = -1;

    void Open(PuzzleToOpen puzzle = {}) {
        if (!game.IsRunning()) game.Start();
        game.OpenPuzzle(std::move(puzzle));
    }

    static ViewScrollPuzzles& Tray() {
        return *SceneContainer().Resolve<IContainerViewScrolls>().GetScrollsAll().at(0);
    }

    /// The indexes of its pieces, from the left.
    static std::vector<int> TrayOrder() {
        std::vector<int> indexes;
        for (const auto& item : Tray().Data) {
            indexes.push_back(item->IsEmptyItem() ? Gap
                                                  : item->EntityPuzzle.Get<ComponentPuzzleIndex>().index);
        }
        return indexes;
    }

    /// Scrolls the tray to that piece, takes it, and drops it there.
    void Bring(int index, Vector2 position) {
        const int place = Tray().GetIndexOfPuzzle(player.Piece(index));
        Tray().ScrollToViewportFromInsetStart(-Tray().GetItemInsetFromParentStart(place));
        game.Frames();
        const Vector2 item = ItemPoint(place);
        game.TouchDown(item);
        game.TouchSlide(item, item + Vector2{0, 200}, 0.1);
        game.Frames();
        player.Drop(position);
    }

    /// The saved progress of the catalogue's first level, on its upright set-up of that many pieces.
    StateLevelProgress SavedProgress(int pieces) const {
        const std::string levelId = game.Resolve<IServiceLevels>().GetModelsAll().front().id;
        return game.Resolve<IServiceLevelProgress>().GetStateProgress(levelId, Upright(pieces));
    }

    OptionsSetupPuzzle Upright(int pieces) const {
        return game.Resolve<IProviderOptionsSetupPuzzle>().GetOptions("classic_" + std::to_string(pieces),
                                                                      false);
    }

    /// What `describe` gives after each frame that `play` runs, each time it changes: what a save pass that
    /// began after that frame would take.
    std::vector<std::string> HeldAfterEachFrame(const std::function<std::string()>& describe,
                                                const std::function<void()>& play) {
        std::vector<std::string> held;
        game.afterFrame = [&] {
            std::string now = describe();
            if (held.empty() || held.back() != now) held.push_back(std::move(now));
        };
        play();
        game.afterFrame = {};
        return held;
    }

    /// On the screen.
    static Vector2 ItemPoint(int place) {
        const RectTransform& root = *Tray().GetItemViewHolderIfVisible(place)->Root;
        return LocalToScreen(root.Object()).TransformPoint(root.LocalRect().Center());
    }

    PuzzlePlayer player{game};
};

}  // namespace jigsaw
