#include "ui/viewmodels/core/builder_view_model.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/resources/window_system_resources.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline ui {
namespace {

void LogFailure(const ConfigViewModelWidgetAsset& config) {
    RirEreruv::Exception("While building " + config.Name);
    RirEreruv::Exception(std::current_exception());
}

void AddModifierGroups(ContextViewModel& context, const ConfigViewModelWidgetAsset* config) {
    if (!context.OwnerModifiers) context.OwnerModifiers = std::make_shared<OwnerModifiers>();
    if (!config || !config->configSectionModifiers.rootConfiguration) return;
    for (const auto& group : config->configSectionModifiers.groups) context.OwnerModifiers->AddGroup(group);
}

bool Holds(const std::shared_ptr<const IConditionContext>& condition, const ContextViewModel& context) {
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
                                           ViewModelWidget* parent) {
    if (!context) context = MakeContext();
    context->OwnerModifiers = parent && parent->Context() ? parent->Context()->OwnerModifiers : nullptr;
    AddModifierGroups(*context, config.get());
    if (!config) return SpawnViewModel(context, nullptr, parent);

    try {
        const ViewModelPtr viewModel = SpawnViewModel(context, config.get(), parent);
        BuildLogged(*viewModel, *config, {});
        return viewModel;
    } catch (...) {
        LogFailure(*config);
        return nullptr;
    }
}

ViewModelPtr BuilderViewModelWidget::SpawnViewModel(const ContextPtr& context, const Config* config,
                                                    ViewModelWidget* parent) {
    std::string widgetId = config ? config->widgetId : "";
    if (config && widgetId.empty() && !config->providerWidgetId.IsEmpty()) {
        IProviderWidgetId* provider = _providerResolveWidgetId.Resolve(config->providerWidgetId);
        if (!provider) throw NullError(config->providerWidgetId.typeFullName + " provides no widget id");
        widgetId = provider->GetWidgetId(*context);
    }
    return std::make_shared<ViewModelWidget>(context, parent, std::move(widgetId));
}

void BuilderViewModelWidget::BuildLogged(ViewModelWidget& target, const Config& config, Trail trail) {
    try {
        if (std::ranges::count(trail, &config) > 0)
            throw std::logic_error("It is among its own additional configurations");
        trail.push_back(&config);
        BuildInternal(target, config, trail);
    } catch (...) {
        LogFailure(config);
    }
}

void BuilderViewModelWidget::BuildInternal(ViewModelWidget& viewModel, const Config& config,
                                           const Trail& trail) {
    const ContextPtr context = viewModel.Context();
    const auto& conditional = config.conditionalBuilding;
    if (conditional && !Holds(GetCondition(conditional->condition, conditional->conditionValue), *context))
        return;

    context->Build(config);
    ViewModelWidget* target = config.configSubViewModel ? AddSubViewModel(viewModel, config) : &viewModel;
    if (!target) return;

    for (ISubBuilderViewModel* subBuilder : _subBuilders) subBuilder->Build(*target, *context, config);

    const IBuilderViewModelWidget* holder = this;
    for (const Resource& resource : config.configsAdditional) {
        if (const auto additional = WindowSystemResources::Current().Load<Config>(holder, resource))
            BuildLogged(*target, *additional, trail);
    }
}

ViewModelWidget* BuilderViewModelWidget::AddSubViewModel(ViewModelWidget& parent, const Config& config) {
    const ConfigSubViewModel& sub = *config.configSubViewModel;
    auto condition = GetCondition(sub.condition, sub.conditionValue);
    if (sub.skipBuildOnConditionNotSatisfied && !Holds(condition, *parent.Context())) return nullptr;

    AddModifierGroups(*parent.Context(), &config);
    const ViewModelPtr child = SpawnViewModel(parent.Context(), &config, &parent);
    child->SetConditionActive(std::move(condition));
    parent.SetSubViewModel(sub.key, child);
    return child.get();
}

std::shared_ptr<const IConditionContext> BuilderViewModelWidget::GetCondition(const InfoType& type,
                                                                              bool value) {
    const IConditionContext* condition = type.IsEmpty() ? nullptr : _providerSubVmConditions.Resolve(type);
    if (!condition) return nullptr;
    return value ? condition->AsOperand() : condition->Not().AsOperand();
}

void SubBuilderViewModelContext::Build(ViewModelWidget&, ContextViewModel& context,
                                       const ConfigViewModelWidgetAsset& config) {
    for (const InfoType& type : config.buildersContext) {
        if (IBuilderContextViewModel* builder = _providerBuilders.Resolve(type))
            builder->Build(context, config);
    }
}

void SubBuilderViewModelCustomBuilders::Build(ViewModelWidget& viewModel, ContextViewModel& context,
                                              const ConfigViewModelWidgetAsset& config) {
    for (const InfoType& type : config.customBuilders) {
        if (ISubBuilderViewModel* builder = _providerBuilders.Resolve(type))
            builder->Build(viewModel, context, config);
    }
}

}  // namespace jigsaw::inline ui
