// For testers: full-screen ads answered from a saved record instead of the mediation SDK. Nothing binds it
// by default; `BindMockProvider` puts it in a format's place.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/task/task.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/fullscreen/service_ad_fullscreen.hpp"
#include "storage/records/storage.hpp"

namespace jigsaw::inline features {

class IHandlerAdFullscreenCallbacks;
class IHandlerAdFullscreenLoad;

struct ConfigMockAdFullscreen {
    bool defaultPlacementLoaded = true;
    std::string resultShowAd;
    float durationShowSec = 0;

    static void Describe(Fields<ConfigMockAdFullscreen>& fields);
};

struct ConfigMockPlacement {
    std::string placement;
    bool loaded = false;

    bool IsEmpty() const { return placement.empty(); }
    static void Describe(Fields<ConfigMockPlacement>& fields);
};

struct ConfigMockAds {
    ConfigMockAdFullscreen configInterstitial;
    ConfigMockAdFullscreen configRewarded;
    std::optional<std::vector<ConfigMockPlacement>> placementsLoaded;

    static void Describe(Fields<ConfigMockAds>& fields);
};

struct KeyStorageAdsMock {
    static constexpr auto StateAdsMock = "StateAdsMock";
};

class IProviderAdMock {
public:
    virtual ~IProviderAdMock() = default;
    /// The saved record, or else the defaults: every placement loaded, an interstitial that closes at once
    /// and a rewarded ad that pays after 3 s.
    virtual ConfigMockAds GetConfigMock() const = 0;
};

class ProviderAdMock final : public IProviderAdMock {
public:
    explicit ProviderAdMock(IStorage<ConfigMockAds>& storage);

    ConfigMockAds GetConfigMock() const override;

private:
    IStorage<ConfigMockAds>& _storage;
    ConfigMockAds _default;
};

/// Raises the start and the end of a show at once, then waits out the show's length. It keeps no show
/// pending, so shows may overlap, and it never asks the SDK.
class ProviderAdFullscreenMock final : public IProviderAdFullscreen, public Owner {
public:
    ProviderAdFullscreenMock(IProviderAdMock& providerAdMock, IEventBus& eventBus,
                             IHandlerAdFullscreenCallbacks& callbacks, IHandlerAdFullscreenLoad& load,
                             ConfigAdFormat configAdFormat)
        : _providerAdMock(providerAdMock),
          _eventBus(eventBus),
          _callbacks(callbacks),
          _load(load),
          _configAdFormat(std::move(configAdFormat)) {}

    void Initialize() override;
    std::string_view GetAdFormat() const override { return _configAdFormat.AdFormat(); }
    bool IsAdReady(std::string_view placement) const override;
    Task<std::optional<std::string>> ShowAd(ViewModelAd viewModelAd) override;
    std::string_view GetSuccessResponse() const override;

private:
    ConfigMockAdFullscreen GetConfigMock() const;

    IProviderAdMock& _providerAdMock;
    IEventBus& _eventBus;
    IHandlerAdFullscreenCallbacks& _callbacks;
    IHandlerAdFullscreenLoad& _load;
    ConfigAdFormat _configAdFormat;
    mutable std::string _successResponse;
};

}  // namespace jigsaw::inline features
