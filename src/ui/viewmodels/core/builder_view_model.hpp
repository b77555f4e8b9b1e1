// Turns a configuration and a context into a tree of view models. What a configuration names by type is bound
// once and shared by all screens, so it keeps nothing of a build.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "app/values/provider_dynamic_resolve.hpp"
#include "engine/core/pools.hpp"
#include "ui/viewmodels/core/config_view_model.hpp"
#include "ui/viewmodels/core/view_model.hpp"

namespace jigsaw::inline ui {

class IBuilderViewModelWidget {
public:
    virtual ~IBuilderViewModelWidget() = default;

    /// Without a context it makes one, and without a configuration the view model is empty. The caller owns
    /// the result, also when there is a parent. A failure is logged and leaves what was built so far; the
    /// result is null only when not even the widget id could be had.
    virtual ViewModelPtr Build(ContextPtr context, const ConfigViewModelPtr& config,
                               IViewModelWidget* parent = nullptr) = 0;
};

/// One step, run for every configuration that is built.
class ISubBuilderViewModel {
public:
    virtual ~ISubBuilderViewModel() = default;
    virtual void Build(IViewModelWidget& viewModel, IContextViewModel& context,
                       const IConfigViewModelWidget& config) = 0;
    /// Makes the classes that its part of the configuration names, and reports those that do not fit. It
    /// asks them nothing, and so needs no context.
    virtual void Validate(const IConfigViewModelWidget&) {}
};

/// The base of the sub-builders of the kinds of widget.
class SubBuilderViewModel : public ISubBuilderViewModel {
public:
    /// The view model's `T`, or its root's for a root-only `T`. One that is missing is taken from the class
    /// pool and added.
    template <std::derived_from<IComponentViewModelWidget> T>
    static T& GetOrCreateComponent(IViewModelWidget& viewModel) {
        if (const std::shared_ptr<T> component = viewModel.GetComponent<T>()) return *component;
        std::shared_ptr<T> spawned = PoolClass<T>::Spawn();
        spawned->RenewLifetime();
        spawned->_self = spawned;
        spawned->_recycle = [](std::shared_ptr<IComponentViewModelWidget> component) {
            auto typed = std::static_pointer_cast<T>(std::move(component));
            PoolClass<T>::RecycleIfRunning(typed);
        };
        viewModel.AddComponent(spawned);
        return *spawned;
    }
};

/// Adds records to the context before the widgets' data is built.
class IBuilderContextViewModel {
public:
    virtual ~IBuilderContextViewModel() = default;
    virtual void Build(IContextViewModel& context, const IConfigViewModelWidget& config) = 0;
};

class IProviderWidgetId {
public:
    virtual ~IProviderWidgetId() = default;
    virtual std::string GetWidgetId(const IContextViewModel& context) = 0;
};

class BuilderViewModelWidget final : public IBuilderViewModelWidget {
public:
    BuilderViewModelWidget(std::vector<ISubBuilderViewModel*> subBuilders,
                           ProviderDynamicResolve<IConditionContext>& providerSubVmConditions,
                           ProviderDynamicResolve<IProviderWidgetId>& providerResolveWidgetId);

    ViewModelPtr Build(ContextPtr context, const ConfigViewModelPtr& config,
                       IViewModelWidget* parent) override;

private:
    using Config = IConfigViewModelWidget;
    /// The configurations that led to one, through their additional ones.
    using Trail = std::vector<const Config*>;

    ViewModelPtr SpawnViewModel(const ContextPtr& context, const Config* config, IViewModelWidget* parent);
    void BuildLogged(IViewModelWidget& target, const Config& config, Trail trail);
    void BuildInternal(IViewModelWidget& viewModel, const Config& config, const Trail& trail);
    IViewModelWidget* AddSubViewModel(IViewModelWidget& parent, const Config& config);
    std::shared_ptr<const IConditionContext> GetCondition(const InfoType& type, bool value);

    std::vector<ISubBuilderViewModel*> _subBuilders;
    ProviderDynamicResolve<IConditionContext>& _providerSubVmConditions;
    ProviderDynamicResolve<IProviderWidgetId>& _providerResolveWidgetId;
};

/// The first step: runs the configuration's `buildersContext`.
class SubBuilderViewModelContext final : public ISubBuilderViewModel {
public:
    explicit SubBuilderViewModelContext(ProviderDynamicResolve<IBuilderContextViewModel>& providerBuilders)
        : _providerBuilders(providerBuilders) {}

    void Build(IViewModelWidget&, IContextViewModel& context, const IConfigViewModelWidget& config) override;

private:
    ProviderDynamicResolve<IBuilderContextViewModel>& _providerBuilders;
};

/// The last step: runs the configuration's `customBuilders`.
class SubBuilderViewModelCustomBuilders final : public ISubBuilderViewModel {
public:
    explicit SubBuilderViewModelCustomBuilders(ProviderDynamicResolve<ISubBuilderViewModel>& providerBuilders)
        : _providerBuilders(providerBuilders) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel& context,
               const IConfigViewModelWidget& config) override;

private:
    ProviderDynamicResolve<ISubBuilderViewModel>& _providerBuilders;
};

}  // namespace jigsaw::inline ui
