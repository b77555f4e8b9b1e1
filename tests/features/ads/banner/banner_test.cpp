#include <fmt/format.h>
#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/device/provider_device_type.hpp"
#include "app/device/provider_screen_dpi.hpp"
#include "engine/core/color.hpp"
#include "engine/reflect/serialize.hpp"
#include "engine/render/image.hpp"
#include "engine/render/raycast.hpp"
#include "engine/scene/scene_object.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/banner/controller_banner_bidding.hpp"
#include "features/ads/banner/service_ad_banner.hpp"
#include "features/ads/banner/service_calculate_banner.hpp"
#include "features/ads/banner/strategy_display_banner.hpp"
#include "features/ads/core/service_ads.hpp"
#include "features/ads/installer_ads.hpp"
#include "features/ads/units/provider_ad_unit.hpp"
#include "features/game_screen/game_background.hpp"
#include "features/shell/key_window.hpp"
#include "platform/ad_mediation.hpp"
#include "support/game_test.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::Contains;
using testing::ElementsAre;

/// A banner area that is laid out, and a placement that the rules allow from `readyAt` on.
class ViewReadyLater final : public IServiceViewBanner {
public:
    // Takes a point on the clock of Time::Now(), not a length of time.
    explicit ViewReadyLater(double readyAt) : _readyAt(readyAt) {}

    void SetOptionsViewBanner(const OptionsViewBanner&) override {}
    bool ShowBanner(std::string_view, const std::optional<std::string>&, std::string_view) override {
        // Counted before the answer is known, so refused attempts are in the number too.
        ++attempts;
        return Time::Now() >= _readyAt;
    }
    void HideBanner(std::string_view, const std::optional<std::string>&) override { ++hidden; }
    bool BannerReady() const override { return true; }

    int attempts = 0;
    int hidden = 0;

private:
    double _readyAt;
};

// It names an ad unit, and a banner with an ad unit is what ends the strategy's loop once it is
// shown.
struct NetworkBanner final : IProviderBannerAd {
    ContainerBannerAdInfo GetAds() override { return {"network", "unit"}; }
};

class BannerStrategy : public RuntimeTest {};

TEST_F(BannerStrategy, RetriesEverySecondAndShowsOnceThePlacementIsReady) {
    EventBus bus;
    // The attempts fall at 0, 1, 2, 3 and 4 s. Ready at 3.5 s means that four are refused and the
    // fifth shows the banner, which the checks at 3.9 s and 4.1 s lie around.
    ViewReadyLater view(Time::Now() + 3.5);
    NetworkBanner provider;
    StrategyDisplayBannerTimer strategy(view, {&provider}, bus);
    int shows = 0;
    Owner listener;
    bus.Register<EventAdBannerShow>({&listener, [&](const EventAdBannerShow&) { ++shows; }});

    const Task<> first = strategy.ShowBanner({"banner_screen_game"});
    // Asked for while the first loop is waiting. A second loop of its own would have made 8
    // attempts by 3.9 s instead of 4.
    const Task<> second = strategy.ShowBanner({"banner_screen_game"});
    Seconds(3.9);
    EXPECT_FALSE(strategy.BannerActive());
    EXPECT_EQ(view.attempts, 4);
    Seconds(0.2);
    EXPECT_TRUE(strategy.BannerActive());
    EXPECT_EQ(view.attempts, 5) << "one loop for both callers";
    // The loop still waits out its second after a successful attempt, so the tasks are looked at
    // well after that.
    Seconds(2);
    EXPECT_TRUE(first.IsCompleted() && second.IsCompleted());
    EXPECT_EQ(shows, 1);

    strategy.HideBanner();
    EXPECT_FALSE(strategy.BannerActive());
    // Hiding reaches the view once and raises no further show event.
    EXPECT_EQ(view.hidden, 1);
    EXPECT_EQ(shows, 1);
}

/// Accepts a banner type from the time that the test sets for it, and writes down each attempt and hide.
class ViewOfTheTest final : public IServiceViewBanner {
public:
    void SetOptionsViewBanner(const OptionsViewBanner&) override {}
    bool ShowBanner(std::string_view type, const std::optional<std::string>& unit,
                    std::string_view placement) override {
        // Written down before the answer is worked out, so refused attempts are listed as well.
        // The quotes make an empty unit visible, and a unit that is not given looks the same as an
        // empty one.
        calls.push_back(fmt::format("show {} '{}' {}", type, unit.value_or(""), placement));
        // A type that the test has set no time for is refused.
        const auto from = readyFrom.find(std::string(type));
        return from != readyFrom.end() && Time::Now() >= from->second;
    }
    void HideBanner(std::string_view type, const std::optional<std::string>& unit) override {
        calls.push_back(fmt::format("hide {} '{}'", type, unit.value_or("")));
    }
    bool BannerReady() const override { return true; }

    std::map<std::string, double> readyFrom;
    std::vector<std::string> calls;
};

struct BannerOfType final : IProviderBannerAd {
    BannerOfType(std::string type, std::string unit) : info{std::move(type), std::move(unit)} {}
    ContainerBannerAdInfo GetAds() override { return info; }

    ContainerBannerAdInfo info;
};

TEST_F(BannerStrategy, ABannerWithoutAnAdUnitKeepsTheLoopTryingUntilAnEarlierProviderReplacesIt) {
    EventBus bus;
    ViewOfTheTest view;
    // The placeholder is accepted from the start and the network's banner from 1.5 s on, so the
    // loop has something to show before the better one is ready.
    view.readyFrom = {{"network", Time::Now() + 1.5}, {"placeholder", 0}};
    BannerOfType network("network", "unit");
    BannerOfType placeholder("placeholder", "");
    StrategyDisplayBannerTimer strategy(view, {&network, &placeholder}, bus);
    std::vector<std::string> shown;
    Owner listener;
    bus.Register<EventAdBannerShow>({&listener, [&](const EventAdBannerShow& event) {
                                         shown.push_back(event.containerBannerAdInfo.ToString() + " at " +
                                                         event.optionsShowBanner.placement);
                                     }});

    const Task<> loop = strategy.ShowBanner({"first"});
    Seconds(0.5);
    // Hidden and asked for again within the wait: the same loop goes on, with the placement it began with.
    strategy.HideBanner();
    const Task<> again = strategy.ShowBanner({"second"});
    Seconds(1.6);
    EXPECT_TRUE(strategy.BannerActive());
    // At 0 s the network is refused and the placeholder shows, and HideBanner takes it away at 0.5
    // s. The loop tries both again at 1 s. At 2 s the network is accepted, and the placeholder is
    // hidden after the new banner is shown, not before, so there is no gap between them.
    EXPECT_THAT(view.calls,
                ElementsAre("show network 'unit' first", "show placeholder '' first", "hide placeholder ''",
                            "show network 'unit' first", "show placeholder '' first",
                            "show network 'unit' first", "hide placeholder ''"));
    // The placeholder is announced twice because it was hidden in between. Refused attempts raise
    // no event.
    EXPECT_THAT(shown, ElementsAre("BannerType: placeholder, ADUnit:  at first",
                                   "BannerType: placeholder, ADUnit:  at first",
                                   "BannerType: network, ADUnit: unit at first"));
    EXPECT_TRUE(loop.IsPending()) << "it ends after its wait";
    Seconds(1);
    EXPECT_TRUE(loop.IsCompleted() && again.IsCompleted());
    EXPECT_EQ(view.calls.size(), 7u) << "no attempt after the banner of an ad unit";
}

TEST_F(GameTest, ABannerReachesTheSdkSizedPlacedAndNamedAndKeepsItsRecordWhenHidden) {
    game.Start();
    game.WaitProjectInitialized();
    auto& banner = game.Resolve<IServiceAdBanner>();
    auto& sdk = game.Resolve<AdMediationStandIn>();
    // Before any banner is created there is still a record to read, one without an ad unit.
    EXPECT_EQ(banner.GetFirstOrDefaultContainerAdBanner().AdUnit, std::nullopt);

    // Created once and shown twice: the expected calls hold a single create, so the second show
    // works on the same banner with new options.
    banner.CreateAd("unit");
    OptionsViewBanner docked{.sizeBannerDp = {320, 50}, .showStyle = BannerShowStyle::TopCenter};
    banner.ShowAd("unit", "banner_screen_game", docked);
    // An adaptive banner standing along a side gets its length, rounded up, and a point in dp.
    OptionsViewBanner side{
        .sizeBannerDp = {50, 320.2f}, .bannerAxis = BannerAxis::Vertical, .adaptive = true};
    side.SetUseCustomPosition({300, 600});
    banner.ShowAd("unit", "elsewhere", side);
    const float density = sdk.ScreenDensity();
    std::vector<std::string> calls;
    for (const std::string& call : sdk.Calls()) {
        // The space before the name leaves out the calls for the game's own banner, jigsaw_banner.
        if (call.find(" unit") != std::string::npos) calls.push_back(call);
    }
    EXPECT_THAT(
        calls,
        ElementsAre("create banner unit", "banner unit extra adaptive_banner=false", "banner unit docked 0",
                    "show banner unit", "banner unit extra adaptive_banner=true", "banner unit width 321",
                    "banner unit local adaptive_banner_width=321",
                    fmt::format("banner unit at {} {}", 300 / density, 600 / density), "show banner unit"));

    // The record outlives the hiding and holds the placement of the latest show, not the first.
    banner.HideAd("unit");
    EXPECT_FALSE(sdk.BannerVisible("unit"));
    EXPECT_EQ(banner.GetContainerAdBanner("unit").Placement, "elsewhere");
    EXPECT_EQ(banner.GetFirstOrDefaultContainerAdBanner().AdUnit, "unit");
}

class GameBanner : public GameTest {
protected:
    // Both are set before a test starts the game. Needing 0 completed puzzles lets a new player
    // see the banner in the first puzzle.
    GameBanner() {
        game.AddSettings("ads: {loadSec: 0.5}");
        game.SetRemote("vq_ad_settings", "{banner_settings: {need_puzzles_complete: 0}}");
    }

    AdMediationStandIn& Sdk() { return game.Resolve<AdMediationStandIn>(); }
};

TEST_F(GameBanner, ShowsBelowTheTrayWhileAdsAreOnAndTheFieldGrowsWithoutIt) {
    game.Start();
    game.OpenPuzzle();
    game.WaitUntil([&] { return Sdk().BannerVisible("jigsaw_banner"); });
    EXPECT_THAT(Sdk().Calls(), Contains("banner jigsaw_banner extra adaptive_banner=false"));

    game.Resolve<IServiceAds>().SetAdsActive(false);
    game.WaitUntil([&] { return !Sdk().BannerVisible("jigsaw_banner"); });

    // A new puzzle is laid out without the banner's room.
    game.Restart();
    // Ads were switched off before the restart and are not touched again, so this also depends on
    // the switch being saved.
    game.OpenPuzzle();
    // Much longer than the 0.5 s set for loading, so a banner that was going to come would be
    // there by now.
    game.Seconds(3);
    EXPECT_FALSE(Sdk().BannerVisible("jigsaw_banner"));
    EXPECT_THAT(Sdk().Calls(), testing::Not(Contains(testing::StartsWith("show banner"))));
}

// A layout without a banner slot clears the banner view's options: the slot of the puzzle before is gone, and
// a banner shown in it would cover a field that kept no room for it.
TEST_F(GameBanner, ALayoutWithoutASlotShowsNoBannerWhenAdsComeOnAgain) {
    game.Start();
    game.OpenPuzzle();
    game.WaitUntil([&] { return Sdk().BannerVisible("jigsaw_banner"); });
    game.Resolve<IServiceAds>().SetAdsActive(false);
    game.WaitUntil([&] { return !Sdk().BannerVisible("jigsaw_banner"); });

    // Ads are off at this moment, so the layout of this puzzle is made without a slot. Switching
    // them on afterwards does not lay it out again.
    game.OpenPuzzle();
    game.Seconds(1);
    game.Resolve<IServiceAds>().SetAdsActive(true);
    game.Seconds(3);
    EXPECT_FALSE(Sdk().BannerVisible("jigsaw_banner"));
}

TEST_F(GameBanner, TheStripsBesideTheBannerTakeTheColourOfItsSlotWhicheverTableIsChosen) {
    // Looks the object up at each call and rounds its colour to whole channels, so that tiny float
    // differences do not count.
    const auto wrap = [this] { return Color32::From(game.Find("wrap").GetComponent<Image>()->color); };
    // The slot's `colorBannerWrap`, the theme's "line".
    const Color32 slot = Color32::From(*TryParseHexColor("#E5E0D8"));
    game.Start();
    game.OpenPuzzle();
    game.WaitUntil([&] { return Sdk().BannerVisible("jigsaw_banner"); });
    game.Seconds(1);
    EXPECT_EQ(wrap(), slot);

    // If the strips took their colour from the chosen table, they would change here. The wait
    // gives such a change time to happen.
    game.Resolve<IServiceGameBackground>().SetBackground(3);
    game.Seconds(1.5);
    EXPECT_EQ(wrap(), slot);
}

// The device is a tablet while the window is wide, and a banner on screen takes each new slot.
TEST_F(GameBanner, AWindowNarrowedDuringPlayHasTheBannerAndTrayOfOneOpenedAtThatSize) {
    // Waits on after the banner is visible, so that the areas are measured when the layout has
    // settled.
    const auto banner = [&] {
        game.OpenPuzzle();
        game.WaitUntil([&] { return Sdk().BannerVisible("jigsaw_banner"); });
        game.Seconds(2);
    };
    // The first run opens a puzzle in the narrow window and gives the areas that the resized one
    // has to match.
    game.screenSize = {540, 960};
    game.Start();
    banner();
    const Rect strip = game.AreaOf("ad_banner/banner");
    const Rect tray = game.AreaOf("tray");
    ASSERT_TRUE(Intersection(tray, strip).IsEmpty());
    // Edges may differ by less than one unit, which leaves room for rounding in the layout.
    const auto same = [](const Rect& a, const Rect& b) {
        return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1 && std::abs(a.width - b.width) < 1 &&
               std::abs(a.height - b.height) < 1;
    };

    game.screenSize = {1280, 800};
    game.Restart();
    banner();
    // Makes sure that the wide window really has a taller banner. Were the two alike, the
    // comparison after the resize would prove nothing.
    ASSERT_GT(game.AreaOf("ad_banner/banner").height, strip.height);
    // The puzzle stays open and no new one is started, so the banner on screen has to move to the
    // new slot by itself.
    game.Resize({540, 960});
    game.Seconds(3);
    EXPECT_TRUE(same(game.AreaOf("ad_banner/banner"), strip));
    EXPECT_TRUE(same(game.AreaOf("tray"), tray));
}

TEST_F(GameBanner, LiesOverTheGameAndUnderTheDialogsOverItAndNamesNoPlacement) {
    // What a touch in the middle of the banner would meet first, as what is drawn last there.
    const auto topmost = [&] {
        const Rect strip = game.AreaOf("ad_banner/banner");
        const std::vector<Graphic*> hits = RaycastAll(strip.Center());
        // The hit drawn last comes first in the list. With no hit the path is empty, and the
        // matchers fail with a readable text instead of reading past an empty list.
        return hits.empty() ? std::string() : hits.front()->Object().Path();
    };
    game.Start();
    game.OpenPuzzle();
    game.WaitUntil([&] { return Sdk().BannerVisible("jigsaw_banner"); });
    // The whole text is compared, so a placement's name added to it would fail here.
    EXPECT_EQ(game.TextOf("ad_banner"), "Banner ad");
    EXPECT_THAT(topmost(), testing::HasSubstr("/ad_banner/"));

    // Going back during a puzzle opens the pause dialog. The same point must then meet something
    // under the dialog's own root, or a touch meant for the dialog would land on the banner.
    game.Back();
    game.WaitWindow(KeyWindow::WindowDialogPause);
    EXPECT_THAT(topmost(), testing::StartsWith("/WindowDialogPause/"));
}

/// Two pixels to a dp, and one and a half interface units to a pixel: 3 units to a dp.
struct ScreenOfTheTest final : IProviderScreenDPI {
    // 320 is twice Android's base density of 160 dots per inch, which agrees with the scale of 2
    // below.
    float GetDPI() const override { return 320; }
    float GetDPIScale() const override { return 2; }
    float GetPixelScaling() const override { return 1.5f; }
};

struct DeviceOfTheTest final : IProviderDeviceType {
    WindowSystemDeviceType GetDeviceType() const override { return type; }
    RuntimePlatform GetPlatform() const override { return RuntimePlatform::Android; }

    // Open to the test, which changes it from case to case while the calculators keep the same
    // provider.
    WindowSystemDeviceType type = WindowSystemDeviceType::Phone;
};

TEST(BannerSize, AdaptiveKeepsTheWidthAndElseTheDeviceTypesSizeHoldsWhateverTheWidthAndNoAssetLeavesNoRoom) {
    ScreenOfTheTest screen;
    DeviceOfTheTest device;
    StandInTextsOfTemplates texts;
    AdMediationStandIn sdk(texts);
    auto sizes = std::make_shared<ContainerConfigBannerSize>(
        FromYaml<ContainerConfigBannerSize>("_mapBannerSize: {Phone: [320, 50], Tablet: [728, 90]}"));
    // The lambda holds the variable by reference, so clearing it at the end of the test is seen by
    // the handler that was built with this provider.
    ProviderValueExpr<std::shared_ptr<ContainerConfigBannerSize>> sizesAsset{[&] { return sizes; }};
    HandlerCalculateBannerAdaptive adaptive(screen, sdk);
    HandlerCalculateBannerConfig configured(screen, device, sizesAsset);
    // A request for an adaptive size is answered by the first handler, and one for a fixed size by
    // the second.
    const ServiceCalculateBanner calculate({&adaptive, &configured});

    struct Case {
        bool adaptive;
        WindowSystemDeviceType device;
        float widthUi;
        Vector2 expected;
    };
    // The stand-in's adaptive height is a tenth of the width in dp, between 50 and 90.
    for (const Case& c : {
             // Adaptive: 900 units are 300 dp, a tenth is 30, raised to 50 dp, which is 150 units;
             // 2400 units are 800 dp, so 80 dp or 240 units. Fixed: 320 by 50 dp is 960 by 150
             // units, and 728 by 90 is 2184 by 270, even with a width of just 100. The table has
             // no Desktop, so that size is zero.
             Case{true, WindowSystemDeviceType::Phone, 900, {900, 150}},
             Case{true, WindowSystemDeviceType::Tablet, 2400, {2400, 240}},
             Case{false, WindowSystemDeviceType::Phone, 900, {960, 150}},
             Case{false, WindowSystemDeviceType::Tablet, 100, {2184, 270}},
             Case{false, WindowSystemDeviceType::Desktop, 900, {0, 0}},
         }) {
        device.type = c.device;
        const Vector2 size = calculate.GetBannerSizeForWidthUi(c.widthUi, {c.adaptive});
        EXPECT_FLOAT_EQ(size.x, c.expected.x) << c.adaptive << " " << int(c.device) << " " << c.widthUi;
        EXPECT_FLOAT_EQ(size.y, c.expected.y) << c.adaptive << " " << int(c.device) << " " << c.widthUi;
    }

    // A size asset that could not be loaded leaves no room, as a device type without an entry does.
    sizes = nullptr;
    // The last device type was Desktop, which gives zero in either case. What this adds is that
    // the missing asset is asked for without failing.
    const Vector2 none = calculate.GetBannerSizeForWidthUi(900, {false});
    EXPECT_FLOAT_EQ(none.x, 0);
    EXPECT_FLOAT_EQ(none.y, 0);
}

TEST_F(GameBanner, AFallbackBannerStandsAfterTheNetworksAndNoViewShowsIt) {
    // Set before the start, as the bindings are read when the project's container is built.
    game.installProject = [](Container& project) {
        // Neither the view-model configuration nor the view is read: no view shows this type.
        InstallerAdsBannerFallback::Install(project, Resource{}, {}, ConfigAdUnit{.unitId = "house"});
    };
    game.Start();
    game.OpenPuzzle();
    game.WaitUntil([&] { return Sdk().BannerVisible("jigsaw_banner"); });

    std::vector<std::string> providers;
    // The order of this list is the order in which banners are tried, so the network's own has to
    // come first for the house banner to be a fallback.
    for (IProviderBannerAd* provider : ProjectContainer().ResolveAll<IProviderBannerAd>())
        providers.push_back(provider->GetAds().ToString());
    EXPECT_THAT(providers, ElementsAre("BannerType: network, ADUnit: jigsaw_banner",
                                       "BannerType: placeholder, ADUnit: house"));
    // Time for several more attempts. A call naming the house unit would mean that the fallback
    // had been sent to the SDK as if it were a network banner.
    game.Seconds(3);
    EXPECT_THAT(Sdk().Calls(), testing::Not(Contains(testing::HasSubstr("house"))));
}

/// A pre-bidding SDK that writes down what it is asked, in order, and answers when the test says.
class BiddingOfTheTest final : public IAdBidding {
public:
    // Keeps the callbacks instead of calling them, so the test can answer at a moment of its
    // choice. The number tells in the record which request a call was made on.
    class Request final : public IAdBiddingBannerRequest {
    public:
        Request(std::vector<std::string>& calls, int number) : _calls(calls), _number(number) {}

        void SetOnFailure(Callback<std::string> callback) override {
            Call("failure callback");
            onFailure = std::move(callback);
        }
        void SetOnSuccess(Callback<std::string> callback) override {
            Call("success callback");
            onSuccess = std::move(callback);
        }
        void Load() override { Call("load"); }
        void DestroyFetchManager() override { Call("destroy"); }

        Callback<std::string> onFailure;
        Callback<std::string> onSuccess;

    private:
        void Call(std::string_view what) { _calls.push_back(fmt::format("{} {}", what, _number)); }

        // Refers to the list of the fake that made the request, so the request must not outlive
        // that fake.
        std::vector<std::string>& _calls;
        int _number;
    };

    void Initialize(std::string) override {}
    bool IsInitialized() const override {
        // The question itself is part of the record, which is why the list is mutable: this method
        // is const.
        calls.emplace_back("initialised?");
        return initialized;
    }
    void SetAdNetwork(std::string) override {}
    void SetLogging(bool) override {}
    void SetGeoLocation(bool) override {}
    std::unique_ptr<IAdBiddingBannerRequest> CreateBannerRequest(int width, int height,
                                                                 std::string slotId) override {
        calls.push_back(fmt::format("create {}x{} {}", width, height, slotId));
        auto request = std::make_unique<Request>(calls, ++_made);
        // The caller owns the request, and this only points at the newest one. It is good until
        // the owner lets go of it.
        last = request.get();
        return request;
    }

    // Hands the list over and leaves an empty one, so an expectation sees the calls made since the
    // one before.
    std::vector<std::string> Calls() { return std::exchange(calls, {}); }

    mutable std::vector<std::string> calls;
    bool initialized = true;
    Request* last = nullptr;

private:
    int _made = 0;
};

struct BannerOf final : IProviderBannerAd {
    BannerOf(std::string type, std::string unit) : info{std::move(type), std::move(unit)} {}
    ContainerBannerAdInfo GetAds() override { return info; }

    ContainerBannerAdInfo info;
};

// The unit is returned by reference, so it has to be held in a member rather than made in the
// call.
struct SlotOfTheTest final : IProviderAdUnit {
    const std::optional<std::string>& GetAdUnit() override { return unit; }

    std::optional<std::string> unit = "slot";
};

class BannerBidding : public RuntimeTest {
protected:
    // The controller is made here and not in the constructor because the providers differ from
    // test to test. It is initialised before any event is raised.
    void Start(std::vector<IProviderBannerAd*> providers) {
        controller =
            std::make_unique<ControllerBannerBidding>(bus, std::move(providers), slot, bidding, mediation);
        controller->Initialize();
    }

    /// What the mediation was told of its banners' bids.
    std::vector<std::string> Told() const {
        std::vector<std::string> told;
        for (const std::string& call : mediation.Calls()) {
            if (call.find(" local ") != std::string::npos) told.push_back(call);
        }
        return told;
    }

    EventBus bus;
    SlotOfTheTest slot;
    BiddingOfTheTest bidding;
    StandInTextsOfTemplates texts;
    AdMediationStandIn mediation{texts};
    // Declared last and so destroyed first, while the bus, the slot and both SDK fakes it was
    // built with still exist.
    std::unique_ptr<ControllerBannerBidding> controller;
};

TEST_F(BannerBidding, EachRequestReplacesTheOneBeforeAndItsAnswerGoesToTheFirstNetworkBanner) {
    BannerOf fixed("placeholder", "fixed");
    BannerOf main("network", "main");
    BannerOf second("network", "second");
    // The first in the list is a placeholder and is passed over: the bid goes to main, the first
    // of type network, and second gets nothing.
    Start({&fixed, &main, &second});

    bus.Raise(EventAdsInitialized{});
    // Both callbacks are in place before load is called, so an answer that came at once would not
    // be lost.
    EXPECT_THAT(bidding.Calls(), ElementsAre("initialised?", "create 320x50 slot", "failure callback 1",
                                             "success callback 1", "load 1"));
    bidding.last->onSuccess("a bid");
    EXPECT_THAT(Told(), ElementsAre("banner main local bidding_response=a bid"));

    // The old request is destroyed before the new one is made, so there is one live request at a
    // time.
    bus.Raise(EventAdsInitialized{});
    EXPECT_THAT(bidding.Calls(), ElementsAre("initialised?", "destroy 1", "create 320x50 slot",
                                             "failure callback 2", "success callback 2", "load 2"));
    // A failure is passed on too, to the same banner but under a key of its own. The earlier
    // response stays in the record above it.
    bidding.last->onFailure("timeout");
    EXPECT_THAT(Told(), ElementsAre("banner main local bidding_response=a bid",
                                    "banner main local bidding_error=timeout"));
}

TEST_F(BannerBidding, AStartWithoutThePreBiddingSdkAsksNothingAndAnAnswerWithoutANetworkBannerIsDropped) {
    BannerOf fixed("placeholder", "fixed");
    Start({&fixed});
    // The SDK is asked whether it is ready, and on a no the handling ends before a request is
    // made.
    bidding.initialized = false;
    bus.Raise(EventAdsInitialized{});
    EXPECT_THAT(bidding.Calls(), ElementsAre("initialised?"));

    // The readiness is asked for again at the next event, so an SDK that was late the first time
    // is used from then on.
    bidding.initialized = true;
    bus.Raise(EventAdsInitialized{});
    // A request is made even though no provider is of type network, and both kinds of answer have
    // to end quietly without a banner to go to.
    bidding.last->onSuccess("a bid");
    bidding.last->onFailure("timeout");
    EXPECT_THAT(Told(), testing::IsEmpty());
}

}  // namespace
}  // namespace jigsaw
