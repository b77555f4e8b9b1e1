#include "ui/viewmodels/core/context_view_model.hpp"

#include "ui/viewmodels/core/config_view_model.hpp"

namespace jigsaw::inline ui {

std::optional<std::string> ContextViewModel::GetProperty(std::string_view key) const {
    const std::string* value = _properties.TryGetValue(key);
    return value ? std::optional(*value) : std::nullopt;
}

void ContextViewModel::Build(const ConfigViewModelWidgetAsset& config) {
    for (const auto& [key, value] : config.contextProperties) _properties.SetValue(key, value);
}

}  // namespace jigsaw::inline ui
