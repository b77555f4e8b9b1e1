#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/decimal.hpp"

namespace jigsaw::inline ui {

/// Writes a store's prices with short symbols in place of ISO 4217 codes.
class IServiceCurrencySymbol {
public:
    virtual ~IServiceCurrencySymbol() = default;

    /// The code itself when no symbol is known.
    virtual std::string GetCurrencySymbolByIso(const std::string& isoCode) = 0;
    /// With two decimals, as the device's region writes money, whatever the game's language.
    virtual std::string GetPriceString(const Decimal& price, const std::string& isoCurrencyCode) = 0;
};

class ServiceCurrencySymbol final : public IServiceCurrencySymbol {
public:
    ServiceCurrencySymbol();

    std::string GetCurrencySymbolByIso(const std::string& isoCode) override;
    std::string GetPriceString(const Decimal& price, const std::string& isoCurrencyCode) override;

private:
    /// It walks every culture, so it runs once, and only when the built-in table fails.
    void FillMapFromRegionInfo();

    std::unordered_map<std::string, std::string> _mapCurrencySymbol;
    bool _filledFromRegions = false;
};

}  // namespace jigsaw::inline ui
