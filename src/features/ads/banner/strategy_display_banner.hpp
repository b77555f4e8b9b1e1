// Which banner shows, and the retries until one does: the strategy walks the banner providers once a second
// of game time and shows the first that the banner view accepts, which needs a laid-out banner area and a
// placement that the rules allow.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/task/task.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/banner/service_ad_banner.hpp"

namespace jigsaw::inline features {

class IProviderAdUnit;
class IServiceAdPlacements;

/// The class of banner-type keys. It declares none: the types are texts written where they are used,
/// "network" for a mediation banner and "placeholder" for a provider whose ad unit its installer fixes.
struct KeyBannerType {};

struct ConfigBannerType {
    std::string bannerType;
};

struct ContainerBannerAdInfo {
    std::optional<std::string> bannerType;
    std::optional<std::string> adUnit;

    bool IsEmpty() const { return bannerType.value_or("").empty() && adUnit.value_or("").empty(); }
    bool operator==(const ContainerBannerAdInfo&) const = default;
    std::string ToString() const;
};

struct OptionsShowBanner {
    std::string placement;
};

/// The class of the banner's bus key. It declares none: the text stands with the event.
struct KeyEventAdBanner {};

/// Raised once for each change of the banner on view.
struct EventAdBannerShow {
    static constexpr std::string_view Key = "EventAdBannerShow";

    ContainerBannerAdInfo containerBannerAdInfo;
    OptionsShowBanner optionsShowBanner;
};

class IProviderBannerAd {
public:
    virtual ~IProviderBannerAd() = default;
    virtual ContainerBannerAdInfo GetAds() = 0;
};

class ProviderBannerAd final : public IProviderBannerAd {
public:
    ProviderBannerAd(IProviderAdUnit& providerAdUnit, ConfigBannerType configBannerType)
        : _providerAdUnit(providerAdUnit), _configBannerType(std::move(configBannerType)) {}

    ContainerBannerAdInfo GetAds() override;

private:
    IProviderAdUnit& _providerAdUnit;
    ConfigBannerType _configBannerType;
};

class IContainerViewBanner {
public:
    virtual ~IContainerViewBanner() = default;
    virtual bool Show(std::string_view placement, const OptionsViewBanner& optionsView) = 0;
    virtual void Hide() = 0;
};

/// The banner of one ad unit, made in the SDK with this object, and shown only where the rules allow.
class ContainerViewBanner final : public IContainerViewBanner {
public:
    ContainerViewBanner(IServiceAdBanner& serviceAdBanner, IServiceAdPlacements& serviceAdPlacements,
                        std::string adUnit);

    bool Show(std::string_view placement, const OptionsViewBanner& optionsView) override;
    void Hide() override;

private:
    IServiceAdBanner& _serviceAdBanner;
    IServiceAdPlacements& _serviceAdPlacements;
    std::string _adUnit;
};

class IFactoryContainerViewBanner {
public:
    virtual ~IFactoryContainerViewBanner() = default;
    virtual std::unique_ptr<IContainerViewBanner> CreateContainerBanner(std::string adUnit) = 0;
};

class FactoryContainerViewBanner final : public IFactoryContainerViewBanner {
public:
    FactoryContainerViewBanner(IServiceAdBanner& serviceAdBanner, IServiceAdPlacements& serviceAdPlacements)
        : _serviceAdBanner(serviceAdBanner), _serviceAdPlacements(serviceAdPlacements) {}

    std::unique_ptr<IContainerViewBanner> CreateContainerBanner(std::string adUnit) override;

private:
    IServiceAdBanner& _serviceAdBanner;
    IServiceAdPlacements& _serviceAdPlacements;
};

class IHandlerViewBanner {
public:
    virtual ~IHandlerViewBanner() = default;
    virtual bool CanHandleBanner(std::string_view bannerType) const = 0;
    virtual bool ShowBanner(const std::optional<std::string>& adUnit, std::string_view placement,
                            const OptionsViewBanner& optionsView) = 0;
    virtual void HideBanner(const std::optional<std::string>& adUnit) = 0;
};

/// One view for each ad unit of its banner type, made at its first use.
class HandlerViewBannerMapId final : public IHandlerViewBanner {
public:
    HandlerViewBannerMapId(IFactoryContainerViewBanner& factory, ConfigBannerType configBannerType)
        : _factoryContainerViewBanner(factory), _configBannerType(std::move(configBannerType)) {}

    bool CanHandleBanner(std::string_view bannerType) const override {
        return bannerType == _configBannerType.bannerType;
    }
    bool ShowBanner(const std::optional<std::string>& adUnit, std::string_view placement,
                    const OptionsViewBanner& optionsView) override;
    void HideBanner(const std::optional<std::string>& adUnit) override;

private:
    IContainerViewBanner& ViewOf(const std::string& adUnit);

    IFactoryContainerViewBanner& _factoryContainerViewBanner;
    ConfigBannerType _configBannerType;
    std::unordered_map<std::string, std::unique_ptr<IContainerViewBanner>> _mapBanners;
};

class IServiceViewBanner {
public:
    virtual ~IServiceViewBanner() = default;

    /// Where and how large the banner area of the current layout is.
    virtual void SetOptionsViewBanner(const OptionsViewBanner& options) = 0;
    virtual bool ShowBanner(std::string_view bannerType, const std::optional<std::string>& adUnit,
                            std::string_view placement) = 0;
    virtual void HideBanner(std::string_view bannerType, const std::optional<std::string>& adUnit) = 0;
    /// Whether a banner area is laid out.
    virtual bool BannerReady() const = 0;
};

class ServiceViewBanner final : public IServiceViewBanner {
public:
    explicit ServiceViewBanner(std::vector<IHandlerViewBanner*> handlers)
        : _handlersViews(std::move(handlers)) {}

    void SetOptionsViewBanner(const OptionsViewBanner& options) override { _options = options; }
    bool ShowBanner(std::string_view bannerType, const std::optional<std::string>& adUnit,
                    std::string_view placement) override;
    void HideBanner(std::string_view bannerType, const std::optional<std::string>& adUnit) override;
    bool BannerReady() const override { return !_options.IsEmpty(); }

private:
    IHandlerViewBanner* Find(std::string_view bannerType) const;

    std::vector<IHandlerViewBanner*> _handlersViews;
    OptionsViewBanner _options;
};

class IStrategyDisplayBanner {
public:
    virtual ~IStrategyDisplayBanner() = default;

    /// Tries until a banner shows. While it tries, every caller gets the same task.
    virtual Task<> ShowBanner(OptionsShowBanner options) = 0;
    virtual void HideBanner() = 0;
    virtual bool BannerActive() const = 0;
    virtual bool BannerReady() const = 0;
};

class StrategyDisplayBannerTimer final : public IStrategyDisplayBanner, public Owner {
public:
    static constexpr double Cooldown = 1;

    StrategyDisplayBannerTimer(IServiceViewBanner& serviceViewBanner,
                               std::vector<IProviderBannerAd*> providers, IEventBus& eventBus)
        : _serviceViewBanner(serviceViewBanner),
          _providersBannerAds(std::move(providers)),
          _eventBus(eventBus) {}

    Task<> ShowBanner(OptionsShowBanner options) override;
    void HideBanner() override;
    bool BannerActive() const override { return !_adShown.IsEmpty(); }
    bool BannerReady() const override { return _serviceViewBanner.BannerReady(); }

private:
    Task<> RunShowLoop(std::string placement);
    void TryShow(const std::string& placement);
    void Record(const ContainerBannerAdInfo& info, const std::string& placement);

    IServiceViewBanner& _serviceViewBanner;
    std::vector<IProviderBannerAd*> _providersBannerAds;
    IEventBus& _eventBus;
    ContainerBannerAdInfo _adShown;
    bool _enableTryShowBanner = false;
    std::optional<Task<>> _taskShowBanner;
};

}  // namespace jigsaw::inline features
