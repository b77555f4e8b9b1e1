/*
 * Exercises the JSON text layer on its own, then the reading and writing of C++ records that list
 * their fields in a static Describe function. Save and Tuned carry the field options under test,
 * from required and omitted fields to bounds, templates and link schemes. The same description
 * also serves the YAML reader, whose errors name a file and line where the JSON ones name a field.
 * Several failure cases also check that the refused value stays out of the message.
 */
#include "engine/reflect/json.hpp"

#include <gmock/gmock.h>

#include "engine/core/ordered_map.hpp"
#include "engine/reflect/serialize.hpp"
#include "engine/reflect/yaml.hpp"

namespace jigsaw {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

TEST(JsonText, SurvivesARoundTripInOrderAndKind) {
    // 1 and 1.0 must stay an integer and a float. The big number is above 2^53, so a detour
    // through a double would change its last digits.
    const std::string text =
        R"({"z":1,"a":1.0,"m":[null,true,-0.5,1.0e+20,{},[]],"t":"é \"\n","big":638500000000000001})";
    EXPECT_EQ(Json::Parse(text).Dump(), text);
    // A repeated key keeps its first place and takes its last value.
    EXPECT_EQ(Json::Parse(R"({"a": 1, "b": 2, "a": 3})").Dump(), R"({"a":3,"b":2})");
    EXPECT_EQ(Json::Parse(R"({"a":[1],"b":{}})").DumpIndented(),
              "{\n  \"a\": [\n    1\n  ],\n  \"b\": {}\n}");
}

TEST(JsonText, WritesFloatsByTheirOwnShortestDigits) {
    // Widened to a double, 0.1f would print as 0.10000000149011612. NaN and the infinities have no
    // JSON number, so they are written as texts.
    EXPECT_EQ(Json::Array({0.1f, 1.f, 0.1, NAN, -INFINITY}).Dump(), R"([0.1,1.0,0.1,"NaN","-Infinity"])");
    for (const float value : {1 / 3.f, 16777216.f, 1e-30f, std::numeric_limits<float>::max(), INFINITY}) {
        EXPECT_EQ(FromJson<float>(ToJson(value)), value);
    }
}

TEST(JsonText, WritesPlainAsciiAndPlainNumbersOnlyWhenAsked) {
    const Json value = Json::Object({{"\xc3\xa9", Json::Array({2.0, 1e20, "\xc3\xbc\x7f"})}});
    EXPECT_EQ(value.Dump(), "{\"\xc3\xa9\":[2.0,1.0e+20,\"\xc3\xbc\x7f\"]}");
    // 0x7F is ASCII already, yet this mode escapes it as well. Without the option it goes out as
    // it is.
    EXPECT_EQ(value.Dump({.asciiOnly = true, .plainFloats = true}), R"({"\u00e9":[2,1E+20,"\u00fc\u007f"]})");
    EXPECT_EQ(Json::Parse(value.Dump({.asciiOnly = true})), value);
}

TEST(JsonText, BrokenUtf8DoesNotMakeADocumentUnreadable) {
    // The byte 0xFF occurs nowhere in valid UTF-8. The replacement character takes its place, so
    // the rest of the text can still be read.
    EXPECT_EQ(Json::Parse(Json("a\xFF").Dump()).AsString(), "a\uFFFD");
}

TEST(JsonText, RefusesMalformedAndBottomlessTexts) {
    // The 100,000 open brackets must end in a JsonError and not in an exhausted stack, as
    // unlimited recursion would.
    for (const std::string& text :
         {std::string(), std::string("{"), std::string("1 2"), std::string(100'000, '[')}) {
        EXPECT_THROW(Json::Parse(text), JsonError) << text.substr(0, 10);
    }
    // The text may be a player's save, so the reason says where it breaks and never quotes what it read.
    for (const std::string text :
         {R"({"coins": secretvalue})", R"({"a": "secretvalue)", R"([1, secretvalue)"}) {
        EXPECT_THAT([&] { Json::Parse(text); },
                    ThrowsMessage<JsonError>(AllOf(HasSubstr("column"), Not(HasSubstr("secret")))))
            << text;
    }
}

enum class Mode { Plain, Rotated };

struct Stamped {
    DateTime time;

    static void Describe(Fields<Stamped>& fields) { fields("t", &Stamped::time); }
};

// As the first base, with a virtual destructor, it lies before Stamped on the usual ABIs. Stamped
// then starts at an offset inside Save, and a base field read without that adjustment would show
// up as a wrong time.
struct Padding {
    virtual ~Padding() = default;
    int padding = 0;
};

class Save : public Padding, public Stamped {
public:
    std::string id;
    Mode mode = Mode::Rotated;
    Mode named = Mode::Rotated;
    Vector2 position{1, 2.5f};
    std::optional<std::vector<int>> maybe;
    std::optional<std::string> note;
    OrderedMap<int, bool> byNumber;
    std::map<Mode, int> byMode;
    std::vector<int> seeded{7};
    int loads = 0;

    int Secret() const { return _secret; }

    // The order of these calls is the order of the output, so the base's "t" comes second, right
    // after "id".
    static void Describe(Fields<Save>& fields) {
        fields("id", &Save::id).Required();
        fields.Base<Stamped>();
        fields("mode", &Save::mode);
        fields("named", &Save::named).ByName();
        fields("position", &Save::position);
        fields("maybe", &Save::maybe);
        fields("note", &Save::note).OmitWhenNull();
        fields("byNumber", &Save::byNumber);
        fields("byMode", &Save::byMode);
        fields("seeded", &Save::seeded);
        fields("s", &Save::_secret);
        // A getter is written but has nothing to store into: "twice" in the input leaves the
        // record as it is.
        fields("twice", [](const Save& save) { return save._secret * 2; });
        // Left out in both directions. An input of 9 is ignored, and the hook below then counts
        // from 0 to 1.
        fields("loads", &Save::loads).NotInJson();
        fields.AfterLoad([](Save& save) { ++save.loads; });
    }

private:
    int _secret = 4;
};

TEST(JsonRecord, IsWrittenInTheOrderOfItsDescription) {
    Save save;
    save.time = DateTime(2024, 5, 1, 19, 0, 0, DateTimeKind::Utc).AddMilliseconds(250);
    // 36 stands before 4 to show that insertion order survives, where a map sorted by number would
    // swap them.
    save.byNumber = {{36, true}, {4, false}};
    save.byMode = {{Mode::Plain, 1}};

    // The same enum is a number in "mode", a name where ByName was asked for, and a name as a map
    // key. The empty "maybe" is written as null, while the empty "note" is missing because of
    // OmitWhenNull.
    EXPECT_EQ(ToJson(save), R"({"id":"","t":"2024-05-01T19:00:00.25Z","mode":1,"named":"Rotated",)"
                            R"("position":{"x":1.0,"y":2.5},"maybe":null,"byNumber":{"36":true,"4":false},)"
                            R"("byMode":{"Plain":1},"seeded":[7],"s":4,"twice":8})");

    const auto read = FromJson<Save>(ToJson(save));
    EXPECT_EQ(read.time, save.time);
    EXPECT_EQ(read.byNumber, save.byNumber);
    EXPECT_EQ(read.byMode, save.byMode);
}

TEST(JsonRecord, IsReadLenientlyAndFilledInPlace) {
    // Keys match in any case, and numbers and texts convert where nothing is lost: 5 to "5", "8"
    // and 9.0 to integers. Lists are appended to, so the default 7 stays in front, but a position
    // is built anew, so the missing x becomes 0 and not the default 1.
    const auto save = FromJson<Save>(R"({"ID":5, "unknown":{}, "named":"plain", "position":{"Y":3,"z":1},
                                         "maybe":[], "seeded":["8",9.0], "s":6, "twice":1, "loads":9})");

    EXPECT_EQ(save.id, "5");
    EXPECT_EQ(save.mode, Mode::Rotated);
    EXPECT_EQ(save.named, Mode::Plain);
    EXPECT_EQ(save.position, (Vector2{0, 3}));
    EXPECT_EQ(save.maybe, std::vector<int>());
    EXPECT_THAT(save.seeded, ElementsAre(7, 8, 9));
    EXPECT_EQ(save.Secret(), 6);
    EXPECT_EQ(save.loads, 1);
}

TEST(JsonRecord, WrongValuesFailWithTheirPath) {
    // 3000000000 is above 2147483647, the largest 32-bit int. A bad map key is reported by its
    // place, counted from 1, because the key itself may not be quoted.
    const std::pair<const char*, const char*> cases[] = {
        {R"({})", "Save requires 'id'"},
        {R"({"id":null})", "Save requires 'id'"},
        {R"(null)", "expected an object"},
        {R"({"id":"","s":1.5})", "s: the value is not an integer"},
        {R"({"id":"","s":3000000000})", "s: a number is out of range"},
        {R"({"id":"","s":"MARKER"})", "s: the value is not an integer"},
        {R"({"id":"","s":null})", "s: expected an integer"},
        {R"({"id":"","position":[1,2]})", "position: expected an object"},
        {R"({"id":"","byNumber":{"1":2,"MARKER":true}})", "byNumber: member 2: "},
        {R"({"id":"","mode":"MARKER"})", "mode: a name is no Mode (it has: "},
        {R"({"id":"","t":"MARKER"})", "t: the value is not a date"},
    };
    // A value comes from a file or from outside, and is never quoted: MARKER stands for it.
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { FromJson<Save>(text); },
                    ThrowsMessage<JsonError>(AllOf(HasSubstr(message), Not(HasSubstr("MARKER")),
                                                   Not(HasSubstr("1.5")), Not(HasSubstr("3000000000")))))
            << text;
    }
}

/// What comes from outside the game: a setting, a remote value.
struct Tuned {
    float delaySec = 0;
    OrderedMap<std::string, int> coins;
    std::string url;
    std::string link;
    Mode mode = Mode::Plain;

    // Within includes both ends and, on a map, applies to each value. TemplateOf(2) allows the
    // places {0} and {1}, while doubled braces are plain text.
    static void Describe(Fields<Tuned>& fields) {
        fields("delaySec", &Tuned::delaySec).Within(0, 60);
        fields("coins", &Tuned::coins).Within(0, 1000);
        fields("url", &Tuned::url).TemplateOf(2);
        fields("link", &Tuned::link).UrlOfScheme({"https", "content"});
        fields("mode", &Tuned::mode);
    }
};

TEST(JsonRecord, ValuesThatTheFieldCannotUseAreRefused) {
    // 1e308 is a valid double but exceeds the largest float, about 3.4e38, so it fails before the
    // bounds are looked at. "NaN" does convert to a float and is caught by the bounds. Mode has
    // just 0 and 1, which rules out 42.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"delaySec":-1})", "delaySec: a number is not within 0 and 60"},
        {R"({"delaySec":1e308})", "delaySec: a number is out of range"},
        {R"({"delaySec":"NaN"})", "is not within"},
        {R"({"coins":{"a":5,"b":-100000}})", "coins: a number is not within 0 and 1000"},
        {R"({"url":"{0}/{5}"})", "url: a text is no template of 2 values"},
        {R"({"url":"{1"})", "is no template"},
        {R"({"link":"nosuch://a/b"})", "link: a text is no address of a scheme in https, content"},
        {R"({"link":"pictures/a.jpg"})", "is no address"},
        {R"({"link":"http://a/b"})", "is no address"},
        {R"({"mode":42})", "mode: a number is no Mode"},
        {R"({"mode":"2"})", "mode: a name is no Mode"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_THAT([&] { FromJson<Tuned>(text); },
                    ThrowsMessage<JsonError>(AllOf(HasSubstr(message), Not(HasSubstr("308")),
                                                   Not(HasSubstr("42")), Not(HasSubstr("100000")))))
            << text;
    }

    const auto edge =
        FromJson<Tuned>(R"({"delaySec":60,"coins":{"a":0,"b":1000},"url":"{1}:{{0}}","mode":1})");
    EXPECT_EQ(edge.delaySec, 60);
    EXPECT_EQ(edge.mode, Mode::Rotated);
    EXPECT_EQ(FromJson<Tuned>(R"({"link":"HTTPS://a/{0}"})").link, "HTTPS://a/{0}") << "schemes ignore case";
    EXPECT_EQ(FromJson<Tuned>(R"({"url":""})").url, "") << "no template at all is one of its own";
}

TEST(YamlRecord, ValuesThatTheFieldCannotUseFailWithTheirLine) {
    for (const char* yaml :
         {"delaySec: 0\ncoins: {a: -1}", "delaySec: 0\nurl: '{2}'", "delaySec: 0\nmode: 7"}) {
        EXPECT_THAT([&] { YamlReader().Read<Tuned>(YamlNode::Parse(yaml, "tuned.yaml")); },
                    ThrowsMessage<AssetError>(HasSubstr("tuned.yaml:2")))
            << yaml;
    }
}

struct Link {
    std::shared_ptr<Link> next;

    static void Describe(Fields<Link>& fields) { fields("next", &Link::next); }
};

TEST(JsonRecord, ThatContainsItselfIsAnError) {
    const auto link = FromJson<std::shared_ptr<Link>>(R"({"next":{"next":null}})");
    EXPECT_EQ(ToJson(link), R"({"next":{"next":null}})");

    // Closes a ring of two links, which a writer that merely follows pointers would never finish.
    link->next->next = link;
    EXPECT_THROW(ToJson(link), JsonError);
    // Opens the ring again, as two shared pointers that hold each other would never free their
    // links.
    link->next = nullptr;
}

}  // namespace
}  // namespace jigsaw
