#include "ui/widgets/graphics/container_graphics_in_component.hpp"

#include "engine/task/wait.hpp"
#include "ui/widgets/graphics/component_view_model_graphics.hpp"

namespace jigsaw::inline ui {
namespace {

struct Loaders {
    GraphicsLoader first;
    GraphicsLoader better;
};

Loaders LoadersOf(const ViewModelWidget& viewModel, std::string_view key) {
    const auto graphics = viewModel.GetComponent<ComponentViewModelGraphics>();
    if (!graphics) return {};
    return {graphics->GetContainerLoading(key), graphics->GetContainerLoadingBetterQuality(key)};
}

bool IsTextureReadyToShow(const GraphicsLoader& loader) {
    return loader && loader->HasResult() && IsPresent(loader->Result().get());
}

}  // namespace

ContainerGraphicsInComponent::~ContainerGraphicsInComponent() {
    CancelLoading();
    Hold(nullptr);
}

bool ContainerGraphicsInComponent::ShouldUpdatePicture(const ViewModelWidget& viewModel,
                                                       std::string_view key) const {
    const auto [first, better] = LoadersOf(viewModel, key);
    if (!first || first->Id.empty() || !_cancellation || !_containerLoad) return true;
    return *first != *_containerLoad && (!better || *better != *_containerLoad);
}

void ContainerGraphicsInComponent::Update(const ViewModelWidget& viewModel, std::string_view key) {
    if (!ShouldUpdatePicture(viewModel, key)) return;
    Cleanup();
    _cancellation = CancellationSource::Linked({CancellationToken(_widget.GetLifetime())});
    const auto [first, better] = LoadersOf(viewModel, key);
    LoadPicture(first, better, _cancellation->Token()).Forget();
}

void ContainerGraphicsInComponent::CancelLoading() {
    if (const auto cancellation = std::exchange(_cancellation, std::nullopt)) cancellation->Cancel();
}

void ContainerGraphicsInComponent::Cleanup() {
    _viewGraphics.SetLoadingViewEnabled(true);
    HideUnavailable();
    Hold(nullptr);
    CancelLoading();
    _containerLoad = nullptr;
}

Task<> ContainerGraphicsInComponent::LoadPicture(GraphicsLoader first, GraphicsLoader better,
                                                 CancellationToken token) {
    if (IsTextureReadyToShow(better)) {
        co_await LoadAndSetPicture(better, token, false);
        if (!HasGraphics()) co_await LoadAndSetPicture(first, token, false);
        co_return;
    }

    co_await LoadAndSetPicture(first, token, false);
    if (!better) co_return;
    // A large picture that arrives during a transition would make that stutter.
    co_await WaitUntil(
        [&] { return token.IsCancellationRequested() || _widget.IsInStateInHierarchy(ObjectState::Shown); });
    co_await LoadAndSetPicture(better, token, true);
}

Task<> ContainerGraphicsInComponent::LoadAndSetPicture(GraphicsLoader loader, CancellationToken token,
                                                       bool showLoadOnlyIfNoTexture) {
    if (token.IsCancellationRequested()) co_return;
    _containerLoad = loader;
    if (!loader) co_return;

    _viewGraphics.SetLoadingViewEnabled(true);
    if (!(showLoadOnlyIfNoTexture && HasGraphics())) {
        if (_views.loading) _views.loading->Show({.immediately = true}).Forget();
        if (_views.unavailable) ShowUnavailableIfLate(token).Forget();
    }

    const std::shared_ptr<IContainerGraphics> loaded = co_await loader->Load(_holder, token);
    if (!loaded) co_return;
    // Only some loaders take hold for their caller, and only a hold that was taken can be ended.
    loaded->AddBlock(_holder);
    if (token.IsCancellationRequested()) {
        if (loaded != _containerGraphics) loaded->RemoveBlock(_holder);
        co_return;
    }

    Hold(loaded);
    _viewGraphics.ApplyGraphics(*loaded);
    _viewGraphics.SetLoadingViewEnabled(false);
    if (_views.loading) _views.loading->Hide().Forget();
    HideUnavailable();
}

Task<> ContainerGraphicsInComponent::ShowUnavailableIfLate(CancellationToken token) {
    // The token outlives a load that brought its picture, and ends with the next load.
    if (co_await WasCanceled(Delay(_views.patienceSeconds, token)) || HasGraphics()) co_return;
    if (_views.loading) _views.loading->Hide({.immediately = true}).Forget();
    _views.unavailable->Show().Forget();
}

void ContainerGraphicsInComponent::HideUnavailable() {
    if (_views.unavailable) _views.unavailable->Hide({.immediately = true}).Forget();
}

void ContainerGraphicsInComponent::Hold(std::shared_ptr<IContainerGraphics> graphics) {
    const auto previous = std::exchange(_containerGraphics, std::move(graphics));
    if (previous && previous != _containerGraphics) previous->RemoveBlock(_holder);
}

}  // namespace jigsaw::inline ui
