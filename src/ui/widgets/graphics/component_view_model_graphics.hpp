// The view model's side of pictures and colours: the section `configGraphics`, and what it comes to.
// Nothing is loaded here.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "ui/viewmodels/core/widget_kind.hpp"
#include "ui/widgets/graphics/provider_graphics.hpp"

namespace jigsaw::inline events {
class IEventBus;
}

namespace jigsaw::inline services {
struct EventLanguageChanged;
}

namespace jigsaw::inline ui {

struct IConfigGraphics {
    virtual ~IConfigGraphics() = default;
};

struct ConfigViewModelGraphics final : ConfigViewModelEntries<IConfigGraphics> {
    static void Describe(Fields<ConfigViewModelGraphics>& fields);

    /// Off, localized pictures take up a new language at their next pass.
    bool subscribeLanguageChanged = false;
};

/// A key may have a colour and loaders at once.
class ComponentViewModelGraphics final : public ComponentViewModelKeyed {
public:
    void OnSpawn(IEventBus& eventBus, bool subscribeLanguageChanged, ContextPtr context);

    void AddColor(std::string_view key, Color value) { _mapColors.SetValue(key, value); }
    void AddContainerLoad(std::string_view key, GraphicsLoader value);
    void AddContainerLoadBetterQuality(std::string_view key, GraphicsLoader value);

    std::optional<Color> TryGetColor(std::string_view key) const;
    // Null when the key has none.
    GraphicsLoader GetContainerLoading(std::string_view key) const;
    GraphicsLoader GetContainerLoadingBetterQuality(std::string_view key) const;
    /// False, leaving `value` as it was, when the key has no first loader.
    bool TryGetContainerLoading(std::string_view key, GraphicsLoader& value) const;
    bool ContainsKey(std::string_view key) const;

    /// Announces every key that has a first loader, in the order of their first writes.
    void OnEventLanguageChanged(const EventLanguageChanged& event);

    void Dispose() override;

private:
    ContainerMapKey<Color> _mapColors;
    ContainerMapKey<GraphicsLoader> _mapContainerLoad;
    ContainerMapKey<GraphicsLoader> _mapContainerLoadBetterQuality;
};

struct OptionsHandlerGraphics {
    using ComponentType = ComponentViewModelGraphics;
    using EntryType = IConfigGraphics;

    OptionsHandlerGraphics(const std::string& key, ComponentViewModelGraphics& component,
                           IContextViewModel& context, const IConfigGraphics& entry,
                           IViewModelWidget& viewModel)
        : key(key), component(component), context(context), config(entry), viewmodel(viewModel) {}

    const std::string& key;
    ComponentViewModelGraphics& component;
    IContextViewModel& context;
    const IConfigGraphics& config;
    /// The view model being built.
    IViewModelWidget& viewmodel;
};

class IHandlerAddGraphics : public IHandlerAdd<OptionsHandlerGraphics> {
public:
    /// True when it took the entry.
    bool TryAddGraphics(const OptionsHandlerGraphics& options) { return TryAdd(options); }
};

struct WidgetKindGraphics {
    /// Its handlers, in the order in which they are asked.
    static void BindChain(Container& container);
    static void BindSubBuilder(Container& container);
};

}  // namespace jigsaw::inline ui
