/*
 * Checks how a widget's look follows the readiness of its ad. A component on the view model
 * listens to the bus and passes each change on to the modules bound to that view model, and each
 * module then asks the provider about its own placement. The last test covers the pool from which
 * such components are taken and to which they return.
 */
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/serialize.hpp"
#include "events/bus/event_bus.hpp"
#include "features/ads/fullscreen/provider_model_ad_fullscreen.hpp"
#include "features/ads/widgets/module_ad_availability.hpp"
#include "support/runtime_test.hpp"
#include "ui/viewmodels/core/view_model.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

/// Ready for the placements that the test names.
class ReadyWhere final : public IProviderModelAdFullScreen {
public:
    // Answers from the list as it is at the moment of the call, so a test changes the readiness by
    // assigning placements and then has to call Changed for the modules to ask again.
    ModelAdFullScreen GetReadyAd(std::string_view adFormat, std::string_view placement) const override {
        const bool ready = std::ranges::find(placements, placement) != placements.end();
        return {std::string(adFormat), std::string(placement), {ready}, std::string(adFormat)};
    }
    bool ShouldWaitPlacementToBeReady(std::string_view, std::string_view) const override { return true; }

    std::vector<std::string> placements;
};

// Records each look instead of drawing it, so a test can check the order and also that no look was
// shown twice.
class ShownLook final : public ModuleAdAvailability {
public:
    explicit ShownLook(std::string at) {
        // Set directly here, in place of the fields that a configuration would fill.
        placement = std::move(at);
        adFormat = "rewarded";
    }

    std::vector<std::string> looks;

protected:
    void CleanupView() override { looks.push_back("neutral"); }
    void OnShowAdAvailability(bool adAvailable) override { looks.push_back(adAvailable ? "on" : "off"); }
};

class AdAvailability : public RuntimeTest {
protected:
    AdAvailability() {
        auto component = std::make_shared<ComponentViewModelAdAvailability>();
        // The component gets its bus and provider before it is attached, so a module that binds
        // later finds it ready to answer.
        component->OnSpawn(bus, provider);
        viewModel->AddComponent(component);
    }

    // The event names a placement that no module has and calls it ready. A module that trusted the
    // event instead of asking for its own placement would show the wrong look.
    void Changed() { bus.Raise(EventAdAvailabilityChanged{"rewarded", "elsewhere", {true}}); }

    EventBus bus;
    ReadyWhere provider;
    ViewModelPtr viewModel = std::make_shared<ViewModelWidget>(MakeContext(), nullptr);
};

TEST_F(AdAvailability, EachModuleAsksForItsOwnPlacementOnEveryChangeUntilItLetsGo) {
    ShownLook claim("rewarded_dialog_final_reward");
    ShownLook shop("rewarded_screen_shop_coins");
    claim.DoPassViewModel(viewModel);
    shop.DoPassViewModel(viewModel);

    provider.placements = {"rewarded_screen_shop_coins"};
    Changed();
    // A module that is switched off does not need its ad and shows "on"; switched on again, it
    // goes back to the real "off". After the cleanup it shows the neutral look and no longer hears
    // the change below, which only the shop module follows.
    claim.SetEnabled(false);
    claim.SetEnabled(true);
    claim.CleanupViewModel();
    provider.placements = {"rewarded_dialog_final_reward"};
    Changed();

    EXPECT_THAT(claim.looks, ElementsAre("off", "off", "on", "off", "neutral"));
    EXPECT_THAT(shop.looks, ElementsAre("off", "on", "off"));
}

TEST_F(AdAvailability, AViewModelWithoutItShowsTheNeutralLookAndCountsAsAvailable) {
    ShownLook module("rewarded_dialog_final_reward");
    // This view model has no component, so there is nobody to ask: binding gives the neutral look
    // and switching on counts as available.
    module.DoPassViewModel(std::make_shared<ViewModelWidget>(MakeContext(), nullptr));
    module.SetEnabled(true);
    EXPECT_THAT(module.looks, ElementsAre("neutral", "on"));
}

// The configuration names the ad; whether it is needed is the code's to say, so a module always starts
// switched on and showing its ad's real readiness.
TEST_F(AdAvailability, AModuleFromItsConfigurationStartsSwitchedOn) {
    // The key "enabled" is refused with an error rather than ignored, so an asset cannot seem to
    // set it.
    EXPECT_THROW(FromYaml<std::shared_ptr<WindowComponentModule>>(
                     "{type: ModuleAdAvailabilityGrayscale, adFormat: rewarded, "
                     "placement: rewarded_dialog_final_reward, enabled: false}"),
                 AssetError);
    ShownLook module("rewarded_dialog_final_reward");
    module.DoPassViewModel(viewModel);
    EXPECT_THAT(module.looks, ElementsAre("off"));
}

// A view model's component comes from the pool, goes back when the view model is disposed, and serves the
// next view model as a new one would: it relays each change once.
TEST_F(AdAvailability, TheComponentIsReusedOnlyOnceItsViewModelIsDisposed) {
    BuilderViewModelAdAvailability builder(bus, provider);
    const ConfigViewModelWidgetAsset config;
    const auto build = [&] {
        auto built = std::make_shared<ViewModelWidget>(MakeContext(), nullptr);
        builder.Build(*built, *built->Context(), config);
        return built;
    };
    const auto componentOf = [](const ViewModelPtr& built) {
        return built->GetComponent<ComponentViewModelAdAvailability>();
    };
    ViewModelPtr first = build();
    const ViewModelPtr second = build();
    // A weak pointer, so that the test itself does not keep the component alive and the check
    // below speaks for the pool.
    const std::weak_ptr<ComponentViewModelAdAvailability> pooled = componentOf(first);
    EXPECT_NE(componentOf(second), pooled.lock()) << "a component in use is not handed out";

    first->Dispose();
    // Drops the test's last hold on the view model; what remains of the component is then kept by
    // the pool.
    first.reset();
    ASSERT_FALSE(pooled.expired()) << "the pool keeps it";
    const ViewModelPtr third = build();
    EXPECT_EQ(componentOf(third), pooled.lock());

    ShownLook module("rewarded_dialog_final_reward");
    module.DoPassViewModel(third);
    Changed();
    // One look from the binding and one from the single change. A subscription left over from the
    // component's first use would add a third.
    EXPECT_THAT(module.looks, ElementsAre("off", "off"));
}

}  // namespace
}  // namespace jigsaw
