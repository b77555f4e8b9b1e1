/*
 * Keeps the session figures that go out with events, and decides when the first launch, end of
 * session and new session events are due. ClientFocus passes on focus changes and quits; the
 * properties and handlers listen to it and save their state in the data container, so that it
 * carries over between runs. Losing focus stores the time played and a ready end of session text,
 * and gaining it asks the settings whether the absence ended the session. The handlers only set
 * flags at that point; HandlerContainer sends what is due, so their flags must be up to date
 * before it fires.
 */
#include "services/collector/sessions.hpp"

#include <cmath>

#include "engine/host/application.hpp"
#include "engine/reflect/refused_values.hpp"
#include "engine/task/repeat.hpp"
#include "engine/task/time.hpp"
#include "services/build_info/build_info_service.hpp"
#include "services/collector/bi_settings.hpp"
#include "services/collector/data_container.hpp"
#include "services/collector/request_service.hpp"

namespace jigsaw::inline services::collector {
namespace {

// These names are the keys of saved data, so changing one loses the value stored under the old
// name. A new key for the first launch flag, for instance, would send that event again, since a
// missing flag counts as set.
constexpr auto KeyNeedTrackFirstLaunch = "NeedTrackFirstLaunch";
constexpr auto KeyNeedTrackNewSession = "NeedTrackNewSession";
constexpr auto KeyNeedTrackLastSession = "NeedTrackLastSession";
constexpr auto KeyEndSessionEventData = "EndSessionEventData";
constexpr auto KeyLastSessionTrackedTime = "LastSessionTrackedTime";
constexpr auto KeyTotalPlayTimeSeconds = "TotalPlayTimeSeconds";
constexpr auto KeyLastSessionPlayTimeSeconds = "LastSessionPlayTimeSeconds";
constexpr auto KeySessionNumber = "SessionNumber";
constexpr auto KeyActiveDay = "ActiveDay";
constexpr auto KeyLastSessionDate = "LastSessionDate";
constexpr auto KeyFirstLaunchDate = "FirstLaunchDate";
constexpr auto KeyInstallBuildVersion = "InstallBuildVersion";
constexpr auto KeyInstallBuildNumber = "InstallBuildNumber";

/// Whether a flag that defaults to set was set, clearing it for good.
bool TakeFlag(IDataContainer& dataContainer, std::string_view key) {
    if (!dataContainer.GetBool(key, true)) return false;
    // Cleared before the caller sends, so a second call finds the flag down and the event is not
    // sent twice.
    dataContainer.SetBool(key, false);
    dataContainer.Save();
    return true;
}

}  // namespace

std::int64_t EngineSeconds() {
    // Rounds to the nearest second instead of cutting off, and in the default rounding mode a half
    // goes to the even side: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int64_t>(std::nearbyint(Time::Realtime()));
}

ClientFocus::ClientFocus() : _hasFocus(Application::HasFocus()) {
    Application::OnFocus() += {this, &ClientFocus::HandleFocus};
    Application::OnQuit() += {this, &ClientFocus::HandleQuit};
}

void ClientFocus::HandleFocus(bool focused) {
    // Repeats of the same state are dropped, and a gain is passed on only after a loss. Listeners
    // can therefore rely on a loss having set their marks before they measure an absence.
    if (focused == _hasFocus || (focused && !_hasLostFocus)) return;
    _hasFocus = focused;
    _hasLostFocus = _hasLostFocus || !focused;
    OnFocusChanged(focused);
}

void ClientFocus::HandleQuit() {
    // Without focus the loss has already stored the period, and a second capture would count the
    // time in the background as play.
    if (_hasFocus) OnQuit();
}

PlaytimeSecondsProperty::PlaytimeSecondsProperty(const BiSettings& settings, IDataContainer& dataContainer,
                                                 ClientFocus& focus)
    : _settings(settings), _dataContainer(dataContainer), _focus(focus) {
    // Whatever the last run left as session time moves to the total first, so this run's session
    // starts from zero.
    FoldSessionIntoTotal();
    focus.OnFocusChanged += {this, &PlaytimeSecondsProperty::OnFocus};
    focus.OnQuit += {this, &PlaytimeSecondsProperty::AddFocusPeriod};
}

// With a total of 500, a stored session of 40 and a mark 10 seconds old, this gives 550 in focus
// and 540 out of it, as background time does not count. Nothing is stored here.
std::int64_t PlaytimeSecondsProperty::Value() {
    const std::int64_t running = _focus.HasFocus() ? _marks.SecondsSinceMark() : 0;
    return _dataContainer.GetLong(KeyTotalPlayTimeSeconds, 0) +
           _dataContainer.GetLong(KeyLastSessionPlayTimeSeconds, 0) + running;
}

void PlaytimeSecondsProperty::OnFocus(bool focused) {
    if (!focused) return AddFocusPeriod();
    // The mark was last reset when focus was lost, so this measures the absence. Both branches
    // reset it again, which keeps the absence out of the play time.
    if (_settings.IsSessionEnd(_marks.lastFocusTime)) {
        FoldSessionIntoTotal();
    } else {
        _marks.Reset();
    }
}

void PlaytimeSecondsProperty::AddFocusPeriod() {
    const std::int64_t session = _dataContainer.GetLong(KeyLastSessionPlayTimeSeconds, 0);
    _dataContainer.SetLong(KeyLastSessionPlayTimeSeconds, session + _marks.SecondsSinceMark());
    _dataContainer.Save();
    // The period is now stored, so the mark moves on; otherwise Value and the next call would
    // count the same seconds again.
    _marks.Reset();
}

// Moves the session time without changing the sum: a total of 500 and a session of 40 become 540
// and 0. The session must be read before it is zeroed.
void PlaytimeSecondsProperty::FoldSessionIntoTotal() {
    const std::int64_t total = _dataContainer.GetLong(KeyTotalPlayTimeSeconds, 0);
    _dataContainer.SetLong(KeyTotalPlayTimeSeconds,
                           total + _dataContainer.GetLong(KeyLastSessionPlayTimeSeconds, 0));
    _dataContainer.SetLong(KeyLastSessionPlayTimeSeconds, 0);
    _dataContainer.Save();
    _marks.Reset();
}

SessionNumberProperty::SessionNumberProperty(const BiSettings& settings, IDataContainer& dataContainer,
                                             ClientFocus& focus)
    : _settings(settings), _dataContainer(dataContainer), _lastFocusTime(DateTime::UtcNow()) {
    // Every start of the client counts as a session, however short the break since the last run;
    // the first run gives 1.
    CountSession();
    focus.OnFocusChanged += {this, &SessionNumberProperty::OnFocus};
}

int SessionNumberProperty::Value() {
    return _dataContainer.GetInt(KeySessionNumber, 0);
}

void SessionNumberProperty::OnFocus(bool focused) {
    // The test needs the time of the loss, so it comes before the line that overwrites it.
    if (focused && _settings.IsSessionEnd(_lastFocusTime)) CountSession();
    _lastFocusTime = DateTime::UtcNow();
}

void SessionNumberProperty::CountSession() {
    _dataContainer.SetInt(KeySessionNumber, _dataContainer.GetInt(KeySessionNumber, 0) + 1);
    _dataContainer.Save();
}

ActiveDayProperty::ActiveDayProperty(IDataContainer& dataContainer) : _dataContainer(dataContainer) {
    const std::int64_t stored =
        SavedFileTime(_dataContainer.GetLong(KeyLastSessionDate, 0), "a last session date that is no date");
    // With nothing stored the file time is 0, a date long past, so the first check counts a day.
    _lastDate = DateTime::FromFileTime(stored);
    // The check repeats so that a midnight passing during play is counted without a restart.
    _loop = RepeatEvery(this, 0, [this] { CheckDay(); });
}

int ActiveDayProperty::Value() {
    return _dataContainer.GetInt(KeyActiveDay, 0);
}

void ActiveDayProperty::CheckDay() {
    const DateTime now = DateTime::Now();
    // Compares calendar dates, not elapsed time: 23:59 and then 00:01 make two active days, while
    // a gap of a week adds only one. A clock set back adds none until the date passes the stored
    // one.
    if (_lastDate.Date() >= now.Date()) return;
    _lastDate = now;
    _dataContainer.SetLong(KeyLastSessionDate, now.ToFileTime());
    _dataContainer.SetInt(KeyActiveDay, _dataContainer.GetInt(KeyActiveDay, 0) + 1);
    _dataContainer.Save();
}

FirstLaunchDateProperty::FirstLaunchDateProperty(IDataContainer& dataContainer) {
    // One that is no date is taken for none, and the launch counts as the first.
    std::int64_t fileTime =
        SavedFileTime(dataContainer.GetLong(KeyFirstLaunchDate, 0), "a first launch date that is no date");
    if (fileTime == 0) {
        fileTime = DateTime::Now().ToFileTime();
        dataContainer.SetLong(KeyFirstLaunchDate, fileTime);
        dataContainer.Save();
    }
    // Saved as a file time but reported in Unix milliseconds, converted once because the date
    // stays the same for the whole run.
    _value = DateTime::FromFileTime(fileTime).ToUnixMilliseconds();
}

InstallVersionProperty::InstallVersionProperty(IDataContainer& dataContainer)
    : _dataContainer(dataContainer) {
    // Written only when empty, so an install that began at 1.0 still reports 1.0 after an update
    // to 1.1.
    if (!_dataContainer.GetString(KeyInstallBuildVersion, "").empty()) return;
    _dataContainer.SetString(KeyInstallBuildVersion, std::string(Application::Version()));
    _dataContainer.Save();
}

std::string InstallVersionProperty::Value() {
    return _dataContainer.GetString(KeyInstallBuildVersion, "");
}

InstallNumberProperty::InstallNumberProperty(IDataContainer& dataContainer) : _dataContainer(dataContainer) {
    // Zero stands for nothing stored; any other number is kept through later updates.
    if (_dataContainer.GetInt(KeyInstallBuildNumber, 0) != 0) return;
    _dataContainer.SetInt(KeyInstallBuildNumber, BuildInfoService::GetVersionCode());
    _dataContainer.Save();
}

int InstallNumberProperty::Value() {
    return _dataContainer.GetInt(KeyInstallBuildNumber, 0);
}

bool FirstLaunchHandler::Can() {
    return _dataContainer.GetBool(KeyNeedTrackFirstLaunch, true);
}

// A missing flag counts as set, so a fresh install sends the event once, and later runs find the
// flag cleared.
void FirstLaunchHandler::Fire() {
    if (TakeFlag(_dataContainer, KeyNeedTrackFirstLaunch)) _internalEvents.SendFirstLaunch();
}

EndSessionHandler::EndSessionHandler(const BiSettings& settings, IDataContainer& dataContainer,
                                     BiInternalEvents& internalEvents, ClientFocus& focus)
    : _settings(settings), _dataContainer(dataContainer), _internalEvents(internalEvents) {
    // A run that ended in any way has a session to report, unless none was ever counted.
    if (_dataContainer.Has(KeyNeedTrackLastSession)) {
        // CaptureSession leaves the flag false, and a new run means that session is over, so its
        // stored text becomes due.
        _dataContainer.SetBool(KeyNeedTrackLastSession, true);
        _dataContainer.Save();
    }
    focus.OnFocusChanged += {this, &EndSessionHandler::OnFocus};
    focus.OnQuit += {this, &EndSessionHandler::CaptureSession};
}

bool EndSessionHandler::Can() {
    return _dataContainer.GetBool(KeyNeedTrackLastSession, false);
}

// The flag stays set here. Until the next focus change or quit rewrites it, another call finds an
// empty text, which SendEventCached drops. Clearing the tracked time and resetting the mark starts
// the next session's duration at zero.
void EndSessionHandler::Fire() {
    if (!Can()) return;
    const std::string eventJson = _dataContainer.GetString(KeyEndSessionEventData, "");
    _internalEvents.SendEndSession(eventJson);
    _dataContainer.SetString(KeyEndSessionEventData, "");
    _dataContainer.SetLong(KeyLastSessionTrackedTime, 0);
    _dataContainer.Save();
    _marks.Reset();
}

void EndSessionHandler::OnFocus(bool focused) {
    if (!focused) return CaptureSession();
    // After a short absence the flag is false and the tracked time is kept, so the same session
    // goes on and the next capture replaces its text with a longer one.
    _dataContainer.SetBool(KeyNeedTrackLastSession, _settings.IsSessionEnd(_marks.lastFocusTime));
    _dataContainer.Save();
    _marks.Reset();
}

// Runs at every loss of focus and at a quit in focus, since the client may not come back to do it
// later. With 60 seconds tracked and 35 since the mark, the text says "95"; after a short absence
// and 20 more seconds, it is replaced by one that says "115".
void EndSessionHandler::CaptureSession() {
    _dataContainer.SetBool(KeyNeedTrackLastSession, false);
    const std::int64_t duration =
        _dataContainer.GetLong(KeyLastSessionTrackedTime, 0) + _marks.SecondsSinceMark();
    _dataContainer.SetString(KeyEndSessionEventData, EventJsonConverter::ConvertDataToJSon(
                                                         _internalEvents.GetEndSessionEvent(duration)));
    _dataContainer.SetLong(KeyLastSessionTrackedTime, duration);
    _dataContainer.Save();
    _marks.Reset();
}

NewSessionHandler::NewSessionHandler(const BiSettings& settings, IDataContainer& dataContainer,
                                     BiInternalEvents& internalEvents, ClientFocus& focus)
    : _settings(settings), _dataContainer(dataContainer), _internalEvents(internalEvents) {
    // Not saved here, which does no harm because every start sets it again.
    _dataContainer.SetBool(KeyNeedTrackNewSession, true);
    focus.OnFocusChanged += {this, &NewSessionHandler::OnFocus};
}

bool NewSessionHandler::Can() {
    return _dataContainer.GetBool(KeyNeedTrackNewSession, true);
}

void NewSessionHandler::Fire() {
    if (TakeFlag(_dataContainer, KeyNeedTrackNewSession)) _internalEvents.SendNewSession(_fromBackground);
}

void NewSessionHandler::OnFocus(bool focused) {
    if (!focused) {
        _lastFocusTime = DateTime::UtcNow();
        return;
    }
    _fromBackground = _settings.IsSessionEnd(_lastFocusTime);
    // A short absence leaves the flag as it is, so a new session event still waiting to be sent
    // stays due.
    if (_fromBackground) _dataContainer.SetBool(KeyNeedTrackNewSession, true);
}

HandlerContainer::HandlerContainer(const BiSettings& settings, IDataContainer& dataContainer,
                                   BiInternalEvents& internalEvents, ClientFocus& focus)
    : _focus(focus),
      _firstLaunch(dataContainer, internalEvents),
      _endSession(settings, dataContainer, internalEvents, focus),
      _newSession(settings, dataContainer, internalEvents, focus) {}

// A loss of focus sends nothing, as the handlers only store their state then. The end of the old
// session goes before the start of the new one.
void HandlerContainer::FireEvents(bool hasFocus) {
    if (!hasFocus) return;
    _firstLaunch.Fire();
    _endSession.Fire();
    _newSession.Fire();
}

// Kept apart from the constructor, so the handlers have subscribed before this does; FireEvents
// depends on the flags they set for the same focus change.
void HandlerContainer::SubscribeFocus() {
    _focus.OnFocusChanged += {this, &HandlerContainer::FireEvents};
}

}  // namespace jigsaw::inline services::collector
