// The remote tuning of the game screen. Its defaults are in
// assets/config/remote/vq_screen_game_settings.yaml.
#pragma once

#include <vector>

#include "app/values/provider_value.hpp"
#include "engine/di/installer.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline puzzle {

struct ConfigCuttingZoom {
    static void Describe(Fields<ConfigCuttingZoom>& fields);

    int countPieces = 0;
    float zoomMax = 0;
};

struct ConfigLayoutGame {
    static void Describe(Fields<ConfigLayoutGame>& fields);

    float spaceAboveBanner = 0;
};

struct ConfigPuzzleReturn {
    static void Describe(Fields<ConfigPuzzleReturn>& fields);

    bool active = false;
    /// Ask before the single pieces go back to the tray.
    bool showDialog = false;
};

struct ConfigPuzzleRotation {
    static void Describe(Fields<ConfigPuzzleRotation>& fields);

    bool active = false;
    int minLevelsCompleted = 0;
};

struct ConfigScreenGame {
    static void Describe(Fields<ConfigScreenGame>& fields);

    struct ConfigGameBackground {
        static void Describe(Fields<ConfigGameBackground>& fields);

        bool active = false;
    };

    /// Any group with a border piece is fixed in its place, not only one with a corner.
    bool fixingSingleFrameFragments = false;
    bool zoomGesturesActive = false;
    float zoomMin = 1;
    std::vector<ConfigCuttingZoom> configCuttings;
    float zoomInitial = 1;
    /// Pieces snap to cells. Otherwise they move freely, and the next two apply: shares of a cell's width.
    bool activeAlignOnGrid = false;
    float freeMovementBlockPercent = 0;
    float freeMovementConnectPercent = 0;
    /// Small groups are drawn above large ones.
    bool groupsSortByCountPuzzles = false;
    ConfigLayoutGame layoutGame;
    /// A piece taken from the tray is held above the finger, with a gap of the next share of its height.
    bool enablePuzzleOffsetOnDetachFromScroll = false;
    float offsetPuzzleDragInPercentOfPuzzleSize = 0;
    ConfigPuzzleReturn puzzleReturn;
    ConfigGameBackground configGameBackground;
    ConfigPuzzleRotation configRotation;

    /// 0 for a count that is not listed.
    float GetZoomMax(int countPieces) const;

private:
    /// Throws JsonError unless `zoomMin` <= `zoomInitial` <= each `zoomMax`.
    void RefuseZoomsOutOfOrder() const;
};

/// Follows the remote value.
class IServiceConfigDragPuzzle {
public:
    virtual ~IServiceConfigDragPuzzle() = default;

    virtual bool IsEnabledPuzzleOffsetOnDetachFromScroll() const = 0;
    virtual float GetOffsetDragInPercentOfPuzzleSize() const = 0;
};

/// For the project container. Binds `IProviderValue<ConfigScreenGame>` too.
struct InstallerGameConfiguration : FeatureInstaller<InstallerGameConfiguration> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
