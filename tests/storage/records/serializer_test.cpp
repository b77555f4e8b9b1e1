/*
 * Checks `SerializerJson` in both directions: values are written to compact JSON and read back,
 * with a default for input that holds nothing. Three outcomes are kept apart: an absent value
 * gives the default where the type can be absent, a null for a type that cannot raises
 * `NullError`, and text of the wrong form or kind raises `JsonError`.
 */
#include "storage/records/serializer.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/date_time.hpp"
#include "engine/core/errors.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw {
namespace {

enum class Mood { Calm, Busy };

// Holds one member of each kind under test. The order in `Describe` is the order in which the
// members are written.
struct Placed {
    Vector2 position;
    Vector4 tint;
    float scale = 0;
    Mood mood = Mood::Calm;
    std::string note;

    static void Describe(Fields<Placed>& fields) {
        fields("position", &Placed::position);
        fields("tint", &Placed::tint);
        fields("scale", &Placed::scale);
        fields("mood", &Placed::mood);
        fields("note", &Placed::note);
    }
};
JIGSAW_TYPE(Placed);

TEST(Serializer, TheDefaultStandsInOnlyForWhatCanBeAbsent) {
    const SerializerJson serializer;
    // Pointers are compared by address, so the checks below prove that this very object comes back
    // and not an equal copy.
    const auto fallback = std::make_shared<Vector2>();

    for (const char* nothing : {"null", "", " \n"}) {
        EXPECT_EQ(serializer.Deserialize(nothing, fallback), fallback);
        EXPECT_THAT(serializer.Deserialize<std::vector<int>>(nothing, {1}), testing::ElementsAre(1));
        EXPECT_THROW(serializer.Deserialize(nothing, Vector2::One), NullError) << "a vector has no null";
    }
    EXPECT_EQ(*serializer.Deserialize(serializer.Serialize(Vector2{1, 2.5f}), fallback), (Vector2{1, 2.5f}));
    EXPECT_THROW(serializer.Deserialize("{", fallback), JsonError);
    // A complete value followed by more text is an error too, not just a value that is cut off.
    EXPECT_THROW(serializer.Deserialize("{} {}", fallback), JsonError);
    EXPECT_EQ(serializer.Serialize(std::shared_ptr<Vector2>()), "null");
}

TEST(Serializer, WritesCompactlyWithVectorsAsObjectsAndFloatsAsShortAsTheyRead) {
    const SerializerJson serializer;
    // The float 0.1f is written as 0.1, the shortest text that reads back as the same float, while
    // whole numbers keep their ".0". The enum is written as its number, 1 for `Busy`.
    const Placed placed{.position = {1, 2.5f}, .tint = {0, 0, 0, 1}, .scale = 0.1f, .mood = Mood::Busy};

    const std::string text = serializer.Serialize(placed);
    EXPECT_EQ(text, R"({"position":{"x":1.0,"y":2.5},"tint":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
                    R"("scale":0.1,"mood":1,"note":""})");
    const Placed back = serializer.Deserialize<Placed>(text, {});
    EXPECT_EQ(back.position, placed.position);
    EXPECT_EQ(back.tint, placed.tint);
    // Compared exactly, without a tolerance, since the short text must lose nothing.
    EXPECT_EQ(back.scale, placed.scale);
    EXPECT_EQ(back.mood, placed.mood);
}

TEST(Serializer, ReadsAVectorByItsMembersAndFailsTheCallForAnythingElse) {
    const SerializerJson serializer;
    struct Case {
        const char* position;
        Vector2 read;
    };
    // An absent member stays 0, so {"y":3.0} reads as (0, 3). Capital names match as well, and the
    // surplus "z" is skipped.
    for (const Case& c : {Case{R"({"y":3.0})", {0, 3}}, Case{R"({"X":1,"Y":2})", {1, 2}},
                          Case{R"({"x":1,"y":2,"z":3})", {1, 2}}}) {
        const std::string text = std::string(R"({"position":)") + c.position + R"(,"Note":"n","other":1})";
        const Placed placed = serializer.Deserialize<Placed>(text, {});
        EXPECT_EQ(placed.position, c.read) << c.position;
        EXPECT_EQ(placed.note, "n") << "a member is matched ignoring case";
    }
    // A vector is read from an object alone; even an array of two numbers fails the whole call.
    for (const char* wrong : {"1", R"("x")", "[1, 2]"}) {
        EXPECT_THROW(serializer.Deserialize<Placed>(std::string(R"({"position":)") + wrong + "}", {}),
                     JsonError)
            << wrong;
    }
    // A null has no text to parse: it is a null error, not a conversion's.
    EXPECT_THROW(serializer.Deserialize<Placed>(R"({"position":null})", {}), NullError);
}

}  // namespace
}  // namespace jigsaw
