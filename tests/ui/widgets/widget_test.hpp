/*
 * Base for widget tests that write their screens as YAML: it sets up a container with the bindings
 * the widget kinds need, builds view models from text and shows them in a window. A test binds its
 * own classes with `Bound`, then opens a screen, which builds the view model, writes a layout and
 * a window, and stores the opened window in `window`. Later view models go to that same window
 * through `Pass`. The container and the window are shared by all these helpers.
 */
#pragma once

#include <fmt/format.h>

#include "app/destroy/service_destroy.hpp"
#include "engine/core/strings.hpp"
#include "engine/reflect/serialize.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "support/window_test.hpp"
#include "textures/graphics/factory_container_texture.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/config_view_model_actions.hpp"
#include "ui/widgets/checkbox/component_checkbox.hpp"
#include "ui/widgets/checkbox/container_checkbox.hpp"
#include "ui/widgets/dropdown/component_dropdown.hpp"
#include "ui/widgets/graphics/component_view_model_graphics.hpp"
#include "ui/widgets/graphics/container_load_sprite.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"
#include "ui/widgets/input/component_input.hpp"
#include "ui/widgets/input/container_input.hpp"
#include "ui/widgets/label/component_view_model_label.hpp"
#include "ui/widgets/label/provider_label_value.hpp"
#include "ui/widgets/linker/component_linker.hpp"

namespace jigsaw {

/// A provider's half that announces changes.
struct Changing : ISubscriberOnChanged {
    // Ignores which view model subscribes, so raising `OnChanged` once reaches the subscribers of
    // all widgets that use this provider.
    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget&) override {
        return OnChanged.Subscribe(action);
    }

    Event<> OnChanged;
};

/// Screens written in the test, over the kinds of widget alone. Their classes are bound with `Bound<T>()`.
class WidgetTest : public WindowTest {
protected:
    /// Its texts are "<key>@<language>".
    class Localization final : public IServiceLocalization {
    public:
        // Keeps a reference to the bus, which therefore has to outlive it.
        explicit Localization(IEventBus& bus) : _bus(bus) {}

        std::string Language() const override { return _language; }
        std::string LanguageDefault() const override { return "en"; }
        std::vector<Culture> GetSupportedCultures() const override { return {}; }
        void Initialize() override {}
        // Knows every key, so a test needs no table: `play` reads "play@en", and "play@de" after a
        // change to `de`. The flag is ignored.
        std::string GetText(std::string_view key, bool = true) const override {
            return fmt::format("{}@{}", key, _language);
        }
        // Stores the language before raising the event, so a listener that fetches its text again
        // while handling it gets the new one.
        void ChangeLanguage(std::string_view language) override {
            _language = language;
            _bus.Raise(EventLanguageChanged{_language});
        }

    private:
        IEventBus& _bus;
        std::string _language = "en";
    };

    // Binds the services first, then the resolvers and the builder, and last what each widget kind
    // adds. A test's own classes join the same container afterwards, through `Bound`.
    WidgetTest() {
        container.Bind<EventBus>().As<IEventBus>();
        container.Bind<Localization>().As<IServiceLocalization>();
        container.Bind<ServiceDestroy>().As<IServiceDestroy>();
        container.Bind<ServiceCreateTexture>().As<IServiceCreateTexture>();
        container.Bind<FactoryContainerTexture>().As<IFactoryContainerTexture>();
        container.Bind<FactoryContainerLoadFromResource>().As<IFactoryContainerLoadFromResource>();
        BindResolvers<IProviderGraphicsByContainerLoad, IProviderGraphicsColorByContext,
                      IProviderGraphicsResource, IProviderGraphicsByLocalizationConfig, IProviderLabelValue,
                      IContainerCheckbox, ICommandActionWidget, IConditionContext, IProviderCheckbox,
                      IContainerInput, IProviderInput, IProviderWidgetId, IContainerDropdown>(container);
        container.Bind<BuilderViewModelWidget>().As<IBuilderViewModelWidget>();
        // Plain functions that take the container, called in this order: the chains of all kinds
        // come before the sub-builders. A new kind has to be listed here to be known to the tests.
        for (const auto bind :
             {WidgetKindLabels::BindChain, WidgetKindActions::BindChain, WidgetKindGraphics::BindChain,
              WidgetKindCheckboxes::BindChain, WidgetKindDropdown::BindChain, WidgetKindInput::BindChain,
              WidgetKindDropdown::BindSubBuilder, WidgetKindActions::BindSubBuilder,
              WidgetKindCheckboxes::BindSubBuilder, WidgetKindGraphics::BindSubBuilder,
              WidgetKindLabels::BindSubBuilder, WidgetKindLinker::BindSubBuilder,
              WidgetKindInput::BindSubBuilder}) {
            bind(container);
        }
    }

    // Runs before the members are destroyed, so the view model is cleaned up while the container
    // is still there. The handle is tested first, because a test may never have opened a window or
    // may have lost it already.
    ~WidgetTest() override {
        if (window) window->CleanupViewModel();
    }

    // The local pointer ends with this call, so the reference is good for as long as the container
    // holds the instance.
    template <class T>
    T& Bound() {
        const auto instance = std::make_shared<T>();
        container.BindInstance(instance);
        return *instance;
    }

    ViewModelPtr Build(const std::string& config, IViewModelWidget* parent = nullptr) {
        const auto asset =
            std::make_shared<ConfigViewModelWidgetAsset>(FromYaml<ConfigViewModelWidgetAsset>(config));
        return container.Resolve<IBuilderViewModelWidget>().Build(nullptr, asset, parent);
    }

    /// Begins to show a column of these children, written as a YAML list, in a window of these fields.
    Task<> BeginScreen(const std::string& children, const ViewModelPtr& viewModel,
                       const std::string& windowFields = "") {
        // Moves each further line of the children two spaces in, to match the placeholder's own
        // indent: a second line "  tag: list" becomes "    tag: list" and stays within its entry.
        // The doubled braces are literal ones for `fmt`.
        Write("layouts/Screen", fmt::format(R"(
use: common/screen
override: {{body: {{VerticalLayoutGroup: {{spacing: 24}}}}}}
children:
  {})",
                                            ReplaceAll(children, "\n", "\n  ")));
        const std::string fields = windowFields.empty() ? "{}" : windowFields;
        // Merges the fields into the window's map by dropping their opening brace and using their
        // closing one: "{a: 1}" gives "{layouts: [layouts/Screen], a: 1}". The fields must
        // therefore be one map in braces that starts at the first character.
        Write("windows/Screen",
              "WindowWidgets: {layouts: [layouts/Screen]" + (fields == "{}" ? "}" : ", " + fields.substr(1)));
        // Sets `window` before passing the view model, so code that runs during the pass can
        // already use it. The view model is captured by value and lives as long as the callback; a
        // window of another class makes the cast throw.
        return WindowSystem::Show("Screen", [this, viewModel](WindowBase& opened) {
            window = &dynamic_cast<WindowWidgets&>(opened);
            window->DoPassViewModel(viewModel);
        });
    }

    // Waits until the show has completed. To look at a screen while it is still opening, use
    // `BeginScreen` and keep its task.
    void OpenScreen(const std::string& children, const std::string& config) {
        engine.Await(BeginScreen(children, Build(config)));
    }

    void Pass(const std::string& config) { window->DoPassViewModel(Build(config)); }
    void ChangeLanguage(std::string_view code) {
        container.Resolve<IServiceLocalization>().ChangeLanguage(code);
    }

    // Declared before `window`, so it is destroyed after it.
    Container container;
    Handle<WindowWidgets> window;
};

}  // namespace jigsaw
