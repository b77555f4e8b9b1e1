// Laying the field out takes two frames. In the first, features adjust the nodes of the candidates and one is
// chosen; in the second the elements take their places.
#pragma once

#include <vector>

#include "engine/entity/filter.hpp"
#include "engine/entity/system.hpp"
#include "puzzle/board/layout/layout_field.hpp"

namespace jigsaw::inline puzzle {

struct RequestLayoutFormatField {};

/// The layout entity, of which a world has one.
struct MarkerLayout {
    /// The one applied last, if any.
    Handle<puzzle::LayoutField> LayoutField;
};

/// What the layout entity is laid out by.
struct ComponentLayoutConfig {
    const puzzle::ConfigFormattingField* ConfigFormattingField = nullptr;
    const puzzle::ISelectorLayoutField* SelectorLayoutField = nullptr;
    const puzzle::ProviderFieldLayouts* ProviderFieldLayouts = nullptr;

    const std::vector<ConfigFieldElement>& ConfigsElements() const {
        return ConfigFormattingField->configsElements;
    }
};

/// From the request until the choice, later in the same frame. This is when nodes are adjusted. Each walk of
/// the candidates asks their conditions anew.
struct ComponentLayoutConsiderLayouts {
    LayoutsToConsider layouts;
};

/// From the choice until the next frame. None when no layout can apply.
struct ComponentLayoutApply {
    Handle<LayoutField> Layout;
};

/// The elements have just taken their places.
struct SignalLayoutReformat {};

class InitializerFieldLayout final : public IEcsInitializer {
public:
    InitializerFieldLayout(EcsWorld& world, const ConfigFormattingField& configFormattingField,
                           const ISelectorLayoutField& selectorLayoutField,
                           const ProviderFieldLayouts& providerFieldLayouts)
        : _world(world),
          _configFormattingField(configFormattingField),
          _selectorLayoutField(selectorLayoutField),
          _providerFieldLayouts(providerFieldLayouts) {}

    void OnAwake() override;

private:
    EcsWorld& _world;
    const ConfigFormattingField& _configFormattingField;
    const ISelectorLayoutField& _selectorLayoutField;
    const ProviderFieldLayouts& _providerFieldLayouts;
};

/// Before the systems that adjust nodes.
struct InstallerSystemsFormatFieldSetupConsideredLayouts {
    static void Install(Container& container);
};

/// After them.
struct InstallerSystemsFormatFieldApplyLayout {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline puzzle
