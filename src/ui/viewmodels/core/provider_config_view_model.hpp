// How a command or a provider is handed the configuration that it builds. bind_view_model.hpp binds them.
#pragma once

#include "app/values/provider_value.hpp"
#include "ui/viewmodels/core/view_model_fwd.hpp"

namespace jigsaw::inline ui {

using IProviderConfigViewModel = IProviderShared<ConfigViewModelWidgetAsset>;
using IProviderConfigViewModelAsync = IProviderValueAsync<std::shared_ptr<ConfigViewModelWidgetAsset>>;

}  // namespace jigsaw::inline ui
