// The game's one way to the mediation's banners: it makes, places, shows and hides them, remembers what each
// ad unit showed last, and tells the bus what the SDK reports of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/ordered_map.hpp"
#include "engine/core/owner.hpp"
#include "engine/di/lifecycle.hpp"
#include "engine/task/task.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "platform/ad_mediation.hpp"

namespace jigsaw::inline features {

class IServiceAdRevenue;

enum class BannerShowStyle { TopCenter, BottomCenter, CenterLeft, CenterRight };

/// How the strip runs: a vertical banner stands along a side of the screen.
enum class BannerAxis { Horizontal, Vertical };

struct OptionsViewBanner {
    Vector2 sizeBannerDp{0, 0};
    Vector2 sizeBannerUi{0, 0};
    Vector2 positionWorld{0, 0};
    BannerShowStyle showStyle = BannerShowStyle::BottomCenter;
    BannerAxis bannerAxis = BannerAxis::Horizontal;
    /// Screen pixels from the top left.
    Vector2 customPositionScreen{0, 0};
    bool useCustomPosition = false;
    Color colorBackground{0, 0, 0, 0};
    bool adaptive = false;

    bool IsEmpty() const {
        return sizeBannerDp.x * sizeBannerDp.x + sizeBannerDp.y * sizeBannerDp.y < 1e-10f;
    }
    /// Keeps x and y of a screen position.
    void SetUseCustomPosition(Vector3 positionScreen) {
        customPositionScreen = {positionScreen.x, positionScreen.y};
        useCustomPosition = true;
    }
};

/// The last show request of one ad unit. The empty record has no texts.
struct ContainerAdBannerShown {
    std::optional<std::string> AdUnit;
    std::optional<std::string> Placement;
    OptionsViewBanner OptionsView;
};

struct HelperBannerShowStyle {
    static MediationBannerPosition GetShowStyle(BannerShowStyle showStyle);
};

/// Each operation is one call on the SDK's banners; its callbacks come a frame later, on the frame loop.
class IProviderAdBannerInternal {
public:
    virtual ~IProviderAdBannerInternal() = default;

    Event<std::string, MediationAdInfo> OnAdLoadedEvent;
    Event<std::string, MediationErrorInfo> OnAdLoadFailedEvent;
    Event<std::string, MediationAdInfo> OnAdClickedEvent;
    Event<std::string, MediationAdInfo> OnAdRevenuePaidEvent;

    virtual void Initialize() = 0;
    virtual void Show(std::string_view id) = 0;
    virtual void Hide(std::string_view id) = 0;
    virtual void SetAdaptive(std::string_view id, bool adaptive) = 0;
    virtual void SetWidth(std::string_view id, float width) = 0;
    virtual void SetBackgroundColor(std::string_view id, Color color) = 0;
    /// In screen pixels.
    virtual void SetPosition(std::string_view id, Vector2 position) = 0;
    virtual void SetPosition(std::string_view id, BannerShowStyle showStyle) = 0;
    virtual void SetPlacement(std::string_view id, std::string placement) = 0;
    virtual void CreateAd(std::string adUnit) = 0;
};

class ProviderAdBannerInternal final : public IProviderAdBannerInternal, public Owner {
public:
    explicit ProviderAdBannerInternal(IAdMediation& mediation) : _mediation(mediation) {}

    void Initialize() override;
    void Show(std::string_view id) override { _mediation.ShowBanner(id); }
    void Hide(std::string_view id) override { _mediation.HideBanner(id); }
    void SetAdaptive(std::string_view id, bool adaptive) override;
    void SetWidth(std::string_view id, float width) override;
    void SetBackgroundColor(std::string_view id, Color color) override {
        _mediation.SetBannerBackgroundColor(id, color);
    }
    void SetPosition(std::string_view id, Vector2 position) override;
    void SetPosition(std::string_view id, BannerShowStyle showStyle) override;
    void SetPlacement(std::string_view id, std::string placement) override;
    void CreateAd(std::string adUnit) override;

private:
    IAdMediation& _mediation;
};

/// Turns the banners' reports into bus events and revenue, a frame later.
class ControllerAdBannerCallbacks final : public Owner {
public:
    ControllerAdBannerCallbacks(IProviderAdBannerInternal& internal, IEventBus& eventBus,
                                ConfigAdFormat configAdFormat, IServiceAdRevenue& serviceAdRevenue)
        : _providerAdBannerInternal(internal),
          _eventBus(eventBus),
          _configAdFormat(std::move(configAdFormat)),
          _serviceAdRevenue(serviceAdRevenue) {}

    void Initialize();

private:
    Task<> PostLoaded(MediationAdInfo info);
    Task<> PostLoadFailed(MediationErrorInfo error);
    Task<> PostClicked(MediationAdInfo info);
    Task<> PostRevenuePaid(MediationAdInfo info);

    IProviderAdBannerInternal& _providerAdBannerInternal;
    IEventBus& _eventBus;
    ConfigAdFormat _configAdFormat;
    IServiceAdRevenue& _serviceAdRevenue;
};

class IServiceAdBanner {
public:
    virtual ~IServiceAdBanner() = default;

    virtual ContainerAdBannerShown GetContainerAdBanner(std::string_view adUnit) const = 0;
    /// The first ad unit's that was shown, or the empty record.
    virtual ContainerAdBannerShown GetFirstOrDefaultContainerAdBanner() const = 0;
    /// Always: the SDK fills a banner by itself once it shows.
    virtual bool IsAdReady(std::string_view placement) const = 0;
    virtual void CreateAd(std::string adUnit) = 0;
    virtual bool ShowAd(std::string adUnit, std::string placement, const OptionsViewBanner& optionsView) = 0;
    /// Keeps the record, which the click analytics read.
    virtual void HideAd(std::string_view adUnit) = 0;
};

class ServiceAdBanner final : public IServiceAdBanner, public IInitializable {
public:
    ServiceAdBanner(IProviderAdBannerInternal& internal, IEventBus& eventBus, ConfigAdFormat configAdFormat,
                    IServiceAdRevenue& serviceAdRevenue)
        : _providerAdBannerInternal(internal),
          _configAdFormat(std::move(configAdFormat)),
          _serviceAdRevenue(serviceAdRevenue),
          _controllerAdBannerCallbacks(internal, eventBus, _configAdFormat, _serviceAdRevenue) {}

    void Initialize() override;

    ContainerAdBannerShown GetContainerAdBanner(std::string_view adUnit) const override;
    ContainerAdBannerShown GetFirstOrDefaultContainerAdBanner() const override;
    bool IsAdReady(std::string_view) const override { return true; }
    void CreateAd(std::string adUnit) override { _providerAdBannerInternal.CreateAd(std::move(adUnit)); }
    bool ShowAd(std::string adUnit, std::string placement, const OptionsViewBanner& optionsView) override;
    void HideAd(std::string_view adUnit) override { _providerAdBannerInternal.Hide(adUnit); }

private:
    IProviderAdBannerInternal& _providerAdBannerInternal;
    ConfigAdFormat _configAdFormat;
    IServiceAdRevenue& _serviceAdRevenue;
    ControllerAdBannerCallbacks _controllerAdBannerCallbacks;
    OrderedMap<std::string, ContainerAdBannerShown> _mapContainers;
};

}  // namespace jigsaw::inline features
