/*
 * Runs the loading of one widget's picture, from the view model's loaders to the view. A pass or
 * an update first compares loader ids; if a load is due, BeginLoad starts LoadPicture, which drops
 * the old picture, makes a new cancellation source and calls LoadAndSetPicture once or twice. The
 * current loader, the held picture and the source are the state that these steps share, and the
 * token tells an older load that it no longer counts. SetActive(true) has to come before a picture
 * arrives, since one that arrives while inactive is let go.
 */
#include "ui/widgets/graphics/container_graphics_in_component.hpp"

#include "engine/resources/window_system_resources.hpp"
#include "engine/task/wait.hpp"
#include "ui/widgets/graphics/component_view_model_graphics.hpp"

namespace jigsaw::inline ui {

// Cleanup is not used here because it calls into the view, which is usually the widget whose
// destruction is already under way.
ContainerGraphicsInComponent::~ContainerGraphicsInComponent() {
    CancelLoading();
    CleanupContainerGraphics();
}

void ContainerGraphicsInComponent::OnPassViewModel(const IViewModelWidget& viewModel,
                                                   std::string_view keyGraphics) {
    if (ShouldUpdatePicture(viewModel, keyGraphics)) BeginLoad(viewModel, keyGraphics);
}

void ContainerGraphicsInComponent::OnUpdated(const IViewModelWidget& viewModel,
                                             std::string_view keyGraphics) {
    if (ShouldUpdatePicture(viewModel, keyGraphics)) BeginLoad(viewModel, keyGraphics);
}

bool ContainerGraphicsInComponent::ShouldUpdatePicture(const IViewModelWidget& viewModel,
                                                       std::string_view keyGraphics) const {
    const GraphicsLoader first = GetContainerLoading(viewModel, keyGraphics);
    // These cases load without comparing: no first loader, a loader without an id, such as a
    // localized one, or no source, because nothing was loaded yet or the load was cancelled.
    if (!first || first->Id().empty() || !_cancellationTokenSource) return true;
    if (_containerLoad && first->Id() == _containerLoad->Id()) return false;
    const GraphicsLoader better = GetContainerLoadingBetterQuality(viewModel, keyGraphics);
    // Reached when the first loader is not the current one. With first "a", better "b" and current
    // "b" the answer is false, as the second step has been reached; with current "c", or with no
    // better loader, it is true.
    return !better || !_containerLoad || better->Id() != _containerLoad->Id();
}

void ContainerGraphicsInComponent::BeginLoad(const IViewModelWidget& viewModel,
                                             std::string_view keyGraphics) {
    if (_taskLoad && _taskLoad->IsPending()) CancelLoading();
    // The loaders and the colour flag are read now and passed by value, so the coroutine does not
    // touch the view model or the key after it suspends.
    _taskLoad = LoadPicture(GetContainerLoading(viewModel, keyGraphics),
                            GetContainerLoadingBetterQuality(viewModel, keyGraphics),
                            HasColorContainer(viewModel, keyGraphics));
    _taskLoad->Forget();
}

void ContainerGraphicsInComponent::CancelLoading() {
    // The member is emptied before Cancel runs, so code woken by the cancel finds no source, and a
    // second call does nothing.
    if (const auto source = std::exchange(_cancellationTokenSource, std::nullopt)) source->Cancel();
}

// Also the first step of each LoadPicture, so the old picture is gone before the new one is
// fetched.
void ContainerGraphicsInComponent::Cleanup() {
    _viewGraphics.SetLoadingViewEnabled(true);
    HideUnavailable();
    CleanupContainerGraphics();
    CancelLoading();
    _containerLoad = nullptr;
}

void ContainerGraphicsInComponent::CleanupContainerGraphics() {
    if (!_containerGraphics) return;
    _containerGraphics->RemoveBlock(_owner);
    // Ends what the registry keeps in this widget's name, whichever picture it belongs to. That is
    // why LoadAndSetPicture only removes the block when it swaps pictures: this call would take
    // the new one's resources too.
    if (auto* resources = FindEngineLocal<WindowSystemResources>()) resources->DeleteAll(_owner);
    _containerGraphics = nullptr;
}

Task<> ContainerGraphicsInComponent::LoadPicture(GraphicsLoader first, GraphicsLoader better, bool hasColor) {
    Cleanup();
    // Must follow Cleanup, which would otherwise cancel the new source. The link makes the token
    // end with the window object as well as through CancelLoading.
    _cancellationTokenSource = CancellationSource::Linked({CancellationToken(_windowObject.GetLifetime())});
    const CancellationToken token = _cancellationTokenSource->Token();

    if (better) {
        // A better picture that is already there is applied directly, without the first one before
        // it. The first is the fallback if that still leaves the widget without a picture.
        if (IsTextureReadyToShow(better)) {
            co_await LoadAndSetPicture(better, token, false);
            if (!token.IsCancellationRequested() && !HasGraphics())
                co_await LoadAndSetPicture(first, token, false);
            co_return;
        }
        co_await LoadAndSetPicture(first, token, false);
        // A large picture that arrives during a transition would make that stutter.
        co_await WaitUntil([&] {
            // The token is checked as well, so the wait also ends for a load that was cancelled
            // before the window was shown.
            return token.IsCancellationRequested() || _windowObject.IsInStateInHierarchy(ObjectState::Shown);
        });
        co_await LoadAndSetPicture(better, token, true);
        co_return;
    }
    if (!first && hasColor) co_return;
    co_await LoadAndSetPicture(first, token, false);
}

Task<> ContainerGraphicsInComponent::LoadAndSetPicture(GraphicsLoader containerLoad, CancellationToken token,
                                                       bool showLoadOnlyIfNoTexture) {
    if (token.IsCancellationRequested()) co_return;
    // Recorded before the load starts, so ShouldUpdatePicture already treats a load under way as
    // the current one.
    _containerLoad = containerLoad;
    if (!containerLoad) co_return;

    // False only for the better picture while the first is on screen. If the first brought
    // nothing, the loading view is shown again.
    const bool showLoading = !showLoadOnlyIfNoTexture || !HasGraphics();
    _viewGraphics.SetLoadingViewEnabled(true);
    if (showLoading) {
        if (_viewLoading.loading) _viewLoading.loading->Show({.data = {.immediately = true}}).Forget();
        if (_viewLoading.unavailable) ShowUnavailableIfLate(token).Forget();
    }

    const std::shared_ptr<IContainerGraphics> loaded = co_await containerLoad->Load(_owner, token);
    // The loading view stays up in this case, and the timer started above may still replace it.
    if (!loaded) co_return;
    // Only some loaders take hold for their caller, and only a hold that was taken can be ended.
    loaded->AddBlock(_owner);
    if (token.IsCancellationRequested()) {
        // A picture that comes too late is released, unless it is the one the widget already
        // holds, whose hold must stay.
        if (loaded != _containerGraphics) loaded->RemoveBlock(_owner);
        co_return;
    }

    // Only the hold on the previous picture ends here: what the loader keeps for the widget is the new one's.
    const auto previous = std::exchange(_containerGraphics, loaded);
    // If the loader returns the same object again, removing the block would release the picture
    // about to be applied.
    if (previous && previous != loaded) previous->RemoveBlock(_owner);
    if (!_active) {
        CleanupContainerGraphics();
        co_return;
    }
    _viewGraphics.ApplyGraphics(*loaded);
    _viewGraphics.SetLoadingViewEnabled(false);
    if (_viewLoading.loading) _viewLoading.loading->Hide().Forget();
    HideUnavailable();
}

// With a patience of 5 seconds, a picture that arrives after 3 makes HasGraphics true, and nothing
// is shown at 5. The caller has to check that `unavailable` is set, as it is used here without a
// test.
Task<> ContainerGraphicsInComponent::ShowUnavailableIfLate(CancellationToken token) {
    // The token outlives a load that brought its picture, and ends with the next load.
    if (co_await WasCanceled(Delay(_viewLoading.patienceSeconds, token)) || HasGraphics()) co_return;
    if (_viewLoading.loading) _viewLoading.loading->Hide({.data = {.immediately = true}}).Forget();
    _viewLoading.unavailable->Show().Forget();
}

void ContainerGraphicsInComponent::HideUnavailable() {
    if (_viewLoading.unavailable) _viewLoading.unavailable->Hide({.data = {.immediately = true}}).Forget();
}

bool ContainerGraphicsInComponent::IsTextureReadyToShow(const GraphicsLoader& containerLoad) {
    // Having a result is not enough: the picture must also still be present, by the same test as
    // HasGraphics.
    return containerLoad && containerLoad->HasResult() && IsPresent(containerLoad->Result().get());
}

// False as well for a view model that has no graphics component.
bool ContainerGraphicsInComponent::HasColorContainer(const IViewModelWidget& viewModel,
                                                     std::string_view keyGraphics) {
    const auto graphics = viewModel.GetComponent<ComponentViewModelGraphics>();
    return graphics && graphics->TryGetColor(keyGraphics).has_value();
}

GraphicsLoader ContainerGraphicsInComponent::GetContainerLoading(const IViewModelWidget& viewModel,
                                                                 std::string_view keyGraphics) {
    const auto graphics = viewModel.GetComponent<ComponentViewModelGraphics>();
    return graphics ? graphics->GetContainerLoading(keyGraphics) : nullptr;
}

GraphicsLoader ContainerGraphicsInComponent::GetContainerLoadingBetterQuality(
    const IViewModelWidget& viewModel, std::string_view keyGraphics) {
    const auto graphics = viewModel.GetComponent<ComponentViewModelGraphics>();
    return graphics ? graphics->GetContainerLoadingBetterQuality(keyGraphics) : nullptr;
}

}  // namespace jigsaw::inline ui
