/*
 * Turns ISO currency codes into symbols and prices into text. A lookup tries the map seeded from
 * the built-in table, then adds what the cultures know, and at last settles for the code itself.
 * Each answer stays in the map, so lookups change the object. Price formatting takes its symbol
 * from that lookup and the rest of its format from the device's culture.
 */
#include "ui/widgets/tools/service_currency_symbol.hpp"

#include <exception>
#include <utility>

#include "engine/core/culture.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline ui {
namespace {

// These win over the symbols of the cultures, which only fill in codes that are absent here.
// Several codes share a symbol, such as USD and CAD, so a symbol can't be turned back into its
// code.
constexpr std::pair<const char*, const char*> BuiltInSymbols[] = {
    {"ALL", "Lekë"}, {"AMD", "֏"},   {"ARS", "$"},    {"AUD", "$"},   {"AZN", "₼"},
    {"BAM", "KM"},   {"BDT", "৳"},   {"BGN", "лв."},  {"BND", "$"},   {"BOB", "Bs"},
    {"BRL", "R$"},   {"BWP", "P"},   {"BYN", "Br"},   {"BZD", "$"},   {"CAD", "$"},
    {"CDF", "FC"},   {"CHF", "CHF"}, {"CLP", "$"},    {"CNY", "¥"},   {"COP", "$"},
    {"CRC", "₡"},    {"CUP", "$"},   {"CZK", "Kč"},   {"DKK", "kr."}, {"DOP", "RD$"},
    {"ERN", "Nfk"},  {"ETB", "ብር"},  {"EUR", "€"},    {"GBP", "£"},   {"GEL", "₾"},
    {"GTQ", "Q"},    {"HKD", "HK$"}, {"HNL", "L"},    {"HRK", "HRK"}, {"HTG", "G"},
    {"HUF", "Ft"},   {"IDR", "Rp"},  {"ILS", "₪"},    {"INR", "₹"},   {"IRR", "\u0631\u06CC\u0627\u0644"},
    {"ISK", "ISK"},  {"JMD", "$"},   {"JPY", "￥"},   {"KES", "Ksh"}, {"KGS", "сом"},
    {"KHR", "៛"},    {"KRW", "₩"},   {"KZT", "₸"},    {"LAK", "₭"},   {"LKR", "රු."},
    {"MDL", "L"},    {"MKD", "ден"}, {"MMK", "K"},    {"MNT", "₮"},   {"MOP", "MOP$"},
    {"MXN", "$"},    {"MYR", "RM"},  {"NGN", "₦"},    {"NIO", "C$"},  {"NOK", "kr"},
    {"NPR", "नेरू"},   {"NZD", "$"},   {"PAB", "B/."},  {"PEN", "S/"},  {"PHP", "₱"},
    {"PKR", "Rs"},   {"PLN", "zł"},  {"PYG", "Gs."},  {"RON", "RON"}, {"RSD", "RSD"},
    {"RUB", "₽"},    {"RWF", "RF"},  {"SEK", "kr"},   {"SGD", "$"},   {"SOS", "S"},
    {"THB", "THB"},  {"TJS", "сом"}, {"TMT", "TMT"},  {"TRY", "₺"},   {"TTD", "$"},
    {"TWD", "$"},    {"UAH", "₴"},   {"USD", "$"},    {"UYU", "$"},   {"UZS", "soʻm"},
    {"VEF", "Bs."},  {"VND", "₫"},   {"XAF", "FCFA"}, {"XOF", "CFA"}, {"ZAR", "R"},
};

}  // namespace

ServiceCurrencySymbol::ServiceCurrencySymbol()
    : _mapCurrencySymbol(std::begin(BuiltInSymbols), std::end(BuiltInSymbols)) {}

std::string ServiceCurrencySymbol::GetCurrencySymbolByIso(const std::string& isoCode) {
    if (!_mapCurrencySymbol.contains(isoCode)) FillMapFromRegionInfo();
    // An unknown code gets an empty entry here, which the next line replaces with the code. The
    // entry then counts as known, so asking again finds it at once.
    std::string& symbol = _mapCurrencySymbol[isoCode];
    if (symbol.empty()) symbol = isoCode;
    return symbol;
}

std::string ServiceCurrencySymbol::GetPriceString(const Decimal& price, const std::string& isoCurrencyCode) {
    std::string symbol = GetCurrencySymbolByIso(isoCurrencyCode);
    const Culture culture = Culture::Device();
    NumberFormat format;
    try {
        format = culture.Numbers();
    } catch (const std::exception&) {
        // The caller shows no price rather than one in a format of another region.
        RirEreruv::Exception("Couldn't clone numberFormatInfo from " + culture.Name());
        return {};
    }
    // Only the symbol is replaced: separators and the symbol's place stay those of the device. A
    // price of 4.994 in EUR is written as 4.99 with €.
    format.currencySymbol = std::move(symbol);
    // Rounded as a decimal: a cent is exact in a double, a long quotient is not.
    return FormatNumber(price.Rounded(2).ToDouble(), "C2", format);
}

void ServiceCurrencySymbol::FillMapFromRegionInfo() {
    // The flag is set before the walk and its old value tested, so just the first call gets past
    // this line.
    if (std::exchange(_filledFromRegions, true)) return;
    for (const Culture& culture : Culture::All()) {
        const std::string code = culture.CurrencyCode();
        // Where several cultures share a currency, the first one with that code decides its
        // symbol.
        if (!code.empty() && !_mapCurrencySymbol.contains(code))
            _mapCurrencySymbol[code] = culture.Numbers().currencySymbol;
    }
}

}  // namespace jigsaw::inline ui
