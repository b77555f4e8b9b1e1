/*
 * Builds a provider over a catalogue of three cuttings and two configs, then checks which set-ups
 * and cuttings it offers for a level and which it takes as the default. The small fakes let the
 * test change a config while the provider lives, and the later answers must follow without it
 * being built again. The second test fixes the JSON names of a saved set-up and the field that the
 * default config can't do without.
 */
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"

#include <gmock/gmock.h>

#include "engine/reflect/serialize.hpp"
#include "engine/resources/resource_holder.hpp"
#include "features/catalogue/core/config_levels.hpp"
#include "puzzle/atlas/atlas.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

template <class T>
struct RemoteValue final : IProviderValue<T> {
    T Value() override { return value; }
    void Change(T changed) {
        // Stored before the listeners are told, so a listener that calls Value() from its handler
        // reads the new value.
        value = std::move(changed);
        this->OnChanged(value);
    }
    T value;
};

// Hands out a pointer to its own member, so it has to outlive whoever keeps that pointer.
struct Cuttings final : IProviderAtlasPuzzle {
    std::shared_ptr<const IModelAtlasLevel> LoadAtlasPuzzle(std::string_view, ResourceHolder) const override {
        return nullptr;
    }
    std::vector<const IContainerAtlasInfo*> GetContainersAtlases() const override { return {&catalogue}; }
    ContainerAtlasInfo catalogue;
};

ModelLevel LevelOfType(std::string type) {
    auto config = std::make_shared<ConfigLevel>("level");
    // An empty type leaves the component out, which gives a level that no daily limit applies to.
    if (!type.empty()) config->AddComponent(ComponentConfigLevelType{.Type = std::move(type)});
    return ModelLevel(std::move(config));
}

template <class Variants>
std::vector<std::string> Named(const Variants& variants) {
    std::vector<std::string> names;
    for (const auto& variant : variants) {
        std::string name = variant.cuttingId;
        // A set-up gets a plus when it is rotated; for a type without modeRotation the branch is
        // dropped at compile time, so cuttings pass through here too.
        if constexpr (requires { variant.modeRotation; }) name += variant.modeRotation ? "+" : "";
        names.push_back(name);
    }
    return names;
}

TEST(ProviderOptionsSetupPuzzle, EachCuttingGivesTwoSetUpsAndDailyLevelsFollowTheirCountsAsTheyChange) {
    Cuttings cuttings;
    // The count is the product of the sides: a has 16, b has 36 and c has 16, so 16 matches two
    // cuttings.
    cuttings.catalogue.atlases = {{.id = "a", .SizePieces = {4, 4}},
                                  {.id = "b", .SizePieces = {6, 6}},
                                  {.id = "c", .SizePieces = {2, 8}}};
    RemoteValue<ConfigOptionsSetupDefault> configDefault;
    configDefault.value = {.countPiecesDefault = 16, .modeRotation = false};
    RemoteValue<ConfigLevelsDaily> configDaily;
    configDaily.value.countPiecesList = {16};
    HandlerOptionsVariantsDaily daily(configDaily);
    HandlerOptionsVariantsDefault rest;
    ProviderOptionsSetupPuzzle provider(cuttings, configDefault, {&daily, &rest});
    provider.Initialize();

    EXPECT_THAT(Named(provider.GetAllOptionsVariants()), ElementsAre("a+", "a", "b+", "b", "c+", "c"));
    EXPECT_THAT(Named(provider.GetAllCuttingVariants()), ElementsAre("a", "b", "c"));
    EXPECT_EQ(provider.GetCountPiecesForCuttingId("b"), 36);
    // An unknown id is answered with zero or with an empty set-up, not with an exception.
    EXPECT_EQ(provider.GetCountPiecesForCuttingId("z"), 0);
    EXPECT_EQ(provider.GetOptions("b", false).ToString(), "CountPieces: 36, ModeRotation: False");
    EXPECT_TRUE(provider.GetOptions("z", true).IsEmpty());
    // The first cutting of the count, in catalogue order.
    EXPECT_THAT(Named(std::vector{provider.GetDefaultOptions().OptionsSetupPuzzle}), ElementsAre("a"));

    EXPECT_THAT(Named(provider.GetOptionsVariants(LevelOfType("daily"))), ElementsAre("a+", "a", "c+", "c"));
    EXPECT_THAT(Named(provider.GetCuttingVariants(LevelOfType("daily"))), ElementsAre("a", "c"));
    EXPECT_EQ(Named(provider.GetOptionsVariants(LevelOfType(""))).size(), 6u);
    // Taken while 16 is still allowed and read after the list is emptied. An empty list of counts
    // means no variants for daily levels, not freedom from the limit.
    const auto walkedLater = provider.GetOptionsVariants(LevelOfType("daily"));
    configDaily.Change({.countPiecesList = {}});
    EXPECT_THAT(Named(walkedLater), IsEmpty());

    // No cutting has 100 pieces, and the default is then empty instead of falling back to another
    // cutting.
    configDefault.Change({.countPiecesDefault = 100});
    EXPECT_TRUE(provider.GetDefaultOptions().OptionsSetupPuzzle.IsEmpty());
    EXPECT_TRUE(provider.GetDefaultOptions().Cutting.IsEmpty());
}

TEST(ProviderOptionsSetupPuzzle, ASetUpIsSavedUnderItsShortNamesAndTheDefaultNeedsItsCount) {
    EXPECT_EQ(ToJson(OptionsSetupPuzzle{"a", {4, 5}, true}), R"({"c":"a","s":{"x":4,"y":5},"r":true})");
    EXPECT_THROW(FromJson<ConfigOptionsSetupDefault>(R"({"mode_rotation_default":true})"), std::exception);
    EXPECT_EQ(FromJson<ConfigOptionsSetupDefault>(R"({"size_default_first_session":16})").countPiecesDefault,
              16);
}

}  // namespace
}  // namespace jigsaw
