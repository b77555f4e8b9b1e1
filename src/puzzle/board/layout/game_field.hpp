// The game screen's use of field layouts: when it is laid out, how large the tray and the board ask to be,
// and how the pieces follow.
#pragma once

#include "engine/di/installer.hpp"
#include "puzzle/board/layout/layout_field.hpp"
#include "puzzle/board/tray/view_scroll_puzzles.hpp"

namespace jigsaw::inline puzzle {

struct KeyLayoutNodes {
    static constexpr auto Field = "field";
    static constexpr auto Scroll = "scroll";
    static constexpr auto ViewportAssembly = "viewport_assembly";
    static constexpr auto ZoneInputScroll = "zone_input_scroll";
    static constexpr auto Appbar = "appbar";
    static constexpr auto Banner = "banner";
    static constexpr auto SpaceAboveBanner = "space_above_banner";
    static constexpr auto SpaceBottom = "space_bottom";
    static constexpr auto Screen = "screen";
    static constexpr auto InputSpaceAboveScroll = "input_space_above_scroll";
};

class ViewElementFieldScroll final : public ViewElementField {
public:
    static void Describe(Fields<ViewElementFieldScroll>& fields);

    Handle<puzzle::ViewScrollPuzzles> viewScrollPuzzles;

    ViewScrollPuzzles& ViewScrollPuzzles() const { return *viewScrollPuzzles; }

    void SetActive(bool value) override;
    void ApplyNode(const INodeLayoutField& node) override;
};

/// Lays the field out at the start, and again when the screen has changed.
struct InstallerSystemsFormatField : FeatureInstaller<InstallerSystemsFormatField> {
    void InstallBindings(Container& container);
};

struct InstallerSystemsFormatScrollAdjustBeforeApply
    : FeatureInstaller<InstallerSystemsFormatScrollAdjustBeforeApply> {
    void InstallBindings(Container& container);
};

struct InstallerSystemsFormatPuzzleAdjustBeforeApply
    : FeatureInstaller<InstallerSystemsFormatPuzzleAdjustBeforeApply> {
    void InstallBindings(Container& container);
};

struct InstallerSystemsFormatPuzzleAdjustAfterApply
    : FeatureInstaller<InstallerSystemsFormatPuzzleAdjustAfterApply> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
