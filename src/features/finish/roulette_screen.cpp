/*
 * Runs the wheel of fortune as a screen of its own, opened from the final screen, and carries what
 * it paid back there. The wheel has a separate context, and one small context more for each
 * sector, from which the label, colour, icon and light are read by sector id. The sector must be
 * drawn into the wheel's context before the spin, which only turns the wheel to a result already
 * chosen. When the window closes, the command returns the reward record, and the calling action
 * stores it in the final screen's context if it was claimed.
 */
#include "features/finish/roulette_screen.hpp"

#include <stdexcept>

#include "app/support/graph_states.hpp"
#include "app/values/provider_value_resource.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/task/wait.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/economy/puzzle_reward/reward_context.hpp"
#include "features/finish/final_screen.hpp"
#include "features/finish/wheel.hpp"
#include "features/shell/key_window.hpp"
#include "features/start/context_level.hpp"
#include "ui/navigation/service_navigation.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/builder_view_model.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/viewmodels/core/provider_config_view_model.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/graphs/action_on_window_component.hpp"
#include "ui/widgets/graphics/container_load_sprite.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"
#include "ui/widgets/label/provider_label_value.hpp"
#include "ui/widgets/list/provider_list.hpp"

namespace jigsaw::inline features {

void ConfigUiRouletteSector::Describe(Fields<ConfigUiRouletteSector>& fields) {
    fields("resourceIcon", &ConfigUiRouletteSector::resourceIcon);
    fields("colorLabel", &ConfigUiRouletteSector::colorLabel);
    fields("colorSector", &ConfigUiRouletteSector::colorSector);
    fields("activeLight", &ConfigUiRouletteSector::activeLight);
}

// Returns a copy, or nothing for an id without an entry, so a sector may be added to the rewards
// before it has a look.
std::optional<ConfigUiRouletteSector> ContainerConfigUiRouletteSector::GetConfigById(int id) const {
    const auto found = _map.find(id);
    if (found == _map.end()) return std::nullopt;
    return found->second;
}

void ContainerConfigUiRouletteSector::Describe(Fields<ContainerConfigUiRouletteSector>& fields) {
    fields("_map", &ContainerConfigUiRouletteSector::_map);
}

JIGSAW_TYPE(ContainerConfigUiRouletteSector);

namespace {

using ProviderLookSectors = IProviderShared<ContainerConfigUiRouletteSector>;

// Works on an item's context, not on the screen's: ProviderListRouletteItems puts this component
// into each item that it makes.
ConfigRewardRouletteSector SectorOf(const IContextViewModel& context) {
    return context.GetComponent<ComponentContextRouletteSector>().Config;
}

// Empty in two cases: the looks themselves are absent, or they have no entry for this sector's id.
// Callers need not tell these apart, and each has its own fallback.
std::optional<ConfigUiRouletteSector> LookOf(ProviderLookSectors& looks, const IContextViewModel& context) {
    const std::shared_ptr<ContainerConfigUiRouletteSector> container = looks.Value();
    return container ? container->GetConfigById(SectorOf(context).id) : std::nullopt;
}

// Unlike the command for the final screen, this one ends when its window closes, because its
// result is known only then.
class CommandShowScreenRoulette final : public Owner, public ICommandShowScreenRoulette {
public:
    CommandShowScreenRoulette(IServiceNavigation& navigation, IProviderConfigViewModelAsync& configViewModel,
                              IBuilderViewModelWidget& builder, IProviderOptionsSetupPuzzle& providerOptions,
                              IBuilderContextPuzzleReward& builderReward)
        : _navigation(navigation),
          _configViewModel(configViewModel),
          _builder(builder),
          _providerOptions(providerOptions),
          _builderReward(builderReward) {}

    Task<ComponentContextLevelRewardAdditional> Invoke(ModelLevel modelLevel,
                                                       StateLevelProgress stateLevel) override {
        // The wheel is what this screen offers, whatever kind the final screen is configured for.
        const ContextPtr context =
            MakeContextLevelFinished(std::move(modelLevel), std::move(stateLevel), KeyRewardAdditional::Spin,
                                     _providerOptions, _builderReward);
        // Checked before anything is shown, so that a missing configuration ends in a clear error
        // and not in an empty window.
        const ConfigViewModelPtr config = co_await _configViewModel.Value();
        if (!config) throw std::runtime_error("The wheel's screen has no configuration");
        const Handle<WindowWidgets> window = co_await _navigation.ShowWindow(
            KeyWindow::WindowScreenRoulette, _builder.Build(context, config), true);
        // Looks at the window once a frame and stops at the first state other than Showing or
        // Shown, or when the window is gone. If no window came back, the loop is skipped.
        // NextFrame is what gives the rest of the game its turn.
        while (window &&
               (window->GetState() == ObjectState::Showing || window->GetState() == ObjectState::Shown))
            co_await NextFrame();
        // Read after the loop, since the claim changes the record while the window is open. This
        // frame shares ownership of the context, so it can still be read when the window no longer
        // exists.
        co_return context->GetComponent<ComponentContextLevelRewardAdditional>();
    }

private:
    IServiceNavigation& _navigation;
    IProviderConfigViewModelAsync& _configViewModel;
    IBuilderViewModelWidget& _builder;
    IProviderOptionsSetupPuzzle& _providerOptions;
    IBuilderContextPuzzleReward& _builderReward;
};

/// On the final screen: opens the wheel for the finished level, and ends when the wheel's screen closes. What
/// the wheel paid becomes the final screen's further reward, so that its labels count it in.
class ActionShowScreenRoulette final : public ActionTaskAsync, public IPassViewModel {
public:
    static void Describe(Fields<ActionShowScreenRoulette>&) {}

    void Inject(Injector& inject) override { inject(_commandShowScreenRoulette); }
    void DoPassViewModel(const ViewModelPtr& viewModel) override { _viewModel = viewModel; }
    void CleanupViewModel() override { _viewModel.reset(); }

private:
    Task<bool> Invoke() override {
        // Both pointers are held across the wait below, so that the final screen's context is
        // still there to receive the reward when the wheel closes.
        const ViewModelPtr viewModel = _viewModel.lock();
        const ContextPtr context = viewModel ? viewModel->Context() : nullptr;
        if (!context) co_return false;
        // The wheel gets the level and the state, but not this context: it builds its own, and its
        // reward stays apart from this one until the next statement.
        ComponentContextLevelRewardAdditional paid = co_await _commandShowScreenRoulette->Invoke(
            context->GetComponent<ComponentContextModelLevel>().ModelLevel,
            context->GetComponent<ComponentContextStateLevel>().StateLevel);
        // Takes over the whole record, not just its coins. With 20 basic coins and 50 paid by the
        // wheel, the overall label gives 70 the next time it runs; a wheel closed without a claim
        // leaves it at 20.
        if (paid.Claimed) context->AddComponent(std::move(paid));
        co_return true;
    }

    Dependency<ICommandShowScreenRoulette> _commandShowScreenRoulette;
    std::weak_ptr<IViewModelWidget> _viewModel;
};

/// One item for each sector of the wheel, in the order of the configuration.
class ProviderListRouletteItems final : public IProviderViewModelsList {
public:
    // The item's configuration comes from a provider that answers at once, as GetList is no
    // coroutine and cannot wait for one.
    ProviderListRouletteItems(IBuilderViewModelWidget& builder, IProviderConfigViewModel& configViewModelItem)
        : _builder(builder), _configViewModelItem(configViewModelItem) {}

    /// Each sector's view model stands on its own: it reads nothing but its sector.
    void GetList(const IContextViewModel& contextParent, IViewModelWidget&, ViewModelList& list,
                 ParamsListItemsGet) override {
        for (const ConfigRewardRouletteSector& sector :
             contextParent.GetComponent<ComponentContextLevelRewardAdditionalRoulette>().Sectors) {
            // The new context holds this sector and nothing else. FindComponentItem later
            // recognises the item by the same component.
            list.push_back(_builder.Build(MakeContext(ComponentContextRouletteSector{.Config = sector}),
                                          _configViewModelItem.Value()));
        }
    }

private:
    IBuilderViewModelWidget& _builder;
    IProviderConfigViewModel& _configViewModelItem;
};

// Shows what the sector could pay, taken from its configuration, and is independent of which
// sector was drawn.
class ProviderLabelRouletteSectorReward final : public IProviderLabelValueInt {
public:
    int GetValue(const IContextViewModel& context) override { return SectorOf(context).reward.coins; }
};

/// A sector without a look of its own is transparent.
class ProviderColorRouletteSectorLabel final : public IProviderGraphicsColorByContext {
public:
    explicit ProviderColorRouletteSectorLabel(ProviderLookSectors& looks) : _looks(looks) {}

    Color GetColor(const IContextViewModel& context) override {
        const std::optional<ConfigUiRouletteSector> look = LookOf(_looks, context);
        return look ? look->colorLabel : Color::Clear;
    }

private:
    ProviderLookSectors& _looks;
};

/// The sector's colour, for the sector and its icon, and the icon itself.
class ProviderGraphicsRouletteSectorIcon final : public Owner,
                                                 public IProviderGraphicsColorByContext,
                                                 public IProviderGraphicsByContainerLoad,
                                                 public IProviderResource {
public:
    // Serves two purposes with one set of looks: it colours the sector directly, and it stands
    // behind the icon's loader as the source of the resource.
    explicit ProviderGraphicsRouletteSectorIcon(ProviderLookSectors& looks) : _looks(looks) {}

    Color GetColor(const IContextViewModel& context) override {
        const std::optional<ConfigUiRouletteSector> look = LookOf(_looks, context);
        return look ? look->colorSector : Color::Clear;
    }

    GraphicsLoader GetValue(const IContextViewModel& context) override {
        // The loader gets the sector's id as its key and this object as the provider to ask
        // through GetResource. The context is copied into shared ownership, because the reference
        // may not last as long as the loader. A context of another class makes the cast throw
        // std::bad_cast.
        return std::make_shared<ContainerLoadSpriteResource>(
            std::to_string(SectorOf(context).id), *this,
            std::make_shared<ContextViewModel>(dynamic_cast<const ContextViewModel&>(context)), true);
    }

    Task<Resource> GetResource(ContextPtr context) override {
        // A missing context and a sector without a look both give an empty resource, not an error.
        const std::optional<ConfigUiRouletteSector> look = context ? LookOf(_looks, *context) : std::nullopt;
        co_return look ? look->resourceIcon : Resource{};
    }

private:
    ProviderLookSectors& _looks;
};

class ConditionRouletteSectorActiveLight final : public Condition<IContextViewModel> {
public:
    explicit ConditionRouletteSectorActiveLight(ProviderLookSectors& looks) : _looks(looks) {}

    // A sector without a look has its light off.
    bool IsSatisfiedBy(const IContextViewModel& context) const override {
        const std::optional<ConfigUiRouletteSector> look = LookOf(_looks, context);
        return look && look->activeLight;
    }

private:
    ProviderLookSectors& _looks;
};

/// Spins the wheel of its component until the sector that was picked stands under the pointer.
class ActionAnimateRouletteWheel final : public ActionOnWindowComponent, public IPassViewModel {
public:
    static void Describe(Fields<ActionAnimateRouletteWheel>& fields) {
        fields.Base<ActionOnWindowComponent>();
    }

    void DoPassViewModel(const ViewModelPtr& viewModel) override { _viewModel = viewModel; }
    void CleanupViewModel() override { _viewModel.reset(); }

    /// The first view of a sector with that id; none when no item shows one.
    static ModuleListItemCircleSector* FindComponentItem(const ModuleAnimationWheel& wheel, int id) {
        // Without a list there is no item to find, and the null result leaves the error to Invoke,
        // which names the id.
        const Handle<ListBaseComponent> list = wheel.listComponent;
        if (!list) return nullptr;
        for (const Handle<WindowComponent>& item : list->items) {
            auto* view = dynamic_cast<ComponentViewWidget*>(item.Get());
            // The list may hold items that are no view widgets or have no view model yet; these
            // are passed over. A matching item without an arc is an error, as there would be no
            // angle to turn to.
            if (!view || !view->ViewModel() || !view->ViewModel()->Context()) continue;
            const std::optional<ComponentContextRouletteSector> sector =
                view->ViewModel()->Context()->TryGetComponent<ComponentContextRouletteSector>();
            if (!sector || sector->Config.id != id) continue;
            auto* circle = view->GetModule<ModuleListItemCircleSector>();
            if (!circle) throw std::runtime_error("The wheel's sector has no arc");
            return circle;
        }
        return nullptr;
    }

private:
    Task<bool> Invoke() override {
        // Both failed look-ups throw instead of returning false, so a wheel that is set up wrongly
        // does not pass for a finished spin.
        ModuleAnimationWheel* wheel = FindWheel();
        if (!wheel) throw std::runtime_error("The wheel's list has no spin");
        const ViewModelPtr viewModel = _viewModel.lock();
        // The id that ActionSetRouletteReward stored, not a position in the list: for id 3 the
        // item whose sector has id 3 is sought, wherever it stands. Without a context the id is 0.
        const int id = viewModel && viewModel->Context()
                           ? viewModel->Context()
                                 ->GetComponent<ComponentContextLevelRewardAdditionalRoulette>()
                                 .SectorReward.id
                           : 0;
        ModuleListItemCircleSector* sector = FindComponentItem(*wheel, id);
        if (!sector) throw std::runtime_error("No sector of the wheel has the id " + std::to_string(id));
        // Turns to the angle of the sector's arc and ends when the spin does, so that what follows
        // in the graph comes after the wheel has stopped.
        co_await wheel->SpinWheel(sector->angleEuler);
        co_return true;
    }

    // Null both when the component is gone and when it has no wheel module; Invoke treats the two
    // alike.
    ModuleAnimationWheel* FindWheel() const {
        const Handle<WindowComponent> component = GetWindowComponent();
        return component ? component->GetModule<ModuleAnimationWheel>() : nullptr;
    }

    std::weak_ptr<IViewModelWidget> _viewModel;
};

JIGSAW_TYPE(ActionShowScreenRoulette);
JIGSAW_TYPE(ActionAnimateRouletteWheel);
JIGSAW_TYPE(ProviderListRouletteItems);
JIGSAW_TYPE(ProviderLabelRouletteSectorReward);
JIGSAW_TYPE(ProviderColorRouletteSectorLabel);
JIGSAW_TYPE(ProviderGraphicsRouletteSectorIcon);
JIGSAW_TYPE(ConditionRouletteSectorActiveLight);

}  // namespace

void InstallerScreenRoulette::InstallBindings(Container& container) {
    // The screen's configuration is awaited by the command, while the sector's below is read at
    // once by the list. Each is limited to its one user, so they stay apart.
    DiExtensions::BindResourceConfigViewModelAsync(container, ConfigViewModelAt("viewmodels/roulette/screen"))
        .OnlyFor<CommandShowScreenRoulette>();
    container.Bind<CommandShowScreenRoulette>().As<ICommandShowScreenRoulette>();
    DiExtensions::BindResourceConfigViewModel(container, ConfigViewModelAt("viewmodels/roulette/sector"))
        .OnlyFor<ProviderListRouletteItems>();
    container.Bind<ProviderListRouletteItems>();
    // Supplies the shared looks that the providers and the condition below take in their
    // constructors.
    ExtensionsContainer::BindValueResource<ContainerConfigUiRouletteSector>(container,
                                                                            "config/roulette_sectors");
    // The providers and the condition are bound as they are built with constructor arguments; the
    // two actions take theirs from Inject and the view model, and are not bound here.
    container.Bind<ProviderGraphicsRouletteSectorIcon>();
    container.Bind<ProviderColorRouletteSectorLabel>();
    container.Bind<ProviderLabelRouletteSectorReward>();
    container.Bind<ConditionRouletteSectorActiveLight>();
}

}  // namespace jigsaw::inline features
