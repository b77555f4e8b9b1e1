// The events of start-up, the application's life cycle and the calendar, all on the application's bus.
#pragma once

#include <string>

#include "engine/core/date_time.hpp"

namespace jigsaw::inline events {

struct EventAppPause {
    bool Paused = false;
};

struct EventAppFocus {
    bool Focused = false;
};

struct EventAppQuit {};

/// Follows `EventAppPause` while no full-screen ad shows.
struct EventAppPausePlayer {
    bool State = false;
};

/// Follows `EventAppPause` while a full-screen ad shows.
struct EventAppPauseAd {
    bool State = false;
};

/// `Name` is the class name of the start-up step, here and in `EventInitializableEnd`.
struct EventInitializableBegin {
    std::string Name;
};

struct EventInitializableEnd {
    std::string Name;
};

struct EventProjectInitialized {
    engine::TimeSpan TimeSpan;
};

/// A scene has run its last start-up step.
struct EventContextInitialized {};

struct EventDateChanged {};

}  // namespace jigsaw::inline events
