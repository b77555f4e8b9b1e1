// A window object's description, state and life. Its transitions, drawing and tree have files of their own.
#include "ui/windows/core/window_object.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/core/pools.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/task/wait.hpp"
#include "ui/windows/core/window_settings.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

// The counter behind GetInstanceId. It is raised before use, so the first id is 1 and 0 is free to
// mean that none was given.
struct InstanceIds {
    std::uint32_t last = 0;
};

}  // namespace

JIGSAW_TYPE(WindowObject);

// Made on the first call and then handed out again, so callers share one set of parameters and
// must not change it for themselves.
const std::shared_ptr<AnimationParametersEmpty>& WindowObject::AnimationEmptyShow() {
    if (!_animationEmptyShow) _animationEmptyShow = std::make_shared<AnimationParametersEmpty>();
    return _animationEmptyShow;
}

const std::shared_ptr<AnimationParametersEmpty>& WindowObject::AnimationEmptyHide() {
    if (!_animationEmptyHide) _animationEmptyHide = std::make_shared<AnimationParametersEmpty>();
    return _animationEmptyHide;
}

void WindowObject::Describe(Fields<WindowObject>& fields) {
    // The written name differs from the member here: templates say tag for componentTagGeneric.
    fields("tag", &WindowObject::componentTagGeneric);
    fields("hiddenByDefault", &WindowObject::hiddenByDefault);
    fields("ignoreShowRecursive", &WindowObject::ignoreShowRecursive);
    fields("ignoreHideRecursive", &WindowObject::ignoreHideRecursive);
    fields("createPool", &WindowObject::createPool);
    fields("allowRegisterInRoot", &WindowObject::allowRegisterInRoot);
    fields("autoRegisterSubObjects", &WindowObject::autoRegisterSubObjects);
    fields("renderBehaviourOnHidden", &WindowObject::renderBehaviourOnHidden);
    fields("canvasSortingOrderDelta", &WindowObject::canvasSortingOrderDelta);
    // The container is written as its list.
    fields(
        "animationParameters", [](WindowObject& object) { return object.animationParameters.items; },
        [](WindowObject& object, auto sets) { object.animationParameters.items = std::move(sets); });
    fields("animationsIdle", &WindowObject::animationsIdle);
    fields("rootObject", &WindowObject::rootObject);
    fields("subObjects", &WindowObject::subObjects);
    fields("isObjectRoot", &WindowObject::isObjectRoot);
    fields("canvasRenderers", &WindowObject::canvasRenderers);
    fields("hasObjectCanvas", &WindowObject::hasObjectCanvas);
    fields("objectCanvas", &WindowObject::objectCanvas);
}

// Outside a running window system an object keeps its state: it is not meant to run there.
void WindowObject::SetState(ObjectState state) {
    if (!WindowSystem::HasInstance()) return;
    if (WindowSystem::GetSettings().collectDebugInfo) debugStateLog.Add(state);
    _objectState = state;
    // The reset runs once the new state is in place, so whatever it reads of the object already
    // says Initializing.
    if (state == ObjectState::Initializing) SetResetState();
}

bool WindowObject::IsVisibleSelf() const {
    // An object counts as visible from the start of its show, but no longer once it has left these
    // two states, as when it begins to hide.
    return _objectState == ObjectState::Showing || _objectState == ObjectState::Shown;
}

bool WindowObject::IsVisible() const {
    // Asks upwards through the roots: a shown button in a hidden panel is not visible.
    return IsVisibleSelf() && (!rootObject || rootObject->IsVisible());
}

bool WindowObject::IsInStateInHierarchy(ObjectState state) const {
    // The same state is required all the way up. A Shown child of a root that is still Showing
    // gives false for Shown, although IsVisible gives true.
    return _objectState == state && (!rootObject || rootObject->IsInStateInHierarchy(state));
}

void WindowObject::SetTagPrefix(const std::string& prefix) {
    const std::string& generic = componentTagGeneric.value;
    // Built from the generic tag, which stays as it is, so a second call replaces the prefix and
    // does not stack it. Prefix "shop" with "buy" gives "shop/buy", and with no generic tag just
    // "shop".
    _componentTag = generic.empty() ? prefix : prefix + "/" + generic;
}

std::uint32_t WindowObject::GetInstanceId() const {
    // Given on first use and kept from then on. WindowSystemEvents builds its keys from it, so a
    // changed id would cut the object off from its callbacks.
    if (_instanceId == 0) _instanceId = ++EngineLocal<InstanceIds>().last;
    return _instanceId;
}

std::vector<std::string> WindowObject::InspectedIds() const {
    return {componentTagGeneric.value, GetTag(), GetUniqueId()};
}

// Initialises the object first and its sub-objects after. A call that comes while another is
// loading waits for that one and returns. An object in a later state, such as Shown, skips its own
// part but still goes on to its sub-objects, so that any added since are initialised.
Task<> WindowObject::DoInit() {
    using enum ObjectState;
    const auto isUnderWay = [this] { return _objectState == Initializing || _objectState == Loading; };
    if (isUnderWay() || _objectState == Initialized) {
        while (isUnderWay()) co_await NextFrame();
        co_return;
    }

    if (_objectState == NotInitialized) {
        SetState(Initializing);
        if (auto* loadable = dynamic_cast<ILoadable*>(this)) {
            SetState(Loading);
            const TaskSource<> loaded;
            // The callback holds a copy of the source that shares its result, so it can complete
            // the wait from outside this coroutine. If Load calls it straight away, no frame is
            // spent waiting.
            loadable->Load([loaded] { loaded.TrySetResult(); });
            while (loaded.IsPending()) co_await NextFrame();
        }
        SetState(Loaded);
        // The internal hook comes before the object's own, and listeners come last. All three
        // still see the state Loaded, as Initialized is set after them.
        OnInitInternal();
        OnInit();
        Raise(WindowEvent::OnInitialize);
        SetState(Initialized);
    }

    // The tasks are gathered so that the sub-objects are awaited together. The list goes back to
    // the pool only when all are done, as WhenAll works on it until then.
    std::shared_ptr<std::vector<Task<>>> children = PoolList<Task<>>::Spawn();
    ForEachSubObject([&children](WindowObject& child) { children->push_back(child.DoInit()); });
    co_await WhenAll(*children);
    PoolList<Task<>>::Recycle(children);
}

void WindowObject::DoDeInit() {
    // Stops a second call while the first is under way. The comparison relies on the order of the
    // enumerators, so a new state must be placed with care.
    if (_objectState >= ObjectState::DeInitializing) return;
    SetState(ObjectState::DeInitializing);
    // Sub-objects go first, the reverse of DoInit, so they still find their parent's resources in
    // place.
    ForEachSubObject([](WindowObject& child) { child.DoDeInit(); });
    // Without the system that holds its resources, it is left as it is.
    WindowSystemResources* resources = WindowSystem::GetResources();
    if (!resources) return;

    // From here on the object's resources are released: listeners of OnDeInitialize and the hooks
    // below must not count on them.
    resources->DeleteAll(this);
    Raise(WindowEvent::OnDeInitialize);
    OnDeInit();
    OnDeInitInternal();
    SetState(ObjectState::DeInitialized);
    // Must come after the raise above, or listeners would be gone before they hear of the end.
    WindowSystem::ClearEvents(*this);
    // Back at the first state, the object can go through DoInit again in full, as one taken from a
    // pool does.
    SetState(ObjectState::NotInitialized);
}

void WindowObject::OnDestroy() {
    // Releases what was loaded for the object even if it is destroyed without DoDeInit. The system
    // may already be gone by then, hence the test.
    if (WindowSystemResources* resources = WindowSystem::GetResources()) resources->DeleteAll(this);
}

void WindowObject::DoLayoutReady() {
    OnLayoutReady();
    Raise(WindowEvent::OnLayoutReady);
    ForEachSubObject([](WindowObject& child) { child.DoLayoutReady(); });
    // Set last, so on a first pass it turns true only after the whole tree below has been told.
    LayoutReady = true;
}

void WindowObject::DoSendFocusTook() {
    // The object hears of it before its listeners, and both before its sub-objects.
    OnFocusTook();
    Raise(WindowEvent::OnFocusTook);
    ForEachSubObject([](WindowObject& child) { child.DoSendFocusTook(); });
}

void WindowObject::DoSendFocusLost() {
    OnFocusLost();
    Raise(WindowEvent::OnFocusLost);
    ForEachSubObject([](WindowObject& child) { child.DoSendFocusLost(); });
}

void WindowObject::DoPoolGet() {
    OnPoolGet();
    ForEachSubObject([](WindowObject& child) { child.DoPoolGet(); });
}

void WindowObject::DoPoolAdd() {
    OnPoolAdd();
    // The marks of a manual show or hide belong to one use, and must not reach the next user of
    // the pooled object.
    InternalManualShow = false;
    InternalManualHide = false;
    ForEachSubObject([](WindowObject& child) { child.DoPoolAdd(); });
}

void WindowObject::SendEvent(ObjectRef data) {
    // Goes to the whole tree below whatever the state, so OnEvent may also be called on hidden
    // objects.
    OnEvent(data);
    ForEachSubObject([data](WindowObject& child) { child.SendEvent(data); });
}

void WindowObject::Raise(WindowEvent event) {
    WindowSystem::RaiseEvent(*this, event);
}

}  // namespace jigsaw::inline ui
