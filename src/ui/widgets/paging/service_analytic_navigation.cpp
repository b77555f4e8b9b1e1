/*
 * Remembers on which day a page, screen or dialog was last opened, so that badges can ask whether
 * it was visited today or at any time before. One controller listens for the window system's
 * OnShowBegin, the other for page selections on the main screen, and both end in SetOpenedToday
 * with a string key. That call writes the date into the stored state and then raises
 * EventLastTimeOpenPageChanged. The badge flags sit beside this in a plain map that is not stored.
 * Both controllers register callbacks bound to themselves, so they must be disposed before they
 * go.
 */
#include "ui/widgets/paging/service_analytic_navigation.hpp"

#include "collections/disposable_bag.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "storage/states/bind_storage.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/widgets/paging/model_paging.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

/// Records the visit of every screen and dialog that names its widget.
class ControllerServiceAnalyticNavigation final : public Owner, public IInitializable, public IDisposable {
public:
    explicit ControllerServiceAnalyticNavigation(IServiceAnalyticNavigation& service) : _service(service) {}

    void Initialize() override {
        if (WindowSystemEvents* events = WindowSystem::GetEvents())
            events->Register(WindowEvent::OnShowBegin,
                             {this, &ControllerServiceAnalyticNavigation::OnShowBegin});
    }

    // The window system may have ended first.
    void Dispose() override {
        // The object and method must be the same pair that Initialize registered, since nothing
        // else identifies the callback.
        if (WindowSystemEvents* events = WindowSystem::GetEvents())
            events->UnRegister(WindowEvent::OnShowBegin,
                               {this, &ControllerServiceAnalyticNavigation::OnShowBegin});
    }

private:
    void OnShowBegin(WindowObject& window) {
        const auto* widgets = dynamic_cast<WindowWidgets*>(&window);
        // A window of another kind, one without a view model or one with an empty widget id is
        // skipped, as it offers no key to store the visit under.
        if (widgets && widgets->ViewModel() && !widgets->ViewModel()->WidgetId().empty())
            _service.SetOpenedToday(widgets->ViewModel()->WidgetId());
    }

    IServiceAnalyticNavigation& _service;
};

/// Records the visit of every page of the main screen.
class ControllerScreenMainAnalyticNavigation final : public Owner, public IInitializable, public IDisposable {
public:
    ControllerScreenMainAnalyticNavigation(Handle<WindowWidgets> window, IServiceAnalyticNavigation& service)
        : _window(std::move(window)), _service(service) {}

    void Initialize() override {
        _disposables.Add(_window->EventBus.Register<EventPageSelected>(
            {this, &ControllerScreenMainAnalyticNavigation::OnPageSelected}));
    }

    void Dispose() override { _disposables.Dispose(); }

private:
    // Page keys share one map with the widget ids recorded above, so a page and a window with
    // equal keys would count as the same entry.
    void OnPageSelected(const EventPageSelected& event) { _service.SetOpenedToday(event.KeyPage); }

    Handle<WindowWidgets> _window;
    IServiceAnalyticNavigation& _service;
    DisposableBag _disposables;
};

/// On the main screen's own object.
class InstallerControllerScreenMainAnalyticNavigation final : public Installer {
public:
    void InstallBindings(Container& container) override {
        container.Bind<ControllerScreenMainAnalyticNavigation>()
            .As<IInitializable, IDisposable>()
            .WithArguments(Handle(&Object().RequireComponent<WindowWidgets>()))
            .NonLazy();
    }
};

JIGSAW_TYPE(InstallerControllerScreenMainAnalyticNavigation);

}  // namespace

void StateAnalyticNavigation::Describe(Fields<StateAnalyticNavigation>& fields) {
    fields("OpenStates", &StateAnalyticNavigation::OpenStates);
}

void StateAnalyticNavigation::SetValue(std::string_view key, DateTime value) {
    if (!OpenStates) OpenStates.emplace();
    (*OpenStates)[key] = value;
}

std::optional<DateTime> StateAnalyticNavigation::TryGetValue(std::string_view key) const {
    const DateTime* value = OpenStates ? OpenStates->TryGet(key) : nullptr;
    // The date is copied out, so the caller keeps no pointer into the map.
    return value ? std::optional(*value) : std::nullopt;
}

bool ServiceAnalyticNavigation::IsPageOpenedToday(std::string_view keyPage) const {
    const std::optional<DateTime> opened = _storage.SmartState().Get().TryGetValue(keyPage);
    // Compares calendar days, not elapsed hours: a page opened at 23:59 no longer counts two
    // minutes later, while HasStateOpened still answers true for it.
    return opened && opened->Date() == _providerTime.GetTimeNow().Date();
}

void ServiceAnalyticNavigation::SetOpenedToday(std::string_view keyPage) {
    // Changes a local copy and hands it back through Set, so the storage receives the new state as
    // a whole.
    StateAnalyticNavigation state = _storage.SmartState().Get();
    state.SetValue(keyPage, _providerTime.GetTimeNow().Date());
    _storage.SmartState().Set(std::move(state));
    // A listener that calls IsPageOpenedToday from here already sees the new date. The event owns
    // its string because keyPage is a mere view.
    _eventBus.Raise(EventLastTimeOpenPageChanged{std::string(keyPage)});
}

bool ServiceAnalyticNavigation::HasStateOpened(std::string_view keyPage) const {
    return _storage.SmartState().Get().TryGetValue(keyPage).has_value();
}

bool ServiceAnalyticNavigation::IsShownNotification(std::string_view keyPage) const {
    return _notificationStates.GetOr(keyPage, false);
}

void ServiceAnalyticNavigation::SetNotificationState(std::string_view keyPage, bool state) {
    // Raises no event and touches no storage; a key that was never set reads as false.
    _notificationStates[keyPage] = state;
}

void InstallerServiceAnalyticNavigation::InstallBindings(Container& container) {
    ExtensionsStorageState::BindStorageStateToDefaultStorage<StateAnalyticNavigation>(
        container, KeyScreenMainStateSave::KeySmartState);
    container.Bind<ServiceAnalyticNavigation>().As<IServiceAnalyticNavigation>();
    container.Bind<ControllerServiceAnalyticNavigation>()
        .As<IInitializable, IDisposable, ControllerServiceAnalyticNavigation>()
        .NonLazy();
}

}  // namespace jigsaw::inline ui
