#include "puzzle/board/layout/layout_systems.hpp"

#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/scene/layout.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline puzzle {
namespace {

// Every system here updates while play is held too: a window resized under the pause dialog is laid out anew
// at once.

class SystemSetupLayoutsToConsider final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    SystemSetupLayoutsToConsider(EcsWorld& world, ProviderFieldLayouts& provider)
        : _world(world), _provider(provider) {}

    void OnUpdate(float) override {
        if (!_world.Requests<RequestLayoutFormatField>().ConsumeAll()) return;
        if (const EcsEntity entity = _world.Filter().With<MarkerLayout>().First()) {
            entity.Set(ComponentLayoutConsiderLayouts{_provider.GetLayoutsToConsider()});
        }
    }

private:
    EcsWorld& _world;
    ProviderFieldLayouts& _provider;
};

/// Undoes what the adjusters of an earlier pass switched off.
class SystemActivateAllNodes final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    explicit SystemActivateAllNodes(EcsWorld& world)
        : _considering(world.Filter().With<ComponentLayoutConsiderLayouts>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity entity : _considering) {
            for (const Handle<LayoutField>& layout : entity.Get<ComponentLayoutConsiderLayouts>().layouts) {
                for (const Handle<NodeLayoutField>& node : layout->GetNodesAll())
                    node->Object().SetActive(true);
                RebuildLayoutNow(layout->Transform());
            }
        }
    }

private:
    EcsFilter _considering;
};

/// Takes the best candidate, judged with the adjusted nodes.
class SystemSelectLayoutToApply final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    SystemSelectLayoutToApply(EcsWorld& world, ProviderFieldLayouts& provider, ISelectorLayoutField& selector)
        : _considering(world.Filter().With<ComponentLayoutConsiderLayouts>()),
          _provider(provider),
          _selector(selector) {}

    void OnUpdate(float) override {
        for (const EcsEntity entity : _considering) {
            entity.Remove<ComponentLayoutConsiderLayouts>();
            entity.Set(ComponentLayoutApply{_selector.SelectLayoutField(_provider.GetLayoutsToConsider())});
        }
    }

private:
    EcsFilter _considering;
    ProviderFieldLayouts& _provider;
    ISelectorLayoutField& _selector;
};

/// Lays the chosen candidate out anew, so that the next frame copies the adjusted rectangles.
class SystemLayoutRebuild final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    explicit SystemLayoutRebuild(EcsWorld& world) : _chosen(world.Filter().With<ComponentLayoutApply>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity entity : _chosen) {
            if (const Handle<LayoutField>& layout = entity.Get<ComponentLayoutApply>().Layout) {
                RebuildLayoutNow(layout->Transform());
            }
        }
    }

private:
    EcsFilter _chosen;
};

class SystemApplyLayout final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    SystemApplyLayout(EcsWorld& world, const ConfigFormattingField& config)
        : _chosen(world.Filter().With<MarkerLayout, ComponentLayoutApply>()), _config(config) {}

    void OnUpdate(float) override {
        for (const EcsEntity entity : _chosen) {
            const Handle<LayoutField> layout = entity.Get<ComponentLayoutApply>().Layout;
            if (layout) PlaceElements(*layout);
            entity.Remove<ComponentLayoutApply>();
            entity.Set<SignalLayoutReformat>();
            entity.Set(MarkerLayout{layout});
        }
    }

private:
    void PlaceElements(const LayoutField& layout) const {
        for (const auto& [id, element] : _config.configsElements) {
            const NodeLayoutField* node = layout.GetNode(id);
            element->SetActive(node && node->Object().ActiveSelf());
            if (node) element->ApplyNode(*node);
        }
    }

    EcsFilter _chosen;
    const ConfigFormattingField& _config;
};

/// Elements that moved carry their pieces' views along: every transformable reads its view anew.
class SystemRebuildTransformablesOnLayout final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    explicit SystemRebuildTransformablesOnLayout(EcsWorld& world)
        : _world(world), _reformatted(world.Filter().With<SignalLayoutReformat>()) {}

    void OnUpdate(float) override {
        if (!_reformatted.IsEmpty()) _world.Publish<RequestRebuildAllTransformables>();
    }

private:
    EcsWorld& _world;
    EcsFilter _reformatted;
};

}  // namespace

void InitializerFieldLayout::OnAwake() {
    _world.CreateEntity(MarkerLayout{});
}

void InstallerSystemsFormatFieldSetupConsideredLayouts::Install(Container& container) {
    BindSystems<SystemSetupLayoutsToConsider, SystemActivateAllNodes>(container);
}

void InstallerSystemsFormatFieldApplyLayout::Install(Container& container) {
    // Applying comes before choosing, which is what puts a frame between them.
    BindSystems<SystemCleanupWhileHeld<SignalLayoutReformat>, SystemApplyLayout, SystemSelectLayoutToApply,
                SystemLayoutRebuild, SystemRebuildTransformablesOnLayout>(container);
}

}  // namespace jigsaw::inline puzzle
