/*
 * Checks how an ad unit id is chosen for a format: the remote text first, then the first entry of
 * the asset whose condition is met. The fixture feeds the provider through lambdas that read its
 * own fields, so a test changes the remote text, the flag or the asset while a provider lives and
 * sees whether the provider notices.
 */
#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>

#include "app/values/provider_dynamic_resolve.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/serialize.hpp"
#include "engine/scene/context.hpp"
#include "features/ads/core/key_ad_placement.hpp"
#include "features/ads/units/provider_ad_unit.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::HasSubstr;

// Stands behind the entry "flagged"; the asset names it by its class.
struct ConditionFlag final : ICondition<> {
    bool IsSatisfied() const override { return on; }
    bool on = false;
};

/// The asset of the game's shape: per format, entries in priority order, some behind a condition.
class AdUnits : public RuntimeTest {
protected:
    AdUnits() { container.BindInstance(flag); }

    // Makes a new provider at each call, so an id kept by an earlier one cannot leak into the next
    // case.
    ProviderAdUnit UnitOf(std::string_view adFormat) {
        return {config, remote, ConfigAdFormat(std::string(adFormat))};
    }

    ConditionFlag flag;
    Container& container = ProjectContainer();
    std::shared_ptr<ProviderDynamicResolve<ICondition<>>> conditions =
        container.Instantiate<ProviderDynamicResolve<ICondition<>>>();
    std::shared_ptr<ContainerConfigAdUnits> asset =
        std::make_shared<ContainerConfigAdUnits>(FromYaml<ContainerConfigAdUnits>(R"(_mapConfigs:
  banner: [{unitId: flagged, conditionApply: ConditionFlag}, {unitId: plain}]
  rewarded: [{unitId: stale, conditionApply: ConditionNobodyWrote}, {unitId: plain}])"));
    ProviderValueExpr<std::shared_ptr<ContainerConfigAdUnits>> assetProvider{[this] { return asset; }};
    // Holds on to the two members above, and members are built in the order of declaration, so it
    // has to stay below them.
    ProviderConfigAdUnit config{assetProvider, *conditions};
    std::string remoteText;
    ProviderValueExpr<std::string> remote{[this] { return remoteText; }};
};

TEST_F(AdUnits, TheRemoteValueComesFirstThenTheFirstEntryWhoseConditionHolds) {
    struct Case {
        bool flagOn;
        std::string remote;
        std::string expected;
    };
    for (const Case& c :
         {Case{false, "", "plain"}, Case{true, "", "flagged"}, Case{false, "remote", "remote"}}) {
        flag.on = c.flagOn;
        remoteText = c.remote;
        EXPECT_EQ(UnitOf(KeyAdFormat::Banner).GetAdUnit(), c.expected) << c.flagOn << " '" << c.remote << "'";
    }
}

// The entry "stale" names a class that does not exist. It is still chosen over "plain" behind it,
// and the error in the log is the only sign of the wrong name.
TEST_F(AdUnits, AConditionOfNoKnownClassCountsAsMet) {
    EXPECT_EQ(config.ProvideConfigAdUnit(KeyAdFormat::Rewarded).unitId, "stale");
    EXPECT_THAT(log.TakeErrors(), testing::Contains(HasSubstr("ConditionNobodyWrote")));
}

TEST_F(AdUnits, AFoundIdIsKeptForTheRunAndAMissingOneIsLookedForAgain) {
    ProviderAdUnit banner = UnitOf(KeyAdFormat::Banner);
    ASSERT_EQ(banner.GetAdUnit(), "plain");
    // Either change alone would give a new provider another id; this one keeps "plain".
    flag.on = true;
    remoteText = "remote";
    EXPECT_EQ(banner.GetAdUnit(), "plain");

    ProviderAdUnit interstitial = UnitOf(KeyAdFormat::Interstitial);
    remoteText.clear();
    // The asset has no interstitial entries and the remote text is empty, so nothing is found and
    // nothing is kept: the entry added next is picked up by the same provider.
    EXPECT_EQ(interstitial.GetAdUnit(), std::nullopt);
    asset->_mapConfigs.emplace(KeyAdFormat::Interstitial, std::vector<ConfigAdUnit>{{.unitId = "late"}});
    EXPECT_EQ(interstitial.GetAdUnit(), "late");
}

}  // namespace
}  // namespace jigsaw
