/*
 * Lets the player tick puzzle cards on the page on view and remove them after a confirmation
 * dialog. Ticks live in a list selection on each page's view model; the helpers at the top read
 * them from there on demand, so the buttons, the label and the remove command keep no copy between
 * calls. On a press, CommandRemoveSelectedPuzzles takes a snapshot of the ticks, awaits the
 * confirmation and hands the levels to the remove service. The mode itself is a modifier on the
 * window's view model, which the analytics controller watches. The module buttons follow their
 * view model through paired subscribe and unsubscribe calls.
 */
#include "features/content/remove/mode_remove_puzzles.hpp"

#include <fmt/format.h>

#include <memory>
#include <utility>
#include <vector>

#include "collections/disposable_bag.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/owner.hpp"
#include "engine/core/pools.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "features/catalogue/records/service_puzzle_remove.hpp"
#include "features/shell/dialogs/command_show_dialog_confirmation.hpp"
#include "features/start/context_level.hpp"
#include "platform/rir_ereruv.hpp"
#include "services/analytics/core/service_analytic_events.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/components/button_component.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/owner_modifiers.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"
#include "ui/viewmodels/core/window_hooks.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/actions/command_action_widget.hpp"
#include "ui/widgets/label/provider_label_value.hpp"
#include "ui/widgets/list/component_list.hpp"
#include "ui/widgets/list/list_selection.hpp"
#include "ui/widgets/paging/component_content.hpp"
#include "ui/widgets/paging/model_paging.hpp"

namespace jigsaw::inline features {

// The keys must equal the KeyPage of the pages, since CollectSelection looks the mode up by it.
// KeyPageToPlaceMode below uses the same three keys, so a new page needs an entry in both maps.
const std::map<std::string_view, std::string_view> KeyModeRemoveRemovePuzzles::KeyPageToModeRemove = {
    {"page_levels_in_progress", KeyModeRemovePuzzles::RemoveInProgress},
    {"page_levels_completed", KeyModeRemovePuzzles::RemoveCompleted},
    {"page_levels_not_started", KeyModeRemovePuzzles::RemoveNotStarted},
};

namespace {

using Key = KeyModeRemoveRemovePuzzles;

struct KeyAnalyticModeRemovePuzzles {
    static constexpr auto EventModeRemovePuzzles = "delete_puzzle_mode";
    static constexpr auto EventConfirmRemovePuzzle = "delete_puzzle";
    static constexpr auto Confirm = "delete";
    static constexpr auto Deleted = "deleted";

    /// Where the mode was opened, by the page on view.
    static inline const std::map<std::string_view, std::string_view> KeyPageToPlaceMode = {
        {"page_levels_in_progress", "in_progress"},
        {"page_levels_completed", "ended"},
        {"page_levels_not_started", "not_started"},
    };
};

using KeyAnalytic = KeyAnalyticModeRemovePuzzles;

struct EventAnalyticModeRemovePuzzlesShow {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    std::string _keyPage;

    void BuildEvent(IContainerEventParams& event) const {
        const auto place = KeyAnalytic::KeyPageToPlaceMode.find(_keyPage);
        // A page missing from the map still reports the opening, with a default-constructed value
        // in place of the name.
        event.SetParam(KeyAnalytic::EventModeRemovePuzzles,
                       ParamMap({{KeyAnalyticTerms::Open, place != KeyAnalytic::KeyPageToPlaceMode.end()
                                                              ? Json(std::string(place->second))
                                                              : Json()}}));
    }
};

struct EventAnalyticModeRemovePuzzlesHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(KeyAnalytic::EventModeRemovePuzzles, KeyAnalyticTerms::Close);
    }
};

// Sent when the remove button is pressed, before the dialog is answered, so its count is what was
// ticked and not what was removed.
struct EventAnalyticModeRemovePuzzlesResult {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    int _countPuzzlesToRemove = 0;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(KeyAnalytic::EventModeRemovePuzzles,
                       ParamMap({{KeyAnalytic::Confirm, _countPuzzlesToRemove}}));
    }
};

// _state is true when the dialog is about to open and false when it ends by close or cancel.
struct EventAnalyticConfirmRemovePuzzleShowHide {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    bool _state = false;

    void BuildEvent(IContainerEventParams& event) const {
        ExtensionsEventAnalytic::SetParamShowHideKey(event, KeyAnalytic::EventConfirmRemovePuzzle, _state);
    }
};

// Takes the place of the hide event when the dialog ends in any other way than close or cancel.
struct EventAnalyticConfirmRemovePuzzleResult {
    static constexpr auto EventId = KeyAnalyticTerms::EventDialog;
    int _countPuzzlesToRemove = 0;

    void BuildEvent(IContainerEventParams& event) const {
        event.SetParam(KeyAnalytic::EventConfirmRemovePuzzle,
                       ParamMap({{KeyAnalytic::Deleted, _countPuzzlesToRemove}}));
    }
};

// Carries the count into the dialog: ShowConfirmation puts it in the context, and
// ProviderLabelConfirmButtonRemovePuzzles reads it back for the button text.
struct ComponentContextCountPuzzlesToRemove : IComponentContextViewModel {
    int CountPuzzlesToRemove = 0;
};

/// The page of my puzzles on view, which the mode works on.
const ModelPage* PageOnView(const IViewModelWidget* viewModel) {
    // A null view model, one without paging and a paging without a page to give all end in
    // nullptr. The result is a plain pointer that doesn't keep the page alive, so callers use it
    // at once and don't store it.
    const ModelPagingPtr paging = viewModel ? ExtensionsViewModel::GetRootPaging(*viewModel) : nullptr;
    return paging ? paging->GetPageSelectedOrDefault() : nullptr;
}

// Returns a copy, so ticks that change later don't alter a list already taken. A missing page,
// view model or selection component reads as nothing ticked.
ViewModelList ItemsSelectedOnView(const IViewModelWidget* viewModel) {
    const ModelPage* page = PageOnView(viewModel);
    if (!page || !page->ViewModelPage) return {};
    const auto selection = page->ViewModelPage->GetComponent<ComponentViewModelListSelection>();
    if (!selection) return {};
    const HashSetViewModels& items = selection->GetItemsSelected(Key::SelectionPuzzlesToRemove);
    return {items.begin(), items.end()};
}

/// The ticked cards of the page on view, and how that page removes them: none for a page outside my puzzles.
/// The levels are a list of the shared pool, which `Dispose` gives back.
class ContainerSelection {
public:
    std::string ModeRemove;
    std::shared_ptr<std::vector<ModelLevel>> ItemsSelected = PoolList<ModelLevel>::Spawn();

    ContainerSelection() = default;
    // Moving empties the source's pointer, so only the new owner gives the list back to the pool.
    ContainerSelection(ContainerSelection&&) = default;
    // A defaulted assignment would overwrite the list held here without giving it back.
    ContainerSelection& operator=(ContainerSelection&&) = delete;
    ~ContainerSelection() { Dispose(); }

    void Dispose() {
        // The member is nulled before the list goes back, so a second call does nothing.
        // InvokeWidget relies on this: it disposes by hand and the destructor runs afterwards.
        if (ItemsSelected) PoolList<ModelLevel>::Recycle(std::exchange(ItemsSelected, nullptr));
    }
};

// Mode and cards are read in one go without suspending, so both belong to the same page. With no
// page on view the result has an empty mode and an empty list, but the list is still a pooled one.
ContainerSelection CollectSelection(const IViewModelWidget* viewModel) {
    ContainerSelection selection;
    const ModelPage* page = PageOnView(viewModel);
    if (!page) return selection;
    const auto mode = Key::KeyPageToModeRemove.find(page->KeyPage);
    if (mode != Key::KeyPageToModeRemove.end()) selection.ModeRemove = mode->second;
    // Each ticked card must carry ComponentContextModelLevel in its context. The level is copied
    // out, so the list doesn't depend on the card while the dialog is open.
    for (const ViewModelPtr& item : ItemsSelectedOnView(viewModel))
        selection.ItemsSelected->push_back(
            item->Context()->GetComponent<ComponentContextModelLevel>().ModelLevel);
    return selection;
}

/// Calls `action` whenever a selection of any page of the view model's paging changes.
Subscription SubscribeSelections(IViewModelWidget& viewModel, const Callback<>& action) {
    // Covers the pages that have a view model with a selection component at the time of the call,
    // not just the selected one. Without paging the returned subscription is empty and the action
    // is never called.
    const ModelPagingPtr paging = ExtensionsViewModel::GetRootPaging(viewModel);
    if (!paging) return {};
    auto bag = std::make_shared<DisposableBag>();
    for (const ModelPagePtr& page : paging->Pages()) {
        if (!page->ViewModelPage) continue;
        const auto selection = page->ViewModelPage->GetComponent<ComponentViewModelListSelection>();
        // The string passed by the event is dropped: the action reads the current state again
        // instead of working from the change.
        if (selection) bag->Add(selection->OnUpdated.Subscribe([action](const std::string&) { action(); }));
    }
    // The closure shares ownership of the bag, which keeps the separate page subscriptions
    // together and lets one handle end them all.
    return Subscription([bag] { bag->Dispose(); });
}

/// A button that is enabled while something holds.
class ModuleButtonEnableSubscribed : public WindowComponentModule, public IPassViewModel {
public:
    void DoPassViewModel(const ViewModelPtr& viewModel) override {
        // Ends the subscriptions to the previous view model first, so a module that is passed a
        // new one doesn't react to both. Passing null therefore just detaches it.
        CleanupViewModel();
        if (!viewModel) return;
        // Stored before Subscribe, because callbacks set up there lead to UpdateView, which does
        // nothing without a view model.
        _viewModel = viewModel;
        Subscribe(*viewModel);
        UpdateView();
    }

    void CleanupViewModel() override {
        // Makes repeated cleanup harmless and keeps Unsubscribe paired with an earlier Subscribe.
        if (!_viewModel) return;
        Unsubscribe(*_viewModel);
        _viewModel = nullptr;
    }

protected:
    // Subscribe and Unsubscribe are called in pairs with the same view model, and GetValueState
    // only while one is held, so overrides get a live reference and needn't check for null.
    virtual void Subscribe(IViewModelWidget& viewModel) = 0;
    virtual void Unsubscribe(IViewModelWidget& viewModel) = 0;
    virtual bool GetValueState(IViewModelWidget& viewModel) = 0;

    virtual void UpdateView() {
        if (_viewModel && _buttonComponent) _buttonComponent->SetInteractable(GetValueState(*_viewModel));
    }

    Handle<ButtonComponent> _buttonComponent;
    ViewModelPtr _viewModel;
};

/// The button that switches the mode on: enabled while the list of the page on view has items.
class ModuleButtonActivateModeRemove final : public ModuleButtonEnableSubscribed {
public:
    // The button and the key of the list are filled in from outside through these fields. The key
    // is compared with the tag of each list found in the page's content.
    static void Describe(Fields<ModuleButtonActivateModeRemove>& fields) {
        fields("buttonComponent", &ModuleButtonActivateModeRemove::_buttonComponent).Required();
        fields("keyList", &ModuleButtonActivateModeRemove::_keyList).Required();
    }

private:
    // The list belongs to content that can be swapped, so its pointer is dropped before a change
    // and looked up again once the new content is set.
    void Subscribe(IViewModelWidget&) override {
        ComponentContent* content = Content();
        if (content) {
            _onBeforeContentChange = content->OnBeforeContentChange.Subscribe(
                {this, &ModuleButtonActivateModeRemove::UnsubscribeList});
            _onContentSet =
                content->OnContentSet.Subscribe({this, &ModuleButtonActivateModeRemove::OnContentSet});
        }
        // SubscribeList returns early while a list is held, so the old one is let go first to
        // force a fresh search.
        UnsubscribeList();
        SubscribeList();
    }

    void Unsubscribe(IViewModelWidget&) override {
        _onBeforeContentChange = {};
        _onContentSet = {};
        UnsubscribeList();
    }

    // Without a list the answer is false, but the override of UpdateView below doesn't ask until a
    // list has its items.
    bool GetValueState(IViewModelWidget&) override { return _list && !_list->Items().empty(); }

    void UpdateView() override {
        // Until the list has its items the button keeps its state.
        if (_list && _list->ItemsSet()) ModuleButtonEnableSubscribed::UpdateView();
    }

    // The new list may already have its items, in which case no further event need come, so the
    // state is updated here too. If it hasn't, the update waits for OnItemsSetEmpty.
    void OnContentSet() {
        SubscribeList();
        UpdateView();
    }

    /// The content area of the page: the nearest one below an ancestor of the button.
    ComponentContent* Content() {
        if (_content) return _content.Get();
        // Starts at the button's own object and climbs one parent at a time. For a button standing
        // beside the content area, the first pass finds nothing below the button and the second,
        // from their common parent, finds the area. The result is cached in _content, and the
        // search is repeated only while that handle is empty.
        for (SceneObject* object = &windowComponent->Object(); object; object = object->Parent())
            if (auto* found = object->GetComponentInChildren<ComponentContent>(Search::All)) {
                _content = Handle(found);
                break;
            }
        return _content.Get();
    }

    // Takes the first list whose tag equals _keyList and stops there. If the content has no view
    // yet or no list matches, _list stays null and the next OnContentSet tries again.
    void SubscribeList() {
        if (_list) return;
        ComponentContent* content = Content();
        ComponentViewWidget* view = content ? content->Get() : nullptr;
        if (!view) return;
        for (IComponentList* list : view->Object().GetComponentsInChildren<IComponentList>(Search::All))
            if (list->GetTag() == _keyList) {
                _list = list;
                _onItemsSet =
                    list->OnItemsSetEmpty.Subscribe({this, &ModuleButtonActivateModeRemove::UpdateView});
                return;
            }
    }

    // Called before the content changes, while the list still exists: the subscription goes first,
    // then the pointer.
    void UnsubscribeList() {
        _onItemsSet = {};
        _list = nullptr;
    }

    std::string _keyList;
    Handle<ComponentContent> _content;
    // Not owned. Valid from SubscribeList until UnsubscribeList, which has to run before the
    // content holding the list is replaced.
    IComponentList* _list = nullptr;
    Subscription _onBeforeContentChange, _onContentSet, _onItemsSet;
};

/// The button that removes the ticked puzzles: enabled while the page on view has some.
class ModuleButtonRemovePuzzles final : public ModuleButtonEnableSubscribed {
public:
    static void Describe(Fields<ModuleButtonRemovePuzzles>& fields) {
        fields("buttonComponent", &ModuleButtonRemovePuzzles::_buttonComponent).Required();
    }

private:
    void Subscribe(IViewModelWidget& viewModel) override {
        // Ticks on any page of the paging trigger an update, while GetValueState counts only those
        // of the page on view.
        _subscription = SubscribeSelections(viewModel, {this, &ModuleButtonRemovePuzzles::UpdateView});
    }
    void Unsubscribe(IViewModelWidget&) override { _subscription = {}; }
    bool GetValueState(IViewModelWidget& viewModel) override {
        return !ItemsSelectedOnView(&viewModel).empty();
    }

    Subscription _subscription;
};

JIGSAW_TYPE(ModuleButtonActivateModeRemove);
JIGSAW_TYPE(ModuleButtonRemovePuzzles);

// Shows how many cards are ticked on the page on view, and asks the player to pick some when there
// are none.
class ProviderLabelLevelsSelectionCount final : public IProviderLabelValueString,
                                                public ISubscriberOnChanged {
public:
    explicit ProviderLabelLevelsSelectionCount(IServiceLocalization& localization)
        : _localization(localization) {}

    std::string GetValue(const IContextViewModel&, IViewModelWidget& viewModel) override {
        // With 0 ticked the prompt is returned as it is, with no number put in. With 1 the single
        // form is used, and with 5 the multiple form is formatted with 5.
        const auto count = static_cast<int>(ItemsSelectedOnView(&viewModel).size());
        if (count == 0) return _localization.GetText("Phrases.SelectPuzzles");
        const std::string format =
            _localization.GetText(count == 1 ? "Phrases.Selected.Single" : "Phrases.Selected.Multiple");
        // The format is a translated text known only at run time, hence fmt::runtime. A
        // translation with a malformed or surplus placeholder makes fmt throw here instead of
        // failing the build.
        return fmt::format(fmt::runtime(format), count);
    }

    // Uses the same source of changes as the remove button, so the label and the button are
    // refreshed by the same ticks.
    Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget& viewModel) override {
        return SubscribeSelections(viewModel, action);
    }

private:
    IServiceLocalization& _localization;
};

// Works only in a context that holds ComponentContextCountPuzzlesToRemove, which ShowConfirmation
// creates. It doesn't subscribe to changes, as the count is fixed for the life of the dialog.
class ProviderLabelConfirmButtonRemovePuzzles final : public IProviderLabelValueString {
public:
    explicit ProviderLabelConfirmButtonRemovePuzzles(IServiceLocalization& localization)
        : _localization(localization) {}

    std::string GetValue(const IContextViewModel& context, IViewModelWidget&) override {
        const int count = context.GetComponent<ComponentContextCountPuzzlesToRemove>().CountPuzzlesToRemove;
        const std::string format =
            _localization.GetText(count == 1 ? "ModeRemovePuzzles.ConfirmButton.Single"
                                             : "ModeRemovePuzzles.ConfirmButton.Multiple");
        return fmt::format(fmt::runtime(format), count);
    }

private:
    IServiceLocalization& _localization;
};

// Opens the dialog and turns its answer into a bool, reporting the opening and the outcome on the
// way. It removes nothing itself; that is left to the caller.
class CommandShowConfirmationRemovePuzzles final : public Owner,
                                                   public ICommandShowConfirmationRemovePuzzles {
public:
    CommandShowConfirmationRemovePuzzles(ICommandShowDialogConfirmation& confirmation,
                                         IProviderConfigViewModelAsync& config,
                                         IServiceAnalyticEvents& analytics)
        : _confirmation(confirmation), _config(config), _analytics(analytics) {}

    Task<bool> ShowConfirmation(int countPuzzlesToRemove) override {
        _analytics.SendEvent(EventAnalyticConfirmRemovePuzzleShowHide{._state = true});
        const ContextPtr context =
            MakeContext(ComponentContextCountPuzzlesToRemove{.CountPuzzlesToRemove = countPuzzlesToRemove});
        // The dialog's configuration is awaited before it can open, so the event above goes out
        // before the player sees anything.
        const ConfigViewModelPtr config = co_await _config.Value();
        const std::string answer = co_await _confirmation.ShowConfirmation(config, context);
        const IConfigShowConfirmation& keys = _confirmation.ConfigShowConfirmation();
        // Close and cancel are both reported as a hide. Confirming 3 puzzles sends the result
        // event with 3 instead, before the caller has removed them.
        if (answer == keys.KeyActionClose() || answer == keys.KeyActionCancel())
            _analytics.SendEvent(EventAnalyticConfirmRemovePuzzleShowHide{._state = false});
        else
            _analytics.SendEvent(
                EventAnalyticConfirmRemovePuzzleResult{._countPuzzlesToRemove = countPuzzlesToRemove});
        co_return answer == keys.KeyActionConfirm();
    }

private:
    ICommandShowDialogConfirmation& _confirmation;
    IProviderConfigViewModelAsync& _config;
    IServiceAnalyticEvents& _analytics;
};

// Runs from a press of the remove button and spans the whole dialog, so it works on its own
// snapshot and not on the live selection.
class CommandRemoveSelectedPuzzles final : public Owner, public ICommandActionWidget {
public:
    CommandRemoveSelectedPuzzles(ICommandShowConfirmationRemovePuzzles& confirmation,
                                 IServicePuzzleRemove& remove, IServiceAnalyticEvents& analytics)
        : _confirmation(confirmation), _remove(remove), _analytics(analytics) {}

    Task<> InvokeWidget(ContextPtr, ViewModelPtr viewModel, Handle<WindowWidgets>,
                        CancellationToken) override {
        // What is removed is what was ticked before the dialog opened.
        ContainerSelection selection = CollectSelection(viewModel.get());
        // Nothing ticked means no event and no dialog, so ShowConfirmation is never called from
        // here with a count of 0.
        if (selection.ItemsSelected->empty()) co_return;
        const auto count = static_cast<int>(selection.ItemsSelected->size());
        _analytics.SendEvent(EventAnalyticModeRemovePuzzlesResult{._countPuzzlesToRemove = count});
        // The levels are passed from the pooled list, which is given back right after, so they
        // have to be used within this call.
        if (co_await _confirmation.ShowConfirmation(count))
            _remove.RemoveLevels(selection.ModeRemove, *selection.ItemsSelected);
        // Gives the list back on refusal as well as on removal. If something above throws, the
        // destructor does it.
        selection.Dispose();
    }

private:
    ICommandShowConfirmationRemovePuzzles& _confirmation;
    IServicePuzzleRemove& _remove;
    IServiceAnalyticEvents& _analytics;
};

/// Reports the removal mode as it goes on, with the page of my puzzles on view, and off.
class ControllerAnalyticsModeRemovePuzzles final : public Owner,
                                                   public IInitializableWindowViewModel,
                                                   public IDisposableWindowViewModel {
public:
    ControllerAnalyticsModeRemovePuzzles(Handle<WindowWidgets> window, IServiceAnalyticEvents& analytics)
        : _window(std::move(window)), _analytics(analytics) {}

    void OnInitializedViewModel() override {
        const ViewModelPtr& viewModel = _window ? _window->ViewModel() : nullptr;
        // A window without a view model or without modifiers leaves the controller unsubscribed,
        // and it then reports nothing.
        if (!viewModel || !viewModel->Context()->OwnerModifiers) return;
        // Holds a share of the modifiers, so they stay alive as long as the subscription to them.
        _modifiers = viewModel->Context()->OwnerModifiers;
        _subscription = _modifiers->OnChangedModifier.Subscribe(
            {this, &ControllerAnalyticsModeRemovePuzzles::OnChangedModifier});
    }

    void OnDisposeWindowViewModel() override {
        // The subscription ends before the share of the modifiers is let go, so it can't outlive
        // them.
        _subscription = {};
        _modifiers = nullptr;
    }

private:
    void OnChangedModifier(const std::string& name) {
        // The event is raised for other modifiers too, and those are ignored.
        if (name != Key::ModifierModeRemovePuzzles || !_modifiers) return;
        // The page is looked for on every change, so that a window without my puzzles is told in the log.
        const ModelPage* page = nullptr;
        // A failure in the search is logged and leaves page null. It must not stop the code below,
        // because the closing event needs no page and is still sent.
        try {
            const ModelPagingPtr root = _window->GetModelPagingRoot();
            const ModelPage* pageMyPuzzles = root ? root->GetPageById("page_my_puzzles") : nullptr;
            if (!pageMyPuzzles || !pageMyPuzzles->ViewModelPage) throw NullError("My puzzles has no page");
            // The paging is nested: the window's root paging holds my puzzles, whose own view
            // model leads to the paging of the in progress, completed and not started pages.
            page = PageOnView(pageMyPuzzles->ViewModelPage.get());
        } catch (const std::exception& error) {
            RirEreruv::Exception(error);
        }
        // The modifier's current state tells on from off, as the event passes only its name.
        // Switching on without a known page sends nothing.
        if (!_modifiers->IsModifierActive(name))
            _analytics.SendEvent(EventAnalyticModeRemovePuzzlesHide{});
        else if (page)
            _analytics.SendEvent(EventAnalyticModeRemovePuzzlesShow{._keyPage = page->KeyPage});
    }

    Handle<WindowWidgets> _window;
    IServiceAnalyticEvents& _analytics;
    std::shared_ptr<OwnerModifiers> _modifiers;
    Subscription _subscription;
};

/// On the main window's template.
class InstallerAnalyticsModeRemovePuzzles final : public Installer {
public:
    void InstallBindings(Container& container) override {
        // The window given to the controller is the WindowWidgets on the installer's own object,
        // so both have to sit on the same object.
        container.Bind<ControllerAnalyticsModeRemovePuzzles>()
            .As<IInitializableWindowViewModel, IDisposableWindowViewModel>()
            .WithArguments(Handle(&Object().RequireComponent<WindowWidgets>()))
            .NonLazy();
    }
};

JIGSAW_TYPE(InstallerAnalyticsModeRemovePuzzles);

}  // namespace

void InstallerModeRemovePuzzles::InstallBindings(Container& container,
                                                 const Resource& configViewModelConfirmation) {
    container.Bind<ProviderLabelLevelsSelectionCount>();
    container.Bind<ProviderLabelConfirmButtonRemovePuzzles>();
    container.Bind<CommandRemoveSelectedPuzzles>();
    // The configuration is bound for the confirmation command alone, so it doesn't get mixed up
    // with those that other dialogs bind under the same interface.
    DiExtensions::BindResourceConfigViewModelAsync(container, configViewModelConfirmation)
        .OnlyFor<CommandShowConfirmationRemovePuzzles>();
    container.Bind<CommandShowConfirmationRemovePuzzles>().As<ICommandShowConfirmationRemovePuzzles>();
}

}  // namespace jigsaw::inline features
