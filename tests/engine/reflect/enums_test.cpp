/*
 * Fixes how enumerators turn into names and back, on local enums with negative, sparse, flag and
 * byte-sized values. Listing and naming come first, then parsing by name, number or joined flags,
 * where a failure is an empty optional and not an exception.
 */
#include "engine/reflect/enums.hpp"

#include <gmock/gmock.h>

namespace jigsaw {
namespace {

enum class Phase { Unknown = -1, Idle, Running, Paused, Done = 100 };
// Far is the top bit, 2147483648, which does not fit an int, so the unsigned underlying type is
// needed for this to compile.
enum class Sides : std::uint32_t { None = 0, Left = 1, Right = 2, Far = 1u << 31 };
enum class Tiny : std::uint8_t { First, Last = 255 };
enum class Status { Ok = 200, NotFound = 404 };
JIGSAW_ENUM(Status, Ok, NotFound);

TEST(Enums, NamesAreFoundWithoutATable) {
    EXPECT_THAT(EnumValues<Phase>(), testing::ElementsAre(Phase::Unknown, Phase::Idle, Phase::Running,
                                                          Phase::Paused, Phase::Done));
    EXPECT_THAT(EnumValues<Tiny>(), testing::ElementsAre(Tiny::First, Tiny::Last));
    EXPECT_EQ(EnumName(Phase::Unknown), "Unknown");
    EXPECT_EQ(EnumName(Sides::Far), "Far");
    EXPECT_EQ(EnumName(Status::NotFound), "NotFound");
    // 3 is 1 + 2, so both flags are named. Phase 3 lies between Paused (2) and Done (100) and
    // falls back to its digits.
    EXPECT_EQ(EnumName(Sides{3}), "Left, Right");
    EXPECT_EQ(EnumName(Phase{3}), "3");
}

TEST(Enums, ParsingTakesNamesNumbersAndFlags) {
    EXPECT_EQ(ParseEnum<Phase>("running"), Phase::Running);
    EXPECT_EQ(ParseEnum<Phase>("100"), Phase::Done);
    EXPECT_EQ(ParseEnum<Sides>("Left | Right"), Sides{3});
    EXPECT_EQ(ParseEnum<Sides>("Left | Up"), std::nullopt);
    EXPECT_EQ(ParseEnum<Phase>(""), std::nullopt);
}

TEST(Enums, ANumberMustNameSomething) {
    EXPECT_EQ(ParseEnum<Sides>("3"), Sides{3});
    EXPECT_EQ(ParseEnum<Sides>("0"), Sides::None);
    // Neither a flag nor a sum of flags gives 4.
    EXPECT_EQ(ParseEnum<Sides>("4"), std::nullopt);
    EXPECT_EQ(ParseEnum<Phase>("42"), std::nullopt);
    EXPECT_EQ(ParseEnum<Status>("200"), Status::Ok);
    EXPECT_EQ(ParseEnum<Status>("201"), std::nullopt);
    EXPECT_EQ(ParseEnum<Tiny>("1"), std::nullopt);
    // It counts, and so 3 is no sum of 1 and 2.
    enum class Answer { Allow, Deny, Fail };
    EXPECT_EQ(ParseEnum<Answer>("2"), Answer::Fail);
    EXPECT_EQ(ParseEnum<Answer>("3"), std::nullopt);
}

}  // namespace
}  // namespace jigsaw
