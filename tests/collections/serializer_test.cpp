/*
 * Checks that a fallback replaces JSON null or blank text for pointers and vectors, while a plain
 * Vector2 throws instead.
 */
#include "collections/serializer.hpp"

#include <gmock/gmock.h>

namespace jigsaw {
namespace {

TEST(Serializer, TheDefaultStandsInOnlyForWhatCanBeAbsent) {
    const SerializerJson serializer;
    const auto fallback = std::make_shared<Vector2>();

    for (const char* nothing : {"null", "", " \n"}) {
        EXPECT_EQ(serializer.Deserialize(nothing, fallback), fallback);
        EXPECT_THAT(serializer.Deserialize<std::vector<int>>(nothing, {1}), testing::ElementsAre(1));
        EXPECT_THROW(serializer.Deserialize(nothing, Vector2::One), JsonError);
    }
    EXPECT_EQ(*serializer.Deserialize(serializer.Serialize(Vector2{1, 2.5f}), fallback), (Vector2{1, 2.5f}));
    // Malformed text is an error even for a type that has a fallback, so broken data is not
    // mistaken for absent data.
    EXPECT_THROW(serializer.Deserialize("{", fallback), JsonError);
}

}  // namespace
}  // namespace jigsaw
