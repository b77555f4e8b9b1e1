#pragma once

#include <string>
#include <string_view>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/widgets/checkbox/container_checkbox.hpp"
#include "ui/widgets/label/provider_label_value.hpp"

namespace jigsaw::inline features {

/// The name of the current language in that language: "Deutsch". Its label needs `subscribeLanguageChanged`.
class ProviderLabelAppCulture final : public IProviderLabelValueString {
public:
    explicit ProviderLabelAppCulture(IServiceLocalization& localization) : _localization(localization) {}

    /// Each word capitalised and the rest of it lowered, but for words written wholly in capitals.
    static std::string FormatLabel(std::string_view text);

    std::string GetValue(const IContextViewModel&, IViewModelWidget&) override {
        return FormatLabel(_localization.AppCulture().NativeName());
    }

private:
    IServiceLocalization& _localization;
};

/// Checked while its language is the game's. Unchecking it does nothing: only another can take its place.
class ContainerCheckboxLanguage final : public IContainerCheckbox {
public:
    ContainerCheckboxLanguage(IServiceLocalization& localization, Culture cultureInfo)
        : _localization(localization), _cultureInfo(std::move(cultureInfo)) {}

    bool GetValue(IViewModelWidget&) override { return _localization.AppCulture() == _cultureInfo; }
    void SetValue(bool value, IViewModelWidget&, WindowWidgets*) override;

private:
    IServiceLocalization& _localization;
    Culture _cultureInfo;
};

struct InstallerUiLocalization : FeatureInstaller<InstallerUiLocalization> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
