#pragma once

#include <string>
#include <string_view>

#include "app/time/provider_time.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/describe.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline app {

struct StateCooldown {
    static void Describe(Fields<StateCooldown>& fields);

    /// When each key's cooldown began, by the game clock. The earliest date stands for none.
    OrderedMap<std::string, DateTime> map;
};

/// Keeps something from happening again too soon, also across restarts.
class IServiceCooldown {
public:
    virtual ~IServiceCooldown() = default;

    virtual bool IsCooldownReady(std::string_view key, TimeSpan cooldown) const = 0;

    /// Zero when ready, and otherwise **negative**: now, less the moment at which it will be.
    virtual TimeSpan GetCooldownTimeLeft(std::string_view key, TimeSpan cooldown) const = 0;

    virtual void UpdateCooldownToNow(std::string_view key) = 0;
    virtual void RemoveCooldown(std::string_view key) = 0;
};

class ServiceCooldown final : public IServiceCooldown {
public:
    ServiceCooldown(IStorage<StateCooldown>& storage, IProviderTime& providerTime)
        : _storage(storage), _providerTime(providerTime) {}

    bool IsCooldownReady(std::string_view key, TimeSpan cooldown) const override;
    TimeSpan GetCooldownTimeLeft(std::string_view key, TimeSpan cooldown) const override;
    void UpdateCooldownToNow(std::string_view key) override;
    void RemoveCooldown(std::string_view key) override;

private:
    void SetStart(std::string_view key, DateTime start);

    IStorage<StateCooldown>& _storage;
    IProviderTime& _providerTime;
};

}  // namespace jigsaw::inline app

namespace jigsaw::DiExtensions {

/// A service with a record of its own, under that key of the shared file. Restrict it to its one consumer:
/// `BindServiceCooldown(container, "StateCooldownShop").OnlyFor<ServiceShop>();`
Binder<IServiceCooldown> BindServiceCooldown(Container& container, std::string_view keySmartState);

}  // namespace jigsaw::DiExtensions
