/*
 * Delivers level definitions to the tag service one after another and checks which level ids it
 * lists under a tag. The lists only grow here, and a level delivered again is not listed twice.
 */
#include "features/catalogue/tags/service_levels_tags.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

std::shared_ptr<IConfigLevel> Definition(std::string id, std::vector<std::string> tags) {
    auto config = std::make_shared<ConfigLevel>(std::move(id));
    config->AddComponent(ComponentConfigLevelTags{.Tags = std::move(tags)});
    return config;
}

TEST(ServiceLevelsTags, ALevelJoinsEachOfItsTagsOnceInTheOrderOfFirstDeliveryAndIsNeverTakenOut) {
    ServiceLevelsTags tags;
    const auto& unseen = tags.GetLevelsIdsByTag("art");
    tags.OnReceivedConfig(Definition("cat", {"animals", "pets", "animals"}));
    // Taken before dog arrives and read after it, so the reference has to stay good while more
    // tags and levels are added.
    const auto& pets = tags.GetLevelsIdsByTag("pets");
    tags.OnReceivedConfig(Definition("plain", {}));
    tags.OnReceivedConfig(Definition("vase", {"art"}));
    tags.OnReceivedConfig(Definition("dog", {"pets"}));
    // Cat was already under pets and must not appear there again. Art with a capital letter is a
    // different tag from art.
    tags.OnReceivedConfig(Definition("cat", {"pets", "Art"}));
    // This definition no longer names art, yet vase stays listed there.
    tags.OnReceivedConfig(Definition("vase", {"food"}));

    EXPECT_THAT(tags.GetLevelsIdsByTag("animals"), ElementsAre("cat"));
    EXPECT_THAT(pets, ElementsAre("cat", "dog"));
    EXPECT_THAT(tags.GetLevelsIdsByTag("Art"), ElementsAre("cat"));
    EXPECT_THAT(tags.GetLevelsIdsByTag("food"), ElementsAre("vase"));
    EXPECT_THAT(tags.GetLevelsIdsByTag("art"), ElementsAre("vase"));
    // What an unseen tag gave is the empty collection that every caller shares, which nothing fills.
    EXPECT_THAT(unseen, IsEmpty());
    EXPECT_EQ(&tags.GetLevelsIdsByTag("never"), &unseen);
}

}  // namespace
}  // namespace jigsaw
