/*
 * Builds view models from configurations. Build prepares the context's modifiers, spawns the root
 * and hands over to BuildLogged and BuildInternal, which check the configuration's condition,
 * choose the target, run each sub-builder on it and then recurse into the additional
 * configurations. Failures are caught per configuration, so one that fails is logged while its
 * siblings still build. Sub view models share their parent's context.
 */
#include "ui/viewmodels/core/builder_view_model.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/pools.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline ui {
namespace {

// Call it only from a catch block, since it reports the exception in flight.
void LogFailure(const IConfigViewModelWidget& config) {
    RirEreruv::Exception("While building " + config.Name());
    RirEreruv::Exception(std::current_exception());
}

void AddModifierGroups(IContextViewModel& context, const IConfigViewModelWidget* config) {
    if (!context.OwnerModifiers) context.OwnerModifiers = std::make_shared<OwnerModifiers>();
    // The owner is made even without a configuration, but groups come only from one marked as
    // root, so nested configurations do not add theirs.
    if (!config || !config->ConfigSectionModifiers().rootConfiguration) return;
    for (const auto& group : config->ConfigSectionModifiers().groups) context.OwnerModifiers->AddGroup(group);
}

bool Holds(const std::shared_ptr<const IConditionContext>& condition, const IContextViewModel& context) {
    // A null condition is an error here and not a "no": the build cannot tell whether to go on.
    if (!condition) throw NullError("The build depends on a condition that is missing");
    return condition->IsSatisfiedBy(context);
}

}  // namespace

BuilderViewModelWidget::BuilderViewModelWidget(
    std::vector<ISubBuilderViewModel*> subBuilders,
    ProviderDynamicResolve<IConditionContext>& providerSubVmConditions,
    ProviderDynamicResolve<IProviderWidgetId>& providerResolveWidgetId)
    : _subBuilders(std::move(subBuilders)),
      _providerSubVmConditions(providerSubVmConditions),
      _providerResolveWidgetId(providerResolveWidgetId) {}

ViewModelPtr BuilderViewModelWidget::Build(ContextPtr context, const ConfigViewModelPtr& config,
                                           IViewModelWidget* parent) {
    if (!context) context = MakeContext();
    // A child tree shares its parent's modifiers. Without a parent, whatever the given context
    // held is dropped, and the next call makes a fresh owner.
    context->OwnerModifiers = parent && parent->Context() ? parent->Context()->OwnerModifiers : nullptr;
    AddModifierGroups(*context, config.get());
    if (!config) return SpawnViewModel(context, nullptr, parent);

    try {
        const ViewModelPtr viewModel = SpawnViewModel(context, config.get(), parent);
        // BuildLogged keeps its failures to itself, so the catch below is reached by a failure to
        // spawn, such as a missing widget id provider.
        BuildLogged(*viewModel, *config, {});
        return viewModel;
    } catch (...) {
        LogFailure(*config);
        return nullptr;
    }
}

ViewModelPtr BuilderViewModelWidget::SpawnViewModel(const ContextPtr& context, const Config* config,
                                                    IViewModelWidget* parent) {
    std::string widgetId = config ? config->WidgetId() : "";
    // A fixed id wins; the provider is asked only when that is empty and a provider is named.
    if (config && widgetId.empty() && !config->ProviderWidgetId().IsEmpty()) {
        IProviderWidgetId* provider = _providerResolveWidgetId.Resolve(config->ProviderWidgetId());
        if (!provider) throw NullError(config->ProviderWidgetId().typeFullName + " provides no widget id");
        widgetId = provider->GetWidgetId(*context);
    }
    const std::shared_ptr<ViewModelWidget> viewModel = PoolClass<ViewModelWidget>::Spawn();
    viewModel->Setup(context, parent, std::move(widgetId));
    return viewModel;
}

// The trail is taken by value, so each branch has its own. If A adds B and B adds A, the third
// call finds A in [A, B] and throws, whereas A may add B twice side by side, as each call starts
// from [A].
void BuilderViewModelWidget::BuildLogged(IViewModelWidget& target, const Config& config, Trail trail) {
    try {
        if (std::ranges::count(trail, &config) > 0)
            throw std::logic_error("It is among its own additional configurations");
        trail.push_back(&config);
        BuildInternal(target, config, trail);
    } catch (...) {
        LogFailure(config);
    }
}

void BuilderViewModelWidget::BuildInternal(IViewModelWidget& viewModel, const Config& config,
                                           const Trail& trail) {
    const ContextPtr context = viewModel.Context();
    const auto& conditional = config.ConditionalBuilding();
    if (conditional && !Holds(GetCondition(conditional->condition, conditional->conditionValue), *context))
        return;

    // Comes after the condition, so a configuration that is ruled out does not touch the context.
    context->Build(config);
    // From here on the child is the target, for the additional configurations as well. A skipped
    // child therefore skips all of them.
    IViewModelWidget* target = config.BuildAsSubViewModel() ? AddSubViewModel(viewModel, config) : &viewModel;
    if (!target) return;

    for (ISubBuilderViewModel* subBuilder : _subBuilders) subBuilder->Build(*target, *context, config);

    const IBuilderViewModelWidget* holder = this;
    for (const Resource& resource : config.ConfigsAdditional()) {
        if (const auto additional =
                WindowSystemResources::Current().Load<ConfigViewModelWidgetAsset>(holder, resource))
            BuildLogged(*target, *additional, trail);
    }
}

IViewModelWidget* BuilderViewModelWidget::AddSubViewModel(IViewModelWidget& parent, const Config& config) {
    const ConfigSubViewModel& sub = *config.ConfigSubViewModel();
    auto condition = GetCondition(sub.condition, sub.conditionValue);
    // Only this option makes the condition mandatory. Otherwise the child is built regardless, and
    // the condition, possibly null, goes along to govern whether it is active.
    if (sub.skipBuildOnConditionNotSatisfied && !Holds(condition, *parent.Context())) return nullptr;

    AddModifierGroups(*parent.Context(), &config);
    const ViewModelPtr child = SpawnViewModel(parent.Context(), &config, &parent);
    child->SetConditionActive(std::move(condition));
    // The parent has to hold the child, since the local pointer ends with this method and the
    // caller gets a bare one.
    parent.SetSubViewModel(sub.Key(), child);
    return child.get();
}

// Null when the type is empty or does not resolve. `value` is the answer wanted: with false the
// condition is negated, so one that is satisfied then counts as not holding.
std::shared_ptr<const IConditionContext> BuilderViewModelWidget::GetCondition(const InfoType& type,
                                                                              bool value) {
    const IConditionContext* condition = type.IsEmpty() ? nullptr : _providerSubVmConditions.Resolve(type);
    if (!condition) return nullptr;
    return value ? condition->AsOperand() : condition->Not().AsOperand();
}

void SubBuilderViewModelContext::Build(IViewModelWidget&, IContextViewModel& context,
                                       const IConfigViewModelWidget& config) {
    for (const ConfigBuilderContext& entry : config.BuildersContext()) {
        // Entries run in their configured order, and one that does not resolve is passed over.
        if (IBuilderContextViewModel* builder = _providerBuilders.Resolve(entry.infoType))
            builder->Build(context, config);
    }
}

void SubBuilderViewModelCustomBuilders::Build(IViewModelWidget& viewModel, IContextViewModel& context,
                                              const IConfigViewModelWidget& config) {
    for (const ConfigCustomBuilder& entry : config.CustomBuilders()) {
        if (ISubBuilderViewModel* builder = _providerBuilders.Resolve(entry.infoType))
            builder->Build(viewModel, context, config);
    }
}

}  // namespace jigsaw::inline ui
