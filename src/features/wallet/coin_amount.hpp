// A number of coins that the game is told from outside: by its configuration, by the remote configuration or
// by a save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.hpp"
#include "engine/reflect/codec.hpp"

namespace jigsaw::inline features {

/// Reading one refuses a negative number, a fraction and one beyond the range of a balance, with a JsonError
/// that never quotes the value. A document that holds such an amount is therefore refused as a whole, and
/// what held before holds on: nothing from outside can take coins or wrap a balance round. In the game's own
/// arithmetic it is a plain `int`.
struct CoinAmount {
    int value = 0;

    constexpr CoinAmount() = default;
    constexpr CoinAmount(int coins) : value(coins) {}
    constexpr operator int() const { return value; }

    /// Throws JsonError for what is not a number of coins.
    static CoinAmount Read(const Json& json);
    /// The amount under `key` of contents that are kept as JSON; none when the key is absent or null.
    static std::optional<CoinAmount> ReadMember(const OrderedMap<std::string, Json>& members,
                                                std::string_view key);
    /// For a save, whose other records must still load: an amount that is refused counts as no coins, and
    /// is told to the open `ScopeRefusedValues` as `where`, or else logged as that.
    static CoinAmount ReadSaved(const Json& json, std::string_view where);
};

/// A saved balance, which may be below zero as the wallet wrote it. One that is no integer or lies beyond the
/// range of an `int` counts as no coins, and is reported as `ReadSaved` does.
int ReadSavedBalance(const Json& json, std::string_view where);

/// A sum or a product of amounts, kept within the range of a balance.
int SaturateCoins(std::int64_t value);

}  // namespace jigsaw::inline features

namespace jigsaw::inline engine {

template <>
struct CodecFor<features::CoinAmount> {
    static void FromJson(const Json& json, features::CoinAmount& value) {
        value = features::CoinAmount::Read(json);
    }
    static Json ToJson(const features::CoinAmount& value) { return value.value; }
};

}  // namespace jigsaw::inline engine
