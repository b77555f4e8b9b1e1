/*
 * Turns the entries of the checkbox section into containers, kept by key in a component of the
 * view model, and ties each checkbox widget to the container under its tag. At build, a chain of
 * handlers resolves an entry either straight to a container or to a provider that is asked for
 * one. At a pass, the widget subscribes to updates and shows the container's value; the player's
 * change goes back through SetValue. The widget looks its container up anew each time and stores
 * none itself.
 */
#include "ui/widgets/checkbox/component_checkbox.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"

namespace jigsaw::inline ui {

const ConfigViewModelCheckboxes* IConfigViewModelWidget::ConfigCheckboxes() const {
    return GetSection<ConfigViewModelCheckboxes>();
}
namespace {

// The two add nothing to their bases. Being separate types is what lets each handler below claim
// its own entries.
struct ConfigProviderCheckboxByType final : IConfigProviderCheckbox, ConfigNamedType {};
struct ConfigProviderCheckboxByProvider final : IConfigProviderCheckbox, ConfigNamedType {};

JIGSAW_TYPE(ConfigProviderCheckboxByType);
JIGSAW_TYPE(ConfigProviderCheckboxByProvider);
JIGSAW_WIDGET_SECTION(ConfigViewModelCheckboxes, "configCheckboxes", {"", "ConfigProviderCheckboxByType"},
                      {"provider", "ConfigProviderCheckboxByProvider"});

void AddAndFollow(std::shared_ptr<IContainerCheckbox> container,
                  const IHandlerAddCheckbox::Options& options) {
    // The subscription comes before the next line, which moves the pointer away. A provider may
    // answer null: then there is nothing to follow, and the null stored under the key makes the
    // widget act as if it had no container.
    if (container) options.component.AddChangeSubscription(options.key, *container, options.viewModel);
    options.component.AddCheckbox(options.key, std::move(container));
}

struct HandlerAddCheckboxByType final
    : HandlerAddByProvider<IHandlerAddCheckbox, ConfigProviderCheckboxByType, IContainerCheckbox> {
    using HandlerAddByProvider::HandlerAddByProvider;

    void Add(IContainerCheckbox& container, const ConfigProviderCheckboxByType&,
             const Options& options) override {
        AddAndFollow(Borrowed(container), options);
    }
};

struct HandlerAddCheckboxByProvider final
    : HandlerAddByProvider<IHandlerAddCheckbox, ConfigProviderCheckboxByProvider, IProviderCheckbox> {
    using HandlerAddByProvider::HandlerAddByProvider;

    void Add(IProviderCheckbox& provider, const ConfigProviderCheckboxByProvider&,
             const Options& options) override {
        // The service found here is not the container itself. It is asked with the context of the
        // view model being built, so one provider can give two rows of a list different
        // containers.
        AddAndFollow(provider.GetCheckbox(options.context), options);
    }
};

class BuilderViewModelCheckboxes final
    : public SubBuilderWidgetKind<ConfigViewModelCheckboxes, IHandlerAddCheckbox,
                                  &IHandlerAddCheckbox::TryAddCheckbox> {
public:
    using SubBuilderWidgetKind::SubBuilderWidgetKind;

    /// The chain for one entry.
    bool TryAddCheckbox(const OptionsHandlerCheckbox& options) { return TryAddByHandlers(options); }

private:
    bool TryAddEntry(const OptionsHandlerCheckbox& options) override { return TryAddCheckbox(options); }
};

}  // namespace

JIGSAW_TYPE(ComponentCheckbox);

void ComponentViewModelCheckbox::InvokeUpdate() {
    // Listeners compare the key with their own tag, so an update of everything has to name each
    // key in turn.
    for (const std::string& key : _map.GetKeys()) InvokeUpdate(key);
}

void ComponentViewModelCheckbox::Dispose() {
    _map.Dispose();
    ComponentViewModelKeyed::Dispose();
}

void ComponentCheckbox::Describe(Fields<ComponentCheckbox>& fields) {
    fields.Base<ComponentTargetWrapper>();
    fields("callOnPassViewModel", &ComponentCheckbox::callOnPassViewModel);
}

void ComponentCheckbox::OnInit() {
    // Registered once, at init, and not at each pass: both methods look up the current container
    // when called, so they stay right when the view model changes.
    targetComponent->AddCallback(Callback<bool>{this, &ComponentCheckbox::OnInvokeCheckbox});
    targetComponent->SetCheckAction({this, &ComponentCheckbox::CheckCanBeSetState});
}

void ComponentCheckbox::OnPassViewModel(const ViewModelPtr&) {
    if (!RequireViewModel()) return;
    if (const auto checkboxes = GetViewModelComponent<ComponentViewModelCheckbox>())
        AddSubscription(checkboxes->OnUpdated.Subscribe({this, &ComponentCheckbox::OnUpdated}));
    // Also runs when the view model has no checkbox component. ShowValue then finds no container
    // and leaves the look as it is.
    UpdateCheckboxState();
}

std::shared_ptr<IContainerCheckbox> ComponentCheckbox::FindContainer() const {
    const auto checkboxes = GetViewModelComponent<ComponentViewModelCheckbox>();
    return checkboxes ? checkboxes->GetCheckbox(GetTag()) : nullptr;
}

void ComponentCheckbox::ShowValue(bool call) {
    const auto container = FindContainer();
    if (!container) return;
    // With `call` true, the value comes back through OnInvokeCheckbox and is written to the
    // container. OnUpdated passes false, so a change that came from the container does not start
    // another write.
    targetComponent->SetCheckedState(container->GetValue(*ViewModel()), call, false, true, true);
}

void ComponentCheckbox::OnUpdated(const std::string& key) {
    // For a widget tagged "music", an update of "sound" ends here.
    if (key == GetTag()) ShowValue(false);
}

bool ComponentCheckbox::CheckCanBeSetState(bool value) const {
    const auto container = FindContainer();
    // Without a container either state is allowed, so an unbound checkbox can still be toggled.
    return !container || container->CanValueBeSet(value, *ViewModel());
}

void ComponentCheckbox::OnInvokeCheckbox(bool value) {
    // Held for the call, which may close the window.
    const ViewModelPtr viewModel = ViewModel();
    // The local shared pointer is a second hold beside the map's, so disposing of the map during
    // SetValue does not drop this one.
    if (const auto container = FindContainer())
        container->SetValue(value, *viewModel, dynamic_cast<WindowWidgets*>(GetWindow()));
}

void WidgetKindCheckboxes::BindChain(Container& container) {
    BindHandlers<IHandlerAddCheckbox, HandlerAddCheckboxByType, HandlerAddCheckboxByProvider>(container);
}

void WidgetKindCheckboxes::BindSubBuilder(Container& container) {
    DiExtensions::BindSubBuilder<BuilderViewModelCheckboxes>(container);
}

}  // namespace jigsaw::inline ui
