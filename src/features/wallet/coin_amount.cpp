/*
 * Turns JSON into coin amounts, either strictly, with an exception for a bad value, or leniently
 * for saves, with a report and zero. `Read` holds the one range check, and the other `CoinAmount`
 * readers go through it.
 */
#include "features/wallet/coin_amount.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/refused_values.hpp"

namespace jigsaw::inline features {

CoinAmount CoinAmount::Read(const Json& json) {
    // A value the codec refuses becomes -1, so it meets the same error below as a negative one.
    std::int64_t number = -1;
    try {
        CodecOf<std::int64_t>().FromJson(json, &number);
    } catch (const JsonError&) {
        number = -1;
    }
    // Checked in 64 bits before the cast: with a 32-bit `int`, 2147483647 passes and 2147483648 is
    // refused.
    if (number < 0 || number > std::numeric_limits<int>::max())
        throw JsonError("it is not a number of coins");
    return static_cast<int>(number);
}

std::optional<CoinAmount> CoinAmount::ReadMember(const OrderedMap<std::string, Json>& members,
                                                 std::string_view key) {
    const auto found = members.find(std::string(key));
    if (found == members.end() || found->second.IsNull()) return std::nullopt;
    try {
        return Read(found->second);
    } catch (const JsonError& error) {
        // Adds the key, so the error tells which member was refused.
        throw JsonError(fmt::format("{}: {}", key, error.what()));
    }
}

namespace {

void ReportRefused(std::string_view kind) {
    // Logs only when `Report` returns false.
    if (!ScopeRefusedValues::Report(kind))
        Log::Error(fmt::format("Refused, and counted as no coins: {}", kind));
}

}  // namespace

CoinAmount CoinAmount::ReadSaved(const Json& json, std::string_view where) {
    try {
        return Read(json);
    } catch (const JsonError&) {
        ReportRefused(where);
        return 0;
    }
}

int ReadSavedBalance(const Json& json, std::string_view where) {
    int balance = 0;
    try {
        CodecOf<int>().FromJson(json, &balance);
    } catch (const JsonError&) {
        ReportRefused(where);
        return 0;
    }
    return balance;
}

int SaturateCoins(std::int64_t value) {
    using Limits = std::numeric_limits<int>;
    // With a 32-bit `int`, 2147483000 + 1000 gives 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

}  // namespace jigsaw::inline features
