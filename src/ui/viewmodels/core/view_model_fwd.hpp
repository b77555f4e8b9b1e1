// The names that providers and commands need for their signatures.
#pragma once

#include <memory>

namespace jigsaw::inline ui {

class ContextViewModel;
class ViewModelWidget;
class WindowWidgets;
struct ConfigViewModelWidgetAsset;

using ContextPtr = std::shared_ptr<ContextViewModel>;
using ViewModelPtr = std::shared_ptr<ViewModelWidget>;
using ConfigViewModelPtr = std::shared_ptr<const ConfigViewModelWidgetAsset>;

}  // namespace jigsaw::inline ui
