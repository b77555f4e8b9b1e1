// The names that providers and commands need for their signatures.
#pragma once

#include <memory>

namespace jigsaw::inline ui {

class IContextViewModel;
class ContextViewModel;
class IViewModelWidget;
class ViewModelWidget;
class WindowWidgets;
class IConfigViewModelWidget;
struct ConfigViewModelWidgetAsset;

using ContextPtr = std::shared_ptr<IContextViewModel>;
using ViewModelPtr = std::shared_ptr<IViewModelWidget>;
using ConfigViewModelPtr = std::shared_ptr<const IConfigViewModelWidget>;
/// What an asset names: the reflection makes the asset class itself.
using ConfigViewModelAssetPtr = std::shared_ptr<const ConfigViewModelWidgetAsset>;

}  // namespace jigsaw::inline ui
