// Lets each item of a list bring the template of its own view.
#pragma once

#include "engine/di/injector.hpp"
#include "engine/resources/resource.hpp"
#include "ui/viewmodels/core/view_model.hpp"

namespace jigsaw::inline ui {

struct IConfigListItemSource {
    virtual ~IConfigListItemSource() = default;
};

class IProviderListItemSourceByContext {
public:
    virtual ~IProviderListItemSourceByContext() = default;
    /// Asked once, when the item is built.
    virtual Resource GetItemSource(const IContextViewModel& context) = 0;
};

struct ComponentViewModelListItemSource final : IComponentViewModelWidget {
    void Dispose() override { Source = {}; }

    Resource Source;
};

class IHandlerAddListItemSource {
public:
    virtual ~IHandlerAddListItemSource() = default;
    /// False lets the next handler try.
    virtual bool TrySetItemSource(const IConfigListItemSource& config, IViewModelWidget& viewModel) = 0;
};

struct InstallerWidgetListItemSource {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline ui
