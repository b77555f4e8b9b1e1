// The puzzle's world. Its initialisers start, and its systems run in each frame, in the order in which they
// are installed here. Much depends on that order: see docs/puzzle.md before moving a line.
#include "app/startup/service_app_pause.hpp"
#include "ecs/device/device_changes.hpp"
#include "ecs/device/device_input.hpp"
#include "ecs/input/gestures.hpp"
#include "ecs/input/pointer.hpp"
#include "ecs/timers/entity_timer.hpp"
#include "ecs/transformable/transformable.hpp"
#include "engine/di/container.hpp"
#include "engine/graph/graph_owner.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/context.hpp"
#include "engine/scene/references.hpp"
#include "features/ads/game_screen/game_banner.hpp"
#include "features/economy/purchases/field_on_purchase.hpp"
#include "features/game_screen/assembly_zoom.hpp"
#include "features/game_screen/auto_assembly.hpp"
#include "features/game_screen/debug_buttons.hpp"
#include "features/game_screen/frame_mode.hpp"
#include "features/game_screen/game_background.hpp"
#include "features/game_screen/part_completed.hpp"
#include "features/game_screen/piece_glow.hpp"
#include "features/game_screen/puzzle_complete.hpp"
#include "features/game_screen/puzzle_preview.hpp"
#include "features/game_screen/puzzle_restart.hpp"
#include "features/game_screen/puzzle_return.hpp"
#include "features/game_screen/return_button.hpp"
#include "features/game_screen/tutorial_rotation.hpp"
#include "features/game_screen/welcome_back.hpp"
#include "features/pause/appbar.hpp"
#include "features/pause/pause.hpp"
#include "features/start/actions_game_world.hpp"
#include "puzzle/board/assembly/align.hpp"
#include "puzzle/board/assembly/align_to_connect.hpp"
#include "puzzle/board/assembly/block.hpp"
#include "puzzle/board/assembly/connect.hpp"
#include "puzzle/board/assembly/feedback.hpp"
#include "puzzle/board/assembly/group_drag.hpp"
#include "puzzle/board/assembly/position_assembly.hpp"
#include "puzzle/board/assembly/rotation.hpp"
#include "puzzle/board/assembly/sort_order.hpp"
#include "puzzle/board/assembly/view_assembly.hpp"
#include "puzzle/board/assembly/zone_input.hpp"
#include "puzzle/board/layout/game_field.hpp"
#include "puzzle/board/layout/layout_systems.hpp"
#include "puzzle/board/tray/tray_items.hpp"
#include "puzzle/board/zones/forward_drag.hpp"
#include "puzzle/board/zones/zone_assembly.hpp"
#include "puzzle/board/zones/zone_scroll.hpp"
#include "puzzle/play/level.hpp"
#include "puzzle/play/picture_level.hpp"
#include "puzzle/spawn/create_pieces.hpp"
#include "puzzle/spawn/create_views.hpp"
#include "puzzle/spawn/view_debug.hpp"
#include "puzzle/state/level_events.hpp"
#include "puzzle/state/progress.hpp"
#include "puzzle/state/restore.hpp"
#include "ui/navigation/scene_graph.hpp"
#include "ui/viewmodels/world/interactable_entities.hpp"
#include "ui/viewmodels/world/view_entities.hpp"

namespace jigsaw::inline game {
namespace {

class InstallerSystemsGame final : public Installer {
public:
    static void Describe(Fields<InstallerSystemsGame>& fields) {
        fields("stateMachine", &InstallerSystemsGame::_stateMachine).Required();
    }

    void InstallBindings(Container& container) override {
        InstallerSceneFsm::Install(container, *_stateMachine);

        // The level and its pieces.
        InstallerSystemsDeviceInfo::Install(container);
        InstallerSystemsLevelCore::Install(container);
        InstallerSystemsPictureLevel::Install(container);
        InstallerSystemsPuzzleCore::Install(container);
        InstallerSystemsPuzzleView::Install(container);
        InstallerSystemsPuzzleViewDebug::Install(container);

        // The field's layout.
        InstallerSystemsFormatFieldOnPurchase::Install(container);
        InstallerSystemsFormatField::Install(container);
        InstallerSystemsFormatFieldSetupConsideredLayouts::Install(container);
        InstallerSystemsFormatScrollAdjustBeforeApply::Install(container);
        InstallerSystemsFormatPuzzleAdjustBeforeApply::Install(container);
        InstallerSystemsFormatBannerAdjustBeforeApply::Install(container);
        InstallerSystemsFormatFieldApplyLayout::Install(container);
        InstallerSystemsFormatPuzzleAdjustAfterApply::Install(container);
        InstallerSystemsFormatBannerAdjustAfterApply::Install(container);

        InstallerSystemsPuzzleStateInitialization::Install(container);

        // Input, and the zones that it moves pieces between.
        InstallerSystemsInputGestures::Install(container);
        InstallerSystemsInput::Install(container);
        InstallerSystemsDeviceInput::Install(container);
        InstallerSystemsInputZone::Install(container);
        InstallerSystemsZoneInputScroll::Install(container);
        InstallerSystemsZoneInputAssembly::Install(container);
        InstallerSystemsAssemblyFireDrag::Install(container);
        InstallerSystemsInputAudio::Install(container);
        InstallerSystemsScrollForwardDrag::Install(container);
        InstallerSystemsInputPuzzleForwardDrag::Install(container);
        InstallerSystemsAssemblyZoom::Install(container);
        InstallerSystemsAssemblyZoomAnalytics::Install(container);
        InstallerSystemsCorePuzzleReturn::Install(container);

        // The rules of the board, and the tray's list.
        InstallerSystemsAssemblyCore::Install(container);
        InstallerSystemsAssemblyPuzzleRotation::Install(container);
        InstallerSystemsViewAssembly::Install(container);
        InstallerSystemsDragGroup::Install(container);
        InstallerSystemsAssemblyAlignPuzzle::Install(container);
        InstallerSystemsInputOnAlign::Install(container);
        InstallerSystemsAssemblyRequestConnect::Install(container);
        InstallerSystemsAssemblyPuzzleGroups::Install(container);
        InstallerSystemsPuzzleBlock::Install(container);
        InstallerSystemsAssemblyAlignToConnect::Install(container);
        InstallerSystemsPuzzleStateSaveGroupsSort::Install(container);
        InstallerSystemsGroupSortOrder::Install(container);
        InstallerSystemsPuzzleScroll::Install(container);
        InstallerSystemsScrollEnabledDrag::Install(container);
        InstallerSystemsCheat::Install(container);
        InstallerSystemsBotAutoAssembly::Install(container);

        // What the player sees, hears and feels of it.
        InstallerSystemsAudio::Install(container);
        InstallerSystemsAssemblyHaptic::Install(container);
        InstallerSystemsCreationTransformable::Install(container);
        InstallerSystemsAssemblyUpdatePosition::Install(container);
        InstallerSystemsTransformable::Install(container);
        InstallerSystemsAssemblySyncPosition::Install(container);
        InstallerSystemsTimer::Install(container);
        InstallerSystemsAnimateConnection::Install(container);
        InstallerSystemsLiftPuzzle::Install(container);

        // Saving, and what follows from progress.
        InstallerSystemsAppLifeCycle::Install(container);
        InstallerSystemsPuzzleStateSave::Install(container);
        InstallerSystemsPuzzleComplete::Install(container);
        InstallerSystemsLevelEvents::Install(container);
        InstallerSystemsPuzzleCompleteSceneState::Install(container);
        InstallerSystemsPieceGlow::Install(container);
        InstallerSystemsTutorialRotation::Install(container);
        InstallerGameBackgroundEcsCore::Install(container);
        InstallerGameBackgroundEcsAnalytics::Install(container);

        // The game screen's helpers.
        InstallerGamePuzzleAdCore::Install(container);
        InstallerGamePuzzleAdBanner::Install(container);
        InstallerButtonReturnPuzzles::Install(container);
        InstallerReturnPuzzlesAnalytics::Install(container);
        InstallerGamePuzzleFrame::Install(container);
        InstallerGamePuzzleFrameAnalytics::Install(container);
        InstallerGamePuzzlePreview::Install(container);
        InstallerGamePuzzlePreviewAnalytics::Install(container);
        InstallerGamePuzzleFocusExpand::Install(container);

        // The pause dialog and what its answers lead to.
        InstallerSystemsGamePuzzlePause::Install(container);
        InstallerSystemsGamePartCompleted::Install(container);
        InstallerSystemsGamePuzzleRestart::Install(container);
        InstallerSystemsGameAppbar::Install(container);
        InstallerScreenGameAnalytics::Install(container);

        // After every initialiser that makes buttons or checkboxes of the game screen's: it hooks them up.
        InstallerSystemsInteractables::Install(container);
        // Last, so that what the features ask of the screen's elements shows in the same frame.
        InstallerSystemsViewLooks::Install(container);
    }

private:
    Handle<GraphOwner> _stateMachine;
};

JIGSAW_TYPE(InstallerSystemsGame);

}  // namespace
}  // namespace jigsaw::inline game
