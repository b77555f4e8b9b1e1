// Lets each item of a list bring the template of its own view.
#pragma once

#include <utility>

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

/// The template of the item's view. Its pool keeps `Source` as it was: the next item sets its own.
struct ComponentViewModelListItemSource final : IComponentViewModelWidget {
    void OnSpawn(Resource source) { Source = std::move(source); }

    Resource Source;
};

/// What a handler is offered: the item being built, the context it is built with, and its entry.
struct OptionsHandlerListItemSource {
    IViewModelWidget& viewModel;
    IContextViewModel& context;
    const IConfigListItemSource& config;
};

class IHandlerAddListItemSource {
public:
    virtual ~IHandlerAddListItemSource() = default;
    /// False lets the next handler try.
    virtual bool TrySetItemSource(const OptionsHandlerListItemSource& options) = 0;
};

struct WidgetKindListItemSource {
    /// Its handlers, in the order in which they are asked.
    static void BindChain(Container& container);
    static void BindSubBuilder(Container& container);
};

}  // namespace jigsaw::inline ui
