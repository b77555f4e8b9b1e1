/*
 * Keeps one saved record of the player's sessions and raises events as it changes. Initialize
 * starts a session, a pause adds the time played, and a resume continues the session or starts
 * another. Each step copies the record, edits the copy and sets it back, so a copy held across
 * another step would undo that step.
 */
#include "services/device/service_session.hpp"

#include "engine/reflect/fields.hpp"
#include "engine/reflect/refused_values.hpp"

namespace jigsaw::inline services {

void StateSession::Describe(Fields<StateSession>& fields) {
    fields("sessionCount", &StateSession::sessionCount);
    fields("sessionStartTime", &StateSession::sessionStartTime);
    fields("pauseTime", &StateSession::pauseTime);
    fields("lastFocusTime", &StateSession::lastFocusTime);
    fields("lastSessionEnd", &StateSession::lastSessionEnd);
    fields("sessionTime", &StateSession::sessionTime);
    fields("isProcessingSession", &StateSession::isProcessingSession);
    fields("totalGameTime", &StateSession::totalGameTime);
    fields("dayOfYear", &StateSession::dayOfYear);
    fields.AfterLoad([](StateSession& state) {
        for (std::int64_t* time :
             {&state.sessionStartTime, &state.pauseTime, &state.lastFocusTime, &state.lastSessionEnd})
            *time = SavedFileTime(*time, "a session time that is no date");
    });
}

void ServiceSession::Initialize() {
    ProcessStartSession();
    _isInitialized = true;
}

void ServiceSession::OnAppPause(bool paused) {
    // A record that is written before the load would replace the saved one.
    if (paused && _isLoaded) Pause();
    // Before `Initialize`, `_lastPauseTime` may still be its default, and Resume would measure the
    // absence from that.
    if (!paused && _isInitialized) Resume();
}

void ServiceSession::ProcessStartSession() {
    CompleteLastSession();

    // The start also counts as the last pause, so that a resume with no pause before it measures
    // from here.
    _lastPauseTime = _providerTime.GetTimeNow();
    StateSession state = _storage.SmartState().Get();
    ++state.sessionCount;
    state.sessionStartTime = state.lastFocusTime = _lastPauseTime.ToFileTime();
    state.sessionTime = 0;
    state.isProcessingSession = true;
    _storage.SmartState().Set(state);
    OnSessionStarted();
}

void ServiceSession::CompleteLastSession() {
    StateSession state = _storage.SmartState().Get();
    // A quit clears the flag, so the next launch does not end the same session twice. After a run
    // that never reached its quit the flag is still set, and the session ends at the next start.
    if (!state.isProcessingSession) return;
    state.lastSessionEnd = _providerTime.GetTimeNow().ToFileTime();
    state.isProcessingSession = false;
    _storage.SmartState().Set(state);
    OnSessionEnded();
}

void ServiceSession::Pause() {
    _lastPauseTime = _providerTime.GetTimeNow();
    UpdateDayPassed();
    UpdateSessionTime();

    StateSession state = _storage.SmartState().Get();
    state.pauseTime = _lastPauseTime.ToFileTime();
    _storage.SmartState().Set(state);
}

void ServiceSession::Resume() {
    const TimeSpan away = _providerTime.GetTimeNow() - _lastPauseTime;
    // Only a pause longer than the limit starts a new session; one of exactly the limit continues
    // the old one.
    if (away.Ticks() > _config.maxPauseTime * TimeSpan::TicksPerMillisecond) return ProcessStartSession();

    StateSession state = _storage.SmartState().Get();
    state.lastFocusTime = DateTime::Now().ToFileTime();
    _storage.SmartState().Set(state);
}

void ServiceSession::UpdateSessionTime() {
    StateSession state = _storage.SmartState().Get();
    // The division drops fractions: 90.7 seconds add 90, and a focus shorter than one second adds
    // nothing and raises no event.
    const std::int64_t seconds =
        (DateTime::Now() - DateTime::FromFileTime(state.lastFocusTime)).Ticks() / TimeSpan::TicksPerSecond;
    if (!state.isProcessingSession || seconds == 0) return;
    state.sessionTime += seconds;
    _storage.SmartState().Set(state);
    OnSessionTimeChanged(seconds, state.sessionTime);
}

void ServiceSession::UpdateDayPassed() {
    const int today = _providerTime.GetTimeNow().DayOfYear();
    StateSession state = _storage.SmartState().Get();
    // The exchange stores today and compares the old value in one step. With 45 saved and today 46
    // the record is set and the event raised; the next pause on day 46 returns here.
    if (std::exchange(state.dayOfYear, today) == today) return;
    _storage.SmartState().Set(state);
    OnDayChanged();
}

}  // namespace jigsaw::inline services
