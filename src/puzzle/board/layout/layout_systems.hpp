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

/// From the request until the choice, later in the same frame. This is when nodes are adjusted.
struct ComponentLayoutConsiderLayouts {
    std::vector<Handle<LayoutField>> layouts;
};

/// From the choice until the next frame. None when no layout can apply.
struct ComponentLayoutApply {
    Handle<LayoutField> Layout;
};

/// The elements have just taken their places.
struct SignalLayoutReformat {};

class InitializerFieldLayout final : public IEcsInitializer {
public:
    explicit InitializerFieldLayout(EcsWorld& world) : _world(world) {}

    void OnAwake() override;

private:
    EcsWorld& _world;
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
