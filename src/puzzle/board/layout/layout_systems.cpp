/*
 * Carries one layout entity from a request to placed elements by swapping the components on it. A
 * request gives it candidates, whose nodes are all switched on; a selector then replaces the
 * candidates with one choice, which is rebuilt at once. On the next update the elements copy that
 * choice, the entity remembers it, and a signal leads to a rebuild of the transformables. The
 * initializer has to create the entity before a request can have effect, and the order of systems
 * within each installer is part of how the steps work.
 */
#include "puzzle/board/layout/layout_systems.hpp"

#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/scene/layout.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline puzzle {

bool ExtensionFilter::TryGetFirstEntity(const EcsFilter& filter, EcsEntity& entity) {
    // The caller's entity is overwritten even when the filter is empty.
    entity = filter.First();
    return static_cast<bool>(entity);
}

namespace {

// Every system here updates while play is held too: a window resized under the pause dialog is laid out anew
// at once.

class SystemSetupLayoutsToConsider final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    explicit SystemSetupLayoutsToConsider(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        // Several requests waiting at once lead to a single pass. They are consumed before the
        // entity is looked up, so a request made while there is no layout entity is lost.
        if (!_world.Requests<RequestLayoutFormatField>().ConsumeAll()) return;
        EcsEntity entity;
        if (ExtensionFilter::TryGetFirstEntity(_world.Filter().With<MarkerLayout, ComponentLayoutConfig>(),
                                               entity)) {
            const auto& config = entity.Get<ComponentLayoutConfig>();
            entity.Set(ComponentLayoutConsiderLayouts{config.ProviderFieldLayouts->GetLayoutsToConsider()});
        }
    }

private:
    EcsWorld& _world;
};

/// Undoes what the adjusters of an earlier pass switched off.
class SystemActivateAllNodes final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    explicit SystemActivateAllNodes(EcsWorld& world)
        : _considering(world.Filter().With<ComponentLayoutConsiderLayouts>()) {}

    void OnUpdate(float) override {
        // The filter can be walked directly because the loop adds and removes no components,
        // unlike the loops below that take a copy first.
        for (const EcsEntity entity : _considering) {
            entity.Get<ComponentLayoutConsiderLayouts>().layouts.ForEach(
                [](const Handle<ILayoutField>& layout) {
                    // The layout's stored list still holds nodes that were switched off, which a
                    // new search of active objects would miss.
                    for (INodeLayoutField* node : layout->GetNodesAll()) node->SetActive(true);
                    // Rebuilt after the switching, so that whatever reads rectangles before the
                    // choice finds them laid out with these nodes on.
                    RebuildLayoutNow(layout->RectLayout());
                });
        }
    }

private:
    EcsFilter _considering;
};

/// Takes the best candidate, judged with the adjusted nodes.
class SystemSelectLayoutToApply final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    explicit SystemSelectLayoutToApply(EcsWorld& world)
        : _considering(world.Filter().With<ComponentLayoutConfig, ComponentLayoutConsiderLayouts>()) {}

    void OnUpdate(float) override {
        // Walks a copy, since removing the candidates takes the entity out of this very filter.
        for (const EcsEntity& entity : _considering.ToVector()) {
            const ISelectorLayoutField& selector = *entity.Get<ComponentLayoutConfig>().SelectorLayoutField;
            const Handle<ILayoutField> chosen =
                selector.SelectLayoutField(entity.Get<ComponentLayoutConsiderLayouts>().layouts);
            // Set even when the choice is empty, so the next update still finishes the pass and
            // raises the signal.
            entity.Set(ComponentLayoutApply{chosen});
            entity.Remove<ComponentLayoutConsiderLayouts>();
        }
    }

private:
    EcsFilter _considering;
};

/// Lays the chosen candidate out anew, so that the next frame copies the adjusted rectangles.
class SystemLayoutRebuild final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    explicit SystemLayoutRebuild(EcsWorld& world) : _chosen(world.Filter().With<ComponentLayoutApply>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity entity : _chosen) {
            // Only a choice made earlier in this update is found here, because SystemApplyLayout
            // has already removed the one before it.
            if (const Handle<ILayoutField>& layout = entity.Get<ComponentLayoutApply>().Layout) {
                RebuildLayoutNow(layout->RectLayout());
            }
        }
    }

private:
    EcsFilter _chosen;
};

// Puts the elements onto the choice of the previous update and then drops it, so each choice is
// applied once. An empty choice moves nothing, but still raises the signal and clears the
// remembered layout.
class SystemApplyLayout final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    explicit SystemApplyLayout(EcsWorld& world)
        : _chosen(world.Filter().With<MarkerLayout, ComponentLayoutConfig, ComponentLayoutApply>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity& entity : _chosen.ToVector()) {
            // The handle is copied because the component holding it is removed before the marker
            // takes it.
            const Handle<ILayoutField> layout = entity.Get<ComponentLayoutApply>().Layout;
            if (layout) PlaceElements(*layout, entity.Get<ComponentLayoutConfig>().ConfigsElements());
            entity.Remove<ComponentLayoutApply>();
            entity.Set<SignalLayoutReformat>();
            entity.Set(MarkerLayout{layout});
        }
    }

private:
    static void PlaceElements(const ILayoutField& layout,
                              const std::vector<const IConfigFieldElement*>& elements) {
        for (const IConfigFieldElement* entry : elements) {
            ViewElementField* element = entry->ViewElementField();
            if (!element) continue;
            const INodeLayoutField* node = layout.GetNode(entry->Id());
            if (!node) {
                // An element whose id the layout lacks is hidden: choosing a layout without a
                // "banner" node switches off the element listed as "banner". A later layout that
                // has the node can show it again.
                element->SetActive(false);
                continue;
            }
            // This reads the node's own switch alone, so switching off a parent node does not
            // switch off the elements matched to nodes below it.
            element->SetActive(node->Active());
            element->ApplyNode(*node);
        }
    }

    EcsFilter _chosen;
};

/// Elements that moved carry their pieces' views along: every transformable reads its view anew.
class SystemRebuildTransformablesOnLayout final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    explicit SystemRebuildTransformablesOnLayout(EcsWorld& world)
        : _world(world), _reformatted(world.Filter().With<SignalLayoutReformat>()) {}

    void OnUpdate(float) override {
        // One request is enough however many entities carry the signal.
        if (!_reformatted.IsEmpty()) _world.Publish<RequestRebuildAllTransformables>();
    }

private:
    EcsWorld& _world;
    EcsFilter _reformatted;
};

}  // namespace

void InitializerFieldLayout::OnAwake() {
    // The entity keeps plain pointers to the three objects, so they must outlive it. Creating it
    // lays nothing out; that waits for a RequestLayoutFormatField.
    _world.CreateEntity(MarkerLayout{},
                        ComponentLayoutConfig{.ConfigFormattingField = &_configFormattingField,
                                              .SelectorLayoutField = &_selectorLayoutField,
                                              .ProviderFieldLayouts = &_providerFieldLayouts});
}

void InstallerSystemsFormatFieldSetupConsideredLayouts::InstallBindings(Container& container) {
    // Activation has to follow setup. The other way round it would find no candidates, since they
    // are removed later in the same update that sets them.
    BindSystems<SystemSetupLayoutsToConsider, SystemActivateAllNodes>(container);
}

void InstallerSystemsFormatFieldApplyLayout::InstallBindings(Container& container) {
    // Applying comes before choosing, which is what puts a frame between them.
    BindSystems<SystemCleanupWhileHeld<SignalLayoutReformat>, SystemApplyLayout, SystemSelectLayoutToApply,
                SystemLayoutRebuild, SystemRebuildTransformablesOnLayout>(container);
}

}  // namespace jigsaw::inline puzzle
