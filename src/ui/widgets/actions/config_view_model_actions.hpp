// The section `configActions`, which fills a `ComponentViewModelAction`.
#pragma once

#include "ui/widgets/actions/component_view_model_action.hpp"

namespace jigsaw::inline ui {

struct IConfigAction {
    virtual ~IConfigAction() = default;
};

struct ConfigViewModelActions final : ConfigViewModelEntries<IConfigAction> {};

using IHandlerAddAction = IHandlerAdd<ComponentViewModelAction, IConfigAction>;

struct InstallerWidgetActions {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline ui
