/*
 * Answers questions about a culture from ICU's data, while the object itself stores nothing but a
 * normalised name. The constructor reduces a code to that name; an empty one is the invariant
 * culture. Number, currency and date queries go through LocaleOf, which pins the calendar and the
 * digits, whereas display names and letter case use the bare name. A failure to create a formatter
 * becomes an exception through Check, but a missing currency gives an empty string.
 */
#include "engine/core/culture.hpp"

#include <unicode/datefmt.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/ucurr.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>
#include <stdexcept>

#include "engine/core/date_time.hpp"

namespace jigsaw::inline engine {
namespace {

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string utf8;
    return text.toUTF8String(utf8);
}

/// With Latin digits and the Gregorian calendar, which are all that the game's fonts and dates know.
icu::Locale LocaleOf(const Culture& culture) {
    const std::string name = culture.IsInvariant() ? "en" : culture.Name();
    // The keywords override what the locale would choose itself: "th-TH" would otherwise count
    // years in the Buddhist calendar and show 2024 as 2567.
    return icu::Locale((name + "@calendar=gregorian;numbers=latn").c_str());
}

void Check(UErrorCode status) {
    // ICU's warnings, such as a fallback to default data, do not count as failures, so an unknown
    // culture still gets through.
    if (U_FAILURE(status)) throw std::runtime_error(std::string("No culture data: ") + u_errorName(status));
}

/// The positive and negative pattern in NumberFormat's notation: "#,##0.00 ¤" becomes "# ¤" and "-# ¤".
std::pair<std::string, std::string> PatternsOf(const icu::DecimalFormat& format) {
    icu::UnicodeString pattern;
    std::string simple;
    for (const char c : ToUtf8(format.toPattern(pattern))) {
        const bool inNumber = c == '#' || c == '0' || c == ',' || c == '.';
        // Each run of number characters shrinks to one '#'. Going byte by byte works because no
        // byte of a multi-byte UTF-8 character equals an ASCII one.
        if (!inNumber || !simple.ends_with('#')) simple += inNumber ? '#' : c;
    }
    const std::size_t split = simple.find(';');
    // ICU puts an explicit negative pattern after ';'. Without one, split is npos, so the first
    // substr takes the whole string.
    return {simple.substr(0, split), split == simple.npos ? "-" + simple : simple.substr(split + 1)};
}

std::unique_ptr<icu::DecimalFormat> FormatOf(const Culture& culture, UNumberFormatStyle style) {
    UErrorCode status = U_ZERO_ERROR;
    // These styles in a positional numbering system are always decimal formats.
    std::unique_ptr<icu::DecimalFormat> format(static_cast<icu::DecimalFormat*>(
        icu::NumberFormat::createInstance(LocaleOf(culture), style, status)));
    Check(status);
    return format;
}

}  // namespace

// An encoding or modifier is cut off first: "pt_BR.UTF-8" becomes "pt_BR" and, with the separator
// replaced, "pt-BR".
Culture::Culture(std::string_view code) : _name(code.substr(0, code.find_first_of(".@"))) {
    if (_name.empty()) return;
    _name = icu::Locale(_name.c_str()).getBaseName();
    std::ranges::replace(_name, '_', '-');
}

Culture Culture::Device() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const Culture culture(value);
        // The constructor has lowercased "C" and "POSIX". The first variable that is set decides
        // alone: with LC_ALL=C and LANG=de_DE the result is "en-US".
        if (culture.Name() != "c" && culture.Name() != "posix") return culture;
        break;
    }
    return Culture("en-US");
}

std::vector<Culture> Culture::All() {
    int count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    std::vector<Culture> cultures;
    for (const icu::Locale& locale : std::span(locales, count)) cultures.emplace_back(locale.getName());
    return cultures;
}

std::string Culture::TwoLetterLanguage() const {
    return IsInvariant() ? "iv" : _name.substr(0, _name.find('-'));
}

std::string Culture::NativeName() const {
    const icu::Locale locale(_name.c_str());
    icu::UnicodeString name;
    return ToUtf8(locale.getDisplayName(locale, name));
}

std::string Culture::CurrencyCode() const {
    const icu::Locale locale = LocaleOf(*this);
    // A language alone has no currency. This also covers the invariant culture, whose locale is
    // plain "en".
    if (!*locale.getCountry()) return {};
    char16_t code[4];
    UErrorCode status = U_ZERO_ERROR;
    const int length = ucurr_forLocale(locale.getName(), code, std::size(code), &status);
    return U_SUCCESS(status) ? ToUtf8({code, length}) : "";
}

NumberFormat Culture::Numbers() const {
    if (IsInvariant()) return {};
    const auto money = FormatOf(*this, UNUM_CURRENCY);
    const auto plain = FormatOf(*this, UNUM_DECIMAL);
    using Symbols = icu::DecimalFormatSymbols;
    const Symbols& symbols = *plain->getDecimalFormatSymbols();

    NumberFormat numbers{
        .decimalSeparator = ToUtf8(symbols.getSymbol(Symbols::kDecimalSeparatorSymbol)),
        .groupSeparator = ToUtf8(symbols.getSymbol(Symbols::kGroupingSeparatorSymbol)),
        .negativeSign = ToUtf8(symbols.getSymbol(Symbols::kMinusSignSymbol)),
        .currencySymbol = ToUtf8(symbols.getSymbol(Symbols::kCurrencySymbol)),
        .groupSize = plain->getGroupingSize(),
        .higherGroupSize = plain->getSecondaryGroupingSize(),
    };
    // ICU gives no positive secondary size when all groups are alike. Indian English has 3 and 2,
    // as in 12,34,567.
    if (numbers.higherGroupSize <= 0) numbers.higherGroupSize = numbers.groupSize;
    std::tie(numbers.currencyPattern, numbers.negativeCurrencyPattern) = PatternsOf(*money);
    std::tie(numbers.percentPattern, numbers.negativePercentPattern) =
        PatternsOf(*FormatOf(*this, UNUM_PERCENT));
    return numbers;
}

std::string Culture::FormatDate(DateTime time, std::string_view skeleton) const {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createInstanceForSkeleton(
        icu::UnicodeString::fromUTF8(skeleton), LocaleOf(*this), status));
    Check(status);
    // The value is shown as it stands, whatever its kind.
    format->setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString text;
    // ICU counts milliseconds from 1970, and the subtraction ignores the kind. With the formatter
    // set to GMT, 19:00 prints as 19:00 in any local zone.
    return ToUtf8(format->format((time - DateTime::UnixEpoch).TotalMilliseconds(), text));
}

std::string Culture::ToLower(std::string_view text) const {
    // The locale matters here: in Turkish, "I" becomes a dotless "ı".
    return ToUtf8(icu::UnicodeString::fromUTF8(text).toLower(icu::Locale(_name.c_str())));
}

std::string Culture::ToUpper(std::string_view text) const {
    return ToUtf8(icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale(_name.c_str())));
}

}  // namespace jigsaw::inline engine
