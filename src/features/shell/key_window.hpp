// The keys that name the windows, the scenes and where the analytics place a window.
#pragma once

namespace jigsaw::inline features {

/// The windows' keys. Each but the last is the file assets/windows/<key>.yaml; the game screen lives in its
/// scene. The screen lock's is also named by `KeyWindowPredefined`, beside the navigation that shows it,
/// which cannot see this table. The texts are the same (navigate_back.cpp holds them to it).
struct KeyWindow {
    static constexpr const char* WindowScreenLock = "WindowScreenLock";
    static constexpr const char* WindowScreenCheat = "WindowScreenCheat";
    static constexpr const char* WindowScreenGameFinal = "WindowScreenGameFinal";
    static constexpr const char* WindowDialogFocusExpand = "WindowDialogFocusExpand";
    static constexpr const char* WindowDialogPartCompletedReward = "WindowDialogPartCompletedReward";
    static constexpr const char* WindowDialogPartCompleted = "WindowDialogPartCompleted";
    static constexpr const char* WindowDialogPause = "WindowDialogPause";
    static constexpr const char* WindowScreenRoulette = "WindowScreenRoulette";
    static constexpr const char* WindowScreenTutorialRotation = "WindowScreenTutorialRotation";
    static constexpr const char* WindowScreenTag = "WindowScreenTag";
    static constexpr const char* WindowScreenStories = "WindowScreenStories";
    static constexpr const char* WindowScreenLoad = "WindowScreenLoad";
    static constexpr const char* WindowScreenChangeLanguage = "WindowScreenChangeLanguage";
    static constexpr const char* WindowDialogOfferContinueLevel = "WindowDialogOfferContinueLevel";
    static constexpr const char* WindowDialogUpdateVersionHard = "WindowDialogUpdateVersionHard";
    static constexpr const char* WindowDialogUpdateVersionSoft = "WindowDialogUpdateVersionSoft";
    static constexpr const char* WindowScreenPurchasePuzzle = "WindowScreenPurchasePuzzle";
    static constexpr const char* WindowDialogOfferPurchase = "WindowDialogOfferPurchase";
    static constexpr const char* WindowDialogOfferRewarded = "WindowDialogOfferRewarded";
    static constexpr const char* WindowDialogPurchaseSuccess = "WindowDialogPurchaseSuccess";
    static constexpr const char* WindowScreenShop = "WindowScreenShop";
    static constexpr const char* WindowDialogRateAppReview = "WindowDialogRateAppReview";
    static constexpr const char* WindowDialogRateApp = "WindowDialogRateApp";
    static constexpr const char* WindowDialogDailyReward = "WindowDialogDailyReward";
    static constexpr const char* WindowScreenRewardMonth = "WindowScreenRewardMonth";
    static constexpr const char* WindowSnackbarRewardMonth = "WindowSnackbarRewardMonth";
    static constexpr const char* WindowScreenStartPuzzle = "WindowScreenStartPuzzle";
    static constexpr const char* WindowScreenTutorialDaily = "WindowScreenTutorialDaily";
    static constexpr const char* WindowDialogConfirmation = "WindowDialogConfirmation";
    static constexpr const char* WindowScreenMain = "WindowScreenMain";
    static constexpr const char* WindowScreenSettings = "WindowScreenSettings";
    static constexpr const char* WindowSnackbarAlert = "WindowSnackbarAlert";
    static constexpr const char* WindowGame = "WindowGame";
};

/// The scenes' keys: each is the scene's name, as the routing of scenes lists it.
struct KeyScene {
    static constexpr const char* SceneBootstrap = "SceneBootstrap";
    static constexpr const char* SceneGame = "SceneGame";
    static constexpr const char* SceneMain = "SceneMain";
};

/// What analytics calls some of them, as the place where something happened.
struct KeyWindowAnalytic {
    static constexpr const char* DialogPause = "dialog_settings_game_menu";
    static constexpr const char* DialogPuzzleBuying = "dialog_puzzle_buying";
    static constexpr const char* DialogStories = "dialog_stories";
};

}  // namespace jigsaw::inline features
