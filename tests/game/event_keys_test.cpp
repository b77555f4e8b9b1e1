// The keys under which the game's events travel: raisers and observers, and the analytics that name them,
// agree on these texts.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "events/bus/event_ad_fullscreen_started.hpp"
#include "events/bus/event_bus.hpp"
#include "events/bus/events_app.hpp"
#include "features/ads/banner/strategy_display_banner.hpp"
#include "features/ads/core/ad_events.hpp"
#include "features/ads/placements/service_ad_placements.hpp"
#include "features/audio/audio_switches.hpp"
#include "features/content/stories/stories_screen_world.hpp"
#include "features/economy/purchases/purchases.hpp"
#include "features/language/screen_change_language.hpp"
#include "features/settings/user_widgets.hpp"
#include "features/shell/app_routing/navigate_back.hpp"
#include "features/shell/app_routing/navigate_back_to_main.hpp"
#include "features/shell/screen_main/event_screen_open_level.hpp"
#include "features/start/screen/start_screen_world.hpp"
#include "features/wallet/service_wallet.hpp"
#include "levels/service_level_events.hpp"
#include "levels/service_level_progress.hpp"
#include "levels/service_levels.hpp"
#include "services/analytics/core/service_user_profile.hpp"
#include "services/audio_localization/audio/strategy_allow_audio.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "services/device/notifications/model_notification.hpp"
#include "textures/loading/service_load_texture.hpp"
#include "ui/navigation/service_scene_load.hpp"
#include "ui/widgets/paging/model_paging.hpp"
#include "ui/widgets/paging/service_analytic_navigation.hpp"

namespace jigsaw {
namespace {

// Expands the pack in the order the types are written, and elements of a braced list are evaluated
// left to right, so the first type gives the first string. KeysOf<EventAppPause, EventAppQuit>()
// yields two strings, the key of EventAppPause at index 0 and that of EventAppQuit at index 1. The
// tests below rely on this order, because they compare by position and not as a set.
template <class... Events>
std::vector<std::string> KeysOf() {
    // The explicit std::string makes each element an owned string, whatever text type KeyOfEvent
    // returns, so the vector does not depend on the lifetime of the keys' storage.
    return {std::string(KeyOfEvent<Events>())...};
}

// The expected keys are spelled out as literals and not derived from the types. Renaming an event
// type forces an edit of the type list here, while the literal still holds the old text, so a key
// that follows the type's name then shows up as a mismatch. Whoever changes a literal to make the
// test pass also changes what observers and analytics have to look for.
TEST(EventKeys, AreTheTypesNamesButForTheFiveThatTravelUnderShorterOnes) {
    // The two lists run in parallel, 40 types against 40 texts, and ElementsAreArray checks both
    // length and order. A new event needs its type and its text at the same position in both,
    // otherwise the entries after it are reported as mismatches too. The extra parentheses around
    // KeysOf<...>() are required: the preprocessor does not treat angle brackets as grouping, so
    // the commas between the types would otherwise be taken as separators of macro arguments.
    EXPECT_THAT(
        (KeysOf<
            EventAppPause, EventAppQuit, EventAppFocus, EventAppPausePlayer, EventAppPauseAd,
            EventInitializableBegin, EventInitializableEnd, EventProjectInitialized, EventContextInitialized,
            EventDateChanged, EventTextureLoadSucceed, EventTextureLoadFailed, EventSceneChanged,
            EventPageSelected, EventLanguageChanged, EventAudioAllowChanged, EventScreenAudioAllowChanged,
            EventScreenVibrationChanged, EventShowScreenChangeLanguage, EventLevelAdded, EventLevelStarted,
            EventLevelCompleted, EventLevelStepSolved, EventLevelsRemoved, EventScreenOpenLevel,
            EventScreenNavigateBack, EventScreenNavigateBackMain, EventScreenInvokedStartPuzzle,
            EventScreenStartPuzzleLayoutShowHide, EventScreenPuzzleProgressClear,
            EventScreenInvokedSelectStory, EventScreenInvokedBackOnNoNextStory, EventCurrencyChanged,
            EventAdAvailabilityChanged, EventAdBannerShow, EventPurchaseStart, EventPurchaseComplete,
            EventNotificationAppOpen, EventNotificationPermissionRequested, EventScreenSupportLetterSend>()),
        testing::ElementsAreArray({"EventAppPause",
                                   "EventAppQuit",
                                   "EventAppFocus",
                                   "EventAppPausePlayer",
                                   "EventAppPauseAd",
                                   "EventInitializableBegin",
                                   "EventInitializableEnd",
                                   "EventProjectInitialized",
                                   "EventContextInitialized",
                                   "EventDateChanged",
                                   "EventTextureLoadSucceed",
                                   "EventTextureLoadFailed",
                                   "EventSceneChanged",
                                   "EventPageSelected",
                                   "EventLanguageChanged",
                                   "EventAudioAllowChanged",
                                   "EventScreenAudioAllowChanged",
                                   "EventScreenVibrationChanged",
                                   "EventShowScreenChangeLanguage",
                                   "EventLevelAdded",
                                   "EventLevelStarted",
                                   "EventLevelCompleted",
                                   "EventLevelStepSolved",
                                   "EventLevelsRemoved",
                                   "EventScreenOpenLevel",
                                   "EventScreenNavigateBack",
                                   "EventScreenNavigateBackMain",
                                   "EventScreenInvokedStartPuzzle",
                                   "EventScreenStartPuzzleLayoutShowHide",
                                   "EventScreenPuzzleProgressClear",
                                   "EventScreenInvokedSelectStory",
                                   "EventScreenInvokedBackOnNoNextStory",
                                   "EventCurrencyChanged",
                                   "EventAdAvailabilityChanged",
                                   "EventAdBannerShow",
                                   "EventPurchaseStart",
                                   "EventPurchaseComplete",
                                   "EventNotificationAppOpen",
                                   "EventNotificationPermissionRequested",
                                   "EventScreenSupportLetterSend"}));

    // Here the key is shorter than the type's name, so neither can be worked out from the other by
    // rule. The three advertising events lose "Fullscreen", as in EventAdFullscreenStarted, which
    // travels as "EventAdStarted". EventProfileUserIdGained loses "Profile", and
    // EventLastTimeOpenPageChanged loses its ending "Changed". An event moved between this list
    // and the one above has changed its key.
    EXPECT_THAT((KeysOf<EventAdFullscreenStarted, EventAdFullscreenFinished, EventAdFullscreenHidden,
                        EventProfileUserIdGained, EventLastTimeOpenPageChanged>()),
                testing::ElementsAre("EventAdStarted", "EventAdFinished", "EventAdHidden",
                                     "EventUserIdGained", "EventLastTimeOpenPage"));
}

}  // namespace
}  // namespace jigsaw
