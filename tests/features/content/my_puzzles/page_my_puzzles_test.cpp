/*
 * Checks which page the my puzzles screen opens on for a given set of saved level states. Chosen
 * builds a paging by hand from page keys and asks the provider bound for this screen to pick one.
 * The tests write the states through Progress after Start and then compare the picked key.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "levels/service_level_progress.hpp"
#include "support/levels_test.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/widgets/paging/model_paging.hpp"

namespace jigsaw {
namespace {

class PageMyPuzzles : public LevelsTest {
protected:
    /// The key of the page that my puzzles opens on, or "" to leave it to the default.
    std::string Chosen(const std::vector<std::string>& keys) {
        ModelPaging paging;
        paging.OnSpawn(game.Resolve<IServiceNavigation>());
        for (const std::string& key : keys) {
            auto page = std::make_shared<ModelPage>();
            page->OnSpawn(key);
            paging.AddPage(std::move(page));
        }
        const auto root = std::make_shared<ViewModelWidget>(MakeContext(), nullptr);
        auto* provider =
            ProjectContainer().ResolveByName<IProviderModelPageToShow>("ProviderModelPageToShowPageMyPuzzle");
        const ModelPage* page = provider->TryGet(*root, paging);
        return page ? page->KeyPage : "";
    }

    // This is not the order of preference: not started is added first, yet the first case below
    // expects in progress to win over it.
    const std::vector<std::string> all{"page_levels_not_started", "page_levels_in_progress",
                                       "page_levels_completed"};
};

TEST_F(PageMyPuzzles, OpensOnTheFirstPageInOrderThatHasAPuzzle) {
    const StateLevelProgress inProgress{.cuttingId = Cutting(36), .progress = 0.4f};
    const StateLevelProgress cleared{.cuttingId = Cutting(36), .everCompleted = true, .clearedState = true};
    const StateLevelProgress completed{.cuttingId = Cutting(36), .everCompleted = true};
    struct Case {
        std::vector<std::pair<const char*, StateLevelProgress>> states;
        std::string page;
    };
    // Dropping one state at a time shows the preference: in progress, then not started, then
    // completed. A cleared level counts as not started although everCompleted is set.
    for (const Case& example : std::vector<Case>{
             {{{"marigold", inProgress}, {"surf", cleared}, {"nebula", completed}},
              "page_levels_in_progress"},
             {{{"surf", cleared}, {"nebula", completed}}, "page_levels_not_started"},
             {{{"nebula", completed}}, "page_levels_completed"},
             {{}, ""},
         }) {
        // Progress of the previous case must not carry over, so the game quits before its data
        // folder is emptied and starts afresh.
        game.Quit();
        std::filesystem::remove_all(game.dataFolder);
        std::filesystem::create_directories(game.dataFolder);
        Start();
        for (const auto& [level, state] : example.states) Progress().SetStateProgress(level, state);
        EXPECT_EQ(Chosen(all), example.page) << example.page;
    }
}

TEST_F(PageMyPuzzles, AnOrderThatNamesAMissingPageChoosesNone) {
    Start();
    Progress().SetStateProgress("nebula", {.cuttingId = Cutting(36), .everCompleted = true});
    // The completed page exists and has a puzzle, but the missing in progress page comes earlier
    // and ends the choice with an error.
    EXPECT_EQ(Chosen({"page_levels_completed"}), "");
    EXPECT_THAT(log.TakeErrors(),
                testing::Contains(testing::HasSubstr("no page with pageId=page_levels_in_progress")));
}

}  // namespace
}  // namespace jigsaw
