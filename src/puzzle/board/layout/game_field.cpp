/*
 * Requests a new layout of the game field and fits the field's content to it. A request goes out
 * when the level awakes and when the device turns or changes its resolution. While an entity
 * carries ComponentLayoutConsiderLayouts, the tray's height and the board's shape are written into
 * all candidate layouts. Once SignalLayoutReformat tells that a layout was applied, the pieces are
 * placed and sized anew from the board's rectangle. The installers are separate so that the
 * adjustments can be bound before the layout is applied and the restoring after it.
 */
#include "puzzle/board/layout/game_field.hpp"

#include "ecs/device/device_changes.hpp"
#include "ecs/transformable/transformable.hpp"
#include "ecs/world/bind_systems.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/fitters.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/screen.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/board/layout/layout_systems.hpp"
#include "puzzle/pieces/piece.hpp"
#include "puzzle/play/find_single.hpp"
#include "puzzle/play/picture_level.hpp"

namespace jigsaw::inline puzzle {
namespace {

// Holds for a screen of 1920 by 1080. A square screen does not count as wide, because the
// comparison is strict.
class ConditionScreenWide final : public ConditionAsset<> {
public:
    bool IsSatisfied() const override { return Screen::Size().x > Screen::Size().y; }
};

JIGSAW_TYPE(ConditionScreenWide);

/// The node of that id in each candidate layout that has one.
std::vector<INodeLayoutField*> CandidateNodes(EcsEntity entityLayout, std::string_view id) {
    // Layouts without the node are skipped, so the list can be shorter than the layouts or empty,
    // and its positions do not match theirs. The entity must have ComponentLayoutConsiderLayouts.
    // The pointers are borrowed from the layouts and are not meant to be kept.
    std::vector<INodeLayoutField*> nodes;
    entityLayout.Get<ComponentLayoutConsiderLayouts>().layouts.ForEach(
        [&](const Handle<ILayoutField>& layout) {
            if (INodeLayoutField* node = layout->GetNode(id)) nodes.push_back(node);
        });
    return nodes;
}

// Asks for the first layout, which would otherwise wait until the device turned or was resized.
class InitializerFormatField final : public IEcsInitializer {
public:
    explicit InitializerFormatField(EcsWorld& world) : _world(world) {}

    void OnAwake() override { _world.Publish<RequestLayoutFormatField>(); }

private:
    EcsWorld& _world;
};

class SystemRequestFormatFieldOnDeviceChange final : public IEcsSystem {
public:
    // The systems of this feature all answer true here, so that a change of the device is followed
    // through from the request to the restored pieces by systems that agree on when they run.
    bool UpdatesWhileHeld() const override { return true; }
    explicit SystemRequestFormatFieldOnDeviceChange(EcsWorld& world)
        : _world(world),
          _turned(world.Filter().With<SignalDeviceOrientationChange>()),
          _resized(world.Filter().With<SignalDeviceResolutionChange>()) {}

    void OnUpdate(float) override {
        // Leaves before the search below in ordinary updates. A turn that also changes the
        // resolution sets off both filters but gives a single request.
        if (_turned.IsEmpty() && _resized.IsEmpty()) return;
        if (FindSingle(_world.Filter().With<MarkerLayout>(), "entityLevel")) {
            _world.Publish<RequestLayoutFormatField>();
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _turned;
    EcsFilter _resized;
};

struct ConfigFieldScroll {
    /// The tray's height, in heights of its items.
    float factorSizeScroll = 1;
};

// Sizes the tray's node by the height of the tray's items. It writes to each candidate and not to
// a chosen one, so the height is in place whichever layout is picked.
class SystemLayoutAdjustScrollSize final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    SystemLayoutAdjustScrollSize(EcsWorld& world, const IConfigFormattingField& elements,
                                 ConfigFieldScroll config)
        : _considering(world.Filter().With<ComponentLayoutConsiderLayouts>()),
          _elements(elements),
          _config(config) {}

    void OnUpdate(float) override {
        const EcsEntity entity = _considering.First();
        if (!entity) return;
        const auto* tray = dynamic_cast<ViewElementFieldScroll*>(
            ExtensionsconfigFormattingField::GetElementById(_elements, KeyLayoutNodes::Scroll));
        // Null both when there is no such element and when it is of another type; the candidates
        // then keep the sizes they have.
        if (!tray) return;

        const float height = _config.factorSizeScroll * tray->ViewScrollPuzzles().GetSizeViewPuzzle().y;
        for (INodeLayoutField* node : CandidateNodes(entity, KeyLayoutNodes::Scroll)) {
            // Only the height is derived. The width is read first and written back, since both
            // setters below it and the size delta need the pair.
            const float width = node->RectLayout().SizeDelta().x;
            // A node with a layout element also gets the size as its preferred one, so that a
            // parent which arranges its children by preferred size agrees with the rectangle.
            if (LayoutElement* element = node->LayoutElement()) {
                element->SetPreferredWidth(width);
                element->SetPreferredHeight(height);
            }
            node->RectLayout().SetSizeDelta({width, height});
        }
    }

private:
    EcsFilter _considering;
    const IConfigFormattingField& _elements;
    ConfigFieldScroll _config;
};

/// Gives the board the picture's shape.
class SystemLayoutAdjustPuzzleRatio final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    explicit SystemLayoutAdjustPuzzleRatio(EcsWorld& world)
        : _considering(world.Filter().With<ComponentLayoutConsiderLayouts>()),
          _pictures(world.Filter().With<ComponentPictureLevelContainer>()) {}

    void OnUpdate(float) override {
        const EcsEntity entity = _considering.First();
        // The picture is searched for only while layouts are being considered, which spares the
        // search in all other updates.
        const EcsEntity picture = entity ? FindSingle(_pictures, "entityLevel") : EcsEntity();
        if (!picture) return;

        const float ratio = picture.Get<ComponentPictureLevelContainer>().ContainerLevelPicture.AspectRatio;
        for (const INodeLayoutField* node : CandidateNodes(entity, KeyLayoutNodes::Field)) {
            // A candidate whose field node has no fitter keeps its own shape.
            if (auto* fitter = node->GetComponent<AspectRatioFitter>()) fitter->SetAspectRatio(ratio);
        }
    }

private:
    EcsFilter _considering;
    EcsFilter _pictures;
};

/// A piece on its way somewhere is put at its goal: whoever waits for it to land would otherwise wait for
/// ever.
class SystemRestorePuzzlePositionOnLayout final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    explicit SystemRestorePuzzlePositionOnLayout(EcsWorld& world)
        : _world(world),
          _reformatted(world.Filter().With<SignalLayoutReformat>()),
          _onBoard(world.Filter().With<MarkerPuzzle, ComponentPuzzleOnAssembly>()) {}

    void OnUpdate(float) override {
        if (_reformatted.IsEmpty()) return;
        for (const EcsEntity piece : _onBoard) {
            // The resting position is a fraction of the board, so it outlives a change of the
            // board's size: 0.25 lies 200 from the left edge of a board 800 wide, and 100 from
            // that of one 400 wide. Only pieces on the board are placed here.
            _world.Publish(RequestUpdatePositionAssembly{piece, GetRestingPosition(piece)});
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _reformatted;
    EcsFilter _onBoard;
};

// Resizes all pieces after a new layout, those in the tray included, as their size is derived from
// the board wherever they are.
class SystemRestorePuzzleSizeOnLayout final : public IEcsSystem {
public:
    bool UpdatesWhileHeld() const override { return true; }
    SystemRestorePuzzleSizeOnLayout(EcsWorld& world, IViewAssembly& viewAssembly)
        : _world(world),
          _reformatted(world.Filter().With<SignalLayoutReformat>()),
          _viewAssembly(viewAssembly) {}

    void OnUpdate(float) override {
        if (_reformatted.IsEmpty()) return;
        for (const EcsEntity piece : _world.Filter().With<MarkerPuzzle>()) {
            // GetSizeViewPuzzle reads the board's current size, so this must run after the layout
            // was applied; before that it would bring back the old size.
            _world.Publish(RequestUpdateSizeLocal{piece, _viewAssembly.GetSizeViewPuzzle(piece)});
        }
    }

private:
    EcsWorld& _world;
    EcsFilter _reformatted;
    IViewAssembly& _viewAssembly;
};

}  // namespace

void ViewElementFieldScroll::Describe(Fields<ViewElementFieldScroll>& fields) {
    fields.Base<ViewElementField>();
    fields("viewScrollPuzzles", &ViewElementFieldScroll::viewScrollPuzzles).Required();
}

void ViewElementFieldScroll::SetActive(bool value) {
    ViewElementField::SetActive(value);
    // The scroll view is a component of its own, so it is switched along with the element.
    viewScrollPuzzles->SetActive(value);
}

void ViewElementFieldScroll::ApplyNode(const INodeLayoutField& node) {
    // The node is applied first, so that the scroll view updates its orientation with the new
    // layout in place.
    ViewElementField::ApplyNode(node);
    viewScrollPuzzles->UpdateOrientation();
}

JIGSAW_TYPE(ViewElementFieldScroll);

void InstallerSystemsFormatField::InstallBindings(Container& container) {
    // The field's layout is initialized ahead of the first request to format it.
    BindSystems<InitializerFieldLayout, InitializerFormatField, SystemRequestFormatFieldOnDeviceChange>(
        container);
}

void InstallerSystemsFormatScrollAdjustBeforeApply::InstallBindings(Container& container) {
    // Replaces the default factor of 1: with items 200 high the tray becomes 300 high.
    BindSystem<SystemLayoutAdjustScrollSize>(container).WithArguments(ConfigFieldScroll{1.5f});
}

void InstallerSystemsFormatPuzzleAdjustBeforeApply::InstallBindings(Container& container) {
    BindSystem<SystemLayoutAdjustPuzzleRatio>(container);
}

void InstallerSystemsFormatPuzzleAdjustAfterApply::InstallBindings(Container& container) {
    // Both systems wait for SignalLayoutReformat and read the board's rectangle or fractions of
    // it, so they belong after the step that applies the layout.
    BindSystems<SystemRestorePuzzlePositionOnLayout, SystemRestorePuzzleSizeOnLayout>(container);
}

}  // namespace jigsaw::inline puzzle
