/*
 * Opens the language screen and supplies its rows. The command tells the asking window's bus,
 * loads the screen's configuration and shows the window under a lock. The list provider then
 * builds one row for each supported culture and stores that culture in the row's context. The
 * label and checkbox providers keep no state per row: they read the culture back from the context
 * that they are given.
 */
#include "features/language/screen_change_language.hpp"

#include "features/language/language_widgets.hpp"
#include "features/shell/key_window.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/widgets/list/provider_list.hpp"

namespace jigsaw::inline features {
namespace {

struct ComponentContextCultureInfo : IComponentContextViewModel {
    Culture CultureInfo;
};

// The context must be one that ProviderListLanguages made, since no other here carries this
// component.
Culture CultureOfRow(const IContextViewModel& context) {
    return context.GetComponent<ComponentContextCultureInfo>().CultureInfo;
}

class ProviderListLanguages final : public IProviderViewModelsList {
public:
    ProviderListLanguages(IServiceLocalization& localization, IBuilderViewModelWidget& builder,
                          IProviderConfigViewModel& configRow)
        : _localization(localization), _builder(builder), _configRow(configRow) {}

    // Appends to the list in the order in which the service gives its cultures, and leaves what
    // the list already holds.
    void GetList(const IContextViewModel&, IViewModelWidget& viewModelParent, ViewModelList& list,
                 ParamsListItemsGet) override {
        for (const Culture& culture : _localization.GetSupportedCultures()) {
            // Each row gets a context of its own, and this is how its label and checkbox know
            // which language they stand for.
            const ContextPtr context = MakeContext(ComponentContextCultureInfo{.CultureInfo = culture});
            list.push_back(_builder.Build(context, _configRow.Value(), &viewModelParent));
        }
    }

private:
    IServiceLocalization& _localization;
    IBuilderViewModelWidget& _builder;
    IProviderConfigViewModel& _configRow;
};

class ProviderLabelLanguage final : public IProviderLabelValueString {
public:
    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        return ProviderLabelAppCulture::FormatLabel(CultureOfRow(context).NativeName());
    }
};

class ProviderCheckboxLanguage final : public IProviderCheckbox {
public:
    explicit ProviderCheckboxLanguage(IServiceLocalization& localization) : _localization(localization) {}

    std::shared_ptr<IContainerCheckbox> GetCheckbox(const IContextViewModel& context) override {
        // Makes a new checkbox on each call. Nothing is lost by that, because whether it is
        // checked is worked out from the localization service and not stored.
        return std::make_shared<ContainerCheckboxLanguage>(_localization, CultureOfRow(context));
    }

private:
    IServiceLocalization& _localization;
};

class CommandShowScreenChangeLanguage final : public Owner, public ICommandActionWidget {
public:
    CommandShowScreenChangeLanguage(IServiceNavigation& navigation, IProviderConfigViewModelAsync& config)
        : _navigation(navigation), _config(config) {}

    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets> window, CancellationToken) override {
        // Raised before the screen opens, and also when the screen turns out to be focused
        // already. Without a window the event is skipped but the screen still opens.
        if (window) window->EventBus.Raise(EventShowScreenChangeLanguage{});
        co_await InvokeInternal(std::string(KeyWindow::WindowScreenChangeLanguage));
    }

    bool IsWindowFocused(std::string_view keyWindow) const { return _navigation.IsWindowFocused(keyWindow); }

private:
    /// Done once the window is shown, or at once when it is the focused one already.
    Task<> InvokeInternal(std::string keyWindow) {
        // A null result, or a focused object that is not a WindowWidgets, fails the cast and goes
        // on to show the window.
        if (dynamic_cast<WindowWidgets*>(_navigation.GetWindowFocused(keyWindow))) co_return;
        const ConfigViewModelPtr config = co_await _config.Value();
        if (!config) throw std::runtime_error("The language screen has no configuration");
        co_await _navigation.ShowWindow(keyWindow, MakeContext(), config, /*withLock=*/true);
    }

    IServiceNavigation& _navigation;
    IProviderConfigViewModelAsync& _config;
};

}  // namespace

void InstallerCommandShowScreenChangeLanguage::InstallBindings(Container& container) {
    // Bound for this command alone, so it does not clash with the row configuration that
    // InstallerScreenChangeLanguage binds for the list.
    DiExtensions::BindResourceConfigViewModelAsync(container, configViewModel)
        .OnlyFor<CommandShowScreenChangeLanguage>();
    // Bound under its own type as well as the interface, so that code which needs IsWindowFocused
    // can ask for the concrete command.
    container.Bind<CommandShowScreenChangeLanguage>()
        .As<CommandShowScreenChangeLanguage, ICommandActionWidget>();
}

void InstallerScreenChangeLanguage::InstallBindings(Container& container) {
    DiExtensions::BindResourceConfigViewModel(container, configViewModelItemLanguage)
        .OnlyFor<ProviderListLanguages>();
    container.Bind<ProviderListLanguages>();
    container.Bind<ProviderLabelLanguage>();
    container.Bind<ProviderCheckboxLanguage>();
}

}  // namespace jigsaw::inline features
