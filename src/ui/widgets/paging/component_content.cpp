/*
 * Swaps the view of one page for that of the next. A load either gives the new view model to the
 * present view, or spawns a view, shows it and then removes the one before. The area may be
 * emptied during any wait, so LoadAsync, Spawn and SetupContent note `_use` at their start and
 * cancel when Unload has raised it since. Unload also starts the return of the area's views to the
 * pools, and de-initialisation builds on it.
 */
#include "ui/widgets/paging/component_content.hpp"

#include <stdexcept>
#include <utility>

#include "engine/di/container.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/task/wait.hpp"
#include "ui/viewmodels/core/component_view_widget_layouted.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {
namespace {

/// Time for a new page to lay itself out and fill its lists before it appears.
constexpr int FramesBeforeShow = 3;

}  // namespace

JIGSAW_TYPE(ComponentContent);

void ComponentContent::Describe(Fields<ComponentContent>& fields) {
    fields.Base<WindowComponent>();
    fields("useSingleAssetIfTemplateEquals", &ComponentContent::useSingleAssetIfTemplateEquals);
    fields("loadSync", &ComponentContent::loadSync);
    fields("destroyAssetsOnDeInit", &ComponentContent::destroyAssetsOnDeInit);
}

Task<Handle<ComponentViewWidget>> ComponentContent::LoadAsync(Resource resourceTemplate,
                                                              ViewModelPtr viewModelPage,
                                                              Handle<Container> container) {
    const int use = _use;
    OnBeforeContentChange.Invoke();
    // With the flag set, template A after A reuses the view and B after A replaces it. After a
    // hide there is no loaded view, so A is spawned again.
    if (useSingleAssetIfTemplateEquals && _loadedAsset && _previousTemplate == resourceTemplate) {
        co_await Reuse(viewModelPage, container);
    } else {
        co_await Replace(resourceTemplate, viewModelPage, container);
    }
    // Reuse returns quietly when its view is gone. This turns an emptied area into a cancellation,
    // so that OnContentSet is not invoked for it.
    CancelIfUnloadedSince(use);
    OnContentSet.Invoke();
    co_return _loadedAsset;
}

Task<> ComponentContent::Reuse(ViewModelPtr viewModelPage, Handle<Container> container) {
    const Handle<ComponentViewWidget> view = _loadedAsset;
    co_await view->DoInit();
    // During the wait the area may have been emptied or another load may have put in its own view;
    // this one is then left alone.
    if (!view || view != _loadedAsset) co_return;
    ExtensionsPass::PassToObject(*view, viewModelPage, container.Get());
    co_await NextFrame();
    if (view && view == _loadedAsset) co_await view->Show();
}

Task<> ComponentContent::Replace(Resource resourceTemplate, ViewModelPtr viewModelPage,
                                 Handle<Container> container) {
    _previousTemplate = resourceTemplate;
    const Handle<ComponentViewWidget> view = co_await Spawn(resourceTemplate);
    // From here on Get() returns the new view, although the old one is still on show. Only this
    // local handle leads to the old one for the cleanup below.
    const Handle<ComponentViewWidget> previous = std::exchange(_loadedAsset, view);
    ExtensionsPass::PassToObject(*view, viewModelPage, container.Get());

    const TransitionParameters atOnce{.data = {.immediately = true}};
    // A cancelled show is absorbed here, because the previous view must be cleaned up all the
    // same. LoadAsync checks afterwards whether the area was emptied.
    co_await WasCanceled(
        view->Show(previous ? TransitionParameters{.data = {.delayFrame = FramesBeforeShow}} : atOnce));
    co_await CleanupLoadedAsset(previous);
}

Task<Handle<ComponentViewWidget>> ComponentContent::Spawn(Resource resourceTemplate) {
    const int use = _use;
    WindowSystemResources* resources = WindowSystem::GetResources();
    const Handle<ComponentViewWidget> original =
        resources
            ? co_await resources->LoadAsync<ComponentViewWidget>({.async = !loadSync}, this, resourceTemplate)
            : Handle<ComponentViewWidget>();
    // Comes before the null test, so that a hide during the load counts as a cancellation and not
    // as a failed load.
    CancelIfUnloadedSince(use);
    if (!original) throw std::runtime_error("Cannot load the page '" + resourceTemplate.GetAddress() + "'");

    Handle<ComponentViewWidget> view;
    if (loadSync) {
        view = &SpawnObjectSync(*original, false);
        _loadedTemplates.insert(original);
    } else {
        view = co_await SpawnObject(*original, false);
    }
    try {
        co_await SetupContent(original, view);
        CancelIfUnloadedSince(use);
    } catch (...) {
        // The view is not in `_loadedAsset` yet, so it has to be handed back here. The cleanup is
        // not awaited because C++ allows no co_await inside a catch block.
        CleanupLoadedAsset(view).Forget();
        throw;
    }
    co_return view;
}

Task<> ComponentContent::SetupContent(Handle<ComponentViewWidget> original,
                                      Handle<ComponentViewWidget> view) {
    const int use = _use;
    _loadedTemplates.insert(original);
    auto* layouted = dynamic_cast<ComponentViewWidgetLayouted*>(view.Get());
    // The layout has to be there before DoInit below. CleanupLoadedAsset despawns it, so a view
    // that comes back from the pool loads it again.
    if (layouted && !layouted->WindowLayoutInstance()) co_await layouted->LoadAsync();
    CancelIfUnloadedSince(use);
    co_await view->DoInit();
}

Task<> ComponentContent::CleanupLoadedAsset(Handle<ComponentViewWidget> view) {
    // A window that closed has handed it back already.
    if (!view || view->rootObject != this) co_return;
    co_await view->Hide({.data = {.immediately = true}});
    // Asked again because the hide can suspend, and another cleanup of the same view, such as one
    // started by Unload, may have finished meanwhile.
    if (!view || view->rootObject != this) co_return;
    view->CleanupViewModel();
    view->DoDeInit();
    if (const auto layouted = view.As<ComponentViewWidgetLayouted>()) layouted->DespawnLayout();
    RemoveSubObject(*view);
    if (WindowSystemPools* pools = WindowSystem::GetPools()) pools->Despawn(view.Get());
}

void ComponentContent::Unload() {
    // Raised before anything else: a load that noted 0 finds 1 when it resumes, and cancels.
    ++_use;
    _loadedAsset = nullptr;
    // A view that is on its way out goes too, while its view model is still whole.
    for (const Handle<WindowObject>& child : std::vector(subObjects)) {
        if (child && child->isObjectRoot) CleanupLoadedAsset(child.As<ComponentViewWidget>()).Forget();
    }
}

void ComponentContent::CancelIfUnloadedSince(int use) const {
    if (use != _use) throw OperationCanceled();
}

void ComponentContent::OnDeInit() {
    // Starts handing the views back before the cached ones are removed from the pools below.
    Unload();
    OnBeforeContentChange.Clear();
    OnContentSet.Clear();
    for (const Handle<ComponentViewWidget>& original : std::exchange(_loadedTemplates, {})) {
        WindowSystemPools* pools = WindowSystem::GetPools();
        if (destroyAssetsOnDeInit && original && pools) pools->RemoveCachedItems(*original);
    }
}

}  // namespace jigsaw::inline ui
