#include "services/audio_localization/localization/localized_texts.hpp"

#include <algorithm>
#include <array>

#include "engine/core/format.hpp"
#include "engine/core/random.hpp"
#include "engine/core/strings.hpp"
#include "services/audio_localization/localization/service_localization.hpp"

namespace jigsaw::inline services {
namespace {

/// By the last digit; the last entry serves 5 to 9.
constexpr std::array FormsCases = {2, 0, 1, 1, 1, 2};

std::string PartAt(const std::vector<std::string>& parts, int index) {
    return index >= 0 && index < std::ssize(parts) ? parts[index] : "";
}

}  // namespace

int SelectorPlural::SelectPluralIndex(int value) const {
    if (value % 100 >= 5 && value % 100 <= 19) return 2;
    return value % 10 < 0 ? 0 : FormsCases[std::min(value % 10, 5)];
}

std::string SelectorPlural::SelectPluralForm(int value, std::string_view text, char splitter) const {
    if (text.empty()) return {};
    // The last character belongs to the last form, even when it is a splitter.
    std::vector<std::string> forms = Split(text, splitter);
    if (text.back() == splitter) {
        forms.pop_back();
        forms.back() += splitter;
    }
    return PartAt(forms, SelectPluralIndex(value));
}

std::vector<std::string> GetValuesArray(const IServiceLocalization& localization, std::string_view key,
                                        char separator) {
    const std::string text = localization.GetText(key);
    return text.empty() ? std::vector<std::string>() : Split(text, separator);
}

std::string GetTextSplitIndex(const IServiceLocalization& localization, std::string_view key, int index,
                              char separator) {
    return PartAt(GetValuesArray(localization, key, separator), index);
}

std::string GetTextSplitRandom(const IServiceLocalization& localization, std::string_view key, int index,
                               char separator) {
    const std::vector<std::string> parts = GetValuesArray(localization, key, separator);
    return PartAt(parts, index < 0 ? EngineRandom().Range(0, static_cast<int>(parts.size())) : index);
}

std::string ServiceLocalizationDate::GetLabelMonth(DateTime date) const {
    return _localization.GetText(FormatText(_config.formatKeyLabelMonth, date.Month()));
}

std::string ServiceLocalizationDate::GetLabelDayMonth(DateTime date) const {
    return FormatText(_localization.GetText(FormatText(_config.formatKeyLabelDayMonth, date.Month())),
                      date.Day());
}

}  // namespace jigsaw::inline services
