/*
 * Puts language names in title case for labels, and changes the game's language when a language
 * checkbox is checked.
 */
#include "features/language/language_widgets.hpp"

#include "engine/core/strings.hpp"
#include "engine/di/container.hpp"

namespace jigsaw::inline features {

std::string ProviderLabelAppCulture::FormatLabel(std::string_view text) {
    return ToTitleCase(text);
}

void ContainerCheckboxLanguage::SetValue(bool value, IViewModelWidget&, WindowWidgets*) {
    if (value) _localization.ChangeLanguage(_cultureInfo);
}

void InstallerUiLocalization::InstallBindings(Container& container) {
    // ContainerCheckboxLanguage has no binding, as each one needs its own culture.
    container.Bind<ProviderLabelAppCulture>();
}

}  // namespace jigsaw::inline features
