/*
 * Plays the part of a mobile ad SDK inside the game: it shows ads built from templates and reports
 * back through callbacks. Loads and shows run as detached tasks, so their results arrive by
 * callback and not as return values. A full-screen ad goes from `LoadAd` through a ready flag for
 * its unit to `ShowAd`, which spends the flag. A banner has a record for its unit, which the
 * setters fill and `ShowBanner` lays out. Settings decide fill, waiting times and revenue. A
 * bidding counterpart answers its requests with a failure.
 */
#include "platform/ad_mediation.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/controls/button.hpp"
#include "engine/core/format.hpp"
#include "engine/host/application.hpp"
#include "engine/host/device.hpp"
#include "engine/host/settings.hpp"
#include "engine/input/event_system.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/canvas.hpp"
#include "engine/scene/rect_transform.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/time.hpp"
#include "engine/task/wait.hpp"
#include "engine/text/text.hpp"

namespace jigsaw::inline platform {
namespace {

constexpr auto NetworkName = "stand-in";
// A canvas of the interface has three units to a density-independent pixel.
constexpr float UnitsPerDp = 3;

// Null when the active scene has no object in the tree or no canvas below it, so callers must test
// the result.
Canvas* CanvasOfScene() {
    const SceneTree& tree = SceneTree::Current();
    const SceneObject* scene = tree.Find(tree.ActiveSceneName());
    return scene ? scene->GetComponentInChildren<Canvas>() : nullptr;
}

std::string_view NameOf(MediationFormat format) {
    return format == MediationFormat::Rewarded ? "rewarded" : "interstitial";
}

/// The placeholder of one full-screen ad: the player closes it, or the setting `ads.closeAfterSec` does.
class AdFullscreenView final : public Component {
public:
    static void Describe(Fields<AdFullscreenView>& fields) {
        fields("labelTitle", &AdFullscreenView::labelTitle);
        fields("labelCountdown", &AdFullscreenView::labelCountdown);
        fields("buttonClose", &AdFullscreenView::buttonClose);
    }

    Handle<Text> labelTitle;
    Handle<Text> labelCountdown;
    Handle<Button> buttonClose;
    // Set by `Close` and polled by `AdMediationStandIn::Show`, which alone ends the ad.
    bool closed = false;

private:
    void OnAwake() override {
        // The ad must outlast a change of scene, since `Show` is still waiting on it.
        Object().KeepAcrossScenes();
        buttonClose->OnClick += {this, &AdFullscreenView::Close};
        // The capture and the pause are members, so they last as long as the view does and end
        // when `Show` destroys it. The capture is given the same `Close` as the button.
        _capture.emplace(Object(), Callback<>{this, &AdFullscreenView::Close});
        _pause.emplace();
    }

    // Only raises the flag. Destroying the view here would take the decision on the reward and the
    // final callbacks out of step with the loop in `Show`.
    void Close() { closed = true; }

    std::optional<InputCapture> _capture;
    std::optional<PauseHold> _pause;
};

JIGSAW_TYPE(AdFullscreenView);

/// A page of the SDK's debugging screens. Like every screen of the SDK it takes all input while it shows.
class AdDebuggerView final : public Component {
public:
    static void Describe(Fields<AdDebuggerView>& fields) {
        fields("labelTitle", &AdDebuggerView::labelTitle);
        fields("labelBody", &AdDebuggerView::labelBody);
        fields("buttonClose", &AdDebuggerView::buttonClose);
    }

    Handle<Text> labelTitle;
    Handle<Text> labelBody;
    Handle<Button> buttonClose;

private:
    // Takes the input like the full-screen ad, but holds no pause.
    void OnAwake() override {
        Object().KeepAcrossScenes();
        buttonClose->OnClick += {this, &AdDebuggerView::Close};
        _capture.emplace(Object(), Callback<>{this, &AdDebuggerView::Close});
    }

    // No task waits on this page, so unlike the ad it can destroy itself at once.
    void Close() { Object().Destroy(); }

    std::optional<InputCapture> _capture;
};

JIGSAW_TYPE(AdDebuggerView);

}  // namespace

void SettingsAds::Describe(Fields<SettingsAds>& fields) {
    fields("start", &SettingsAds::start);
    fields("fill", &SettingsAds::fill);
    fields("loadSec", &SettingsAds::loadSec).Within(0, Settings::LongestWaitSec);
    fields("loadFailureSec", &SettingsAds::loadFailureSec).Within(0, Settings::LongestWaitSec);
    fields("rewardAfterSec", &SettingsAds::rewardAfterSec).Within(0, Settings::LongestWaitSec);
    // Zero turns the automatic closing off, and the ad then stays until the player closes it.
    fields("closeAfterSec", &SettingsAds::closeAfterSec).Within(0, Settings::LongestWaitSec);
    // In dollars for one impression.
    fields("revenue", &SettingsAds::revenue).Within(0, 1000);
    fields("mediationKey", &SettingsAds::mediationKey);
    fields("biddingKey", &SettingsAds::biddingKey);
}

void AdMediationStandIn::Call(std::string text) {
    _calls.push_back(std::move(text));
}

void AdMediationStandIn::SetUserId(std::string userId) {
    Call("user " + userId);
}

void AdMediationStandIn::SetExtraParameter(std::string key, std::string value) {
    Call(fmt::format("extra {}={}", key, value));
}

void AdMediationStandIn::InitializeSdk() {
    Call("initialize");
    Initialize().Forget();
}

Task<> AdMediationStandIn::Initialize() {
    // A stalled start never sets `_initialized` and never calls back. Ads can still load, but
    // `IsAdReady` stays false, so each `ShowAd` ends in a display failure.
    if (Settings::Get<SettingsAds>().start == SettingsAds::Start::Stall) co_return;
    co_await DelayRealtime(0);
    // Set before the callback, so that a listener which asks `IsAdReady` at once gets the answer
    // of a started SDK.
    _initialized = true;
    OnSdkInitialized({.success = true, .countryCode = "", .isTestMode = true});
}

MediationFullscreenCallbacks& AdMediationStandIn::Callbacks(MediationFormat format) {
    return format == MediationFormat::Rewarded ? _rewarded : _interstitial;
}

void AdMediationStandIn::LoadAd(MediationFormat format, std::string adUnit) {
    Call(fmt::format("load {} {}", NameOf(format), adUnit));
    Load(format, std::move(adUnit)).Forget();
}

// The unit is taken by value because the task outlives the call that began it; a reference or a
// view could dangle after the wait. The other tasks here take their strings in the same way.
Task<> AdMediationStandIn::Load(MediationFormat format, std::string adUnit) {
    const SettingsAds& settings = Settings::Get<SettingsAds>();
    co_await DelayRealtime(settings.fill ? settings.loadSec : settings.loadFailureSec);
    auto& loaded = format == MediationFormat::Rewarded ? _loadedRewarded : _loadedInterstitial;
    // A failed load leaves the flag of the unit untouched, so an ad that was loaded earlier stays
    // ready.
    if (!settings.fill) {
        Callbacks(format).OnAdLoadFailed(adUnit, {.code = 204, .message = "No fill"});
        co_return;
    }
    // The flag is set before the callback, so a listener may show the ad from within `OnAdLoaded`.
    loaded[adUnit] = true;
    Callbacks(format).OnAdLoaded(adUnit, Info(format, adUnit, ""));
}

// Needs both the started SDK and a loaded ad. An ad that loads before the start is done becomes
// ready once `_initialized` is set. `find` is used so that asking about an unknown unit adds no
// entry.
bool AdMediationStandIn::IsAdReady(MediationFormat format, std::string_view adUnit) const {
    const auto& loaded = format == MediationFormat::Rewarded ? _loadedRewarded : _loadedInterstitial;
    const auto found = loaded.find(adUnit);
    return _initialized && found != loaded.end() && found->second;
}

void AdMediationStandIn::ShowAd(MediationFormat format, std::string adUnit, std::string placement,
                                std::string) {
    Call(fmt::format("show {} {} {}", NameOf(format), adUnit, placement));
    // One full-screen ad shows at a time. A second request meanwhile fails, but returns before the
    // flag is cleared, so its own loaded ad is kept for later.
    if (!IsAdReady(format, adUnit) || _showing) {
        FailDisplay(format, std::move(adUnit), std::move(placement)).Forget();
        return;
    }
    auto& loaded = format == MediationFormat::Rewarded ? _loadedRewarded : _loadedInterstitial;
    // Showing spends the ad: the unit is not ready again until another `LoadAd` succeeds.
    loaded[adUnit] = false;
    Show(format, std::move(adUnit), std::move(placement)).Forget();
}

Task<> AdMediationStandIn::FailDisplay(MediationFormat format, std::string adUnit, std::string placement) {
    co_await DelayRealtime(0);
    Callbacks(format).OnAdDisplayFailed(adUnit, {.code = -23, .message = "No ad is ready to show"},
                                        Info(format, adUnit, placement));
}

Task<> AdMediationStandIn::Show(MediationFormat format, std::string adUnit, std::string placement) {
    const SettingsAds& settings = Settings::Get<SettingsAds>();
    _showing = true;
    // The view pauses the game from the next frame on, as another program's would.
    SceneObject& object = Instantiate(Templates::Load("stand_ins/ad_fullscreen"));
    // Translation comes before the title and the countdown are set, so that the texts chosen here
    // are the ones that stay.
    Translate(object, _texts);
    const Handle<AdFullscreenView> view = &object.RequireComponent<AdFullscreenView>();
    const bool rewarded = format == MediationFormat::Rewarded;
    view->labelTitle->SetText(rewarded ? TextOr(_texts, "StandIn.Ad.Rewarded", "Rewarded ad")
                                       : TextOr(_texts, "StandIn.Ad.Interstitial", "Interstitial ad"));
    const std::string rewardIn = TextOr(_texts, "StandIn.Ad.RewardIn", "Reward in {0} s");
    const std::string rewardEarned = TextOr(_texts, "StandIn.Ad.RewardEarned", "Reward earned");
    // Counts the nominal length of the waits, a tenth of a second each, and not measured time.
    double shown = 0;
    // The handle is tested first on each round, because the view can be destroyed during the wait.
    while (view && !view->closed) {
        if (rewarded) {
            // Rounds up, so the last second still reads 1. With a reward after 5 s, the label
            // starts at 5, reads 1 at 4.5 s shown, and changes to the earned text when nothing is
            // left.
            const int left = static_cast<int>(std::ceil(settings.rewardAfterSec - shown));
            view->labelCountdown->SetText(left > 0 ? FormatText(rewardIn, left) : rewardEarned);
        }
        if (settings.closeAfterSec > 0 && shown >= settings.closeAfterSec) break;
        co_await DelayRealtime(0.1);
        shown += 0.1;
    }
    // Sums of 0.1 drift: ten of them give slightly less than 1, and a reward due after 1 s would
    // be missed without the small tolerance. Closing at 3 s an ad that rewards after 5 earns
    // nothing, and an interstitial never earns.
    const bool earned = rewarded && shown + 1e-6 >= settings.rewardAfterSec;
    // Kept for the creative debugger, which therefore reports an ad only once it has ended.
    _lastShown = Info(format, adUnit, placement);
    if (view) view->Object().Destroy();
    // Cleared before the callbacks, so a listener to `OnAdHidden` may show the next ad straight
    // away.
    _showing = false;

    // The callbacks come once the game runs again, so that its pause and resume lie outside the show.
    co_await NextFrame();
    const MediationAdInfo info = Info(format, adUnit, placement);
    Callbacks(format).OnAdRevenuePaid(adUnit, info);
    // The reward comes before `OnAdHidden`, so a listener that acts on the closing already knows
    // whether one was earned.
    if (earned) Callbacks(format).OnAdReceivedReward(adUnit, {.label = "coins", .amount = 1}, info);
    Callbacks(format).OnAdHidden(adUnit, info);
}

MediationAdInfo AdMediationStandIn::Info(MediationFormat format, const std::string& adUnit,
                                         const std::string& placement) const {
    return {.adUnitIdentifier = adUnit,
            .format = std::string(NameOf(format)),
            .networkName = NetworkName,
            .networkPlacement = "placeholder",
            .placement = placement,
            .creativeIdentifier = "placeholder",
            .revenue = Settings::Get<SettingsAds>().revenue,
            .revenuePrecision = "exact",
            .dspName = "",
            .latencyMillis = 0,
            .waterfallInfo = MediationWaterfallInfo{.name = "default", .testName = "", .latencyMillis = 0}};
}

// Null for a unit without a record. It never adds one, and so the setters that use it ignore
// unknown units.
AdMediationStandIn::Banner* AdMediationStandIn::Find(std::string_view adUnit) {
    const auto found = _banners.find(adUnit);
    return found == _banners.end() ? nullptr : &found->second;
}

const AdMediationStandIn::Banner* AdMediationStandIn::Find(std::string_view adUnit) const {
    const auto found = _banners.find(adUnit);
    return found == _banners.end() ? nullptr : &found->second;
}

void AdMediationStandIn::CreateBanner(std::string adUnit, MediationBannerPosition position) {
    Call("create banner " + adUnit);
    // Indexing makes the record if there is none. If there is one, only its docking side changes,
    // and local extras that were set before the creation survive.
    _banners[adUnit].position = position;
}

void AdMediationStandIn::ShowBanner(std::string_view adUnit) {
    Call(fmt::format("show banner {}", adUnit));
    Banner* banner = Find(adUnit);
    if (!banner) return;
    banner->visible = true;
    // The view is made at the first showing and not at the creation. `HideBanner` only deactivates
    // it, so a later showing can reuse it.
    if (!banner->view) {
        SceneObject& view = Instantiate(Templates::Load("stand_ins/ad_banner"));
        view.KeepAcrossScenes();
        banner->view = &view;
    }
    banner->view->SetActive(true);
    // A phone lays its banner over the whole app. This one lies on top of the screen of the scene that shows
    // it, as a part of it, so that the windows that open over that screen, a dialog and its scrim among them,
    // cover the banner as they cover the screen. It goes with the scene.
    if (Canvas* screen = CanvasOfScene()) banner->view->SetParent(&screen->Object());
    // The setters store their values without laying anything out, so a new width, position or
    // colour takes effect here, at the next `ShowBanner`.
    Place(*banner, adUnit);
    if (!banner->loaded) {
        // Marked before the load begins, so showing the banner again during the wait starts no
        // second load. A failure takes the mark back, and the next showing tries again. After a
        // success the banner is not loaded again.
        banner->loaded = true;
        LoadBanner(std::string(adUnit)).Forget();
    }
}

Task<> AdMediationStandIn::LoadBanner(std::string adUnit) {
    const SettingsAds& settings = Settings::Get<SettingsAds>();
    co_await DelayRealtime(settings.fill ? settings.loadSec : settings.loadFailureSec);
    if (!settings.fill) {
        // The record is looked up anew after the wait rather than kept as a pointer across it.
        if (Banner* banner = Find(adUnit)) banner->loaded = false;
        BannerCallbacks.OnAdLoadFailed(adUnit, {.code = 204, .message = "No fill"});
        co_return;
    }
    // `Info` can name only the two full-screen formats, so one is passed in and the name is
    // overwritten on the next line. The placement is likewise filled in from the banner's record.
    MediationAdInfo info = Info(MediationFormat::Interstitial, adUnit, "");
    info.format = "banner";
    if (const Banner* banner = Find(adUnit)) info.placement = banner->placement;
    BannerCallbacks.OnAdLoaded(adUnit, info);
    // The revenue is reported once for each successful load, not for each showing.
    BannerCallbacks.OnAdRevenuePaid(adUnit, info);
}

void AdMediationStandIn::HideBanner(std::string_view adUnit) {
    Call(fmt::format("hide banner {}", adUnit));
    Banner* banner = Find(adUnit);
    if (!banner) return;
    banner->visible = false;
    if (banner->view) banner->view->SetActive(false);
}

// Tells what was last asked for, not what has loaded: it is true from `ShowBanner` on, also while
// the load is running or after it failed.
bool AdMediationStandIn::BannerVisible(std::string_view adUnit) const {
    const Banner* banner = Find(adUnit);
    return banner && banner->visible;
}

void AdMediationStandIn::SetBannerExtraParameter(std::string_view adUnit, std::string key,
                                                 std::string value) {
    Call(fmt::format("banner {} extra {}={}", adUnit, key, value));
    // Ignored for a unit without a record, so it must follow `CreateBanner`. The local parameters
    // below make the record themselves and may come first.
    if (Banner* banner = Find(adUnit)) banner->extras[key] = std::move(value);
}

void AdMediationStandIn::SetBannerLocalExtraParameter(std::string_view adUnit, std::string key,
                                                      std::string value) {
    Call(fmt::format("banner {} local {}={}", adUnit, key, value));
    _banners[std::string(adUnit)].localExtras[key] = std::move(value);
}

void AdMediationStandIn::SetBannerWidth(std::string_view adUnit, float widthDp) {
    Call(fmt::format("banner {} width {}", adUnit, widthDp));
    if (Banner* banner = Find(adUnit)) banner->widthDp = widthDp;
}

void AdMediationStandIn::SetBannerBackgroundColor(std::string_view adUnit, Color color) {
    if (Banner* banner = Find(adUnit)) banner->background = color;
}

void AdMediationStandIn::UpdateBannerPosition(std::string_view adUnit, Vector2 positionDp) {
    Call(fmt::format("banner {} at {} {}", adUnit, positionDp.x, positionDp.y));
    // A point takes precedence over the docking side, which stays stored but unused until the
    // point is reset.
    if (Banner* banner = Find(adUnit)) banner->positionDp = positionDp;
}

void AdMediationStandIn::UpdateBannerPosition(std::string_view adUnit, MediationBannerPosition position) {
    Call(fmt::format("banner {} docked {}", adUnit, static_cast<int>(position)));
    if (Banner* banner = Find(adUnit)) {
        banner->position = position;
        // Without the reset an earlier point would still win in `Place`, and the docking would
        // have no effect.
        banner->positionDp.reset();
    }
}

void AdMediationStandIn::SetBannerPlacement(std::string_view adUnit, std::string placement) {
    if (Banner* banner = Find(adUnit)) banner->placement = std::move(placement);
}

// Works out the strip in density-independent pixels and converts to canvas units at the end. The
// anchors and the size of the strip must be set before the backing, which copies them.
void AdMediationStandIn::Place(Banner& banner, std::string_view adUnit) {
    SceneObject* strip = banner.view->Find("banner");
    if (!strip) return;
    // Docked to a side it stands upright; placed at a point it lies across.
    const bool vertical = !banner.positionDp && (banner.position == MediationBannerPosition::CenterLeft ||
                                                 banner.position == MediationBannerPosition::CenterRight);
    // A width set by the game wins over the standard length for the device.
    const float lengthDp = banner.widthDp.value_or(IsTablet() ? 728.f : 320.f);
    // The extra counts only when its value is exactly "true". `contains` is asked first, so that
    // the indexing adds no empty entry to the extras.
    const float thicknessDp =
        banner.extras.contains("adaptive_banner") && banner.extras["adaptive_banner"] == "true"
            ? AdaptiveBannerHeight(lengthDp)
            : (IsTablet() ? 90.f : 50.f);
    // Upright, the two measures change places. On a phone without a set width, a strip docked to
    // the side is 50 by 320, which becomes 150 by 960 units.
    const Vector2 size = vertical ? Vector2{thicknessDp, lengthDp} : Vector2{lengthDp, thicknessDp};
    RectTransform& rect = strip->Transform();
    if (banner.positionDp) {
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        // The point is measured downwards from the top left corner, while the canvas counts
        // upwards, hence the minus: the point 10, 20 becomes 30, -60 in units.
        rect.SetAnchoredPosition(Vector2{banner.positionDp->x, -banner.positionDp->y} * UnitsPerDp);
    } else {
        // Indexed by the number of the enumerator, so the entries must stay in the order of
        // `MediationBannerPosition`, and a new side needs an entry here. In turn they are top,
        // bottom, left and right.
        static constexpr Vector2 Anchors[] = {{0.5f, 1}, {0.5f, 0}, {0, 0.5f}, {1, 0.5f}};
        const Vector2 anchor = Anchors[static_cast<int>(banner.position)];
        rect.SetAnchors(anchor, anchor);
        // With the pivot on the anchor, the strip lies flush against its edge and wholly inside
        // the screen.
        rect.SetPivot(anchor);
        rect.SetAnchoredPosition({0, 0});
    }
    rect.SetSizeDelta(size * UnitsPerDp);
    // The backing spans the full width of the screen, behind the height of the strip only. A fully
    // transparent colour switches it off.
    if (SceneObject* wrap = banner.view->Find("wrap")) {
        wrap->SetActive(banner.background.a > 0);
        if (auto* image = wrap->GetComponent<Image>()) image->color = banner.background;
        RectTransform& around = wrap->Transform();
        around.SetAnchors({0, rect.AnchorMin().y}, {1, rect.AnchorMax().y});
        around.SetPivot(rect.Pivot());
        around.SetAnchoredPosition({0, rect.AnchoredPosition().y});
        around.SetSizeDelta({0, rect.SizeDelta().y});
    }
    // The placement is the game's own name for the slot, which a player has no use for.
    if (SceneObject* label = strip->Find("label"))
        label->RequireComponent<Text>().SetText(TextOr(_texts, "StandIn.Ad.Banner", "Banner ad"));
    (void)adUnit;
}

bool AdMediationStandIn::IsTablet() const {
    return Device::IsTablet();
}

float AdMediationStandIn::ScreenDensity() const {
    return Device::Density();
}

// Widths up to 500 give 50 and those from 900 give 90. Between them the height follows the width:
// 728 gives 73.
float AdMediationStandIn::AdaptiveBannerHeight(float widthDp) const {
    // As phones do: a tenth of the width, within the heights of the standard banners.
    return std::clamp(std::round(widthDp * 0.1f), 50.f, 90.f);
}

// A request that never gets a bid: `Load` logs it, and half a second later the failure callback
// runs. The success callback is dropped, as nothing would call it. It refers to the bidding
// object, which must outlive it.
class AdBiddingStandIn::BannerRequest final : public IAdBiddingBannerRequest, public Owner {
public:
    BannerRequest(AdBiddingStandIn& bidding, std::string description)
        : _bidding(bidding), _description(std::move(description)) {}

    void SetOnFailure(Callback<std::string> onFailure) override { _onFailure = std::move(onFailure); }
    void SetOnSuccess(Callback<std::string>) override {}
    void Load() override {
        _bidding._requests.push_back(_description);
        Answer().Forget();
    }
    void DestroyFetchManager() override { EndLifetime(); }

private:
    Task<> Answer() {
        co_await DelayRealtime(0.5);
        // The callback is read only now, so one that is set shortly after `Load` still gets the
        // answer.
        _onFailure("no bid");
    }

    AdBiddingStandIn& _bidding;
    std::string _description;
    Callback<std::string> _onFailure;
};

// The description joins size and slot, such as "320x50 top" for a slot named top. It enters the
// log at `Load`, so a request that is only created leaves no trace.
std::unique_ptr<IAdBiddingBannerRequest> AdBiddingStandIn::CreateBannerRequest(int width, int height,
                                                                               std::string slotId) {
    return std::make_unique<BannerRequest>(*this, fmt::format("{}x{} {}", width, height, slotId));
}

void AdMediationStandIn::ShowMediationDebugger() {
    Call("show mediation debugger");
    std::string body = fmt::format(
        "SDK: {}\nConsent: {}; do not sell: {}\nNetwork: {}\n", _initialized ? "started" : "not started",
        _userConsent ? "given" : "not given", _doNotSell ? "on" : "off", NetworkName);
    const auto listUnits = [&body](std::string_view format, const auto& units) {
        // A unit is listed from its first successful load on, and reads "not ready" once its ad
        // has been shown.
        for (const auto& [unit, loaded] : units)
            body += fmt::format("\n{} {}: {}", format, unit, loaded ? "ready" : "not ready");
    };
    listUnits(NameOf(MediationFormat::Interstitial), _loadedInterstitial);
    listUnits(NameOf(MediationFormat::Rewarded), _loadedRewarded);
    for (const auto& [unit, banner] : _banners)
        body += fmt::format("\nbanner {}: {}", unit, banner.visible ? "on view" : "hidden");
    if (_loadedInterstitial.empty() && _loadedRewarded.empty() && _banners.empty())
        body += "\nNo ad unit has been asked for yet.";
    ShowDebugger("Mediation debugger", std::move(body));
}

void AdMediationStandIn::ShowCreativeDebugger() {
    Call("show creative debugger");
    ShowDebugger("Creative debugger",
                 _lastShown ? fmt::format("The last full-screen ad: {}, unit {}, placement {}, creative {}.",
                                          _lastShown->format, _lastShown->adUnitIdentifier,
                                          _lastShown->placement, _lastShown->creativeIdentifier)
                            : std::string("No full-screen ad has shown yet."));
}

// Each call opens a page of its own, which closes itself, so no reference to it is kept.
void AdMediationStandIn::ShowDebugger(std::string title, std::string body) {
    SceneObject& object = Instantiate(Templates::Load("stand_ins/ad_debugger"));
    auto& view = object.RequireComponent<AdDebuggerView>();
    view.labelTitle->SetText(std::move(title));
    view.labelBody->SetText(std::move(body));
}

}  // namespace jigsaw::inline platform
