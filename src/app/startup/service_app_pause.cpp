#include "app/startup/service_app_pause.hpp"

#include "collections/disposable_bag.hpp"
#include "engine/di/container.hpp"
#include "engine/entity/world.hpp"
#include "events/bus/event_ad_fullscreen_started.hpp"
#include "events/bus/events_app.hpp"

namespace jigsaw::inline app {
namespace {

class InitializerMirroringBus : public IEcsInitializer {
public:
    InitializerMirroringBus(EcsWorld& world, IEventBus& eventBus) : _world(world), _eventBus(eventBus) {}

    void Dispose() override { _disposableBag.Dispose(); }

protected:
    template <class WorldEvent, class BusEvent>
    void Mirror(bool BusEvent::* flag) {
        _disposableBag.Add(_eventBus.Register<BusEvent>(
            [this, flag](const BusEvent& event) { _world.Raise(WorldEvent{event.*flag}); }));
    }

private:
    EcsWorld& _world;
    IEventBus& _eventBus;
    DisposableBag _disposableBag;
};

class InitializerListenAppPause final : public InitializerMirroringBus {
public:
    using InitializerMirroringBus::InitializerMirroringBus;

    void OnAwake() override {
        Mirror<EventEcsAppPausePlayer>(&EventAppPausePlayer::State);
        Mirror<EventEcsAppPauseAd>(&EventAppPauseAd::State);
        Mirror<EventEcsAppPause>(&EventAppPause::Paused);
    }
};

class InitializerListenAppFocus final : public InitializerMirroringBus {
public:
    using InitializerMirroringBus::InitializerMirroringBus;

    void OnAwake() override { Mirror<EventEcsAppFocus>(&EventAppFocus::Focused); }
};

}  // namespace

void ServiceAppPause::Initialize() {
    _eventBus.Register<EventAdFullscreenStarted>({this, [this](const auto&) { _showingAd = true; }});
}

void ServiceAppPause::OnAppPause(bool paused) {
    if (_showingAd)
        _eventBus.Raise(EventAppPauseAd{paused});
    else
        _eventBus.Raise(EventAppPausePlayer{paused});

    if (!paused) _showingAd = false;
}

void InstallerServiceAppPause::InstallBindings(Container& container) {
    container.Bind<ServiceAppPause>().As<IServiceAppPause, IInitializable, IListenerAppPause>();
}

void InstallerSystemsAppLifeCycle::InstallBindings(Container& container) {
    container.Bind<InitializerListenAppPause>().As<IEcsInitializer>();
    container.Bind<InitializerListenAppFocus>().As<IEcsInitializer>();
}

}  // namespace jigsaw::inline app
