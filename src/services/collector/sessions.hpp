// The client's own notion of installation, launch and session: the counters and clocks that every event
// carries, and the handlers that send first_launch, end_session and new_session when they are due. A session
// ends when the game has been out of focus for more than `SessionTimeout` seconds. All of it lives in the
// user data, and is driven by the engine's focus and quit notices.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/date_time.hpp"
#include "engine/core/event.hpp"
#include "engine/core/owner.hpp"
#include "engine/task/task.hpp"
#include "services/collector/properties.hpp"

namespace jigsaw::inline services::collector {

class BiInternalEvents;
class BiSettings;
class IDataContainer;

/// Seconds since the engine started, to the nearest; a half goes to the even neighbour.
std::int64_t EngineSeconds();

/// Where an in-focus clock was last set: in engine time, and in UTC.
struct FocusMarks {
    std::int64_t currentSessionMark = EngineSeconds();
    DateTime lastFocusTime = DateTime::UtcNow();

    void Reset() { *this = {}; }
    std::int64_t SecondsSinceMark() const { return EngineSeconds() - currentSessionMark; }
};

/// The engine's focus and quit notices as the client's clocks take them. The game starts with the focus, so a
/// gain that precedes any loss is none; and a quit out of focus adds nothing, since the loss has already
/// counted the session. Listeners hear in the order in which they subscribed.
class ClientFocus final : public Owner {
public:
    ClientFocus();

    bool HasFocus() const { return _hasFocus; }

    Event<bool> OnFocusChanged;
    Event<> OnQuit;

    /// As the engine would call it; for tests and the host.
    void HandleFocus(bool focused);
    void HandleQuit();

private:
    bool _hasFocus = true;
    bool _hasLostFocus = false;
};

/// "playtime": in-focus seconds over all sessions.
class PlaytimeSecondsProperty final : public BaseProperty<std::int64_t>, public Owner {
public:
    PlaytimeSecondsProperty(const BiSettings& settings, IDataContainer& dataContainer, ClientFocus& focus);

    std::string_view Key() const override { return "playtime"; }
    std::int64_t Value() override;

private:
    void OnFocus(bool focused);
    /// Adds the focus period that ends now.
    void AddFocusPeriod();
    void FoldSessionIntoTotal();

    const BiSettings& _settings;
    IDataContainer& _dataContainer;
    ClientFocus& _focus;
    FocusMarks _marks;
};

/// "session_number": counted at every start and at every return after the time-out.
class SessionNumberProperty final : public BaseProperty<int>, public Owner {
public:
    SessionNumberProperty(const BiSettings& settings, IDataContainer& dataContainer, ClientFocus& focus);

    std::string_view Key() const override { return "session_number"; }
    int Value() override;

private:
    void OnFocus(bool focused);
    void CountSession();

    const BiSettings& _settings;
    IDataContainer& _dataContainer;
    DateTime _lastFocusTime;
};

/// "active_day": the local calendar days on which the game ran, checked every frame. A clock moved back
/// lowers nothing; one moved forward by days counts one.
class ActiveDayProperty final : public BaseProperty<int>, public Owner {
public:
    explicit ActiveDayProperty(IDataContainer& dataContainer);

    std::string_view Key() const override { return "active_day"; }
    int Value() override;

private:
    void CheckDay();

    IDataContainer& _dataContainer;
    DateTime _lastDate;
    Task<> _loop;
};

/// "first_launch": the first launch, in milliseconds since 1970, fixed for the run.
class FirstLaunchDateProperty final : public BaseProperty<std::int64_t> {
public:
    explicit FirstLaunchDateProperty(IDataContainer& dataContainer);

    std::string_view Key() const override { return "first_launch"; }
    std::int64_t Value() override { return _value; }

private:
    std::int64_t _value = 0;
};

/// "install_build_version": the version that first ran.
class InstallVersionProperty final : public BaseProperty<std::string> {
public:
    explicit InstallVersionProperty(IDataContainer& dataContainer);

    std::string_view Key() const override { return "install_build_version"; }
    std::string Value() override;

private:
    IDataContainer& _dataContainer;
};

/// "install_build_number": the version code that first ran; without one, the next start tries again.
class InstallNumberProperty final : public BaseProperty<int> {
public:
    explicit InstallNumberProperty(IDataContainer& dataContainer);

    std::string_view Key() const override { return "install_build_number"; }
    int Value() override;

private:
    IDataContainer& _dataContainer;
};

class IHandler {
public:
    virtual ~IHandler() = default;
    virtual bool Can() = 0;
    virtual void Fire() = 0;
};

/// first_launch, once per installation.
class FirstLaunchHandler final : public IHandler {
public:
    FirstLaunchHandler(IDataContainer& dataContainer, BiInternalEvents& internalEvents)
        : _dataContainer(dataContainer), _internalEvents(internalEvents) {}

    bool Can() override;
    void Fire() override;

private:
    IDataContainer& _dataContainer;
    BiInternalEvents& _internalEvents;
};

/// Captures the whole end_session event at every loss of focus and at quit, and sends it at the start of the
/// next session. Once handed to the sender it is cleared, so that a run that is killed cannot send it twice.
class EndSessionHandler final : public IHandler, public Owner {
public:
    EndSessionHandler(const BiSettings& settings, IDataContainer& dataContainer,
                      BiInternalEvents& internalEvents, ClientFocus& focus);

    bool Can() override;
    void Fire() override;

private:
    void OnFocus(bool focused);
    void CaptureSession();

    const BiSettings& _settings;
    IDataContainer& _dataContainer;
    BiInternalEvents& _internalEvents;
    FocusMarks _marks;
};

/// new_session at every start, and "background" after a return past the time-out.
class NewSessionHandler final : public IHandler, public Owner {
public:
    NewSessionHandler(const BiSettings& settings, IDataContainer& dataContainer,
                      BiInternalEvents& internalEvents, ClientFocus& focus);

    bool Can() override;
    void Fire() override;

private:
    void OnFocus(bool focused);

    const BiSettings& _settings;
    IDataContainer& _dataContainer;
    BiInternalEvents& _internalEvents;
    bool _fromBackground = false;
    DateTime _lastFocusTime;
};

/// Fires the three handlers in order on every gain of focus.
class HandlerContainer final : public Owner {
public:
    HandlerContainer(const BiSettings& settings, IDataContainer& dataContainer,
                     BiInternalEvents& internalEvents, ClientFocus& focus);

    void FireEvents(bool hasFocus);
    void FireHandlers() { FireEvents(true); }
    void SubscribeFocus();

private:
    ClientFocus& _focus;
    FirstLaunchHandler _firstLaunch;
    EndSessionHandler _endSession;
    NewSessionHandler _newSession;
};

}  // namespace jigsaw::inline services::collector
