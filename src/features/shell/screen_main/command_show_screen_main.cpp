/*
 * Opens the main screen on the page where the player left it, and titles, records and steps back
 * through its pages. The last page and tag live in `ServiceOpenLastPage`: controllers on the main
 * window and on the tag screen write them, and `CommandShowScreenMain` reads them when it builds a
 * new window. A page selection clears the tag while a showing of the tag screen keeps the page, so
 * the two together tell whether to reopen that screen. The title provider and the back command
 * work on the root paging of the same window.
 */
#include "features/shell/screen_main/command_show_screen_main.hpp"

#include <map>

#include "app/support/graph_states.hpp"
#include "collections/disposable_bag.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "features/catalogue/tags/command_show_screen_tag.hpp"
#include "features/shell/app_routing/command_exit_application.hpp"
#include "features/shell/app_routing/command_show_scene_main.hpp"
#include "features/shell/key_window.hpp"
#include "features/shell/screen_main/key_pages_window_main.hpp"
#include "features/shell/screen_main/service_open_last_page.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/navigation/service_scene_load.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/owner_modifiers.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/widgets/label/provider_label_value.hpp"
#include "ui/widgets/paging/model_paging.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline features {
namespace {

bool IsPageMyPuzzles(std::string_view keyPage) {
    return std::ranges::find(KeyPagesWindowMain::PagesMyPuzzles, keyPage) !=
           KeyPagesWindowMain::PagesMyPuzzles.end();
}

class CommandShowScreenMain final : public Owner, public ICommandShowScreenMain, public ICommandActionWidget {
public:
    /// The tag screen may be missing: the main screen then never reopens one.
    CommandShowScreenMain(IServiceNavigation& navigation, IBuilderViewModelWidget& builder,
                          IServiceOpenLastPage& lastPage, IProviderConfigViewModelAsync& config,
                          ICommandShowScreenTag* commandShowScreenTag)
        : _navigation(navigation),
          _builder(builder),
          _lastPage(lastPage),
          _config(config),
          _commandShowScreenTag(commandShowScreenTag) {}

    Task<Handle<WindowWidgets>> Invoke(ContextPtr context) override {
        // With the main screen focused already nothing is built: the window is taken to its home
        // page and the context passed in goes unused. The remembered page plays no part here.
        if (auto* focused =
                dynamic_cast<WindowWidgets*>(_navigation.GetWindowFocused(KeyWindow::WindowScreenMain))) {
            Handle<WindowWidgets> window(focused);
            if (const ModelPagingPtr paging = focused->GetModelPagingRoot()) {
                const ModelPage* page = paging->GetPageSelectedOrDefault();
                if (!page || page->KeyPage != KeyPagesWindowMain::PageHome)
                    paging->SetPageSelected(KeyPagesWindowMain::PageHome, window);
            }
            co_return window;
        }

        const ConfigViewModelPtr config = co_await _config.Value();
        if (!config) throw std::runtime_error("The main screen has no configuration");
        const ViewModelPtr viewModel = _builder.Build(std::move(context), config, nullptr);
        if (!viewModel) throw std::runtime_error("The main screen could not be built");

        // Copied before the window is shown. A page selected during the showing makes
        // ControllerScreenMainLastPage clear the stored tag, and a read after ShowWindow could
        // then find no tag to reopen.
        const StateLastPage last = _lastPage.GetStateLastPage();
        MarkDefaultPages(*viewModel, last.lastPageName);

        Handle<WindowWidgets> window =
            co_await _navigation.ShowWindow(KeyWindow::WindowScreenMain, viewModel);
        // Only a tag that was actually shown: every page selection forgets it.
        if (window && last.lastPageName == KeyPagesWindowMain::PageCategories && !last.category.empty() &&
            _commandShowScreenTag)
            co_await _commandShowScreenTag->Invoke(last.category);
        co_return window;
    }

    // Widgets pass a context, view model and window of their own, none of which the main screen
    // uses.
    Task<> InvokeWidget(ContextPtr, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        co_await Invoke(nullptr);
    }

private:
    /// An unknown page leaves the root without a default page, and the paging opens on none.
    static void MarkDefaultPages(IViewModelWidget& viewModel, const std::string& keyPage) {
        const ModelPagingPtr root = ExtensionsViewModel::GetRootPaging(viewModel);
        if (!root) return;
        // A sub-page needs two defaults: the root opens on My puzzles, and the paging inside that
        // page opens on the sub-page. Any other key is a single default on the root.
        if (!IsPageMyPuzzles(keyPage)) {
            root->SetPageDefault(keyPage);
            return;
        }
        root->SetPageDefault(KeyPagesWindowMain::PageMyPuzzles);
        // Read after the default is set: on a model just built, with nothing selected, this yields
        // the My puzzles page, or null if the root has none.
        const ModelPage* page = root->GetPageSelectedOrDefault();
        if (!page || !page->ViewModelPage) return;
        if (const ModelPagingPtr inner = ExtensionsViewModel::GetRootPaging(*page->ViewModelPage))
            inner->SetPageDefault(keyPage);
    }

    IServiceNavigation& _navigation;
    IBuilderViewModelWidget& _builder;
    IServiceOpenLastPage& _lastPage;
    IProviderConfigViewModelAsync& _config;
    ICommandShowScreenTag* _commandShowScreenTag;
};

/// The title of the page that is open; it follows the tabs.
class ProviderLabelTitleScreenMain final : public IProviderLabelValueString, public ISubscriberOnChanged {
public:
    explicit ProviderLabelTitleScreenMain(IServiceLocalization& localization) : _localization(localization) {}

    // Reads the root paging only, so a sub-page of My puzzles keeps the title under
    // "Phrases.MyPuzzles". No paging, no page or a page outside the table gives an empty title.
    std::string GetValue(const IContextViewModel&, IViewModelWidget& viewModel) override {
        const ModelPagingPtr paging = ExtensionsViewModel::GetRootPaging(viewModel);
        const ModelPage* page = paging ? paging->GetPageSelectedOrDefault() : nullptr;
        if (!page) return {};
        static const std::map<std::string_view, std::string_view> titles{
            {KeyPagesWindowMain::PageHome, "Phrases.Puzzles"},
            {KeyPagesWindowMain::PageCategories, "Phrases.Categories"},
            {KeyPagesWindowMain::PageDaily, "Phrases.Daily"},
            {KeyPagesWindowMain::PageMyPuzzles, "Phrases.MyPuzzles"},
        };
        const auto title = titles.find(page->KeyPage);
        return title == titles.end() ? std::string() : _localization.GetText(title->second);
    }

    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget& viewModel) override {
        const ModelPagingPtr paging = ExtensionsViewModel::GetRootPaging(viewModel);
        return paging ? paging->OnPageSelected.Subscribe(action) : Subscription();
    }

private:
    IServiceLocalization& _localization;
};

class ServiceOpenLastPage final : public IServiceOpenLastPage {
public:
    explicit ServiceOpenLastPage(StateLastPage stateLastPage) : _stateLastPage(std::move(stateLastPage)) {}

    // A copy, so a caller such as ControllerScreenTagLastPage may edit it freely; the change
    // counts only once it is set back.
    StateLastPage GetStateLastPage() const override { return _stateLastPage; }

    void SetStateLastPage(StateLastPage stateLastPage) override {
        _stateLastPage = std::move(stateLastPage);
        // Comes after the assignment, so that a listener that reads the state gets the new one. An
        // equal state is announced too.
        OnChanged();
    }

private:
    StateLastPage _stateLastPage;
};

/// Every page selected on the main screen, root page or sub-page, becomes the last page, and forgets the tag.
class ControllerScreenMainLastPage final : public Owner, public IInitializable, public IDisposable {
public:
    ControllerScreenMainLastPage(Handle<WindowWidgets> window, IServiceOpenLastPage& lastPage)
        : _window(std::move(window)), _lastPage(lastPage) {}

    void Initialize() override {
        _bag.Add(_window->EventBus.Register<EventPageSelected>(
            {this, &ControllerScreenMainLastPage::OnPageSelected}));
    }

    void Dispose() override { _bag.Dispose(); }

private:
    void OnPageSelected(const EventPageSelected& event) {
        // With Categories and the tag "cats" stored, a turn to Daily leaves Daily and no tag, so
        // the next new main window opens on Daily and no tag screen follows.
        _lastPage.SetStateLastPage({.lastPageName = event.KeyPage, .category = {}});
    }

    Handle<WindowWidgets> _window;
    IServiceOpenLastPage& _lastPage;
    DisposableBag _bag;
};

/// Each showing of the tag screen remembers its tag, and keeps the page.
class ControllerScreenTagLastPage final : public Owner, public IInitializable, public IDisposable {
public:
    ControllerScreenTagLastPage(Handle<WindowWidgets> window, IServiceOpenLastPage& lastPage)
        : _window(std::move(window)), _lastPage(lastPage) {
        // Dispose has to name the same object and method to take this off again. Registering here
        // and not in Initialize also catches a showing that begins between the two.
        WindowSystem::RegisterAction(*_window, WindowEvent::OnShowBegin,
                                     {this, &ControllerScreenTagLastPage::OnShowBegin});
    }

    void Initialize() override {}

    void Dispose() override {
        if (_window)
            WindowSystem::UnRegisterAction(*_window, WindowEvent::OnShowBegin,
                                           {this, &ControllerScreenTagLastPage::OnShowBegin});
    }

private:
    void OnShowBegin() {
        // The whole state is read and written back so that the page survives. A tag opened from
        // Home is stored beside Home, and CommandShowScreenMain reopens a tag only beside
        // Categories, so that one is not reopened.
        StateLastPage state = _lastPage.GetStateLastPage();
        const ViewModelPtr& viewModel = _window->ViewModel();
        state.category =
            viewModel ? viewModel->Context()->GetComponent<ComponentContextTagId>().Tag : std::string();
        _lastPage.SetStateLastPage(std::move(state));
    }

    Handle<WindowWidgets> _window;
    IServiceOpenLastPage& _lastPage;
};

/// On the main window's template.
class InstallerControllerScreenMainLastPage final : public Installer {
public:
    void InstallBindings(Container& container) override {
        container.Bind<ControllerScreenMainLastPage>().As<IInitializable, IDisposable>().WithArguments(
            Handle(&Object().RequireComponent<WindowWidgets>()));
    }
};

/// On the tag screen's template.
class InstallerScreenTagLastPage final : public Installer {
public:
    void InstallBindings(Container& container) override {
        container.Bind<ControllerScreenTagLastPage>().As<IInitializable, IDisposable>().WithArguments(
            Handle(&Object().RequireComponent<WindowWidgets>()));
    }
};

JIGSAW_TYPE(InstallerControllerScreenMainLastPage);
JIGSAW_TYPE(InstallerScreenTagLastPage);

class ActionShowLastScreen final : public ActionTaskAsync {
public:
    void Inject(Injector& inject) override { inject(_command); }

private:
    Task<bool> Invoke() override {
        co_await _command->Invoke(nullptr);
        co_return true;
    }

    Dependency<ICommandShowScreenMain> _command;
};

JIGSAW_TYPE(ActionShowLastScreen);

/// The back key of the main screen steps back one level: out of a mode, such as the picking of puzzles to
/// remove, then from another tab to the home page, and only there does it ask whether to leave the game.
class CommandNavigateBackScreenMain final : public Owner, public ICommandActionWidget {
public:
    explicit CommandNavigateBackScreenMain(ICommandExitApplication& exit) : _exit(exit) {}

    Task<> InvokeWidget(ContextPtr context, ViewModelPtr, Handle<WindowWidgets> window,
                        CancellationToken) override {
        // A check that changed something ends the command, so one press takes one step. Without a
        // context or modifiers the modes are skipped.
        if (context && context->OwnerModifiers && SwitchOffModes(*context->OwnerModifiers)) co_return;
        if (window && TurnToHome(window)) co_return;
        co_await _exit.Invoke();
    }

private:
    /// A member of a radio group stays on, since the group always has one.
    static bool SwitchOffModes(OwnerModifiers& modifiers) {
        bool switched = false;
        for (const std::string& name : modifiers.GetModifiersActive()) {
            modifiers.SetModifierActive(name, false);
            // Only a modifier that really went off counts. If "remove" goes off while the radio
            // member "sort_name" stays on, the result is true; with "sort_name" alone it is false,
            // and the back key goes on to the tabs.
            switched = switched || !modifiers.IsModifierActive(name);
        }
        return switched;
    }

    static bool TurnToHome(const Handle<WindowWidgets>& window) {
        const ModelPagingPtr paging = window->GetModelPagingRoot();
        // A paging without a home page has nowhere to step back to, so the command goes on to ask
        // about leaving.
        if (!paging || !paging->GetPageById(KeyPagesWindowMain::PageHome)) return false;
        const ModelPage* page = paging->GetPageSelectedOrDefault();
        // With no page selected the turn to home is still made, and counts as the step.
        if (page && page->KeyPage == KeyPagesWindowMain::PageHome) return false;
        paging->SetPageSelected(KeyPagesWindowMain::PageHome, window);
        return true;
    }

    ICommandExitApplication& _exit;
};

}  // namespace

Task<> InitializableShowScreenMain::InitializeContext() {
    if (_serviceSceneLoad.GetKeySceneActive() == KeyScene::SceneGame) co_return;
    co_await _command.Invoke(MakeContext());
}

void InstallerServiceSaveLastPage::InstallBindings(Container& container, StateLastPage stateLast) {
    container.Bind<ServiceOpenLastPage>().As<IServiceOpenLastPage>().WithArguments(std::move(stateLast));
}

void InstallerCommandShowScreenMain::InstallBindings(Container& container) {
    // The state before any page has been selected: Home and an empty tag, so the first window
    // opens on Home.
    InstallerServiceSaveLastPage::Install(container, {.lastPageName = KeyPagesWindowMain::PageHome});
    // Kept to this command, since the loading overlay binds a provider of the same type for its
    // own.
    DiExtensions::BindResourceConfigViewModelAsync(container, ConfigViewModelAt("viewmodels/main/screen"))
        .OnlyFor<CommandShowScreenMain>();
    container.Bind<CommandShowScreenMain>().As<ICommandShowScreenMain, CommandShowScreenMain>();
    container.Bind<CommandShowSceneMain>().As<ICommandShowSceneMain>();
    container.Bind<ProviderLabelTitleScreenMain>();
    container.Bind<CommandNavigateBackScreenMain>();
}

}  // namespace jigsaw::inline features
