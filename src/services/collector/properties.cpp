#include "services/collector/properties.hpp"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <utility>

#include "services/collector/internal_logger.hpp"

namespace jigsaw::inline services::collector {
namespace {

class BiJsonWriter {
public:
    void Write(const Json& value) {
        switch (value.GetKind()) {
            case Json::Kind::Null: text += "null"; break;
            case Json::Kind::Bool: text += value.AsBool() ? "true" : "false"; break;
            case Json::Kind::Integer: text += fmt::format_int(value.AsInteger()).c_str(); break;
            case Json::Kind::Float: WriteFloat(value.AsDouble()); break;
            case Json::Kind::String: WriteString(value.AsString()); break;
            case Json::Kind::Array: {
                text += '[';
                for (const Json& item : value.Items()) {
                    if (&item != value.Items().data()) text += ',';
                    Write(item);
                }
                text += ']';
                break;
            }
            case Json::Kind::Object: {
                text += '{';
                for (const auto& [name, member] : value.Members()) {
                    if (&member != &value.Members().front().second) text += ',';
                    WriteString(name);
                    text += ':';
                    Write(member);
                }
                text += '}';
                break;
            }
        }
    }

    std::string text;

private:
    /// The shortest digits that read back to the same value; from 1E+15 and from 1E-05 down with an exponent.
    void WriteFloat(double value) {
        if (!std::isfinite(value))
            return WriteString(std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity");
        std::array<char, 64> digits{};
        auto [end, error] =
            std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::scientific);
        const std::string_view scientific(digits.data(), end);
        const std::size_t e = scientific.find('e');
        const std::size_t digitsStart = e + (scientific[e + 1] == '+' ? 2 : 1);
        int exponent = 0;
        std::from_chars(scientific.data() + digitsStart, scientific.data() + scientific.size(), exponent);
        if (value != 0 && (exponent >= 15 || exponent < -4)) {
            text += scientific.substr(0, e);
            text += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
            return;
        }
        end =
            std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed).ptr;
        text.append(digits.data(), end);
    }

    void WriteString(const std::string& value) {
        text += '"';
        for (std::size_t i = 0; i < value.size();) {
            const char32_t codePoint = NextCodePoint(value, i);
            switch (codePoint) {
                case '"': text += "\\\""; break;
                case '\\': text += "\\\\"; break;
                case '\b': text += "\\b"; break;
                case '\f': text += "\\f"; break;
                case '\n': text += "\\n"; break;
                case '\r': text += "\\r"; break;
                case '\t': text += "\\t"; break;
                default:
                    if (codePoint >= 32 && codePoint <= 126) {
                        text += static_cast<char>(codePoint);
                    } else if (codePoint < 0x10000) {
                        text += fmt::format("\\u{:04x}", static_cast<std::uint32_t>(codePoint));
                    } else {
                        const char32_t offset = codePoint - 0x10000;
                        text += fmt::format("\\u{:04x}\\u{:04x}", 0xD800 + (offset >> 10),
                                            0xDC00 + (offset & 0x3FF));
                    }
            }
        }
        text += '"';
    }

    /// Broken UTF-8 reads as the replacement character, one byte at a time.
    static char32_t NextCodePoint(const std::string& text, std::size_t& i) {
        const auto lead = static_cast<unsigned char>(text[i++]);
        if (lead < 0x80) return lead;
        const int length = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
        if (length < 0 || lead > 0xF4 || i + length > text.size()) return 0xFFFD;
        char32_t codePoint = lead & (0x3F >> length);
        for (int k = 0; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return 0xFFFD;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        i += length;
        return codePoint;
    }
};

}  // namespace

const Json& PropertyContainer::Aggregate() {
    _result = Json::Object();
    for (IProperty* property : _properties) {
        try {
            property->Fill(_result);
        } catch (...) {
            if (_logger) _logger->LogException(std::current_exception());
        }
    }
    return _result;
}

std::optional<int> BiEventVersionMapper::TryGetValue(std::string_view eventName) {
    static constexpr std::array<std::pair<std::string_view, int>, 12> Versions{{
        {"ad_available", 0},
        {"ad_loaded", 0},
        {"ad_started", 0},
        {"ad_finished", 0},
        {"ad_freezed", 0},
        {"screen_changed", 0},
        {"currency_income", 1},
        {"currency_outcome", 1},
        {"shop_opened", 0},
        {"iap_started", 0},
        {"iap_purchase_completed", 0},
        {"iap_purchase_failed", 0},
    }};
    for (const auto& [name, version] : Versions) {
        if (name == eventName) return version;
    }
    return std::nullopt;
}

std::string WriteBiJson(const Json& value) {
    BiJsonWriter writer;
    writer.Write(value);
    return std::move(writer.text);
}

}  // namespace jigsaw::inline services::collector
