/*
 * Names the pages of the main screen by string keys, and lists which of them lie within another
 * page.
 */
#pragma once

#include <array>
#include <string_view>

namespace jigsaw::inline features {

struct KeyPagesWindowMain {
    // These are plain character pointers, so == between two of them would compare addresses;
    // compare through a std::string or std::string_view, as the array below does.
    static constexpr const char* PageCategories = "page_categories";
    static constexpr const char* PageHome = "page_home";
    static constexpr const char* PageMyPuzzles = "page_my_puzzles";
    static constexpr const char* PageLevelsCompleted = "page_levels_completed";
    static constexpr const char* PageLevelsInProgress = "page_levels_in_progress";
    static constexpr const char* PageLevelsNotStarted = "page_levels_not_started";
    static constexpr const char* PageDaily = "page_daily";

    /// The pages within `PageMyPuzzles`.
    static constexpr std::array<std::string_view, 3> PagesMyPuzzles{PageLevelsCompleted, PageLevelsInProgress,
                                                                    PageLevelsNotStarted};
};

}  // namespace jigsaw::inline features
