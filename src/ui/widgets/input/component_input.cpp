/*
 * Turns the entries of `configInput` into containers stored by key, and lets an input field read
 * and write the one stored under its tag. A handler takes an entry and puts its container into
 * `ComponentViewModelInput`. At a pass the widget writes the container's number into its field; an
 * edit goes the other way, from the field's text through a check to `SetValue`. Both directions
 * look the container up by tag again, so the widget holds no pointer to it.
 */
#include "ui/widgets/input/component_input.hpp"

#include <cmath>

#include "engine/core/number_format.hpp"
#include "engine/reflect/fields.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"

namespace jigsaw::inline ui {

const ConfigViewModelInput* IConfigViewModelWidget::ConfigViewModelInput() const {
    // The `ui::` is needed: inside this class the plain name finds this method, which hides the
    // type.
    return GetSection<ui::ConfigViewModelInput>();
}
namespace {

struct ConfigInputByType final : IConfigInput, ConfigNamedType {};
struct ConfigInputByProvider final : IConfigInput, ConfigNamedType {};

JIGSAW_TYPE(ConfigInputByType);
JIGSAW_TYPE(ConfigInputByProvider);
// The strings repeat the names of the types registered above, so a renamed struct needs its string
// changed here too.
JIGSAW_WIDGET_SECTION(ConfigViewModelInput, "configInput", {"", "ConfigInputByType"},
                      {"provider", "ConfigInputByProvider"});

struct HandlerAddInputByType final
    : HandlerAddByProvider<IHandlerAddInput, ConfigInputByType, IContainerInput> {
    using HandlerAddByProvider::HandlerAddByProvider;

    void Add(IContainerInput& container, const ConfigInputByType&, const Options& options) override {
        // The map holds shared pointers but this container comes as a reference, so `Borrowed` has
        // to wrap it.
        options.component.AddCheckbox(options.key, Borrowed(container));
    }
};

struct HandlerAddInputByProvider final
    : HandlerAddByProvider<IHandlerAddInput, ConfigInputByProvider, IProviderInput> {
    using HandlerAddByProvider::HandlerAddByProvider;

    void Add(IProviderInput& provider, const ConfigInputByProvider&, const Options& options) override {
        options.component.AddCheckbox(options.key, provider.GetCheckbox(options.context));
    }
};

class BuilderViewModelInput final
    : public SubBuilderWidgetKind<ConfigViewModelInput, IHandlerAddInput, &IHandlerAddInput::TryAddCheckbox> {
public:
    using SubBuilderWidgetKind::SubBuilderWidgetKind;

    /// The chain for one entry.
    bool TryAddCheckbox(const OptionsHandlerInput& options) { return TryAddByHandlers(options); }

private:
    bool TryAddEntry(const OptionsHandlerInput& options) override { return TryAddCheckbox(options); }
};

}  // namespace

JIGSAW_TYPE(ComponentInput);

void ComponentInput::OnInit() {
    targetComponent->AddCallbackValueChanged({this, &ComponentInput::OnInvokeInput});
}

void ComponentInput::OnPassViewModel(const ViewModelPtr&) {
    if (RequireViewModel()) UpdateText();
}

void ComponentInput::UpdateText() {
    // Without a float container the field keeps the text it had.
    if (const auto container = FindContainer())
        targetComponent->SetText(FormatNumber(container->GetValue(*ViewModel()->Context())));
}

void ComponentInput::OnInvokeInput(std::string) {
    const auto container = FindContainer();
    float value = 0;
    // Only a number: the engine's reading also takes "NaN" and "Infinity", which no field may write.
    if (!container || !targetComponent->TryParseFromText(value) || !std::isfinite(value)) return;
    const ContextPtr context = ViewModel()->Context();
    // The field is not written back from here, so the text stays as typed and is formatted again
    // at the next `UpdateText`.
    container->SetValue(value, *context, dynamic_cast<WindowWidgets*>(GetWindow()));
}

std::shared_ptr<IContainerInputFloat> ComponentInput::FindContainer() const {
    const auto inputs = GetViewModelComponent<ComponentViewModelInput>();
    const auto container = inputs ? inputs->GetCheckbox(GetTag()) : nullptr;
    // The report does not end the method. Casting a null pointer gives null again, so callers have
    // one test for both a missing container and one that holds no float.
    if (!container) RirEreruv::Exception("ContainerInput is null when passed to " + GetTag());
    return std::dynamic_pointer_cast<IContainerInputFloat>(container);
}

void WidgetKindInput::BindChain(Container& container) {
    BindHandlers<IHandlerAddInput, HandlerAddInputByType, HandlerAddInputByProvider>(container);
}

void WidgetKindInput::BindSubBuilder(Container& container) {
    DiExtensions::BindSubBuilder<BuilderViewModelInput>(container);
}

}  // namespace jigsaw::inline ui
