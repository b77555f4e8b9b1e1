/*
 * Carries requests from features to the widgets of a window. Each system consumes its kind of
 * request in its update, finds the widget through the marker on the request's entity, and changes
 * it. The functions at the end make the entities: each sets the marker for its widget and, through
 * `SetEntityWindowObjectActivity`, the one for showing and hiding, so one entity can take both
 * sorts of request. Markers hold handles, and the systems test them before use because a widget
 * may go before its entity does.
 */
#include "ui/viewmodels/world/view_entities.hpp"

#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/core/format.hpp"
#include "engine/render/raw_image.hpp"
#include "platform/rir_ereruv.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "ui/components/image_component.hpp"
#include "ui/components/progressbar_component.hpp"
#include "ui/components/text_component.hpp"
#include "ui/windows/core/window_layout.hpp"

namespace jigsaw::inline ui {
namespace {

// Null both for an entity without the marker and for one whose widget is gone; the callers need
// not tell the two apart.
TextComponent* LabelOf(EcsEntity entity) {
    return entity.GetOrDefault<MarkerViewLabel>().TextComponent.Get();
}

ImageComponent* ImageOf(EcsEntity entity) {
    return entity.GetOrDefault<MarkerViewGraphics>().ImageComponent.Get();
}

class SystemUpdateLabel final : public IEcsSystem {
public:
    explicit SystemUpdateLabel(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (const auto& request : _world.Consume<RequestLabelUpdate>()) {
            if (TextComponent* label = LabelOf(request.Entity)) label->SetText(request.Value);
        }
    }

private:
    EcsWorld& _world;
};

class SystemUpdateLabelByKey final : public IEcsSystem {
public:
    SystemUpdateLabelByKey(EcsWorld& world, IServiceLocalization& serviceLocalization)
        : _world(world), _serviceLocalization(serviceLocalization) {}

    void OnUpdate(float) override {
        for (const auto& request : _world.Consume<RequestLabelUpdateByKey>()) {
            // The text is made before the label is looked up, because the report below uses it
            // too.
            std::string text = _serviceLocalization.GetText(request.KeyLabel);
            // With the text "Level" and the format "{0}: 5" the label shows "Level: 5". An empty
            // format means the bare text; passed on to the formatter, it would lose the text.
            if (!request.Format.empty()) text = FormatText(request.Format, text);
            if (TextComponent* label = LabelOf(request.Entity)) {
                // Moving is fine here, as the other branch, which still reads the text, cannot run
                // as well.
                label->SetText(std::move(text));
            } else {
                RirEreruv::Exception("Null label when trying update by " + text);
            }
        }
    }

private:
    EcsWorld& _world;
    IServiceLocalization& _serviceLocalization;
};

class SystemUpdateProgressbar final : public IEcsSystem {
public:
    explicit SystemUpdateProgressbar(EcsWorld& world) : _world(world) {}

    void OnUpdate(float) override {
        for (const auto& request : _world.Consume<RequestProgressbarUpdate>())
            UpdateValue(request.Entity, request.Value);
    }

    /// An entity whose bar has been released is passed over.
    static void UpdateValue(EcsEntity entity, float value) {
        // The value is handed on as it comes, so the publisher has to keep it within its range.
        if (const auto bar = entity.GetOrDefault<MarkerViewProgressbar>().ProgressbarComponent)
            bar->SetFillAmount(value);
    }

private:
    EcsWorld& _world;
};

class SystemUpdateWindowObjectActivity final : public IEcsSystem {
public:
    explicit SystemUpdateWindowObjectActivity(EcsWorld& world) : _world(world) {}

    // Runs the same pass once at the start. The time step is not used, so 0 has no effect, and the
    // requests are consumed here, so the first update does not apply them again.
    void OnAwake() override { OnUpdate(0); }

    void OnUpdate(float) override {
        for (const auto& request : _world.Consume<RequestWindowObjectActivity>()) Apply(request);
    }

private:
    static void Apply(const RequestWindowObjectActivity& request) {
        const EcsEntity entity = request.Entity;
        const auto object = entity.GetOrDefault<MarkerViewWindowObjectActivity>().WindowObject;
        // A missing object is reported with the entity's id and ends only this request; the loop
        // goes on with the next.
        if (!object)
            return RirEreruv::Exception("MarkerViewWindowObjectActivity is null on " +
                                        std::to_string(entity.Id()));

        // The transition is started and not awaited, so a long animation does not hold up the tick
        // or the requests behind this one.
        object->ShowHide(request.Value, request.TransitionParameters).Forget();
        // Not each window object is a `WindowComponent`, and not each component lies in a layout
        // slot, so both are tested before the slot is touched. The slot gets only the show or
        // hide, without the transition parameters.
        const auto component = object.As<WindowComponent>();
        if (request.ShowHideLayoutElement && component && component->ParentLayoutElement)
            component->ParentLayoutElement->ShowHide(request.Value).Forget();

        // At once, not when the animation ends. A hide of the world's own window may have ended the world,
        // and then there is nothing left to untag.
        entity.Toggle<ComponentViewWindowObjectActive>(request.Value);
        entity.Toggle<ComponentObjectActive>(request.Value);
    }

    EcsWorld& _world;
};

class SystemUpdateGraphics final : public IEcsSystem {
public:
    explicit SystemUpdateGraphics(EcsWorld& world)
        : _world(world), _filterGraphics(world.Filter().With<MarkerViewGraphics>()) {}

    void OnUpdate(float) override {
        // One pass for each kind of request, not one over all of them, is what fixes the order. If
        // an entity gets a picture and a colour in the same tick, the picture is set first and the
        // colour after it, even if the colour was published earlier.
        Apply<RequestGraphicsUpdate>(
            [](auto& image, auto& request) { image.SetImage(request.Value, request.Async); });
        Apply<RequestTextureUpdate>([](auto& image, auto& request) { image.SetImage(request.Value); });
        Apply<RequestColorUpdate>([](auto& image, auto& request) { image.SetColor(request.Value); });
        Apply<RequestImageTypeUpdate>([](ImageComponent& image, auto& request) {
            // `mode` belongs to `Image`; for another kind of graphic the cast gives null and the
            // request has no effect.
            if (const auto graphic = image.graphics.As<Image>()) graphic->mode = request.Value;
        });
    }

    /// A pooled window must not keep a level's picture in memory.
    void Dispose() override {
        for (const EcsEntity entity : _filterGraphics) {
            ImageComponent* image = ImageOf(entity);
            // Only raw images are emptied; other graphics keep what they show. The empty pointer
            // is typed so that the `SetImage` for textures is chosen.
            if (image && image->graphics.As<RawImage>()) image->SetImage(std::shared_ptr<Texture>());
        }
    }

private:
    template <class Request>
    void Apply(auto apply) {
        // Requests of the kind are consumed whether or not their image is found, so one for a lost
        // widget does not wait for a later tick.
        for (const Request& request : _world.Consume<Request>()) {
            if (ImageComponent* image = ImageOf(request.Entity)) apply(*image, request);
        }
    }

    EcsWorld& _world;
    EcsFilter _filterGraphics;
};

}  // namespace

EcsEntity ExtensionsEntityLabel::CreateEntityLabel(EcsWorld& world, TextComponent& textComponent) {
    const EcsEntity entity = world.CreateEntity(MarkerViewLabel{&textComponent});
    ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(entity, textComponent);
    return entity;
}

EcsEntity ExtensionsEntityGraphics::CreateEntityGraphics(EcsWorld& world, ImageComponent& imageComponent) {
    const EcsEntity entity = world.CreateEntity(MarkerViewGraphics{&imageComponent});
    ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(entity, imageComponent);
    return entity;
}

EcsEntity ExtensionsEntityProgressbar::CreateEntityProgressbar(EcsWorld& world,
                                                               ProgressbarComponent& progressbarComponent) {
    // Goes through the function for existing entities, so a bar gets the same markers whether its
    // entity is new or already stands for something else.
    return SetEntityProgressbar(world.CreateEntity(), progressbarComponent);
}

EcsEntity ExtensionsEntityProgressbar::SetEntityProgressbar(EcsEntity entity,
                                                            ProgressbarComponent& progressbarComponent) {
    ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(entity, progressbarComponent);
    entity.Set(MarkerViewProgressbar{&progressbarComponent});
    return entity;
}

void ExtensionsEntityWindowObjectActivity::SetEntityWindowObjectActivity(EcsEntity entity,
                                                                         WindowObject& windowObject) {
    entity.Set(MarkerViewWindowObjectActivity{&windowObject});
    // Toggle rather than set: on an entity that is used again, a tag left from an earlier object
    // is taken off when the new one is not active.
    entity.Toggle<ComponentViewWindowObjectActive>(windowObject.IsActiveAndEnabled());
}

void InstallerSystemsViewValues::InstallBindings(Container& container) {
    // If one label gets a plain text and a key in the same tick, the key is applied second and its
    // text stays.
    BindSystems<SystemUpdateLabel, SystemUpdateLabelByKey, SystemUpdateProgressbar>(container);
}

void InstallerSystemsViewLooks::InstallBindings(Container& container) {
    BindSystems<SystemUpdateWindowObjectActivity, SystemUpdateGraphics>(container);
}

}  // namespace jigsaw::inline ui
