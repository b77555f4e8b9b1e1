/*
 * Ties an image widget to the picture and colour under its tag. OnInit hands the widget, as the
 * view, to `_containerGraphicsInComponent`, which receives passes and updates and answers through
 * ApplyGraphics and SetLoadingViewEnabled. When the view model changes, ShouldUpdate notes whether
 * the picture can stay, CleanupViewModel uses up that note, and OnPassViewModel then brings in the
 * new data.
 */
#include "ui/widgets/graphics/component_graphics.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/widgets/graphics/component_view_model_graphics.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ComponentGraphics);

void ComponentGraphics::Describe(Fields<ComponentGraphics>& fields) {
    fields.Base<ComponentTargetWrapper>();
    fields("hideIfNullPassed", &ComponentGraphics::hideIfNullPassed);
    fields("unloadOnHideEnd", &ComponentGraphics::unloadOnHideEnd);
    fields("unloadOnCleanup", &ComponentGraphics::unloadOnCleanup);
    fields("hideGraphicsWhileNoValue", &ComponentGraphics::hideGraphicsWhileNoValue);
    fields("viewLoading", &ComponentGraphics::viewLoading);
    fields("viewUnavailable", &ComponentGraphics::viewUnavailable);
    fields("secondsUntilUnavailable", &ComponentGraphics::secondsUntilUnavailable);
}

void ComponentGraphics::OnInit() {
    for (const Handle<WindowComponent>& view : {viewLoading, viewUnavailable}) {
        // These two views follow the state of loading, so they are kept out of a recursive show.
        // For the same reason the widget itself is kept out below when PassActiveView decides
        // whether it shows.
        if (view) view->ignoreShowRecursive = true;
    }
    if (hideIfNullPassed) ignoreShowRecursive = true;
    // OnDeInit only switches the container off, so a second init finds it and switches it on
    // again. The loading views and the delay are therefore read just once, at the first init.
    if (!_containerGraphicsInComponent) {
        _containerGraphicsInComponent.emplace(
            ViewsLoading{viewLoading, viewUnavailable, secondsUntilUnavailable}, *this, *this);
    }
    _containerGraphicsInComponent->SetActive(true);
}

void ComponentGraphics::OnDeInit() {
    if (!_containerGraphicsInComponent) return;
    _containerGraphicsInComponent->CancelLoading();
    _containerGraphicsInComponent->SetActive(false);
}

void ComponentGraphics::OnHideEnd() {
    if (unloadOnHideEnd) RemoveGraphics();
}

// The pass itself always goes ahead: the badges and buttons that lie on a picture need it too.
bool ComponentGraphics::ShouldUpdate(const ViewModelPtr& viewModel) {
    // Needs both an old and a new view model. A first pass, or a pass of null, gives false, and
    // the cleanup then follows `unloadOnCleanup`.
    _keepPictureThroughCleanup = viewModel && ViewModel() && _containerGraphicsInComponent &&
                                 !_containerGraphicsInComponent->ShouldUpdatePicture(*viewModel, GetTag());
    return true;
}

void ComponentGraphics::CleanupViewModel() {
    // The exchange resets the flag as it reads it, so it spares the picture for one cleanup only.
    // It stands left of the `&&` so that the reset happens even when `unloadOnCleanup` is off.
    if (!std::exchange(_keepPictureThroughCleanup, false) && unloadOnCleanup) RemoveGraphics();
    ComponentTargetWrapper::CleanupViewModel();
}

void ComponentGraphics::OnPassViewModel(const ViewModelPtr&) {
    if (!RequireViewModel()) return;
    const auto graphics = GetViewModelComponent<ComponentViewModelGraphics>();
    // Must come before the return: a view model without graphics still has to hide a widget that
    // has `hideIfNullPassed`.
    PassActiveView(graphics.get());
    if (!graphics) return;

    UpdateColor(*graphics);
    AddSubscription(graphics->OnUpdated.Subscribe({this, &ComponentGraphics::OnUpdated}));
    // `value()` throws when the optional is empty, so OnInit has to run before a pass gets this
    // far.
    _containerGraphicsInComponent.value().OnPassViewModel(*ViewModel(), GetTag());
}

void ComponentGraphics::PassActiveView(const ComponentViewModelGraphics* componentGraphics) {
    if (!hideIfNullPassed) return;
    ShowHide(componentGraphics && componentGraphics->ContainsKey(GetTag()),
             {.data = {.immediately = true, .replaceIgnoreTouch = true, .ignoreTouch = true}})
        .Forget();
}

void ComponentGraphics::UpdateColor(const ComponentViewModelGraphics& componentGraphics) {
    // With no colour under the tag, the image keeps the one it has.
    if (const auto color = componentGraphics.TryGetColor(GetTag())) targetComponent->SetColor(*color);
}

void ComponentGraphics::OnUpdated(const std::string& key) {
    if (key == GetTag() && ViewModel())
        _containerGraphicsInComponent.value().OnUpdated(*ViewModel(), GetTag());
}

void ComponentGraphics::RemoveGraphics() {
    if (!_containerGraphicsInComponent) return;
    // The image leaves the component before the container cleans up, so the component does not go
    // on showing a picture that the container has let go.
    if (_containerGraphicsInComponent->HasGraphics()) targetComponent->RemoveImage();
    _containerGraphicsInComponent->Cleanup();
}

void ComponentGraphics::ApplyGraphics(const IContainerGraphics& graphics) {
    // Graphics of a kind other than these two leave the present image in place.
    if (const auto* texture = dynamic_cast<const ContainerTexture*>(&graphics)) {
        targetComponent->SetImage(texture->Texture());
    } else if (const auto* sprite = dynamic_cast<const ContainerSprite*>(&graphics)) {
        targetComponent->SetImage(sprite->Sprite());
    }
}

void ComponentGraphics::SetLoadingViewEnabled(bool value) {
    // Turned around: loading on (true) hides the image, and loading off shows it. Without the
    // option, loading does not touch the image's visibility.
    if (hideGraphicsWhileNoValue) targetComponent->ShowHide(!value).Forget();
}

}  // namespace jigsaw::inline ui
