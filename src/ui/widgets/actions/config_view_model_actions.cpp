/*
 * Turns the entries of a widget's `configActions` section into actions of its view model's
 * `ComponentViewModelAction`. For each entry the builder asks the bound handlers in turn, and the
 * one for the entry's config type adds a command or callback under the entry's key. Nothing runs
 * while building: a modifier is set, or a link followed, only when the action is invoked.
 */
#include "ui/widgets/actions/config_view_model_actions.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"

namespace jigsaw::inline ui {

// Null when the widget has no such section, which `Build` checks for.
const ConfigViewModelActions* IConfigViewModelWidget::ConfigActions() const {
    return GetSection<ConfigViewModelActions>();
}
namespace {

struct ConfigActionByType final : IConfigAction, ConfigNamedType {};

struct ConfigActionSetModifier final : IConfigAction {
    static void Describe(Fields<ConfigActionSetModifier>& fields) {
        fields("modifier", &ConfigActionSetModifier::modifier).ShortForm().Required();
        fields("value", &ConfigActionSetModifier::value);
    }

    std::string modifier;
    bool value = true;
};

struct ConfigActionLinkToAnother final : IConfigAction {
    static void Describe(Fields<ConfigActionLinkToAnother>& fields) {
        fields("keyToInvoke", &ConfigActionLinkToAnother::keyToInvoke).ShortForm().Required();
        fields("callParent", &ConfigActionLinkToAnother::callParent);
    }

    std::string keyToInvoke;
    /// The key is one of the parent view model's.
    bool callParent = false;
};

JIGSAW_TYPE(ConfigActionByType);
JIGSAW_TYPE(ConfigActionSetModifier);
JIGSAW_TYPE(ConfigActionLinkToAnother);
// The short names, such as "modifier" and "link", stand for config types by their registered
// names, so renaming a type means changing it here too.
JIGSAW_WIDGET_SECTION(ConfigViewModelActions, "configActions", {"", "ConfigActionByType"},
                      {"modifier", "ConfigActionSetModifier"}, {"link", "ConfigActionLinkToAnother"});

// Sets the modifier to a fixed value and does not toggle it, so a second press changes nothing
// more. It does nothing without a context or its `OwnerModifiers`.
class CommandActionSetModifier final : public ICommandActionWidget {
public:
    CommandActionSetModifier(std::string keyMode, bool value) : _keyMode(std::move(keyMode)), _value(value) {}

    Task<> InvokeWidget(ContextPtr context, ViewModelPtr, Handle<WindowWidgets>, CancellationToken) override {
        if (context && context->OwnerModifiers) context->OwnerModifiers->SetModifierActive(_keyMode, _value);
        return {};
    }

private:
    std::string _keyMode;
    bool _value;
};

struct HandlerAddActionByType final
    : HandlerAddByProvider<IHandlerAddAction, ConfigActionByType, ICommandActionWidget> {
    using HandlerAddByProvider::HandlerAddByProvider;

    void Add(ICommandActionWidget& command, const ConfigActionByType&, const Options& options) override {
        // Added by reference, so the component does not own the command; the one made for a
        // modifier below has no other owner and is added as a shared pointer.
        options.component.AddAction(options.key, command);
    }
};

struct HandlerAddActionSetModifier final : HandlerAdd<IHandlerAddAction, ConfigActionSetModifier> {
    void Add(const ConfigActionSetModifier& config, const Options& options) override {
        options.component.AddAction(
            options.key, std::make_shared<CommandActionSetModifier>(config.modifier, config.value));
    }
};

struct HandlerAddActionLinkToAnother final : HandlerAdd<IHandlerAddAction, ConfigActionLinkToAnother> {
    void Add(const ConfigActionLinkToAnother& config, const Options& options) override {
        // The target is looked up at the press and not at the build, so a link may stand before
        // the entry it names, and follows a later replacement of it. `own` is a plain pointer
        // because the component itself stores this callback: a shared one would make a cycle.
        const auto follow = [config, own = &options.component](Handle<WindowWidgets> window,
                                                               ViewModelPtr viewModel) {
            ComponentViewModelAction* target = config.callParent ? ActionsOfParent(viewModel) : own;
            // The callback returns no task, so for the pressed button a link is over at once. The
            // linked action runs on with a default token, and still receives the pressed widget's
            // view model, even when the action is the parent's.
            if (target) target->InvokeAction(config.keyToInvoke, window, viewModel).Forget();
        };
        options.component.AddAction(options.key, ComponentViewModelAction::ActionWithParams(follow));
    }

    // Null without a view model, a parent, or actions on that parent; the link then does nothing.
    static ComponentViewModelAction* ActionsOfParent(const ViewModelPtr& viewModel) {
        const ViewModelPtr parent = viewModel ? viewModel->Parent() : nullptr;
        return parent ? parent->GetComponent<ComponentViewModelAction>().get() : nullptr;
    }
};

class BuilderViewModelActions final : public SubBuilderWidgetKind<ConfigViewModelActions, IHandlerAddAction,
                                                                  &IHandlerAddAction::TryAddAction> {
public:
    using SubBuilderWidgetKind::SubBuilderWidgetKind;

    /// With the view model's context, which a further build of it gives again.
    static ComponentViewModelAction& GetOrCreateComponentAction(IViewModelWidget& viewModel) {
        return ComponentViewModelAction::Of(viewModel);
    }

    void Build(IViewModelWidget& viewModel, IContextViewModel& context,
               const IConfigViewModelWidget& config) override {
        const ConfigViewModelActions* section = config.ConfigActions();
        // Returns before the component is made, so a widget without entries gets none from here.
        if (!section || section->List().empty()) return;
        ComponentViewModelAction& component = GetOrCreateComponentAction(viewModel);
        for (const auto& [key, entry] : section->List())
            TryAddEntry({key, component, context, *entry, viewModel});
    }
};

}  // namespace

// A new kind of action needs its config type, the registration of that type, and a handler in this
// list.
void WidgetKindActions::BindChain(Container& container) {
    BindHandlers<IHandlerAddAction, HandlerAddActionByType, HandlerAddActionSetModifier,
                 HandlerAddActionLinkToAnother>(container);
}

void WidgetKindActions::BindSubBuilder(Container& container) {
    DiExtensions::BindSubBuilder<BuilderViewModelActions>(container);
}

}  // namespace jigsaw::inline ui
