// The widgets of a window as entities of its world. A feature makes the entity once, and then changes the
// widget by publishing requests. A request whose entity or widget is gone is dropped.
#pragma once

#include <memory>
#include <string>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/entity/entity.hpp"
#include "engine/render/image.hpp"
#include "engine/resources/resource.hpp"
#include "ui/windows/core/transition_parameters.hpp"

namespace jigsaw::inline ui {

class ImageComponent;
class ProgressbarComponent;
class TextComponent;
class WindowObject;

struct MarkerViewLabel {
    Handle<ui::TextComponent> TextComponent;
};

struct MarkerViewProgressbar {
    Handle<ui::ProgressbarComponent> ProgressbarComponent;
};

struct MarkerViewGraphics {
    Handle<ui::ImageComponent> ImageComponent;
};

/// Every view entity has it, and so can be shown and hidden.
struct MarkerViewWindowObjectActivity {
    Handle<ui::WindowObject> WindowObject;
};

/// Whether the object was active when the entity was made, or was last asked to be.
struct ComponentViewWindowObjectActive {};

// Each of these answers the entity that it made or changed.

struct ExtensionsEntityLabel {
    static EcsEntity CreateEntityLabel(EcsWorld& world, TextComponent& textComponent);
};

struct ExtensionsEntityGraphics {
    static EcsEntity CreateEntityGraphics(EcsWorld& world, ImageComponent& imageComponent);
};

struct ExtensionsEntityProgressbar {
    static EcsEntity CreateEntityProgressbar(EcsWorld& world, ProgressbarComponent& progressbarComponent);
    /// For an entity that already stands for something else.
    static EcsEntity SetEntityProgressbar(EcsEntity entity, ProgressbarComponent& progressbarComponent);
};

struct ExtensionsEntityWindowObjectActivity {
    /// Tags the entity as active when the object is active and enabled now; later changes by other means
    /// than a `RequestWindowObjectActivity` do not show.
    static void SetEntityWindowObjectActivity(EcsEntity entity, WindowObject& windowObject);
};

struct RequestLabelUpdate {
    EcsEntity Entity;
    std::string Value;
};

/// The text is looked up once, and does not follow a change of language.
struct RequestLabelUpdateByKey {
    EcsEntity Entity;
    std::string KeyLabel;
    /// "{0}" stands for the text.
    std::string Format;
};

struct RequestProgressbarUpdate {
    EcsEntity Entity;
    /// From 0 to 1.
    float Value = 0;
};

// Within a tick these four apply in this order, whatever the order of their publication.

struct RequestGraphicsUpdate {
    EcsEntity Entity;
    Resource Value;
    bool Async = false;
};

struct RequestTextureUpdate {
    EcsEntity Entity;
    std::shared_ptr<Texture> Value;
};

struct RequestColorUpdate {
    EcsEntity Entity;
    Color Value;
};

/// Does nothing to a raw image.
struct RequestImageTypeUpdate {
    EcsEntity Entity;
    ImageMode Value = ImageMode::Simple;
};

/// One that an initialiser publishes is applied before any system's first update.
struct RequestWindowObjectActivity {
    EcsEntity Entity;
    bool Value = true;
    jigsaw::TransitionParameters TransitionParameters;
    /// The slot that the widget lies in follows.
    bool ShowHideLayoutElement = false;
};

/// The systems for labels and progress bars.
struct InstallerSystemsViewValues : FeatureInstaller<InstallerSystemsViewValues> {
    void InstallBindings(Container& container);
};

/// The systems for activity and graphics.
struct InstallerSystemsViewLooks : FeatureInstaller<InstallerSystemsViewLooks> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline ui
