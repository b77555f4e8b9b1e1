#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "events/components/container_components.hpp"
#include "events/conditions/condition.hpp"
#include "ui/viewmodels/core/owner_modifiers.hpp"
#include "ui/viewmodels/core/view_model_fwd.hpp"

namespace jigsaw::inline ui {

/// The base of the small records in a context: `struct ComponentContextTagId : IComponentContextViewModel`.
struct IComponentContextViewModel {};

/// The string properties that the configurations of a tree give its context. Like every record of a
/// context it is never changed in place: a merge files a new one.
struct ComponentContextViewModelProperties : IComponentContextViewModel {
    /// Null while it holds nothing.
    std::shared_ptr<const std::map<std::string, std::string>> _map;

    ComponentContextViewModelProperties() = default;
    explicit ComponentContextViewModelProperties(const std::map<std::string, std::string>& map);
};

/// What a view model is about. Whoever opens a screen or lists an item puts records into it, and providers,
/// conditions and commands read them back by type.
class IContextViewModel : public IContainerComponentsStruct<IComponentContextViewModel> {
public:
    /// Set by the builder, and shared by the whole tree.
    std::shared_ptr<ui::OwnerModifiers> OwnerModifiers;

    /// Empty when neither the key nor any property was given.
    virtual std::optional<std::string> GetProperty(std::string_view key) const = 0;
    virtual bool HasProperty(std::string_view key) const = 0;

    /// Takes over the configuration's properties, which overwrite earlier ones.
    virtual void Build(const IConfigViewModelWidget& config) = 0;
};

class ContextViewModel final
    : public ContainerComponentsStruct<IComponentContextViewModel, IContextViewModel> {
public:
    std::optional<std::string> GetProperty(std::string_view key) const override;
    bool HasProperty(std::string_view key) const override;
    void Build(const IConfigViewModelWidget& config) override;
};

/// What a configuration can name as a condition.
using IConditionContext = ICondition<IContextViewModel>;

/// A new context with these records.
template <class... Components>
ContextPtr MakeContext(Components... components) {
    auto context = std::make_shared<ContextViewModel>();
    (context->AddComponent(std::move(components)), ...);
    return context;
}

}  // namespace jigsaw::inline ui
