/*
 * Keeps one registered system that turns a key or template into an open window and follows it
 * until it is handed back. `Run` records the instance, through which the static functions reach
 * the shared state, and `OnDestroy` withdraws it. A show resolves its source, spawns an instance
 * from the pools, then awaits loading, initialisation and the transition, checking after the waits
 * that the window is still its own. Meanwhile the window moves from `_stack` to `_closing` as it
 * leaves, and `HandBack` ends its use. Modules, history, events and themes hang on the same
 * instance.
 */
#include "ui/windows/core/window_system.hpp"

#include <algorithm>
#include <ranges>
#include <set>

#include "engine/core/engine_local.hpp"
#include "engine/core/log.hpp"
#include "engine/host/device.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/scene/screen.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/wait.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/windows/animations/tweener.hpp"
#include "ui/windows/core/window_settings.hpp"
#include "ui/windows/themes/themes.hpp"

namespace jigsaw::inline ui {
namespace {

// The engine-wide record of the running system. It holds a handle, so a system that is gone reads
// as null instead of leaving a dangling pointer.
struct Registered {
    Handle<WindowSystem> system;
};

}  // namespace

void ConfigWindowInitialParameter::Describe(Fields<ConfigWindowInitialParameter>& fields) {
    using Row = ConfigWindowInitialParameter;
    fields("keyWindow", &Row::keyWindow).Required();
    // A row stores only the address, so the field is read and written as a `Template` built around
    // that string; nothing is loaded here.
    fields(
        "template", [](const Row& row) { return Template<WindowBase>{row.address}; },
        [](Row& row, const Template<WindowBase>& source) { row.address = source.address; })
        .Required();
    fields("parameters", &Row::parameters);
}

JIGSAW_TYPE(WindowSystem);

void WindowSystem::Describe(Fields<WindowSystem>& fields) {
    fields("settings", &WindowSystem::_settings).Required();
    fields("windows", &WindowSystem::_table);
    fields("modules", &WindowSystem::_modules);
}

// Returns nothing to hold on to: the component registers itself from its own `OnAwake` or
// `OnEnable`.
void WindowSystem::Launch() {
    Instantiate(Templates::Load("config/window_system"));
}

WindowSystem* WindowSystem::InstanceWindowSystem() {
    const auto* registered = FindEngineLocal<Registered>();
    return registered ? registered->system.Get() : nullptr;
}

WindowSystem& WindowSystem::Require() {
    if (WindowSystem* system = InstanceWindowSystem()) return *system;
    throw NullError("The window system is not running");
}

// Reached from both `OnAwake` and `OnEnable`, so the first line makes the second call do nothing.
// A second system in the scene also stops there: it never registers, and the `IsRegistered` checks
// keep its hooks idle.
void WindowSystem::Run() {
    if (HasInstance()) return;
    EngineLocal<Registered>().system = this;
    WindowSystemResources::SetRunning(true);
    if (!Object().Parent()) Object().KeepAcrossScenes();
    _pools.emplace(SceneObject::Create("pools", &Object()));
    _events.Initialize();
    _breadcrumbs.Initialize();
    // A phone until start-up has asked the device.
    SetTargetData({Device::Platform(), Screen::Size(), WindowSystemDeviceType::Phone});
    // Only the size is refreshed; the platform and device type in the target data keep their
    // values.
    _screenChanged =
        Screen::OnChanged().Subscribe([] { WindowSystemTargetData().screenSize = Screen::Size(); });

    // The views point into `_table`, which does not change while this local set lives. A repeated
    // key is only logged: with two rows named `menu`, `FindRow` takes the first and the second is
    // never reached.
    std::set<std::string_view> keys;
    for (const ConfigWindowInitialParameter& row : _table) {
        if (!keys.insert(row.keyWindow).second)
            Log::Warning("Window with hash `" + row.keyWindow + "` already exists in windows hash map!");
    }
    _themes.emplace();
}

void WindowSystem::OnStart() {
    // Goes by index and reads the size anew each turn, since a module may call `AddModule` from
    // its `OnStart` and make the vector reallocate. One added that way is started by this same
    // loop. The registration is checked again each turn in case a module ends the system.
    for (std::size_t i = 0; IsRegistered() && i < _modules.size(); ++i) {
        if (_modules[i]) _modules[i]->OnStart();
    }
}

void WindowSystem::OnUpdate() {
    if (!IsRegistered()) return;
    for (std::size_t i = 0; i < _modules.size(); ++i) {
        if (_modules[i]) _modules[i]->OnUpdate();
    }
    // Comes after the modules, so during their `OnUpdate` they still see the pointer as the
    // previous update left it.
    UpdatePointer();
}

// The modules end in reverse order and before the registration is withdrawn, so they can still use
// the static functions in their `OnDestroy`. A system that never registered returns at once and
// leaves the running one's registration alone.
void WindowSystem::OnDestroy() {
    if (!IsRegistered()) return;
    for (const auto& module : std::views::reverse(_modules)) {
        if (module) module->OnDestroy();
    }
    EngineLocal<Registered>().system = nullptr;
    WindowSystemResources::SetRunning(false);
    onPointerDown.Clear();
    onPointerUp.Clear();
}

void WindowSystem::AddModule(std::shared_ptr<WindowSystemModule> module) {
    Require()._modules.push_back(std::move(module));
}

const WindowSystemSettings& WindowSystem::GetSettings() {
    const WindowSystem* system = InstanceWindowSystem();
    return system ? *system->_settings : EngineLocal<WindowSystemSettings>();
}

WindowSystemBreadcrumbs* WindowSystem::GetBreadcrumbs() {
    WindowSystem* system = InstanceWindowSystem();
    return system ? &system->_breadcrumbs : nullptr;
}

WindowSystemEvents* WindowSystem::GetEvents() {
    WindowSystem* system = InstanceWindowSystem();
    return system ? &system->_events : nullptr;
}

// The second test matters while `Run` is under way: the system is registered before its pools
// exist.
WindowSystemPools* WindowSystem::GetPools() {
    WindowSystem* system = InstanceWindowSystem();
    return system && system->_pools ? &*system->_pools : nullptr;
}

WindowSystemResources* WindowSystem::GetResources() {
    return WindowSystemResources::Running();
}

Tweener* WindowSystem::GetTweener() {
    return HasInstance() ? &Tweener::Current() : nullptr;
}

WindowSystemThemes* WindowSystem::GetThemes() {
    WindowSystem* system = InstanceWindowSystem();
    return system && system->_themes ? &*system->_themes : nullptr;
}

float WindowSystem::GetNextDepth(WindowLayer layer) {
    return Require()._stack.GetNextDepth(layer, GetSettings());
}

float WindowSystem::GetNextZDepth(WindowLayer layer) {
    return Require()._stack.GetNextZDepth(layer, GetSettings());
}

int WindowSystem::GetNextCanvasDepth(WindowLayer layer) {
    return Require()._stack.GetNextCanvasDepth(layer, GetSettings());
}

void WindowSystem::TryAddTopWindow(WindowLayer layer, WindowBase& instance) {
    Require()._stack.TryAddTopWindow(layer, instance);
}

// Covering waits for the end of the show, so the windows beneath stay drawn while this one is
// still moving in. The matching call at the start of a hide brings them back before it moves out.
void WindowSystem::SendFullCoverageOnShowEnd(const WindowBase& window) {
    if (window.preferences.fullCoverage) GetStack().SetCovered(window, true);
}

void WindowSystem::SendFullCoverageOnHideBegin(const WindowBase& window) {
    if (window.preferences.fullCoverage) GetStack().SetCovered(window, false);
}

// The table wins over the folder. Without a row, `shop` becomes `windows/shop` with default
// parameters, provided that `windows/shop.yaml` exists; `a/shop` is refused before any file is
// looked for. The result is a copy, independent of the table.
std::optional<ConfigWindowInitialParameter> WindowSystem::FindRow(const std::string& keyWindow) const {
    const auto row = std::ranges::find(_table, keyWindow, &ConfigWindowInitialParameter::keyWindow);
    if (row != _table.end()) return *row;

    // A key may come from a remote value, and must not lead out of the folder.
    const std::string address = "windows/" + keyWindow;
    if (keyWindow.find('/') != std::string::npos || !Assets::FindFile(address, ".yaml")) return std::nullopt;
    return ConfigWindowInitialParameter{keyWindow, address};
}

WindowSystem::Shown WindowSystem::Show(const std::string& keyWindow, OnInitialized onInitialized,
                                       TransitionParameters transition) {
    const auto row = Require().FindRow(keyWindow);
    return Show(keyWindow, row ? row->parameters : InitialParameters(), std::move(onInitialized), transition);
}

// An unknown key is not stopped here: it goes on as a null source, which `ShowSequence` logs
// before it ends with an empty handle.
WindowSystem::Shown WindowSystem::Show(const std::string& keyWindow, InitialParameters initial,
                                       OnInitialized onInitialized, TransitionParameters transition) {
    const auto row = Require().FindRow(keyWindow);
    const WindowBase* source = row ? &Templates::Load<WindowBase>(row->address) : nullptr;
    return Show(keyWindow, source, initial, std::move(onInitialized), transition);
}

WindowSystem::Shown WindowSystem::Show(const std::string& keyWindow, const WindowBase* source,
                                       InitialParameters initial, OnInitialized onInitialized,
                                       TransitionParameters transition) {
    return Require().ShowSequence(keyWindow, source, initial, std::move(onInitialized),
                                  transition.ReplaceDelayFrame(WindowBase::TransitionDelayFrames));
}

// Takes the key by value and the source as a handle, because the coroutine outlives the caller's
// references across its waits.
WindowSystem::Shown WindowSystem::ShowSequence(std::string keyWindow, Handle<const WindowBase> source,
                                               InitialParameters initial, OnInitialized onInitialized,
                                               TransitionParameters transition) {
    if (!source) {
        RirEreruv::Exception("Window Source is null, did you forget to collect your screens?");
        co_return nullptr;
    }
    // Runs once for each successful request, also when a single instance that is already open
    // answers it. Without a callback the window is told so through `OnEmptyPass`.
    const auto passData = [&](WindowBase& window) {
        onInitialized ? onInitialized(window) : window.OnEmptyPass();
    };

    const bool isSingle =
        initial.overrideSingleInstance ? initial.singleInstance : source->preferences.singleInstance;
    // Both questions are asked again each frame, as other shows may open or close windows in
    // between. A single instance that is open takes the new data and is returned, so it never
    // waits for its turn.
    while (true) {
        if (WindowBase* open = isSingle ? FindBySource(*source) : nullptr) {
            passData(*open);
            co_return open;
        }
        if (!MustWaitItsTurn(*source)) break;
        co_await NextFrame();
    }

    // No wait comes between the turn check and this call, which adds the window to the stack, so
    // another show cannot slip in between and take the same turn.
    const Handle<WindowBase> window = &Spawn(keyWindow, *source, initial);
    // During any wait it may be closed, and even be handed to another show.
    const auto isOurs = [&, id = window->WindowId] { return window && window->WindowId == id; };
    const auto isOpen = [&] { return isOurs() && _stack.Contains(*window); };

    if (co_await WasCanceled(window->LoadAsync(initial)) || !isOpen()) co_return nullptr;
    window->LayoutReady = false;
    if (co_await WasCanceled(window->DoInit()) || !isOpen()) co_return nullptr;
    // Moves on only from `Loaded`, so a state that was set further along during the waits is not
    // pulled back.
    if (window->GetState() == ObjectState::Loaded) window->SetState(ObjectState::Initialized);

    // Unless the transition is immediate, a frame passes before the data is handed over, another
    // before the show and a third before the layout is reported. The window is checked again each
    // time, as the callback too may close it.
    if (!transition.data.immediately) co_await NextFrame();
    if (!isOpen()) co_return nullptr;
    passData(*window);
    if (!transition.data.immediately) co_await NextFrame();
    if (!isOpen()) co_return nullptr;

    co_await WasCanceled(window->ShowInternal(transition));
    if (!transition.data.immediately) co_await NextFrame();
    // Asks `isOurs` and not `isOpen`: a window whose hide has begun has left the stack but still
    // gets its layout call, until it is handed back.
    if (isOurs() && !window->_isHandedBack) window->DoLayoutReady();
    co_return isOurs() ? window : nullptr;
}

// The first match in opening order. States past `Shown` do not count, so a window on its way out
// is not reused.
WindowBase* WindowSystem::FindBySource(const WindowBase& source) const {
    for (const WindowItem& item : _stack.Items()) {
        if (item.source == &source && item.instance->GetState() <= ObjectState::Shown)
            return item.instance.Get();
    }
    return nullptr;
}

// An open window of the same source blocks the next. With `OnHideEnd` one in `_closing` blocks
// too, until `HandBack` removes it; otherwise the turn passes as soon as the hide begins. Entries
// whose instance was destroyed do not block.
bool WindowSystem::MustWaitItsTurn(const WindowBase& source) const {
    if (!source.preferences.showInSequence) return false;
    const auto isEarlier = [&source](const WindowItem& item) {
        return item.source == &source && item.instance;
    };
    return FindBySource(source) || (source.preferences.showInSequenceEvent == SequenceEvent::OnHideEnd &&
                                    std::ranges::any_of(_closing, isEarlier));
}

WindowBase& WindowSystem::Spawn(const std::string& keyWindow, const WindowBase& source,
                                const InitialParameters& initial) {
    if (source.createPool) _pools->CreatePool(source);
    WindowBase& window = _pools->Spawn(source, nullptr);
    // One from a pool would pass for closed until its show begins: it could be neither found nor hidden.
    if (window.GetState() != ObjectState::NotInitialized) window.SetState(ObjectState::Loaded);
    window._isHandedBack = false;
    window.KeyWindow = keyWindow;
    // Counts up for every spawn, starting at 1, so each use of a pooled object has its own id.
    // `ShowSequence` relies on this to tell its use from a later one.
    window.identifier = window.WindowId = ++_nextWindowId;
    window.SetInitialParameters(initial);
    window.Object().KeepAcrossScenes();
    AddWindow({&source, &window});
    window.Setup(&window, nullptr);
    return window;
}

// Works on a copy, because each hide takes its window out of the open list. The newest go first:
// with A, B and C open, the order is C, B, A. Windows already past `Shown` are skipped. The
// returned task ends when all the hides have.
Task<> WindowSystem::HideAll(const WindowPredicate& predicate, TransitionParameters parameters) {
    WindowSystem& system = Require();
    const std::vector<WindowItem> open = GetCurrentOpened();
    std::vector<Task<>> hides;
    for (const WindowItem& item : std::views::reverse(open)) {
        WindowBase* window = item.instance.Get();
        if (!window || (predicate && !predicate(*window))) continue;
        if (window->preferences.dontDestroy != DontDestroy::Default ||
            window->GetState() > ObjectState::Shown)
            continue;
        hides.push_back(system.HideAndClean(window, parameters));
    }
    return WhenAll(std::move(hides));
}

Task<> WindowSystem::HideAndClean(Handle<WindowBase> window, TransitionParameters parameters) {
    co_await WasCanceled(window->Hide(parameters));
    // One that is still loading cannot hide, and is dropped as it is. One that was shown again stays.
    if (window && (window->_isHandedBack || window->GetState() < ObjectState::Loaded)) Clean(*window);
}

// Serves both a window whose hide is complete and one dropped while loading. For the first,
// `HandBack` has already run and does nothing here; for the second, it takes the window out of the
// stack before it is deinitialised.
void WindowSystem::Clean(WindowBase& instance) {
    WindowSystem& system = Require();
    system.HandBack(instance);
    instance.DoDeInit();
    system._pools->RemoveInstance(instance);
}

void WindowSystem::AddWindow(const WindowItem& item) {
    if (item.instance->preferences.addInHistory) _breadcrumbs.Add(item.source.Get(), item.instance.Get());
    _stack.Add(item);
}

// Does nothing for a window that is not open, so a repeated call adds no second entry. The whole
// item is kept in `_closing`, since its source is needed by `MustWaitItsTurn` and by
// `ReopenWindow`.
void WindowSystem::RemoveWindow(WindowBase& window) {
    const WindowItem item = _stack.Remove(window);
    if (!item.instance) return;
    if (window.preferences.addInHistory) _breadcrumbs.OnWindowRemoved(window);
    _closing.push_back(item);
}

// For a show that comes before the hide has ended. The window returns as the latest in opening
// order; one that is not closing is left as it is. The erase comes last because `item` points into
// `_closing`.
void WindowSystem::ReopenWindow(const WindowBase& window) {
    const auto item =
        std::ranges::find_if(_closing, [&](const auto& closing) { return closing.instance == &window; });
    if (item == _closing.end()) return;
    AddWindow(*item);
    _closing.erase(item);
}

void WindowSystem::HandBack(WindowBase& window) {
    // The flag is set before anything else, so a second call, even one made from within the steps
    // below, returns here. `Spawn` clears it for the next use.
    if (std::exchange(window._isHandedBack, true)) return;
    // One that is dropped without a hide may hold the focus.
    if (window.GetFocusState() == FocusState::Focused) SendFocusOnHideBegin(window);
    RemoveWindow(window);
    // `RemoveWindow` may just have added this window to `_closing`, so the sweep has to follow it.
    // It also drops entries whose instance was destroyed.
    std::erase_if(_closing,
                  [&](const WindowItem& item) { return !item.instance || item.instance == &window; });
    window.PushToPool();
}

WindowBase* WindowSystem::FindOpened(std::string_view keyWindow) {
    for (const WindowItem& item : GetCurrentOpened()) {
        if (item.instance->KeyWindow == keyWindow) return item.instance.Get();
    }
    return nullptr;
}

WindowBase* WindowSystem::GetFocused(std::string_view keyWindow, const WindowPredicate& predicate) {
    for (const WindowItem& item : GetCurrentOpened()) {
        WindowBase& window = *item.instance;
        if (window.KeyWindow != keyWindow || window.GetFocusState() != FocusState::Focused) continue;
        if (!predicate || predicate(window)) return &window;
    }
    return nullptr;
}

WindowBase* WindowSystem::GetTopInstanceForFocus(const WindowPredicate& predicate) {
    return GetStack().GetTopInstanceForFocus(predicate);
}

bool WindowSystem::IsOpenedBySource(const WindowBase& source) {
    return std::ranges::any_of(GetCurrentOpened(),
                               [&](const WindowItem& item) { return item.source == &source; });
}

// Gives an empty item without a system, where the lookups that go through the stack throw.
WindowItem WindowSystem::GetPreviousWindow(const WindowBase* instance) {
    WindowSystemBreadcrumbs* breadcrumbs = GetBreadcrumbs();
    return breadcrumbs ? BreadcrumbExtensions::GetPreviousWindow(breadcrumbs->GetMain(), instance)
                       : WindowItem{};
}

void WindowSystem::SendEvent(ObjectRef data) {
    // Loops over a copy, as a receiver may open or close windows. One destroyed on the way is
    // passed over, and one opened on the way does not get the event.
    for (const WindowItem& item : std::vector(GetCurrentOpened())) {
        if (item.instance) item.instance->SendEvent(data);
    }
}

void WindowSystem::RaiseEvent(WindowObject& instance, WindowEvent event) {
    if (WindowSystemEvents* events = GetEvents()) events->Raise(&instance, event);
}

void WindowSystem::ClearEvents(const WindowObject& instance) {
    if (WindowSystemEvents* events = GetEvents()) events->Clear(instance);
}

// Without a system the callback is dropped, not kept for a later one.
void WindowSystem::RegisterAction(const WindowObject& instance, WindowEvent event,
                                  const Callback<>& callback) {
    if (WindowSystemEvents* events = GetEvents()) events->Register(instance, event, callback);
}

void WindowSystem::RegisterActionOnce(const WindowObject& instance, WindowEvent event,
                                      const Callback<>& callback) {
    if (WindowSystemEvents* events = GetEvents()) events->RegisterOnce(instance, event, callback);
}

void WindowSystem::UnRegisterAction(const WindowObject& instance, WindowEvent event,
                                    const Callback<>& callback) {
    if (WindowSystemEvents* events = GetEvents()) events->UnRegister(instance, event, callback);
}

WindowSystemPools& RequirePools() {
    if (WindowSystemPools* pools = WindowSystem::GetPools()) return *pools;
    throw NullError("The window system is not running");
}

}  // namespace jigsaw::inline ui
