// The codecs of numbers, texts and the engine's own value types.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/color.hpp"
#include "engine/core/date_time.hpp"
#include "engine/core/math.hpp"
#include "engine/reflect/codec.hpp"

namespace jigsaw::inline engine::codecs {

template <class T, class... Candidates>
concept OneOf = (std::is_same_v<T, Candidates> || ...);

// `long` and `long long` are both listed because they are distinct types even where their sizes
// agree; `std::int64_t` is an alias of one of them.
template <class T>
concept Value = OneOf<T, bool, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, int, unsigned, long,
                      unsigned long, long long, float, double, std::string, Json, YamlNode, Vector2,
                      Vector2Int, Vector3, Vector4, Rect, RectInt, Color, Color32, DateTime, TimeSpan>;

// A type added to `Value` also needs an explicit instantiation in the source file, or linking
// fails.
template <Value T>
const Codec& ValueCodec();

}  // namespace jigsaw::inline engine::codecs
