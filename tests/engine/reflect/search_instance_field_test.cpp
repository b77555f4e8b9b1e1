/*
 * Matches a pattern against the text of a record's described fields, with plain members tried
 * first and getters only if no member fits. Card supplies a text, a number, a getter and a null
 * pointer, so that each pattern turns on one rule.
 */
#include "engine/reflect/search_instance_field.hpp"

#include <gmock/gmock.h>

#include <memory>

namespace jigsaw {
namespace {

struct Card {
    static void Describe(Fields<Card>& fields) {
        fields("label", [](Card& card) { return "label of " + card.name; });
        fields("name", &Card::name);
        fields("count", &Card::count);
        fields("owner", &Card::owner);
    }

    std::string name = "sunset";
    int count = 12;
    // Stays null, which is what the pattern "null" must not find.
    std::shared_ptr<Card> owner;
};

TEST(SearchInstanceField, MatchesTheTextOfAnyFieldOrGetter) {
    const Card card;
    for (const auto& [pattern, matches] : std::vector<std::pair<std::string, bool>>{
             {"sun", true},          // a text member, without its quotes
             {"1", true},            // a number, as written
             {"label of", true},     // a getter
             {"\"sunset\"", false},  // texts are not quoted
             {"null", false},        // null values are skipped
             {"moon", false},
         }) {
        EXPECT_EQ(SearchInstanceField::MatchInstance(pattern, card), matches) << pattern;
    }
}

struct Throwing {
    static void Describe(Fields<Throwing>& fields) {
        // Described before the name, so a search in plain description order would throw even for
        // "found".
        fields("broken", [](Throwing&) -> int { throw std::runtime_error("getter"); });
        fields("name", &Throwing::name);
    }
    std::string name = "found";
};

TEST(SearchInstanceField, TriesMembersBeforeGettersAndLetsAGetterFailureThrough) {
    EXPECT_TRUE(SearchInstanceField::MatchInstance("found", Throwing{}));
    // No member matches, so the getter runs and its exception reaches the caller.
    EXPECT_THROW(SearchInstanceField::MatchInstance("absent", Throwing{}), std::runtime_error);
}

}  // namespace
}  // namespace jigsaw
