/*
 * Describes the game screen's settings as JSON fields, with bounds on the numbers, and binds them
 * as a remote value. After the fields are loaded, a last check compares the zooms with one another
 * and refuses a record whose starting zoom does not fit. The rest of the game can ask the record
 * for the greatest zoom of a cutting, or read the drag settings through a small service that hides
 * the record.
 */
#include "puzzle/play/config_screen_game.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "engine/reflect/json.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/remote_bounds.hpp"

namespace jigsaw::inline puzzle {
namespace {

// Holds a reference to the provider and reads its value on each call, so it keeps no copy that
// could grow stale. The provider must outlive it.
class ServiceConfigDragPuzzle final : public IServiceConfigDragPuzzle {
public:
    explicit ServiceConfigDragPuzzle(IProviderValue<ConfigScreenGame>& config) : _config(config) {}

    bool IsEnabledPuzzleOffsetOnDetachFromScroll() const override {
        return _config.Value().enablePuzzleOffsetOnDetachFromScroll;
    }

    float GetOffsetDragInPercentOfPuzzleSize() const override {
        return _config.Value().offsetPuzzleDragInPercentOfPuzzleSize;
    }

private:
    IProviderValue<ConfigScreenGame>& _config;
};

}  // namespace

void ConfigCuttingZoom::Describe(Fields<ConfigCuttingZoom>& fields) {
    // The JSON name is `size`, but the value is a number of pieces, which `GetZoomMax` looks for
    // exactly.
    fields("size", &ConfigCuttingZoom::countPieces).Within(1, remote_bounds::MostPieces);
    fields("zoom_max", &ConfigCuttingZoom::zoomMax).Within(remote_bounds::LeastZoom, remote_bounds::MostZoom);
}

void ConfigLayoutGame::Describe(Fields<ConfigLayoutGame>& fields) {
    fields("space_above_banner", &ConfigLayoutGame::spaceAboveBanner)
        .Within(0, remote_bounds::MostLayoutSpace);
}

void ConfigPuzzleReturn::Describe(Fields<ConfigPuzzleReturn>& fields) {
    fields("active", &ConfigPuzzleReturn::active);
    fields("dialog_show", &ConfigPuzzleReturn::showDialog);
}

void ConfigPuzzleRotation::Describe(Fields<ConfigPuzzleRotation>& fields) {
    fields("active", &ConfigPuzzleRotation::active);
    fields("need_puzzles_complete", &ConfigPuzzleRotation::minLevelsCompleted)
        .Within(0, remote_bounds::MostCount);
}

void ConfigScreenGame::ConfigGameBackground::Describe(Fields<ConfigGameBackground>& fields) {
    fields("active", &ConfigGameBackground::active);
}

void ConfigScreenGame::Describe(Fields<ConfigScreenGame>& fields) {
    fields("fixing_single_frame_fragments", &ConfigScreenGame::fixingSingleFrameFragments);
    fields("zoom_gestures_active", &ConfigScreenGame::zoomGesturesActive);
    fields("zoom_min", &ConfigScreenGame::zoomMin).Within(remote_bounds::LeastZoom, remote_bounds::MostZoom);
    // Each entry is bounded by its own `Describe`. Neither the order of the entries nor a repeated
    // piece count is checked.
    fields("zoom_max_settings", &ConfigScreenGame::configCuttings);
    fields("zoom_initial", &ConfigScreenGame::zoomInitial)
        .Within(remote_bounds::LeastZoom, remote_bounds::MostZoom);
    fields("active_align_on_grid", &ConfigScreenGame::activeAlignOnGrid);
    // Beyond a whole cell, a piece would join or lock a cell away from its place.
    fields("free_movement_block_percent", &ConfigScreenGame::freeMovementBlockPercent).Within(0, 1);
    fields("free_movement_connect_percent", &ConfigScreenGame::freeMovementConnectPercent).Within(0, 1);
    fields("puzzle_groups_sort_by_count_puzzles", &ConfigScreenGame::groupsSortByCountPuzzles);
    fields("layout_game", &ConfigScreenGame::layoutGame);
    fields("enable_puzzle_offset_on_detach_from_scroll",
           &ConfigScreenGame::enablePuzzleOffsetOnDetachFromScroll);
    // From the piece's centre at the finger to one and a half of its heights above it.
    fields("offset_puzzle_drag_percent_of_size", &ConfigScreenGame::offsetPuzzleDragInPercentOfPuzzleSize)
        .Within(-0.5, 1);
    fields("return_puzzles", &ConfigScreenGame::puzzleReturn);
    fields("background_change", &ConfigScreenGame::configGameBackground);
    fields("rotate", &ConfigScreenGame::configRotation);
    // Runs once the fields are filled in, because it compares values that the bounds above can
    // only judge one at a time.
    fields.AfterLoad(&ConfigScreenGame::RefuseZoomsOutOfOrder);
}

void ConfigScreenGame::RefuseZoomsOutOfOrder() const {
    // A board would start beyond the zooms that a pinch may reach, and jump at the first one.
    const bool isWithinEveryMax = std::ranges::all_of(
        configCuttings, [this](const ConfigCuttingZoom& cutting) { return zoomInitial <= cutting.zoomMax; });
    // Equal values pass, and an empty list of cuttings leaves only `zoomMin` to check. With a
    // minimum of 1, a start of 1.5 and maxima of 2 and 1.2, the record is refused because of the
    // 1.2, even if that cutting is never played. A record that passes also has its minimum at or
    // below each maximum, as the start lies between them.
    if (zoomInitial < zoomMin || !isWithinEveryMax)
        throw JsonError("zoom_initial: it lies outside zoom_min and a zoom_max");
}

// Only an exact piece count matches, with nothing worked out between entries: given entries for 36
// and 100, asking for 64 returns 0. The caller must take 0 as "no entry" and not as a zoom. If a
// count is listed twice, the first entry wins.
float ConfigScreenGame::GetZoomMax(int countPieces) const {
    const auto entry = std::ranges::find(configCuttings, countPieces, &ConfigCuttingZoom::countPieces);
    return entry == configCuttings.end() ? 0 : entry->zoomMax;
}

using RemoteConfigScreenGame = RemoteConfigValueSerializableJson<ConfigScreenGame>;
JIGSAW_TYPE(RemoteConfigScreenGame);

void InstallerGameConfiguration::InstallBindings(Container& container) {
    ExtensionsContainer::BindRemoteValue<RemoteConfigScreenGame>(container,
                                                                 KeyRemoteConfig::VqScreenGameSettings);
    // The service receives its settings through `IProviderValue<ConfigScreenGame>`, so a provider
    // for that record has to be available when the service is made.
    container.Bind<ServiceConfigDragPuzzle>().As<IServiceConfigDragPuzzle>();
}

}  // namespace jigsaw::inline puzzle
