/*
 * Gives tests of levels and their progress short ways to the running game's services. These are
 * resolved at each call, so after `Start` they come from the restarted game.
 */
#pragma once

#include <string>
#include <vector>

#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "levels/service_level_progress.hpp"
#include "levels/service_levels.hpp"
#include "support/game_test.hpp"

namespace jigsaw {

/// The real game's level services, without any screen. The date is 15 June 2024 unless it is set.
class LevelsTest : public GameTest {
protected:
    void SetNow(DateTime now) { game.clock.SetUtcTicks(now.Ticks()); }

    /// Also restarts.
    void Start() {
        game.Quit();
        game.Start();
        game.WaitProjectInitialized();
    }

    ModelLevel Level(std::string_view id) { return game.Resolve<IServiceLevels>().GetModelLevel(id); }
    IServiceLevelProgress& Progress() { return game.Resolve<IServiceLevelProgress>(); }

    // 24 gives `classic_24`, the key that `Options` asks the provider for.
    static std::string Cutting(int pieces) { return "classic_" + std::to_string(pieces); }

    OptionsSetupPuzzle Options(int pieces, bool rotation = false) {
        return game.Resolve<IProviderOptionsSetupPuzzle>().GetOptions(Cutting(pieces), rotation);
    }

    // The `<>` picks the template; a plain `Ids(levels)` would prefer this overload and call
    // itself forever.
    static std::vector<std::string> Ids(const std::vector<ModelLevel>& levels) { return Ids<>(levels); }

    template <class Levels = std::vector<ModelLevel>>
    static std::vector<std::string> Ids(const Levels& levels) {
        // Keeps the order of the levels and any duplicates.
        std::vector<std::string> ids;
        for (const ModelLevel& level : levels) ids.push_back(level.id);
        return ids;
    }
};

}  // namespace jigsaw
