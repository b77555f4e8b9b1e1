#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "engine/core/math.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/json_converter.hpp"
#include "engine/reflect/serialize.hpp"
#include "storage/records/stored_value.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline storage {

/// Values to text and back. It catches nothing: bad text throws JsonError. Usable from any thread.
class ISerializer {
public:
    virtual ~ISerializer() = default;

    template <class T>
    std::string Serialize(const T& value) const {
        return Write(CodecOf<T>(), &value);
    }

    /// A blank text or "null" gives `defaultValue` for a `T` that can be absent: a pointer, optional, text,
    /// list, map or `Json`. For a number or a plain record it is an error.
    template <class T>
    T Deserialize(std::string_view text, T defaultValue = {}) const {
        const Json json = Read(text);
        if (CanBeAbsent<T> && json.IsNull()) return defaultValue;
        T value{};
        Fill(json, CodecOf<T>(), &value);
        return value;
    }

    /// A document's entries as one object. Each entry's text is made once and kept with it, so a save turns
    /// into text only what changed since the last.
    std::string Serialize(const StoredValues& values) const { return WriteValues(values); }

    /// The same for a value known by its codec alone, such as a storage's record.
    std::string Serialize(const Codec& codec, const void* value) const { return Write(codec, value); }
    /// Fills `value` from a text that is not blank.
    void Deserialize(std::string_view text, const Codec& codec, void* value) const {
        Fill(Read(text), codec, value);
    }

protected:
    virtual std::string Write(const Codec& codec, const void* value) const = 0;
    virtual std::string WriteValues(const StoredValues& values) const = 0;
    /// Null for a blank text.
    virtual Json Read(std::string_view text) const = 0;
    virtual void Fill(const Json& json, const Codec& codec, void* value) const = 0;

private:
    template <class T>
    static constexpr bool CanBeAbsent = codecs::Pointer<T> || codecs::Optional<T> || codecs::List<T> ||
                                        codecs::Map<T> || std::is_same_v<T, Json>;
};

/// Writes one of the engine's float vectors as an object of "x", "y", "z" and "w", as far as it has them,
/// each a 32-bit float; reads any object back by those members, as the vector's own codec does. A null is a
/// `NullError`, anything else that is no object a `JsonError`.
template <class Vector>
class ConverterVector : public JsonConverter {
public:
    bool CanConvert(const std::type_info& type) const override { return type == typeid(Vector); }
    Json WriteJson(const void* value) const override;
    void ReadJson(const Json& json, void* value) const override;
};

class ConverterVector2 final : public ConverterVector<Vector2> {};
class ConverterVector3 final : public ConverterVector<Vector3> {};
class ConverterVector4 final : public ConverterVector<Vector4> {};

/// Compact JSON, as docs/assets.md describes it, with the float vectors written by their converters.
class SerializerJson final : public ISerializer {
public:
    SerializerJson();

private:
    std::string Write(const Codec& codec, const void* value) const override;
    std::string WriteValues(const StoredValues& values) const override;
    Json Read(std::string_view text) const override;
    void Fill(const Json& json, const Codec& codec, void* value) const override;

    JsonSettings _settings;
};

struct InstallerSerializer : FeatureInstaller<InstallerSerializer> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline storage
