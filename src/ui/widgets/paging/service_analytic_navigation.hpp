// The memory behind the menu's badges: when each page or window was last opened, and which badges are on
// show.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/time/provider_time.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"
#include "events/bus/event_bus.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline ui {

/// Raised at every visit, once it has been stored.
struct KeyEventLastTimeOpenPage {
    static inline const std::string EventLastTimeOpenPage{"EventLastTimeOpenPage"};
};

struct EventLastTimeOpenPageChanged {
    // Defined after the key above in every file, so it is made after it.
    static inline const std::string_view Key = KeyEventLastTimeOpenPage::EventLastTimeOpenPage;

    std::string KeyPage;
};

class IServiceAnalyticNavigation {
public:
    virtual ~IServiceAnalyticNavigation() = default;

    virtual bool IsPageOpenedToday(std::string_view keyPage) const = 0;
    virtual void SetOpenedToday(std::string_view keyPage) = 0;

    /// Whether the page's badge is on show. This is not saved.
    virtual bool IsShownNotification(std::string_view keyPage) const = 0;

    /// Whether it was ever opened.
    virtual bool HasStateOpened(std::string_view keyPage) const = 0;
    virtual void SetNotificationState(std::string_view keyPage, bool state) = 0;
};

struct KeyScreenMainStateSave {
    static constexpr auto KeySmartState = "KeyLastTimeOpenPage";
};

/// The date on which each page or window key was last opened. The map stays absent until the first visit.
struct StateAnalyticNavigation {
    std::optional<OrderedMap<std::string, DateTime>> OpenStates;

    void SetValue(std::string_view key, DateTime value);
    /// Empty when the map is absent or has no entry for the key.
    std::optional<DateTime> TryGetValue(std::string_view key) const;

    static void Describe(Fields<StateAnalyticNavigation>& fields);
};

class ServiceAnalyticNavigation final : public IServiceAnalyticNavigation {
public:
    ServiceAnalyticNavigation(IStorage<StateAnalyticNavigation>& storage, IEventBus& eventBus,
                              IProviderTime& providerTime)
        : _storage(storage), _eventBus(eventBus), _providerTime(providerTime) {}

    bool IsPageOpenedToday(std::string_view keyPage) const override;
    void SetOpenedToday(std::string_view keyPage) override;
    bool IsShownNotification(std::string_view keyPage) const override;
    bool HasStateOpened(std::string_view keyPage) const override;
    void SetNotificationState(std::string_view keyPage, bool state) override;

private:
    IStorage<StateAnalyticNavigation>& _storage;
    IEventBus& _eventBus;
    IProviderTime& _providerTime;
    OrderedMap<std::string, bool> _notificationStates;
};

struct InstallerServiceAnalyticNavigation : FeatureInstaller<InstallerServiceAnalyticNavigation> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline ui
