#include "puzzle/board/layout/layout_systems.hpp"

#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/scene/layout.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline puzzle {
namespace {

class SystemSetupLayoutsToConsider final : public IEcsSystem {
public:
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

/// Takes the best candidate and lays it out with the adjusted nodes.
class SystemSelectLayoutToApply final : public IEcsSystem {
public:
    SystemSelectLayoutToApply(EcsWorld& world, ProviderFieldLayouts& provider)
        : _considering(world.Filter().With<ComponentLayoutConsiderLayouts>()), _provider(provider) {}

    void OnUpdate(float) override {
        for (const EcsEntity entity : _considering) {
            entity.Remove<ComponentLayoutConsiderLayouts>();
            const std::vector<Handle<LayoutField>> candidates = _provider.GetLayoutsToConsider();
            const Handle<LayoutField> chosen = candidates.empty() ? nullptr : candidates.front();
            entity.Set(ComponentLayoutApply{chosen});
            if (chosen) RebuildLayoutNow(chosen->Transform());
        }
    }

private:
    EcsFilter _considering;
    ProviderFieldLayouts& _provider;
};

class SystemApplyLayout final : public IEcsSystem {
public:
    SystemApplyLayout(EcsWorld& world, const ConfigFormattingField& config)
        : _world(world),
          _chosen(world.Filter().With<MarkerLayout, ComponentLayoutApply>()),
          _config(config) {}

    void OnUpdate(float) override {
        for (const EcsEntity entity : _chosen) {
            const Handle<LayoutField> layout = entity.Get<ComponentLayoutApply>().Layout;
            if (layout) PlaceElements(*layout);
            entity.Remove<ComponentLayoutApply>();
            entity.Set<SignalLayoutReformat>();
            entity.Set(MarkerLayout{layout});
            _world.Publish<RequestRebuildAllTransformables>();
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

    EcsWorld& _world;
    EcsFilter _chosen;
    const ConfigFormattingField& _config;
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
    BindSystems<SystemCleanup<SignalLayoutReformat>, SystemApplyLayout, SystemSelectLayoutToApply>(container);
}

}  // namespace jigsaw::inline puzzle
