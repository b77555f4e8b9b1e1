// The names of enumerators, as the compiler spells them: no enumeration needs a table.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace jigsaw::inline engine {

class EnumTable {
public:
    struct Entry {
        std::string_view name;
        std::int64_t value;
    };

    /// Of the candidates, keeps those that are enumerators.
    template <auto... Candidates>
    static EnumTable Of() {
        return EnumTable(__PRETTY_FUNCTION__, {static_cast<std::int64_t>(Candidates)...});
    }

    /// In ascending order.
    std::span<const Entry> Entries() const { return _entries; }
    /// The name; "A, B" for a sum of flags; else the number.
    std::string Name(std::int64_t value) const;
    /// A name in any case, a number, or flags joined by `,` or `|`. A number must be one that `IsNamed`.
    std::optional<std::int64_t> Parse(std::string_view text) const;
    /// An enumerator, or a sum of the single bits among them, zero included; but no sum for an enumeration
    /// that counts 0, 1, 2 and on, whose 1 and 2 are no flags.
    bool IsNamed(std::int64_t value) const;

private:
    EnumTable(std::string_view signature, std::initializer_list<std::int64_t> candidates);

    std::optional<std::int64_t> ParseOne(std::string_view text) const;

    std::vector<Entry> _entries;
    bool _counts = false;
};

/// Finds the enumerators from -1 to 126 and the single bits. `JIGSAW_ENUM` serves those with other values.
template <class E>
EnumTable ListEnumerators(E) {
    return []<int... Small, int... Bit>(std::integer_sequence<int, Small...>,
                                        std::integer_sequence<int, Bit...>) {
        return EnumTable::Of<static_cast<E>(Small - 1)..., static_cast<E>(128u << Bit)...>();
    }(std::make_integer_sequence<int, 128>{}, std::make_integer_sequence<int, 25>{});
}

template <class E>
    requires std::is_enum_v<E>
const EnumTable& EnumTableOf() {
    static const EnumTable table = ListEnumerators(E{});
    return table;
}

template <class E>
std::string EnumName(E value) {
    return EnumTableOf<E>().Name(static_cast<std::int64_t>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view text) {
    const std::optional<std::int64_t> value = EnumTableOf<E>().Parse(text);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <class E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const EnumTable::Entry& entry : EnumTableOf<E>().Entries())
        values.push_back(static_cast<E>(entry.value));
    return values;
}

}  // namespace jigsaw::inline engine

/// Beside an enumeration with large values: `JIGSAW_ENUM(Status, Ok, NotFound);`.
#define JIGSAW_ENUM(Enum, ...)                                          \
    [[maybe_unused]] inline ::jigsaw::EnumTable ListEnumerators(Enum) { \
        using enum Enum;                                                \
        return ::jigsaw::EnumTable::Of<__VA_ARGS__>();                  \
    }                                                                   \
    static_assert(std::is_enum_v<Enum>)
