/*
 * Turns each EventPurchaseComplete on the bus into a RequestLayoutFormatField published in the
 * world, without looking at the event's content.
 */
#include "features/economy/purchases/field_on_purchase.hpp"

#include "ecs/world/bind_systems.hpp"
#include "engine/entity/system.hpp"
#include "events/bus/event_bus.hpp"
#include "features/economy/purchases/purchases.hpp"
#include "puzzle/board/layout/layout_systems.hpp"

namespace jigsaw::inline features {
namespace {

/// Every completed purchase, bought or not, asks for one layout.
class SystemRequestFormatFieldOnPurchase final : public IEcsSystem {
public:
    SystemRequestFormatFieldOnPurchase(EcsWorld& world, IEventBus& eventBus)
        : _world(world), _eventBus(eventBus) {}

    void OnAwake() override {
        // The handler captures this, so the subscription is kept in a field and given up in
        // Dispose, before the system goes.
        _completed = _eventBus.Register<EventPurchaseComplete>(
            {this, [this](const EventPurchaseComplete&) { _world.Publish<RequestLayoutFormatField>(); }});
    }

    // Nothing to do per frame: the work happens inside the bus handler.
    void OnUpdate(float) override {}

    void Dispose() override { _completed = {}; }

private:
    EcsWorld& _world;
    IEventBus& _eventBus;
    Subscription _completed;
};

}  // namespace

void InstallerSystemsFormatFieldOnPurchase::InstallBindings(Container& container) {
    BindSystem<SystemRequestFormatFieldOnPurchase>(container);
}

}  // namespace jigsaw::inline features
