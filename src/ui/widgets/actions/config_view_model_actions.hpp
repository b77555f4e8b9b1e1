// The section `configActions`, which fills a `ComponentViewModelAction`.
#pragma once

#include "ui/widgets/actions/component_view_model_action.hpp"

namespace jigsaw::inline ui {

struct IConfigAction {
    virtual ~IConfigAction() = default;
};

struct ConfigViewModelActions final : ConfigViewModelEntries<IConfigAction> {};

class IHandlerAddAction : public IHandlerAdd<OptionsHandler<ComponentViewModelAction, IConfigAction>> {
public:
    /// True when it took the entry.
    bool TryAddAction(const Options& options) { return TryAdd(options); }
};

struct WidgetKindActions {
    /// Its handlers, in the order in which they are asked.
    static void BindChain(Container& container);
    static void BindSubBuilder(Container& container);
};

}  // namespace jigsaw::inline ui
