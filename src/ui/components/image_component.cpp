/*
 * Puts a sprite or a texture on the graphic and keeps the holds on it in the resource cache.
 * Setting a resource starts `Load`, whose result goes to the `SetImage` for its kind, and that one
 * swaps the holds in `UnloadAllBut` before it shows the new picture. `_pictures` lists what is
 * held, converted forms included, while `_request` tells a current load from an outdated one.
 */
#include "ui/components/image_component.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "engine/render/image.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(ImageComponent);

std::shared_ptr<Texture> ImageComponent::TextureConstructor::Construct() {
    return std::make_shared<Texture>(Bitmap(x, y));
}

void ImageComponent::TextureConstructor::Deconstruct(std::shared_ptr<Texture>& obj) {
    if (obj) obj->Destroy();
    obj = nullptr;
}

void ImageComponent::Describe(Fields<ImageComponent>& fields) {
    fields.Base<WindowComponent>();
    fields("graphics", &ImageComponent::graphics);
    fields("preserveAspect", &ImageComponent::preserveAspect);
    fields("autoUnloadResourcesOnEvent", &ImageComponent::autoUnloadResourcesOnEvent);
}

void ImageComponent::ValidateEditor() {
    if (!graphics) graphics = Object().GetComponent<Graphic>();
    WindowComponent::ValidateEditor();
}

template <class Picture>
Task<> ImageComponent::Load(Handle<ImageComponent> image, Resource resource, bool async,
                            Callback<> onComplete) {
    // Taken before the wait, for the component may be gone after it, and the hold must still be
    // given back under the same holder.
    const ResourceHolder holder = image.Get();
    // Say A loads under 1 and B is then asked for, which makes it 2: when A arrives, 1 is not 2,
    // and A is not shown.
    const int request = image->_request;
    auto& resources = WindowSystemResources::Current();
    std::shared_ptr<Picture> picture =
        co_await resources.LoadAsync<Picture>({.async = async}, holder, resource);

    if (!image || image->_request != request) {
        // A later request may be for this very picture, and shares the hold.
        if (!image || !image->Shows(picture)) resources.Delete(holder, picture);
    } else {
        // Nothing to show clears the image, lest it show the picture of whatever it showed before.
        image->SetImage(picture);
        // `SetImage` above has cleared `_prevResourceLoad` through `RemoveImage`, so it is put
        // back only now. After a load that gave nothing it stays empty, and the same resource can
        // be tried again.
        if (picture) image->_prevResourceLoad = resource;
    }
    // Also reached by an outdated load and by one that gave nothing.
    if (image) onComplete();
}

void ImageComponent::SetImage(const Resource& resource, bool async, Callback<> onSetImageComplete) {
    if (resource == _prevResourceLoad) return onSetImageComplete();

    // Must come before the resource is noted, since it clears that very field. Noting it before
    // the load ends makes a repeated request return above instead of loading twice.
    ForgetRequest();
    _prevResourceLoad = resource;
    if (resource.objectType == Resource::ObjectType::Texture) {
        Load<Texture>(this, resource, async, std::move(onSetImageComplete)).Forget();
    } else if (resource.objectType == Resource::ObjectType::Sprite) {
        Load<Sprite>(this, resource, async, std::move(onSetImageComplete)).Forget();
    }
}

void ImageComponent::SetImage(const std::shared_ptr<Sprite>& sprite) {
    UnloadAllBut(sprite);
    if (const Handle<Image> image = graphics.As<Image>()) {
        image->SetSprite(sprite);
        image->preserveAspect = preserveAspect;
    } else if (const Handle<RawImage> raw = graphics.As<RawImage>(); raw && sprite) {
        RirEreruv::Exception(
            fmt::format("Creating texture with {} on {}, expected sprite", sprite->name, Object().Name()));
        if (!sprite->texture) return;
        const Rect& rect = sprite->rect;
        // Whole pixels: a rect at 10.7, 4.2 of 32.9 by 16 gives the block 10, 4, 32, 16 and so a
        // texture of 32 by 16.
        const RectInt block{TruncateToInt(rect.x), TruncateToInt(rect.y), TruncateToInt(rect.width),
                            TruncateToInt(rect.height)};
        raw->texture =
            WindowSystemResources::Current().New(this, TextureConstructor(block.width, block.height));
        raw->texture->name = sprite->name;
        raw->texture->SetPixels(sprite->texture->Pixels().Crop(block));
        // Listed beside the sprite it was made from, so that a later `UnloadAllBut` finds it and
        // lets it go.
        _pictures.emplace_back(raw->texture);
    }
}

void ImageComponent::SetImage(const std::shared_ptr<Texture>& texture) {
    UnloadAllBut(texture);
    if (const Handle<RawImage> raw = graphics.As<RawImage>()) {
        raw->texture = texture;
    } else if (const Handle<Image> image = graphics.As<Image>(); image && texture) {
        RirEreruv::Exception(
            fmt::format("Creating sprite with {} on {}, expected texture", texture->name, Object().Name()));
        const Rect whole = Rect::FromPositionSize({}, texture->Size());
        image->SetSprite(
            WindowSystemResources::Current().New(this, SpriteConstructor(texture, whole, {0.5f, 0.5f})));
        image->preserveAspect = preserveAspect;
        _pictures.emplace_back(image->GetSprite());
    }
}

// `_pictures` is left as it is, which keeps the hold. Forgetting the request also stops a load
// under way from bringing a picture back.
void ImageComponent::RemoveImage() {
    ForgetRequest();
    if (const Handle<Image> image = graphics.As<Image>()) image->SetSprite(nullptr);
    if (const Handle<RawImage> raw = graphics.As<RawImage>()) raw->texture = nullptr;
}

void ImageComponent::SetColor(Color color) {
    if (graphics) graphics->color = color;
}

void ImageComponent::OnHideBeginInternal() {
    WindowComponent::OnHideBeginInternal();
    UnloadOn(UnloadResourceEventType::OnHideBegin);
}

void ImageComponent::OnHideEndInternal() {
    WindowComponent::OnHideEndInternal();
    UnloadOn(UnloadResourceEventType::OnHideEnd);
}

void ImageComponent::OnDeInitInternal() {
    WindowComponent::OnDeInitInternal();
    // Every hold has just ended, whatever the setting, so the next use must load again.
    ForgetRequest();
    UnloadOn(UnloadResourceEventType::OnDeInit);
    // Under another setting `UnloadOn` has left the list filled, though its holds have ended.
    _pictures.clear();
}

void ImageComponent::ForgetRequest() {
    _prevResourceLoad = {};
    ++_request;
}

// Takes the old picture off the graphic before letting go of it. `_pictures` becomes just `next`
// before the loop body runs, so `Shows` there asks whether a picture is the one to keep: with a
// sprite and its converted texture held and the same sprite set again, only the texture goes. A
// null `next` lets go of them all.
void ImageComponent::UnloadAllBut(const SharedObject& next) {
    std::vector<SharedObject> kept;
    if (next) kept.push_back(next);
    RemoveImage();
    for (const SharedObject& picture : std::exchange(_pictures, std::move(kept))) {
        if (!Shows(picture)) WindowSystemResources::Current().RemoveObject(this, picture.Ref());
    }
}

void ImageComponent::UnloadOn(UnloadResourceEventType event) {
    if (autoUnloadResourcesOnEvent == event) UnloadCurrentResources();
}

bool ImageComponent::Shows(const SharedObject& picture) const {
    return std::ranges::find(_pictures, picture) != _pictures.end();
}

}  // namespace jigsaw::inline ui
