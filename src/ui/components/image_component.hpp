#pragma once

#include <memory>
#include <vector>

#include "engine/render/graphic.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/resource.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "ui/components/component_module.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

enum class UnloadResourceEventType { Manually, OnHideBegin, OnHideEnd, OnDeInit };

/// Shows a picture on an `Image` or a `RawImage`, and holds it in the resource cache until the next one.
/// A picture of the wrong form for the graphic is converted, and logged.
class ImageComponent : public WindowComponent {
public:
    static void Describe(Fields<ImageComponent>& fields);

    /// A blank texture of x by y pixels, which ends at once when its last holder lets go.
    struct TextureConstructor final : IResourceConstructor<Texture> {
        TextureConstructor(int x, int y) : x(x), y(y) {}
        std::shared_ptr<Texture> Construct() override;
        void Deconstruct(std::shared_ptr<Texture>& obj) override;

        int x;
        int y;
    };

    /// A sprite over a rectangle of a texture.
    struct SpriteConstructor final : IResourceConstructor<Sprite> {
        SpriteConstructor(std::shared_ptr<Texture> tex2d, Rect rect, Vector2 pivot)
            : tex2d(std::move(tex2d)), rect(rect), pivot(pivot) {}
        std::shared_ptr<Sprite> Construct() override { return Sprite::Create(tex2d, rect, pivot); }
        void Deconstruct(std::shared_ptr<Sprite>& obj) override { obj = nullptr; }

        std::shared_ptr<Texture> tex2d;
        Rect rect;
        Vector2 pivot;
    };

    /// The one on its own object, unless given.
    Handle<Graphic> graphics;
    bool preserveAspect = false;
    UnloadResourceEventType autoUnloadResourcesOnEvent = UnloadResourceEventType::Manually;

    /// The old picture stays until the new one has loaded; a load that gives nothing leaves the image empty.
    /// Whatever is set last is shown, however long earlier loads take.
    void SetImage(const Resource& resource, bool async = true, Callback<> onSetImageComplete = {});
    void SetImage(const IResourceProvider& provider) { SetImage(provider.GetResource()); }
    void SetImage(const std::shared_ptr<Sprite>& sprite);
    void SetImage(const std::shared_ptr<Texture>& texture);

    /// Shows nothing, but keeps its hold.
    void RemoveImage();
    void UnloadCurrentResources() { UnloadAllBut({}); }

    Color GetColor() const { return graphics ? graphics->color : Color::White; }
    void SetColor(Color color);

protected:
    void ValidateEditor() override;
    void OnHideBeginInternal() override;
    void OnHideEndInternal() override;
    void OnDeInitInternal() override;

private:
    /// Not a member coroutine: a load that outlives the component must still let go.
    template <class Picture>
    static Task<> Load(Handle<ImageComponent> image, Resource resource, bool async, Callback<> onComplete);

    void ForgetRequest();
    void UnloadAllBut(const SharedObject& next);
    void UnloadOn(UnloadResourceEventType event);
    bool Shows(const SharedObject& picture) const;

    Resource _prevResourceLoad;
    /// A load applies only if this has not moved since it began.
    int _request = 0;
    /// What was set last, and what that was converted into.
    std::vector<SharedObject> _pictures;
};

class ImageComponentModule : public ComponentModuleOf<ImageComponentModule, ImageComponent> {
public:
    Handle<ImageComponent> imageComponent;
    static constexpr auto Component = &ImageComponentModule::imageComponent;
};

}  // namespace jigsaw::inline ui
