#pragma once

#include "app/time/provider_time.hpp"
#include "engine/reflect/describe.hpp"
#include "storage/listener_storage_load.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline services {

/// When the game was launched, in local times of the game clock.
class IServiceAppLaunch {
public:
    virtual ~IServiceAppLaunch() = default;

    /// Known once the saves have loaded.
    virtual bool IsCurrentLaunchFirst() const = 0;
    virtual DateTime GetDateFirstLaunch() const = 0;

    /// This launch, once stage 4 of the start-up has recorded it.
    virtual DateTime GetDateLastLaunchLocal() const = 0;

    /// The launch before this one: the default date before stage 4, and throughout the first launch.
    virtual DateTime GetDatePreviousLaunchLocal() const = 0;

    virtual void UpdateLastLaunches() = 0;
};

struct StateAppLaunch {
    DateTime timeFirstLaunch;
    DateTime timeLastLaunch;

    static void Describe(Fields<StateAppLaunch>& fields);
};

class ServiceAppLaunch final : public IServiceAppLaunch, public IListenerStorageLoad {
public:
    ServiceAppLaunch(IStorage<StateAppLaunch>& storage, IProviderTime& providerTime)
        : _storage(storage), _providerTime(providerTime) {}

    bool IsCurrentLaunchFirst() const override { return _isCurrentLaunchFirst; }
    DateTime GetDateFirstLaunch() const override { return _storage.SmartState().Get().timeFirstLaunch; }
    DateTime GetDateLastLaunchLocal() const override { return _storage.SmartState().Get().timeLastLaunch; }
    DateTime GetDatePreviousLaunchLocal() const override { return _timeLastLaunch; }
    void UpdateLastLaunches() override;
    void OnStorageLoad() override;

private:
    IStorage<StateAppLaunch>& _storage;
    IProviderTime& _providerTime;
    DateTime _timeLastLaunch;
    bool _isCurrentLaunchFirst = false;
};

}  // namespace jigsaw::inline services
