/*
 * Shows and hides the whole picture over the board. An initializer turns the window's preview
 * images and checkboxes into entities and asks for the level's picture as their texture. From then
 * on the checkbox and a release elsewhere both publish the same request, and one system applies it
 * to the images, the board's input and the checkbox state together. Only the checkbox path also
 * raises the event that the analytics report.
 */
#include "features/game_screen/puzzle_preview.hpp"

#include "app/view/view_camera.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "features/game_screen/toggle_analytics.hpp"
#include "features/start/key_scene_game.hpp"
#include "platform/rir_ereruv.hpp"
#include "puzzle/board/tray/input_layers.hpp"
#include "puzzle/play/level.hpp"
#include "puzzle/play/picture_level.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/components/image_component.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/viewmodels/world/view_entities.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline features {
namespace {

constexpr auto ImagePreview = KeyWindowGameElement::ImagePreview;
constexpr auto CheckboxPreview = KeyWindowGameElement::CheckboxPreview;
// Holds the event's name as a static member because a string literal cannot be a template argument
// itself, while an array with static storage can.
struct KeyAnalyticGamePreview {
    static constexpr char EventPreview[] = "preview";
};
/// The report of a toggle by the player.
using EventAnalyticGamePreview = EventAnalyticGameToggle<KeyAnalyticGamePreview::EventPreview>;
constexpr auto LayerPreview = "preview";

// Sets up the entities that the other systems find by their markers. If the window lacks the image
// or the checkbox, the matching loop does nothing.
class InitializerViewPuzzlePreview final : public IEcsInitializer {
public:
    /// Without a game screen there is no preview.
    InitializerViewPuzzlePreview(EcsWorld& world, IProviderZoneInputLayer& providerZoneInputLayer,
                                 WindowWidgets* window)
        : _world(world), _providerZoneInputLayer(providerZoneInputLayer), _window(window) {}

    void OnAwake() override {
        if (!_window) return;
        std::vector<EcsEntity> images;
        for (ImageComponent* image :
             ExtensionsWindowObject::FindWithSearchId<ImageComponent>(*_window, ImagePreview)) {
            // Collected as well as marked, because the texture has to be requested for them in
            // this same call.
            images.push_back(ExtensionsEntityGraphics::CreateEntityGraphics(_world, *image));
            images.back().Set<MarkerViewPuzzlePreview>();
        }
        ShowPicture(images);

        for (CheckboxComponent* checkbox :
             ExtensionsWindowObject::FindWithSearchId<CheckboxComponent>(*_window, CheckboxPreview)) {
            // The checkbox takes its input on a layer of its own, looked up by name in the zone's
            // configuration.
            const int layer = _providerZoneInputLayer.GetConfigLayer(LayerPreview).layer;
            const EcsEntity entity = ExtensionsEntityCheckbox::CreateEntityCheckbox(_world, *checkbox);
            entity.Set<MarkerCheckboxPreview>();
            ExtensionsInput::SetEntityInputTarget(_world, entity, layer, checkbox->Transform(),
                                                  checkbox->Transform(), true);
            checkbox->SetCheckedState(false, true, false, true, true);
        }
    }

private:
    /// A filter does not yet hold the entities made in this same frame, so the images are handed in.
    void ShowPicture(const std::vector<EcsEntity>& images) {
        const EcsEntity picture =
            _world.Filter().With<MarkerPictureLevel, ComponentPictureLevelContainer>().First();
        // The failure is reported and the images stay without a texture request; the checkboxes
        // are still set up afterwards.
        if (!picture) return RirEreruv::Exception("Couldn't update system, entityPictureLevel doesn't exist");
        const auto& texture = picture.Get<ComponentPictureLevelContainer>().ContainerLevelPicture.Texture;
        for (const EcsEntity& image : images)
            _world.Publish(RequestTextureUpdate{.Entity = image, .Value = texture});
    }

    EcsWorld& _world;
    IProviderZoneInputLayer& _providerZoneInputLayer;
    WindowWidgets* _window;
};

// Turns a press of the checkbox into a request for the preview and a report of it. It does not
// touch the images itself, so hiding by a release elsewhere takes the same path.
class SystemCheckboxPreview final : public IEcsSystem {
public:
    explicit SystemCheckboxPreview(EcsWorld& world)
        : _world(world), _toggled(world.Filter().With<MarkerCheckboxPreview, SignalCheckboxInvoked>()) {}

    void OnUpdate(float) override {
        for (const EcsEntity checkbox : _toggled) {
            const bool value = checkbox.Get<SignalCheckboxInvoked>().Value;
            _world.Publish(RequestPreviewSetActive{value});
            // Raised here and not where the request is applied, so that a preview hidden by a
            // release outside is not reported as a toggle.
            _world.Raise(EventPuzzlePreviewUserToggle{value});
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _toggled;
};

/// A release outside the checkbox hides the preview, in the frame of the release.
class SystemPreviewHideOnInput final : public IEcsSystem {
public:
    SystemPreviewHideOnInput(EcsWorld& world, IViewCamera& viewCamera)
        : _world(world),
          _viewCamera(viewCamera),
          _shown(world.Filter().With<MarkerViewPuzzlePreview, ComponentViewWindowObjectActive>()),
          _checkboxes(world.Filter().With<MarkerCheckboxPreview>()) {}

    void OnUpdate(float) override {
        // While the preview is hidden, releases are ignored, so ordinary play on the board
        // publishes no requests here.
        if (_shown.IsEmpty()) return;
        const auto& pointer = _world.Scheduled<EventMouseHeldInput>();
        const EcsEntity checkbox = _checkboxes.First();
        if (pointer.IsEmpty() || !checkbox) return;
        const auto* viewport = checkbox.TryGet<ComponentInputTargetViewport>();
        // If the checkbox has a viewport for its input, that area decides what counts as outside;
        // otherwise the checkbox's own rectangle does.
        const EcsEntity area = viewport ? viewport->EntityViewport : checkbox;
        for (const EventMouseHeldInput& sample : pointer) {
            // A frame can hold several pointer samples, and only those that end a press matter. A
            // release inside the area is left to the checkbox, whose own toggle already asks for
            // the new state.
            if (sample.mouseUp && !Contains(area, sample.positionScreenMouse))
                _world.Publish(RequestPreviewSetActive{false});
        }
    }

private:
    // An area without a rectangle contains no point, so every release then counts as outside and
    // hides the preview.
    bool Contains(EcsEntity area, Vector2 positionScreen) const {
        const auto* rect = area.TryGet<ComponentRectNode>();
        return rect && rect->ContainsScreenPoint(positionScreen, _viewCamera);
    }

    EcsWorld& _world;
    IViewCamera& _viewCamera;
    EcsFilter _shown;
    EcsFilter _checkboxes;
};

// The single place where a request takes effect, which keeps picture, input and checkbox in
// agreement whichever system asked.
class SystemPuzzlePreview final : public IEcsSystem {
public:
    explicit SystemPuzzlePreview(EcsWorld& world)
        : _world(world),
          _images(world.Filter().With<MarkerViewPuzzlePreview>()),
          _checkboxes(world.Filter().With<MarkerCheckboxPreview>()) {}

    void OnUpdate(float) override {
        for (const RequestPreviewSetActive& request : _world.Consume<RequestPreviewSetActive>()) {
            // The input request sits inside the image loop on purpose of effect: without a preview
            // image nothing covers the board, and its input is left as it is. A request of true
            // turns the input targets off and the image on; false does the reverse.
            for (const EcsEntity image : _images) {
                // While the picture shows, nothing of the board can be touched.
                _world.Publish(RequestInputTargetsSetActive{.Value = !request.Value});
                _world.Publish(RequestWindowObjectActivity{.Entity = image, .Value = request.Value});
            }
            for (const EcsEntity checkbox : _checkboxes) {
                // Brings the checkbox in line when the preview was hidden by a release elsewhere;
                // after a press of the checkbox itself it repeats the state already chosen.
                _world.Publish(RequestCheckboxState{
                    .Entity = checkbox, .State = request.Value, .Call = false, .CheckGroup = true});
            }
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _images;
    EcsFilter _checkboxes;
};

using SystemPuzzlePreviewAnalytics =
    SystemGameToggleAnalytics<EventPuzzlePreviewUserToggle, EventAnalyticGamePreview>;

}  // namespace

void InstallerGamePuzzlePreview::InstallBindings(Container& container) {
    BindSystems<InitializerViewPuzzlePreview, SystemCheckboxPreview, SystemPreviewHideOnInput,
                SystemPuzzlePreview>(container);
}

// Kept apart from the preview's own systems, which work the same without the reports.
void InstallerGamePuzzlePreviewAnalytics::InstallBindings(Container& container) {
    BindSystem<SystemPuzzlePreviewAnalytics>(container);
}

}  // namespace jigsaw::inline features
