/*
 * Checks condition assets read from YAML: how a chain combines its entries, when bad input throws,
 * and how a candidate value is handed down. The fixture binds one switchable condition in a
 * container, and `Holds` loads, injects and evaluates a chain in one step. The tests with numbers
 * need no container, since their conditions compare against a loaded limit.
 */
#include "app/conditions/condition_asset.hpp"

#include <fmt/format.h>

#include "app/values/installer_asset_inject.hpp"
#include "engine/core/files.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/serialize.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

struct ConditionIsDaylight final : Condition<> {
    bool IsSatisfied() const override { return isDay; }

    bool isDay = true;
};

class ConditionAssets : public RuntimeTest {
protected:
    ConditionAssets() {
        Assets::AddRoot(DataFolder());
        container.Bind<ProviderDynamicResolve<ICondition<>>>();
        container.Bind<ConditionIsDaylight>();
    }

    // An exception from loading, injecting or evaluating leaves through here alike, so a test that
    // must tell these stages apart builds its chain itself.
    bool Holds(const std::string& fields) {
        const auto chain = FromYaml<std::shared_ptr<ConditionChainAsset<>>>(fields);
        container.Inject(*chain);
        return chain->IsSatisfied();
    }

    Container container;
    const std::string day = "{type: ContainerConditionType, condition: ConditionIsDaylight}";
    const std::string night = "{type: ContainerConditionType, condition: ConditionIsDaylight, value: false}";
    // Throws once it is evaluated, so a chain that holds this entry and still answers has stopped
    // before it.
    const std::string unknown = "{type: ContainerConditionType, condition: Nobody}";
};

TEST_F(ConditionAssets, AChainStopsAtTheDecidingEntry) {
    // With no entries, And holds and Or does not.
    EXPECT_TRUE(Holds("{typeChain: And}"));
    EXPECT_FALSE(Holds("{typeChain: Or}"));
    // No `typeChain` is given and the chain acts as And: `day` holds, `night` fails and decides,
    // `unknown` is not reached.
    EXPECT_FALSE(Holds(fmt::format("_conditions: [{}, {}, {}]", day, night, unknown)));
    EXPECT_TRUE(Holds(fmt::format("typeChain: Or\n_conditions: [{}, {}, {}]", night, day, unknown)));
}

TEST_F(ConditionAssets, MisuseThrowsWhenItIsReached) {
    // Loading and injecting stand outside the expectations, which shows that the bad number passes
    // both and throws only on evaluation, the second time as well as the first.
    const auto chain = FromYaml<std::shared_ptr<ConditionChainAsset<>>>("{typeChain: 2}");
    container.Inject(*chain);
    EXPECT_THROW(chain->IsSatisfied(), std::out_of_range) << "a number that names no way to chain loads";
    EXPECT_THROW(chain->IsSatisfied(), std::out_of_range);
    EXPECT_TRUE(Holds("{typeChain: 0}"));
    EXPECT_FALSE(Holds("{typeChain: 1}"));
    EXPECT_THROW(Holds("{typeChain: Xor}"), AssetError) << "a name must be one";
    EXPECT_THROW(Holds("_conditions: [null]"), NullError);
    EXPECT_THROW(Holds("_conditions: [ContainerConditionAsset]"), NullError);
    EXPECT_THROW(Holds("_conditions: [" + unknown + "]"), NullError);
    // Exactly one error is logged in this test, by the entry with the unknown type; the other
    // failures only throw.
    EXPECT_THAT(log.TakeErrors(), testing::ElementsAre("Type Nobody doesn't exist"));
}

TEST_F(ConditionAssets, AChainThatAnotherUsesWorksOnceItIsListedForInjection) {
    WriteFile(DataFolder() / "by_day.yaml", "type: ConditionChainAsset\n_conditions: [" + day + "]");
    WriteFile(DataFolder() / "config/asset_inject.yaml", "injects: [by_day]");
    const std::string notByDay =
        "_conditions: [{type: ContainerConditionAsset, condition: by_day, value: false}]";
    // `by_day` is on file but not yet installed for injection, so evaluating it through another
    // chain throws.
    EXPECT_THROW(Holds(notByDay), std::logic_error);

    InstallerAssetInject::Install(container, Assets::Load<ConfigAssetInject>("config/asset_inject")->injects);
    container.Build();

    // It is day, so `by_day` holds and `value: false` turns that into false; clearing `isDay`
    // below flips the answer, which shows that the asset reads the container's own instance.
    EXPECT_FALSE(Holds(notByDay));
    container.Resolve<ConditionIsDaylight>().isDay = false;
    EXPECT_TRUE(Holds(notByDay));
}

struct NumberAbove final : ConditionAsset<int> {
    int limit = 0;

    // Strictly above: 5 does not pass a limit of 5.
    bool IsSatisfiedBy(const int& number) const override { return number > limit; }
    static void Describe(Fields<NumberAbove>& fields) { fields("limit", &NumberAbove::limit); }
};

using NumberCombination = ConditionCombineAsset<int>;
JIGSAW_TYPE(NumberAbove);
JIGSAW_TYPE(NumberCombination);

TEST_F(ConditionAssets, TheCandidateReachesEveryAsset) {
    const auto chain = FromYaml<ConditionChainAsset<int>>(R"(
typeChain: Or
conditions:
  - {type: NumberAbove, limit: 100}
  - type: NumberCombination
    typeCombine: AndNot
    conditionLeft: {type: NumberAbove, limit: 1}
    conditionRight: {type: NumberAbove, limit: 5}
)");
    // 1 passes no limit; 3 is above 1 and not above 5; 6 is above both, so AndNot fails; 101
    // passes the first entry.
    for (const auto& [number, holds] : {std::pair{1, false}, {3, true}, {6, false}, {101, true}}) {
        EXPECT_EQ(chain.IsSatisfiedBy(number), holds) << number;
    }

    const auto unknownKinds = FromYaml<ConditionChainAsset<int>>(R"(
typeChain: 5
conditions:
  - {type: NumberCombination, typeCombine: 4, conditionLeft: {type: NumberAbove}}
)");
    EXPECT_THROW(unknownKinds.IsSatisfiedBy(1), std::out_of_range);
    // The combination alone, with both sides set, so that neither the chain's number nor an absent
    // side can be what throws.
    const auto unknownCombination = FromYaml<NumberCombination>(
        "{typeCombine: 4, conditionLeft: {type: NumberAbove}, conditionRight: {type: NumberAbove}}");
    EXPECT_THROW(unknownCombination.IsSatisfiedBy(1), std::out_of_range);
}

}  // namespace
}  // namespace jigsaw
