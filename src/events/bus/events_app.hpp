// The events of start-up, the application's life cycle and the calendar, all on the application's bus.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/date_time.hpp"

namespace jigsaw::inline events {

struct KeyEventAppLifeCycle {
    static constexpr std::string_view EventAppPause = "EventAppPause";
    static constexpr std::string_view EventAppQuit = "EventAppQuit";
    static constexpr std::string_view EventAppFocus = "EventAppFocus";
};

struct KeyEventAppPause {
    static constexpr std::string_view EventAppPausePlayer = "EventAppPausePlayer";
    static constexpr std::string_view EventAppPauseAd = "EventAppPauseAd";
};

struct KeyEventProjectInitialization {
    static constexpr std::string_view EventInitializableBegin = "EventInitializableBegin";
    static constexpr std::string_view EventInitializableEnd = "EventInitializableEnd";
    static constexpr std::string_view EventProjectInitialized = "EventProjectInitialized";
    static constexpr std::string_view EventContextInitialized = "EventContextInitialized";
};

struct KeyEventTime {
    static constexpr std::string_view EventDateChanged = "EventDateChanged";
};

struct EventAppPause {
    static constexpr std::string_view Key = KeyEventAppLifeCycle::EventAppPause;

    bool Paused = false;
};

struct EventAppFocus {
    static constexpr std::string_view Key = KeyEventAppLifeCycle::EventAppFocus;

    bool Focused = false;
};

struct EventAppQuit {
    static constexpr std::string_view Key = KeyEventAppLifeCycle::EventAppQuit;
};

/// Follows `EventAppPause` while no full-screen ad shows.
struct EventAppPausePlayer {
    static constexpr std::string_view Key = KeyEventAppPause::EventAppPausePlayer;

    bool State = false;
};

/// Follows `EventAppPause` while a full-screen ad shows.
struct EventAppPauseAd {
    static constexpr std::string_view Key = KeyEventAppPause::EventAppPauseAd;

    bool State = false;
};

/// `Name` is the class name of the start-up step, here and in `EventInitializableEnd`.
struct EventInitializableBegin {
    static constexpr std::string_view Key = KeyEventProjectInitialization::EventInitializableBegin;

    std::string Name;
};

struct EventInitializableEnd {
    static constexpr std::string_view Key = KeyEventProjectInitialization::EventInitializableEnd;

    std::string Name;
};

struct EventProjectInitialized {
    static constexpr std::string_view Key = KeyEventProjectInitialization::EventProjectInitialized;

    engine::TimeSpan TimeSpan;
};

/// A scene has run its last start-up step.
struct EventContextInitialized {
    static constexpr std::string_view Key = KeyEventProjectInitialization::EventContextInitialized;
};

struct EventDateChanged {
    static constexpr std::string_view Key = KeyEventTime::EventDateChanged;
};

}  // namespace jigsaw::inline events
