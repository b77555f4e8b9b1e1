// The ad mediation SDK: it starts once, loads and shows interstitial and rewarded ads for ad units, keeps a
// banner for each banner ad unit, and carries the player's consent to the ad networks.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/owner.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/scene/references.hpp"
#include "engine/task/task.hpp"
#include "engine/task/workers.hpp"
#include "platform/stand_in_texts.hpp"

namespace jigsaw::inline engine {
class SceneObject;
}

namespace jigsaw::inline platform {

struct MediationWaterfallInfo {
    std::string name;
    std::string testName;
    std::int64_t latencyMillis = 0;
};

/// What the SDK tells of one ad. A record may come without its waterfall.
struct MediationAdInfo {
    std::string adUnitIdentifier;
    std::string format;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;
    std::string revenuePrecision;
    std::string dspName;
    std::int64_t latencyMillis = 0;
    std::optional<MediationWaterfallInfo> waterfallInfo;
};

struct MediationErrorInfo {
    int code = 0;
    std::string message;
    int mediatedNetworkErrorCode = 0;
    std::string mediatedNetworkErrorMessage;
    std::string adLoadFailureInfo;
    std::optional<MediationWaterfallInfo> waterfallInfo;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

struct MediationSdkConfiguration {
    bool success = false;
    std::string countryCode;
    bool isTestMode = false;
};

enum class MediationFormat { Interstitial, Rewarded };

enum class MediationBannerPosition { TopCenter, BottomCenter, CenterLeft, CenterRight };

/// The callbacks of one full-screen format. A real SDK may raise them on any thread, so whoever listens
/// moves them onto the frame loop first.
struct MediationFullscreenCallbacks {
    Event<std::string, MediationErrorInfo> OnAdLoadFailed;
    Event<std::string, MediationAdInfo> OnAdLoaded;
    Event<std::string, MediationErrorInfo, MediationAdInfo> OnAdDisplayFailed;
    Event<std::string, MediationAdInfo> OnAdHidden;
    Event<std::string, MediationReward, MediationAdInfo> OnAdReceivedReward;
    Event<std::string, MediationAdInfo> OnAdClicked;
    Event<std::string, MediationAdInfo> OnAdRevenuePaid;
};

struct MediationBannerCallbacks {
    Event<std::string, MediationErrorInfo> OnAdLoadFailed;
    Event<std::string, MediationAdInfo> OnAdLoaded;
    Event<std::string, MediationAdInfo> OnAdClicked;
    Event<std::string, MediationAdInfo> OnAdRevenuePaid;
};

/// A listener to a callback of the SDK, which may come on any thread: it hands the arguments to the frame
/// loop and raises `event` with them there, unless `owner` has gone by then. Made on the main thread.
template <class... Args>
Delegate<void(Args...)> RaiseOnFrameLoop(const Owner& owner, const Event<Args...>& event) {
    return {&owner, [lifetime = owner.GetLifetime(), &event](Args... args) {
                PostToMain([lifetime, &event, ... args = std::move(args)] {
                    if (!lifetime.HasEnded()) event(args...);
                });
            }};
}

class IAdMediation {
public:
    /// Local extra parameters of a banner that carry a pre-bid to the mediation's own auction.
    static constexpr auto KeyBiddingResponse = "bidding_response";
    static constexpr auto KeyBiddingError = "bidding_error";

    virtual ~IAdMediation() = default;

    virtual void SetUserId(std::string userId) = 0;
    virtual void SetExtraParameter(std::string key, std::string value) = 0;
    virtual void SetVerboseLogging(bool value) = 0;
    /// Raises `OnSdkInitialized` once, later, when the SDK has started.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    Event<MediationSdkConfiguration> OnSdkInitialized;

    virtual bool HasUserConsent() const = 0;
    virtual void SetHasUserConsent(bool value) = 0;
    virtual void SetDoNotSell(bool value) = 0;

    virtual MediationFullscreenCallbacks& Callbacks(MediationFormat format) = 0;
    virtual void LoadAd(MediationFormat format, std::string adUnit) = 0;
    virtual bool IsAdReady(MediationFormat format, std::string_view adUnit) const = 0;
    /// The outcome comes through the callbacks: hidden or a display failure, always one of them.
    virtual void ShowAd(MediationFormat format, std::string adUnit, std::string placement,
                        std::string customData) = 0;

    MediationBannerCallbacks BannerCallbacks;
    virtual void CreateBanner(std::string adUnit, MediationBannerPosition position) = 0;
    virtual void ShowBanner(std::string_view adUnit) = 0;
    virtual void HideBanner(std::string_view adUnit) = 0;
    virtual void SetBannerExtraParameter(std::string_view adUnit, std::string key, std::string value) = 0;
    virtual void SetBannerLocalExtraParameter(std::string_view adUnit, std::string key,
                                              std::string value) = 0;
    virtual void SetBannerWidth(std::string_view adUnit, float widthDp) = 0;
    virtual void SetBannerBackgroundColor(std::string_view adUnit, Color color) = 0;
    virtual void UpdateBannerPosition(std::string_view adUnit, Vector2 positionDp) = 0;
    virtual void UpdateBannerPosition(std::string_view adUnit, MediationBannerPosition position) = 0;
    virtual void SetBannerPlacement(std::string_view adUnit, std::string placement) = 0;

    virtual bool IsTablet() const = 0;
    virtual float ScreenDensity() const = 0;
    virtual float AdaptiveBannerHeight(float widthDp) const = 0;

    /// The SDK's own screens for testers: the state of its networks and ad units, and the creative of the ad
    /// on view. Each shows over the game until it is closed.
    virtual void ShowMediationDebugger() = 0;
    virtual void ShowCreativeDebugger() = 0;
};

struct SettingsAds {
    enum class Start { Work, Stall };

    static constexpr std::string_view Section = "ads";
    static void Describe(Fields<SettingsAds>& fields);

    Start start = Start::Work;
    bool fill = true;
    double loadSec = 1;
    double loadFailureSec = 10;
    double rewardAfterSec = 5;
    double closeAfterSec = 0;
    double revenue = 0.01;
    std::string mediationKey;
    std::string biddingKey;
};

/// Serves placeholder ads that say what they are, and pays nothing. A full-screen ad pauses the game while
/// it shows; once the game has resumed it reports the revenue, then the reward, then that it has closed.
/// Failed loads are reported only after `ads.loadFailureSec`, since the game asks again at once.
class AdMediationStandIn final : public IAdMediation, public Owner {
public:
    explicit AdMediationStandIn(IStandInTexts& texts) : _texts(texts) {}

    void SetUserId(std::string userId) override;
    void SetExtraParameter(std::string key, std::string value) override;
    void SetVerboseLogging(bool) override {}
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }

    bool HasUserConsent() const override { return _userConsent; }
    void SetHasUserConsent(bool value) override { _userConsent = value; }
    void SetDoNotSell(bool value) override { _doNotSell = value; }
    bool DoNotSell() const { return _doNotSell; }

    MediationFullscreenCallbacks& Callbacks(MediationFormat format) override;
    void LoadAd(MediationFormat format, std::string adUnit) override;
    bool IsAdReady(MediationFormat format, std::string_view adUnit) const override;
    void ShowAd(MediationFormat format, std::string adUnit, std::string placement,
                std::string customData) override;

    void CreateBanner(std::string adUnit, MediationBannerPosition position) override;
    void ShowBanner(std::string_view adUnit) override;
    void HideBanner(std::string_view adUnit) override;
    void SetBannerExtraParameter(std::string_view adUnit, std::string key, std::string value) override;
    void SetBannerLocalExtraParameter(std::string_view adUnit, std::string key, std::string value) override;
    void SetBannerWidth(std::string_view adUnit, float widthDp) override;
    void SetBannerBackgroundColor(std::string_view adUnit, Color color) override;
    void UpdateBannerPosition(std::string_view adUnit, Vector2 positionDp) override;
    void UpdateBannerPosition(std::string_view adUnit, MediationBannerPosition position) override;
    void SetBannerPlacement(std::string_view adUnit, std::string placement) override;

    bool IsTablet() const override;
    float ScreenDensity() const override;
    float AdaptiveBannerHeight(float widthDp) const override;

    /// A plain page that lists what it knows: whether it has started, the consent, and each ad unit.
    void ShowMediationDebugger() override;
    /// A plain page that names the last full-screen ad that showed.
    void ShowCreativeDebugger() override;

    /// What the game has asked of it, in order, such as "load rewarded unit" or "extra keywords=puzzles".
    const std::vector<std::string>& Calls() const { return _calls; }
    /// Whether a full-screen ad is on view.
    bool Showing() const { return _showing; }
    /// Whether the banner of that ad unit is on view, and where: its rectangle in dp from the top left.
    bool BannerVisible(std::string_view adUnit) const;

private:
    struct Banner {
        MediationBannerPosition position = MediationBannerPosition::BottomCenter;
        std::optional<Vector2> positionDp;
        std::optional<float> widthDp;
        Color background{0, 0, 0, 0};
        std::string placement;
        std::map<std::string, std::string, std::less<>> extras;
        std::map<std::string, std::string, std::less<>> localExtras;
        bool visible = false;
        bool loaded = false;
        Handle<SceneObject> view;
    };

    Task<> Initialize();
    Task<> Load(MediationFormat format, std::string adUnit);
    Task<> Show(MediationFormat format, std::string adUnit, std::string placement);
    Task<> FailDisplay(MediationFormat format, std::string adUnit, std::string placement);
    Task<> LoadBanner(std::string adUnit);
    MediationAdInfo Info(MediationFormat format, const std::string& adUnit,
                         const std::string& placement) const;
    void Call(std::string text);
    void ShowDebugger(std::string title, std::string body);
    void Place(Banner& banner, std::string_view adUnit);
    Banner* Find(std::string_view adUnit);
    const Banner* Find(std::string_view adUnit) const;

    IStandInTexts& _texts;
    bool _initialized = false;
    bool _userConsent = false;
    bool _doNotSell = false;
    bool _showing = false;
    MediationFullscreenCallbacks _interstitial;
    MediationFullscreenCallbacks _rewarded;
    std::map<std::string, bool, std::less<>> _loadedInterstitial;
    std::map<std::string, bool, std::less<>> _loadedRewarded;
    std::map<std::string, Banner, std::less<>> _banners;
    std::vector<std::string> _calls;
    std::optional<MediationAdInfo> _lastShown;
};

/// One bid for a banner. The answer comes, after `Load`, through one of its two callbacks: a bid's payload,
/// or the error's text.
class IAdBiddingBannerRequest {
public:
    virtual ~IAdBiddingBannerRequest() = default;

    virtual void SetOnFailure(Callback<std::string> onFailure) = 0;
    virtual void SetOnSuccess(Callback<std::string> onSuccess) = 0;
    virtual void Load() = 0;
    /// Stops the fetching of a bid under way: neither callback is called after it.
    virtual void DestroyFetchManager() = 0;
};

/// The banner pre-bidding SDK: one auction for a banner slot before the mediation loads it.
class IAdBidding {
public:
    virtual ~IAdBidding() = default;

    virtual void Initialize(std::string appKey) = 0;
    virtual bool IsInitialized() const = 0;
    /// Names the mediation as the network that carries the bids.
    virtual void SetAdNetwork(std::string name) = 0;
    virtual void SetLogging(bool value) = 0;
    virtual void SetGeoLocation(bool value) = 0;

    virtual std::unique_ptr<IAdBiddingBannerRequest> CreateBannerRequest(int width, int height,
                                                                         std::string slotId) = 0;
};

/// Bids nothing: without a key it does not start, and with one every request answers "no bid" a moment later.
class AdBiddingStandIn final : public IAdBidding, public Owner {
public:
    void Initialize(std::string appKey) override { _initialized = !appKey.empty(); }
    bool IsInitialized() const override { return _initialized; }
    void SetAdNetwork(std::string) override {}
    void SetLogging(bool) override {}
    void SetGeoLocation(bool) override {}
    std::unique_ptr<IAdBiddingBannerRequest> CreateBannerRequest(int width, int height,
                                                                 std::string slotId) override;

    /// Each loaded request, as "320x50 slot".
    const std::vector<std::string>& Requests() const { return _requests; }

private:
    class BannerRequest;

    bool _initialized = false;
    std::vector<std::string> _requests;
};

}  // namespace jigsaw::inline platform
