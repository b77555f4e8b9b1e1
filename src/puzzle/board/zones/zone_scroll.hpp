// The tray as a zone. It takes single pieces only, and shows an item in place of each one's own view.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "engine/di/installer.hpp"
#include "puzzle/board/assembly/view_zone_input.hpp"
#include "puzzle/board/tray/view_scroll_puzzles.hpp"
#include "ui/windows/core/layout_node.hpp"

namespace jigsaw::inline puzzle {

/// The piece opens no gap when it hovers over the tray. Entering the tray removes it.
struct MarkerIgnoreScrollCreateEmptyItem {};

/// The piece is on its way back to the tray because the player recalled all loose pieces.
struct MarkerProcessReturnPuzzle {};

struct SignalAttachedToScroll {};
struct SignalDetachedFromScroll {};

class ViewZoneInputScroll final : public ViewZoneInput {
public:
    static void Describe(Fields<ViewZoneInputScroll>& fields);

    Handle<ViewScrollPuzzles> viewScrollPuzzles;
};

/// The scene's tray zones. The searches give null when there is no such zone.
class IContainerScrollsZones {
public:
    virtual ~IContainerScrollsZones() = default;

    virtual ViewZoneInputScroll* FindViewZoneById(const std::string& zoneId) const = 0;
    /// Those that are active, in their order. The same list every time, good until the next call.
    virtual const std::vector<ViewZoneInputScroll*>& GetViewZonesActive() = 0;
    virtual const std::vector<Handle<ViewZoneInputScroll>>& GetViewZones() const = 0;
    /// The first whose list holds the piece.
    virtual ViewZoneInputScroll* GetViewZonePuzzleAttached(EcsEntity entity) const = 0;
};

/// On an object of the scene, with the tray zones in the order that they are asked.
class ContainerScrollsZones final : public Component, public IContainerScrollsZones {
public:
    static void Describe(Fields<ContainerScrollsZones>& fields);

    std::vector<Handle<ViewZoneInputScroll>> zones;

    /// Files the zones by id, a later one in place of an earlier one with the same id.
    void InitializeScrolls();

    ViewZoneInputScroll* FindViewZoneById(const std::string& zoneId) const override;
    const std::vector<ViewZoneInputScroll*>& GetViewZonesActive() override;
    const std::vector<Handle<ViewZoneInputScroll>>& GetViewZones() const override { return zones; }
    ViewZoneInputScroll* GetViewZonePuzzleAttached(EcsEntity entity) const override;

    /// Also in `zones`.
    bool TryGetZoneById(const std::string& zoneId, ViewZoneInputScroll*& view) const {
        view = FindViewZoneById(zoneId);
        return view;
    }

protected:
    void OnAwake() override { InitializeScrolls(); }

private:
    OrderedMap<std::string, ViewZoneInputScroll*> _mapViewsZones;
    std::vector<ViewZoneInputScroll*> _bufferZonesActive;
};

/// Where a piece lies over one tray list.
struct ExtensionsViewScroll {
    /// Measured to the middle of each item. Null when the list shows none.
    static ViewHolderScrollItemPuzzle* GetViewHolderClosest(const ViewScrollPuzzles& viewScrollPuzzles,
                                                            Vector2 puzzlePositionWorld);
    /// The index of the item whose place a piece there would take; -1 beyond the last.
    static int FindPlaceIndexForPosition(const ViewScrollPuzzles& viewScrollPuzzles,
                                         Vector2 puzzlePositionWorld);
};

/// Must come before the board's installer.
class InstallerViewZoneInputScroll final : public Installer {
public:
    static void Describe(Fields<InstallerViewZoneInputScroll>& fields);
    void InstallBindings(Container& container) override;

    /// Within the game window's layout.
    LayoutNode<ContainerScrollsZones> containerScrollsZones;
};

struct InstallerSystemsZoneInputScroll : FeatureInstaller<InstallerSystemsZoneInputScroll> {
    void InstallBindings(Container& container);
};

/// The sounds of taking a piece from the tray and of putting one back.
struct InstallerSystemsInputAudio : FeatureInstaller<InstallerSystemsInputAudio> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
