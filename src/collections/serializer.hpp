#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/reflect/serialize.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline collections {

/// Values to text and back. It catches nothing: bad text throws JsonError. Usable from any thread.
class ISerializer {
public:
    virtual ~ISerializer() = default;

    template <class T>
    std::string Serialize(const T& value) const {
        return Write(ToJsonValue(value));
    }

    /// A blank text or "null" gives `defaultValue` for a `T` that can be absent: a pointer, optional, text,
    /// list, map or `Json`. For a number or a plain record it is an error.
    template <class T>
    T Deserialize(std::string_view text, T defaultValue = {}) const {
        const Json json = Read(text);
        return CanBeAbsent<T> && json.IsNull() ? std::move(defaultValue) : FromJsonValue<T>(json);
    }

protected:
    virtual std::string Write(const Json& value) const = 0;
    /// Null for a blank text.
    virtual Json Read(std::string_view text) const = 0;

private:
    template <class T>
    static constexpr bool CanBeAbsent = codecs::Pointer<T> || codecs::Optional<T> || codecs::List<T> ||
                                        codecs::Map<T> || std::is_same_v<T, Json>;
};

/// Compact JSON, as docs/assets.md describes it.
class SerializerJson final : public ISerializer {
private:
    std::string Write(const Json& value) const override;
    Json Read(std::string_view text) const override;
};

struct InstallerSerializer {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline collections
