#include "engine/reflect/enums.hpp"

#include <gmock/gmock.h>

namespace jigsaw {
namespace {

enum class Phase { Unknown = -1, Idle, Running, Paused, Done = 100 };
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

}  // namespace
}  // namespace jigsaw
