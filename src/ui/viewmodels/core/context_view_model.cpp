/*
 * Keeps the context properties of a view model as a component with a shared map that is not
 * changed once made. Lookups read that map, and building with a further configuration adds a
 * component with a merged copy.
 */
#include "ui/viewmodels/core/context_view_model.hpp"

#include "ui/viewmodels/core/config_view_model.hpp"

namespace jigsaw::inline ui {

ComponentContextViewModelProperties::ComponentContextViewModelProperties(
    const std::map<std::string, std::string>& map) {
    // An empty map is left as null, so `_map` has to be checked before use.
    if (!map.empty()) _map = std::make_shared<const std::map<std::string, std::string>>(map);
}

std::optional<std::string> ContextViewModel::GetProperty(std::string_view key) const {
    const auto properties = TryGetComponent<ComponentContextViewModelProperties>();
    if (!properties || !properties->_map) return std::nullopt;
    const auto found = properties->_map->find(std::string(key));
    return found != properties->_map->end() ? std::optional(found->second) : std::nullopt;
}

// A property whose value is empty still counts as present.
bool ContextViewModel::HasProperty(std::string_view key) const {
    return GetProperty(key).has_value();
}

void ContextViewModel::Build(const IConfigViewModelWidget& config) {
    const auto& given = config.ContextProperties();
    const auto properties = TryGetComponent<ComponentContextViewModelProperties>();
    if (!properties) return AddComponent(ComponentContextViewModelProperties(given));
    auto merged = properties->_map ? *properties->_map : std::map<std::string, std::string>();
    // The new configuration wins: {a: 1, b: 2} built with {b: 3, c: 4} gives {a: 1, b: 3, c: 4}.
    for (const auto& [key, value] : given) merged.insert_or_assign(key, value);
    AddComponent(ComponentContextViewModelProperties(merged));
}

}  // namespace jigsaw::inline ui
