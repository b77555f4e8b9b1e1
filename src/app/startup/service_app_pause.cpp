/*
 * Sorts each pause into the player's or an ad's, and repeats bus events inside an entity world.
 * ServiceAppPause gets the notice as a listener and raises its verdict on the bus; the two
 * initializers listen there and hand what they hear to the world's channels. The two halves meet
 * only on the bus, so neither needs to know whether the other is present.
 */
#include "app/startup/service_app_pause.hpp"

#include "collections/disposable_bag.hpp"
#include "engine/di/container.hpp"
#include "engine/entity/world.hpp"
#include "events/bus/event_ad_fullscreen_started.hpp"
#include "events/bus/events_app.hpp"

namespace jigsaw::inline app {
namespace {

/// Raises a world event for the next frame at each bus event of its kind.
template <class WorldEvent, class BusEvent>
Subscription Mirror(IEventBus& eventBus, EcsWorldEvent<WorldEvent>& channel, bool BusEvent::* flag) {
    // The handler keeps a reference to the channel, so the registration must end before the
    // channel's world does. The flag is a pointer to the one member to copy: EventAppPause{true}
    // becomes EventEcsAppPause{true}.
    return eventBus.Register<BusEvent>(
        [&channel, flag](const BusEvent& event) { channel.NextFrame(WorldEvent{event.*flag}); });
}

class InitializerListenAppPause final : public IEcsInitializer {
public:
    explicit InitializerListenAppPause(IEventBus& eventBus) : _eventBus(eventBus) {}

    void OnAwake() override {
        // The channels belong to the world, so they are fetched on waking; the constructor is
        // given only the bus.
        _eventPausePlayer = &World()->Events<EventEcsAppPausePlayer>();
        _eventPauseAd = &World()->Events<EventEcsAppPauseAd>();
        _eventEcsAppPause = &World()->Events<EventEcsAppPause>();
        _disposableBag.Add(Mirror(_eventBus, *_eventPausePlayer, &EventAppPausePlayer::State));
        _disposableBag.Add(Mirror(_eventBus, *_eventPauseAd, &EventAppPauseAd::State));
        _disposableBag.Add(Mirror(_eventBus, *_eventEcsAppPause, &EventAppPause::Paused));
    }

    // Ends the registrations, so that a later bus event does not reach for a channel whose world
    // is gone.
    void Dispose() override { _disposableBag.Dispose(); }

private:
    IEventBus& _eventBus;
    EcsWorldEvent<EventEcsAppPausePlayer>* _eventPausePlayer = nullptr;
    EcsWorldEvent<EventEcsAppPauseAd>* _eventPauseAd = nullptr;
    EcsWorldEvent<EventEcsAppPause>* _eventEcsAppPause = nullptr;
    DisposableBag _disposableBag;
};

class InitializerListenAppFocus final : public IEcsInitializer {
public:
    explicit InitializerListenAppFocus(IEventBus& eventBus) : _eventBus(eventBus) {}

    void OnAwake() override {
        _containerEventAppFocus = &World()->Events<EventEcsAppFocus>();
        _disposableBag.Add(Mirror(_eventBus, *_containerEventAppFocus, &EventAppFocus::Focused));
    }

    void Dispose() override { _disposableBag.Dispose(); }

private:
    IEventBus& _eventBus;
    EcsWorldEvent<EventEcsAppFocus>* _containerEventAppFocus = nullptr;
    DisposableBag _disposableBag;
};

}  // namespace

void ServiceAppPause::Initialize() {
    // Only the start of an ad is noted. The mark is taken off by the next resume, not by an event
    // of the ad's end.
    _eventBus.Register<EventAdFullscreenStarted>({this, [this](const auto&) { _showingAd = true; }});
}

// After an ad starts, a call with true raises EventAppPauseAd{true} and the call with false raises
// EventAppPauseAd{false}; the pause after that counts as the player's.
void ServiceAppPause::OnAppPause(bool paused) {
    if (_showingAd)
        _eventBus.Raise(EventAppPauseAd{paused});
    else
        _eventBus.Raise(EventAppPausePlayer{paused});

    // Cleared after the raise, so that the resume is reported as the same kind as its pause.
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
