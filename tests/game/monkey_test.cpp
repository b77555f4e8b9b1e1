/*
 * Plays the game at random from three fixed seeds, and passes when no MonkeyError comes up and the
 * log holds no error but those that the monkey itself recognises as scripted; a failure prints the
 * history of the play.
 */
#include "driver/game/monkey.hpp"

#include <fmt/format.h>

#include "support/game_test.hpp"

namespace jigsaw {
namespace {

class MonkeyTest : public GameTest, public testing::WithParamInterface<std::uint64_t> {};

// A short play; `jigsaw-monkey --frames 1000000` plays on for longer.
TEST_P(MonkeyTest, RandomPlayOnFailingStandInsBreaksNothing) {
    Monkey monkey(game, GetParam());
    try {
        monkey.Play(2400);
    } catch (const MonkeyError& error) {
        FAIL() << error.what();
    }
    std::vector<std::string> errors = log.TakeErrors();
    std::erase_if(errors, [&](const std::string& error) { return monkey.IsScripted(error); });
    EXPECT_THAT(errors, testing::IsEmpty()) << "After:\n" << monkey.History();
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, testing::Values(1, 2, 3));

}  // namespace
}  // namespace jigsaw
