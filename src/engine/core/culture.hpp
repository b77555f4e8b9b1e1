#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/number_format.hpp"

namespace jigsaw::inline engine {

class DateTime;

/// A language, perhaps with a region, and its conventions. A light value: the data is looked up when asked
/// for.
class Culture {
public:
    /// The invariant culture: English words, and numbers and dates that are the same on every machine.
    Culture() = default;

    /// From "de", "pt-BR" or "pt_BR.UTF-8". A code that nobody knows gets neutral conventions.
    explicit Culture(std::string_view code);

    static Culture Invariant() { return {}; }

    /// That of the player's desktop, from LC_ALL, LC_MESSAGES or LANG; "en-US" when they name none.
    static Culture Device();

    static std::vector<Culture> All();

    /// Such as "pt-BR"; empty for the invariant culture.
    const std::string& Name() const { return _name; }
    const std::string& ToString() const { return _name; }
    bool IsInvariant() const { return _name.empty(); }

    /// The ISO 639-1 code, such as "pt".
    std::string TwoLetterLanguage() const;

    /// What the language calls itself, such as "português (Brasil)".
    std::string NativeName() const;

    /// The ISO 4217 code of the region's money; empty without a region. Its symbol is in Numbers().
    std::string CurrencyCode() const;

    NumberFormat Numbers() const;

    /// Arranges the fields of a Unicode date skeleton, such as "yMd" or "MMMM", in this culture's way.
    std::string FormatDate(DateTime time, std::string_view skeleton) const;

    std::string ToLower(std::string_view text) const;
    std::string ToUpper(std::string_view text) const;

    bool operator==(const Culture&) const = default;

private:
    std::string _name;
};

}  // namespace jigsaw::inline engine
