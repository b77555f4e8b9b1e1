/*
 * Turns values into compact JSON text and back by their codecs, with the float vectors left to
 * converters. The converters are not passed along: each method that runs a codec puts `_settings`
 * in force for its own scope. Reading takes two steps, first parsing the text, which needs no
 * settings, and then filling the value from the result.
 */
#include "storage/records/serializer.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/errors.hpp"
#include "engine/core/strings.hpp"
#include "engine/di/container.hpp"

namespace jigsaw::inline storage {

template <class Vector>
Json ConverterVector<Vector>::WriteJson(const void* value) const {
    const Vector& vector = *static_cast<const Vector*>(value);
    std::vector<Json::Member> members{{"x", Json(vector.x)}, {"y", Json(vector.y)}};
    if constexpr (requires { vector.z; }) members.emplace_back("z", Json(vector.z));
    if constexpr (requires { vector.w; }) members.emplace_back("w", Json(vector.w));
    return Json::Object(std::move(members));
}

// The inner scope hides the serializer's settings until the method returns. With them in force,
// `FromJson` would choose this converter for the same type again, without end.
template <class Vector>
void ConverterVector<Vector>::ReadJson(const Json& json, void* value) const {
    if (json.IsNull()) throw NullError("A vector cannot be read from null");
    // Read again from its text, with no converter in force: the vector's own codec takes it member by member.
    const JsonSettingsScope defaults(nullptr);
    *static_cast<Vector*>(value) = FromJson<Vector>(json.Dump());
}

// The member bodies are visible only in this source file, so a vector type without a line here
// would fail to link.
template class ConverterVector<Vector2>;
template class ConverterVector<Vector3>;
template class ConverterVector<Vector4>;

SerializerJson::SerializerJson()
    : _settings{.Converters = {std::make_shared<ConverterVector2>(), std::make_shared<ConverterVector3>(),
                               std::make_shared<ConverterVector4>()}} {}

std::string SerializerJson::Write(const Codec& codec, const void* value) const {
    const JsonSettingsScope settings(&_settings);
    return codec.ToJson(value).Dump();
}

// Entries with a remembered text are joined as they are; the settings affect only those converted
// during this call.
std::string SerializerJson::WriteValues(const StoredValues& values) const {
    const JsonSettingsScope settings(&_settings);
    return ToJsonText(values);
}

Json SerializerJson::Read(std::string_view text) const {
    return IsBlank(text) ? Json() : Json::Parse(text);
}

void SerializerJson::Fill(const Json& json, const Codec& codec, void* value) const {
    const JsonSettingsScope settings(&_settings);
    codec.FromJson(json, value);
}

void InstallerSerializer::InstallBindings(Container& container) {
    container.Bind<SerializerJson>().As<ISerializer>();
}

}  // namespace jigsaw::inline storage
