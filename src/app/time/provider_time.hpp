#pragma once

#include "engine/core/date_time.hpp"
#include "engine/core/event.hpp"

namespace jigsaw::inline app {

/// The game clock. Whatever works with calendar time asks this, never the device.
class IProviderTime {
public:
    virtual ~IProviderTime() = default;

    /// Whether the clock's source has confirmed the time.
    virtual bool IsTimeSynced() const = 0;

    /// Raised when the clock's source confirms the time.
    Event<> OnTimeSynced;

    /// The local date and time.
    virtual DateTime GetTimeNow() const = 0;

    /// Whether the clock shows a date that a tester chose.
    virtual bool IsTimeMock() const = 0;
};

/// The device's clock, with every change that the player makes to it.
class ProviderTimeNative final : public IProviderTime {
public:
    bool IsTimeSynced() const override { return true; }
    DateTime GetTimeNow() const override { return DateTime::Now(); }
    bool IsTimeMock() const override { return false; }
};

}  // namespace jigsaw::inline app
