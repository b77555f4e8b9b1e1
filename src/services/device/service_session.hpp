#pragma once

#include <cstdint>

#include "app/time/provider_time.hpp"
#include "engine/reflect/describe.hpp"
#include "events/startup/app_life_cycle_listeners.hpp"
#include "storage/listener_storage_load.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline services {

/// A session begins with a launch, or with a resume after a long pause.
class IServiceSession {
public:
    virtual ~IServiceSession() = default;

    /// Since the installation, the running one included.
    virtual int SessionCount() const = 0;
    virtual void Initialize() = 0;

    Event<> OnSessionStarted;
    Event<> OnSessionEnded;

    /// At a pause: the seconds just added, and the session's total.
    Event<std::int64_t, std::int64_t> OnSessionTimeChanged;

    /// At the first pause of a day, not at midnight.
    Event<> OnDayChanged;
};

/// Moments are file times (`DateTime::ToFileTime`), and durations seconds.
struct StateSession {
    int sessionCount = 0;
    std::int64_t sessionStartTime = 0;
    std::int64_t pauseTime = 0;
    std::int64_t lastFocusTime = 0;
    std::int64_t lastSessionEnd = 0;
    std::int64_t sessionTime = 0;
    bool isProcessingSession = false;
    std::int64_t totalGameTime = 0;
    int dayOfYear = 0;

    static void Describe(Fields<StateSession>& fields);
};

struct ConfigSessionService {
    /// The longest pause that a session survives, in milliseconds. The installer sets the game's own.
    std::int64_t maxPauseTime = 60;
};

class ServiceSession final : public IServiceSession,
                             public IListenerAppPause,
                             public IListenerAppQuit,
                             public IListenerStorageLoad {
public:
    ServiceSession(IStorage<StateSession>& storage, IProviderTime& providerTime, ConfigSessionService config)
        : _storage(storage), _providerTime(providerTime), _config(config) {}

    int SessionCount() const override { return _storage.SmartState().Get().sessionCount; }
    void Initialize() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override { CompleteLastSession(); }
    void OnStorageLoad() override { _isLoaded = true; }

private:
    void ProcessStartSession();
    void CompleteLastSession();
    void Pause();
    void Resume();
    void UpdateSessionTime();
    void UpdateDayPassed();

    IStorage<StateSession>& _storage;
    IProviderTime& _providerTime;
    ConfigSessionService _config;
    DateTime _lastPauseTime;
    bool _isLoaded = false;
    bool _isInitialized = false;
};

}  // namespace jigsaw::inline services
