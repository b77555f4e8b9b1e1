// Texts that take more than a lookup: plural forms, lists of variants, and dates.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.hpp"

namespace jigsaw::inline services {

class IServiceLocalization;

/// A plural text holds three forms: for 1, 21, 31...; for 2 to 4, 22 to 24...; and for the rest.
class ISelectorPlural {
public:
    virtual ~ISelectorPlural() = default;
    virtual int SelectPluralIndex(int value) const = 0;

    /// Empty when the text has too few forms.
    virtual std::string SelectPluralForm(int value, std::string_view text, char splitter) const = 0;
};

class SelectorPlural final : public ISelectorPlural {
public:
    /// The form by the last digit; the last entry serves 5 to 9.
    static constexpr std::array<int, 6> FormsCases = {2, 0, 1, 1, 1, 2};

    int SelectPluralIndex(int value) const override;
    std::string SelectPluralForm(int value, std::string_view text, char splitter) const override;
};

/// A key's text as a list of variants.
struct ExtensionsServiceLocalization {
    /// The variants in the current language, empty ones included; none for a missing key. A text that was
    /// found is split once for each language, and the list stays valid for the run.
    static const std::vector<std::string>& GetValuesArray(const IServiceLocalization& serviceLocalization,
                                                          std::string_view key, char separator);

    /// Empty when there is no such variant.
    static std::string GetTextSplitIndex(const IServiceLocalization& serviceLocalization,
                                         std::string_view key, int index, char separator);

    /// The same, with a random variant for a negative index.
    static std::string GetTextSplitRandom(const IServiceLocalization& serviceLocalization,
                                          std::string_view key, int index, char separator);
};

class IServiceLocalizationDate {
public:
    virtual ~IServiceLocalizationDate() = default;

    /// "March".
    virtual std::string GetLabelMonth(DateTime date) const = 0;

    /// "7 March".
    virtual std::string GetLabelDayMonth(DateTime date) const = 0;
};

/// The keys of the date texts, with {0} for the month's number.
struct ConfigLocalizationDate {
    std::string formatKeyLabelDayMonth;
    std::string formatKeyLabelMonth;
};

class ServiceLocalizationDate final : public IServiceLocalizationDate {
public:
    ServiceLocalizationDate(IServiceLocalization& localization, ConfigLocalizationDate config)
        : _localization(localization), _config(std::move(config)) {}

    std::string GetLabelMonth(DateTime date) const override;
    std::string GetLabelDayMonth(DateTime date) const override;

private:
    IServiceLocalization& _localization;
    ConfigLocalizationDate _config;
};

}  // namespace jigsaw::inline services
