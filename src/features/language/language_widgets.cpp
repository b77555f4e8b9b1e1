#include "features/language/language_widgets.hpp"

#include "engine/core/strings.hpp"
#include "engine/di/container.hpp"

namespace jigsaw::inline features {

std::string LabelOfLanguage(const Culture& culture) {
    return ToTitleCase(culture.NativeName());
}

void ContainerCheckboxLanguage::SetValue(bool value, ViewModelWidget&, WindowWidgets*) {
    if (value) _localization.ChangeLanguage(_culture);
}

void InstallerUiLocalization::Install(Container& container) {
    container.Bind<ProviderLabelAppCulture>();
}

}  // namespace jigsaw::inline features
