/*
 * Reads and writes single values: numbers, texts, dates and the small structs of axes or colour
 * channels. `CodecOfValue` passes JSON to the `Read` or `Write` overload of its type, and wraps
 * YAML text in a JSON string so that the same `Read` parses it. Vectors, rectangles and colours
 * are records instead, with short forms added in front. `ValueCodec` hands out one shared codec
 * per type.
 */
#include "engine/reflect/value_codecs.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/parse.hpp"
#include "engine/core/strings.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/json_converter.hpp"
#include "engine/reflect/theme.hpp"

namespace jigsaw::inline engine::codecs {
namespace {

// Reading is lenient where nothing is lost, since remote values are typed in by hand: 5, 5.0 and "5" are
// alike. A refusal names the kind of value and never the value, which comes from a file or from outside.

template <class T>
T Parsed(const std::optional<T>& value, std::string_view what) {
    if (!value) throw JsonError(fmt::format("the value is not {}", what));
    return *value;
}

void Read(const Json& json, bool& value) {
    if (!json.IsString()) {
        // Any integer but 0 counts as true.
        value = json.IsInteger() ? json.AsInteger() != 0 : json.AsBool();
    } else {
        value = Parsed(TryParseBool(json.AsString()), "true or false");
    }
}

template <std::integral T>
void Read(const Json& json, T& value) {
    std::optional<std::int64_t> number;
    if (json.IsString()) {
        number = TryParseInt64(json.AsString());
    } else if (!json.IsFloat()) {
        number = json.AsInteger();
    } else if (const double real = json.AsDouble(); real == std::trunc(real) && std::abs(real) < 0x1p63) {
        number = static_cast<std::int64_t>(real);
    }
    // Comes before the narrowing cast, which would wrap: 300 would reach a `std::uint8_t` as 44.
    if (number && !std::in_range<T>(*number)) throw JsonError("a number is out of range");
    value = static_cast<T>(Parsed(number, "an integer"));
}

template <std::floating_point T>
void Read(const Json& json, T& value) {
    const double number =
        json.IsString() ? Parsed(TryParseDouble(json.AsString()), "a number") : json.AsDouble();
    if constexpr (sizeof(T) < sizeof(double)) {
        // As for integers: 1e308 must not turn into a float's infinity on the way in. The largest float, in
        // its shortest digits, lies a little above it, and so does everything up to half a step beyond.
        constexpr double Largest = std::numeric_limits<T>::max();
        // Neighbouring floats at the top of the range lie 2^104 apart, and this adds just under
        // half of that, about 2^103. From half a step on, the cast would round up to infinity.
        constexpr double Beyond = Largest + Largest * std::numeric_limits<T>::epsilon() / 4;
        // An infinity or a NaN that gets this far is kept; only a finite number that would turn
        // infinite is refused.
        if (std::isfinite(number) && std::abs(number) >= Beyond) throw JsonError("a number is out of range");
    }
    value = static_cast<T>(number);
}

void Read(const Json& json, std::string& value) {
    // Null empties the text instead of failing, and below a number or a boolean is taken in its
    // JSON form: 5 becomes "5".
    if (json.IsNull()) return value.clear();
    value = json.IsNumber() || json.IsBool() ? json.Dump() : json.AsString();
}

void Read(const Json& json, DateTime& value) {
    value = Parsed(DateTime::TryParse(json.AsString()), "a date");
}

void Read(const Json& json, TimeSpan& value) {
    value = Parsed(TimeSpan::TryParse(json.AsString()), "a time span");
}

template <class T>
Json Write(const T& value) {
    // Of the integers served here, only `unsigned long` can exceed `std::int64_t`, namely where it
    // has 64 bits.
    if constexpr (std::is_same_v<T, unsigned long>) {
        if (!std::in_range<std::int64_t>(value)) throw JsonError(fmt::format("{} is out of range", value));
    }
    return value;
}

Json Write(DateTime value) {
    return value.ToIsoString();
}

Json Write(TimeSpan value) {
    return value.ToString();
}

// Copies by the type's own assignment and leaves the scope unused.
template <class T>
class Assigned : public Codec {
public:
    Assigned() : Codec(typeid(T)) {}

    void Copy(const void* from, void* to, ObjectRef) const override { As<T>(to) = As<T>(from); }
};

template <class T>
class CodecOfValue final : public Assigned<T> {
public:
    Json ToJson(const void* value) const override { return Write(As<const T>(value)); }
    void FromJson(const Json& json, void* value) const override { Read(json, As<T>(value)); }

    void FromYaml(const YamlNode& node, void* value, YamlReader&) const override {
        // Scalar text arrives as a JSON string, so `Read` takes its parsing branch. A list or a
        // map fails in `Text`, and null turns into JSON null, which empties a string.
        Read(node.IsNull() ? Json() : Json(node.Text()), As<T>(value));
    }
};

template <>
class CodecOfValue<Json> final : public Assigned<Json> {
public:
    Json ToJson(const void* value) const override { return As<Json>(value); }
    void FromJson(const Json& json, void* value) const override { As<Json>(value) = json; }
};

// Stores the node itself, with its file and line, so that whoever reads it later can still name
// the place in a message.
template <>
class CodecOfValue<YamlNode> final : public Assigned<YamlNode> {
public:
    Json ToJson(const void* value) const override { return As<YamlNode>(value).ToJson(); }
    void FromYaml(const YamlNode& node, void* value, YamlReader&) const override {
        As<YamlNode>(value) = node;
    }
};

template <class T>
concept AnyVector = OneOf<T, Vector2, Vector2Int, Vector3, Vector4>;

template <class T>
concept AnyRect = OneOf<T, Rect, RectInt>;

template <class T>
concept AnyColor = OneOf<T, Color, Color32>;

// The order of these calls is the order of a positional list, so `Rect` reads x, y, width, height.
// Changing it would change what existing lists mean.
template <class T>
void DescribeComponents(RecordCodec& record) {
    Fields<T> fields(record);
    fields.Positional();
    if constexpr (AnyColor<T>) {
        fields("r", &T::r);
        fields("g", &T::g);
        fields("b", &T::b);
        fields("a", &T::a);
    } else {
        fields("x", &T::x);
        fields("y", &T::y);
        // Asks the type whether it has the member, so a `Vector2` stops after y and a `Vector4`
        // goes on to w.
        if constexpr (requires { &T::z; }) fields("z", &T::z);
        if constexpr (requires { &T::w; }) fields("w", &T::w);
        if constexpr (AnyRect<T>) {
            fields("width", &T::width);
            fields("height", &T::height);
        }
    }
}

template <class T>
    requires AnyVector<T> || AnyRect<T> || AnyColor<T>
class CodecOfValue<T> final : public RecordCodec {
public:
    CodecOfValue() : RecordCodec(typeid(T), DescribeComponents<T>) {}

    Json ToJson(const void* value) const override {
        // A converter found for the type takes over its JSON entirely, here and in `FromJson`; the
        // YAML path never asks for one.
        if (const JsonConverter* converter = JsonConverterFor(typeid(T))) return converter->WriteJson(value);
        return RecordCodec::ToJson(value);
    }

    void FromJson(const Json& json, void* value) const override {
        if (const JsonConverter* converter = JsonConverterFor(typeid(T)))
            return converter->ReadJson(json, value);
        // The record codec keeps members that are absent from the JSON. Without this reset, {"x":
        // 1} read over (5, 6) would keep the 6; now y gets its default.
        As<T>(value) = {};
        RecordCodec::FromJson(json, value);
    }

    void FromYaml(const YamlNode& node, void* value, YamlReader& reader) const override {
        if constexpr (AnyColor<T>) {
            // An unquoted # after a space starts a YAML comment, so such a colour arrives as null.
            if (node.IsNull()) node.Fail("expected a colour; \"#RRGGBB\" needs its quotes");
            if (node.IsScalar()) return Assign(As<T>(value), ThemeColor(node.text));
            // No channel of the old colour may survive a list; a map changes only the channels it
            // names.
            if (node.IsList()) As<T>(value) = {};
        } else if (node.IsScalar()) {
            // One number stands for every component: 2 read into a `Vector3` becomes the list 2,
            // 2, 2. The new node takes over file and line so that a failure still points to the
            // scalar.
            YamlNode everyAxis{.kind = YamlNode::Kind::List, .file = node.file, .line = node.line};
            everyAxis.children.assign(All().size(), node);
            return RecordCodec::FromYaml(everyAxis, value, reader);
        }
        RecordCodec::FromYaml(node, value, reader);
    }

    void Copy(const void* from, void* to, ObjectRef) const override { As<T>(to) = As<T>(from); }

private:
    static void Assign(Color& target, Color color) { target = color; }
    static void Assign(Color32& target, Color color) { target = Color32::From(color); }
};

}  // namespace

template <Value T>
const Codec& ValueCodec() {
    static const CodecOfValue<T> codec;
    return codec;
}

// The template's body is visible in this source file only, so each type of the concept `Value`
// needs its instantiation here.
template const Codec& ValueCodec<bool>();
template const Codec& ValueCodec<std::int8_t>();
template const Codec& ValueCodec<std::uint8_t>();
template const Codec& ValueCodec<std::int16_t>();
template const Codec& ValueCodec<std::uint16_t>();
template const Codec& ValueCodec<int>();
template const Codec& ValueCodec<unsigned>();
template const Codec& ValueCodec<long>();
template const Codec& ValueCodec<unsigned long>();
template const Codec& ValueCodec<long long>();
template const Codec& ValueCodec<float>();
template const Codec& ValueCodec<double>();
template const Codec& ValueCodec<std::string>();
template const Codec& ValueCodec<Json>();
template const Codec& ValueCodec<YamlNode>();
template const Codec& ValueCodec<Vector2>();
template const Codec& ValueCodec<Vector2Int>();
template const Codec& ValueCodec<Vector3>();
template const Codec& ValueCodec<Vector4>();
template const Codec& ValueCodec<Rect>();
template const Codec& ValueCodec<RectInt>();
template const Codec& ValueCodec<Color>();
template const Codec& ValueCodec<Color32>();
template const Codec& ValueCodec<DateTime>();
template const Codec& ValueCodec<TimeSpan>();

}  // namespace jigsaw::inline engine::codecs
