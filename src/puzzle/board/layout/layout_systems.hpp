// Laying the field out takes two frames. In the first, features adjust the nodes of the candidates and one is
// chosen; in the second the elements take their places.
#pragma once

#include <vector>

#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"
#include "engine/entity/filter.hpp"
#include "engine/entity/system.hpp"
#include "puzzle/board/layout/layout_field.hpp"

namespace jigsaw::inline puzzle {

struct ExtensionFilter {
    /// The filter's first entity, or false and none.
    static bool TryGetFirstEntity(const EcsFilter& filter, EcsEntity& entity);
};

struct RequestLayoutFormatField {};

/// The layout entity, of which a world has one.
struct MarkerLayout {
    /// The one applied last, if any.
    Handle<ILayoutField> LayoutField;
};

/// What the layout entity is laid out by.
struct ComponentLayoutConfig {
    const IConfigFormattingField* ConfigFormattingField = nullptr;
    const ISelectorLayoutField* SelectorLayoutField = nullptr;
    const IProviderFieldLayouts* ProviderFieldLayouts = nullptr;

    std::vector<const IConfigFieldElement*> ConfigsElements() const {
        return ConfigFormattingField->ConfigsElements();
    }
};

/// From the request until the choice, later in the same frame. This is when nodes are adjusted. Each walk of
/// the candidates asks their conditions anew.
struct ComponentLayoutConsiderLayouts {
    LayoutsToConsider layouts;
};

/// From the choice until the next frame. None when no layout can apply.
struct ComponentLayoutApply {
    Handle<ILayoutField> Layout;
};

/// The elements have just taken their places.
struct SignalLayoutReformat {};

class InitializerFieldLayout final : public IEcsInitializer {
public:
    InitializerFieldLayout(EcsWorld& world, const IConfigFormattingField& configFormattingField,
                           const ISelectorLayoutField& selectorLayoutField,
                           const IProviderFieldLayouts& providerFieldLayouts)
        : _world(world),
          _configFormattingField(configFormattingField),
          _selectorLayoutField(selectorLayoutField),
          _providerFieldLayouts(providerFieldLayouts) {}

    void OnAwake() override;

private:
    EcsWorld& _world;
    const IConfigFormattingField& _configFormattingField;
    const ISelectorLayoutField& _selectorLayoutField;
    const IProviderFieldLayouts& _providerFieldLayouts;
};

/// Before the systems that adjust nodes.
struct InstallerSystemsFormatFieldSetupConsideredLayouts
    : FeatureInstaller<InstallerSystemsFormatFieldSetupConsideredLayouts> {
    void InstallBindings(Container& container);
};

/// After them.
struct InstallerSystemsFormatFieldApplyLayout : FeatureInstaller<InstallerSystemsFormatFieldApplyLayout> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
