#pragma once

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

/// What a view model is about. Whoever opens a screen or lists an item puts records into it, and providers,
/// conditions and commands read them back by type.
class ContextViewModel : public ContainerComponentsStruct<IComponentContextViewModel> {
public:
    /// Set by the builder, and shared by the whole tree.
    std::shared_ptr<ui::OwnerModifiers> OwnerModifiers;

    std::optional<std::string> GetProperty(std::string_view key) const;
    bool HasProperty(std::string_view key) const { return _properties.Contains(key); }

    /// Takes over the configuration's properties, which overwrite earlier ones.
    void Build(const ConfigViewModelWidgetAsset& config);

private:
    ContainerMapKey<std::string> _properties;
};

/// What a configuration can name as a condition.
using IConditionContext = ICondition<ContextViewModel>;

/// A new context with these records.
template <class... Components>
ContextPtr MakeContext(Components... components) {
    auto context = std::make_shared<ContextViewModel>();
    (context->AddComponent(std::move(components)), ...);
    return context;
}

}  // namespace jigsaw::inline ui
