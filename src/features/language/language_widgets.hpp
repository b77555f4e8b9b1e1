#pragma once

#include <string>

#include "engine/di/injector.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/widgets/checkbox/container_checkbox.hpp"
#include "ui/widgets/label/provider_label_value.hpp"

namespace jigsaw::inline features {

/// A language's name in that language: "Deutsch".
std::string LabelOfLanguage(const Culture& culture);

/// The name of the current language. Its label needs `subscribeLanguageChanged`.
class ProviderLabelAppCulture final : public IProviderLabelValueString {
public:
    explicit ProviderLabelAppCulture(IServiceLocalization& localization) : _localization(localization) {}

    std::string GetValue(const ContextViewModel&, ViewModelWidget&) override {
        return LabelOfLanguage(_localization.AppCulture());
    }

private:
    IServiceLocalization& _localization;
};

/// Checked while its language is the game's. Unchecking it does nothing: only another can take its place.
class ContainerCheckboxLanguage final : public IContainerCheckbox {
public:
    ContainerCheckboxLanguage(IServiceLocalization& localization, Culture culture)
        : _localization(localization), _culture(std::move(culture)) {}

    bool GetValue(ViewModelWidget&) override { return _localization.AppCulture() == _culture; }
    void SetValue(bool value, ViewModelWidget&, WindowWidgets*) override;

private:
    IServiceLocalization& _localization;
    Culture _culture;
};

struct InstallerUiLocalization {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline features
