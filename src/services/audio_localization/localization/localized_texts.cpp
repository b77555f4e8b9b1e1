/*
 * Cuts the wanted piece out of a localized text: a plural form by number, or a part by index or at
 * random. It also makes month and day labels. Split texts are kept per language and key for the
 * engine's lifetime, while plural forms are split anew at each call.
 */
#include "services/audio_localization/localization/localized_texts.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "engine/core/engine_local.hpp"
#include "engine/core/format.hpp"
#include "engine/core/random.hpp"
#include "engine/core/strings.hpp"
#include "services/audio_localization/localization/service_localization.hpp"

namespace jigsaw::inline services {
namespace {

/// The split texts, by the language followed by the key.
struct ValuesArray {
    std::unordered_map<std::string, std::vector<std::string>> arrays;
};

// Gives an empty string outside the list, so a text with too few forms or parts shows nothing.
std::string PartAt(const std::vector<std::string>& parts, int index) {
    return index >= 0 && index < std::ssize(parts) ? parts[index] : "";
}

}  // namespace

int SelectorPlural::SelectPluralIndex(int value) const {
    // Looks at the last two digits first: 12 and 115 give form 2 here, while 23 goes on to
    // `FormsCases[3]`. Last digits above 5 share entry 5, so 47 uses `FormsCases[5]`. A negative
    // last digit, as in -3, gives form 0.
    if (value % 100 >= 5 && value % 100 <= 19) return 2;
    return value % 10 < 0 ? 0 : FormsCases[std::min(value % 10, 5)];
}

std::string SelectorPlural::SelectPluralForm(int value, std::string_view text, char splitter) const {
    if (text.empty()) return {};
    // The last character belongs to the last form, even when it is a splitter.
    std::vector<std::string> forms = Split(text, splitter);
    // With '|' as splitter, "a|b|" splits into "a", "b" and "", and becomes "a" and "b|".
    if (text.back() == splitter) {
        forms.pop_back();
        forms.back() += splitter;
    }
    return PartAt(forms, SelectPluralIndex(value));
}

const std::vector<std::string>& ExtensionsServiceLocalization::GetValuesArray(
    const IServiceLocalization& serviceLocalization, std::string_view key, char separator) {
    static const std::vector<std::string> none;
    auto& arrays = EngineLocal<ValuesArray>().arrays;
    const std::string keyCache = serviceLocalization.Language() + std::string(key);
    if (const auto found = arrays.find(keyCache); found != arrays.end()) return found->second;
    const std::string text = serviceLocalization.GetText(key, false);
    // Not kept, so a text that turns up later is still found.
    if (text.empty()) return none;
    // A reference into an `unordered_map` survives later insertions, so the returned list stays
    // valid.
    return arrays.emplace(keyCache, Split(text, separator)).first->second;
}

std::string ExtensionsServiceLocalization::GetTextSplitIndex(const IServiceLocalization& serviceLocalization,
                                                             std::string_view key, int index,
                                                             char separator) {
    return PartAt(GetValuesArray(serviceLocalization, key, separator), index);
}

std::string ExtensionsServiceLocalization::GetTextSplitRandom(const IServiceLocalization& serviceLocalization,
                                                              std::string_view key, int index,
                                                              char separator) {
    const std::vector<std::string>& parts = GetValuesArray(serviceLocalization, key, separator);
    // Must come before the draw, which needs at least one part. Only a negative index draws at
    // random.
    if (parts.empty()) return {};
    return PartAt(parts, index < 0 ? EngineRandom().Range(0, static_cast<int>(parts.size())) : index);
}

std::string ServiceLocalizationDate::GetLabelMonth(DateTime date) const {
    return _localization.GetText(FormatText(_config.formatKeyLabelMonth, date.Month()), true);
}

// The inner format makes the key from the month, and the outer one puts the day into the text
// found.
std::string ServiceLocalizationDate::GetLabelDayMonth(DateTime date) const {
    return FormatText(_localization.GetText(FormatText(_config.formatKeyLabelDayMonth, date.Month()), true),
                      date.Day());
}

}  // namespace jigsaw::inline services
