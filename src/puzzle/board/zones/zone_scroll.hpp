// The tray as a zone. It takes single pieces only, and shows an item in place of each one's own view.
#pragma once

#include <string>
#include <vector>

#include "puzzle/board/assembly/view_zone_input.hpp"
#include "puzzle/board/tray/view_scroll_puzzles.hpp"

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

/// The searches give null when there is no such zone.
class IContainerScrollsZones {
public:
    virtual ~IContainerScrollsZones() = default;

    virtual const std::vector<Handle<ViewZoneInputScroll>>& GetViewZones() const = 0;
    ViewZoneInputScroll* FindViewZoneById(const std::string& zoneId) const;
    ViewZoneInputScroll* GetViewZonePuzzleAttached(EcsEntity entityPuzzle) const;
};

/// Names the scene's tray zones. Must come before the board's installer.
class InstallerViewZoneInputScroll final : public Installer, public IContainerScrollsZones {
public:
    static void Describe(Fields<InstallerViewZoneInputScroll>& fields);
    void InstallBindings(Container& container) override;

    const std::vector<Handle<ViewZoneInputScroll>>& GetViewZones() const override { return _zones; }

private:
    std::vector<Handle<ViewZoneInputScroll>> _zones;
};

struct InstallerSystemsZoneInputScroll {
    static void Install(Container& container);
};

/// The sounds of taking a piece from the tray and of putting one back.
struct InstallerSystemsInputAudio {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline puzzle
