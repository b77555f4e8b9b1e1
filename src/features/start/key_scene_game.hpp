/*
 * Holds the string names shared between code and the game scene: the states of its graph and the
 * elements of its screen. Nothing here has behaviour; the text of each constant is what gets
 * matched, so the C++ name may change freely, while a changed text must change wherever that state
 * or element is named.
 */
#pragma once

namespace jigsaw::inline features {

/// The states of the game scene's graph. The world runs only in the first.
struct KeyStateSceneGame {
    // Written as plain character pointers, so compare them by content, for example through
    // std::string_view, and not with == between two pointers.
    static constexpr auto StateGamePlaying = "StateGamePlaying";
    static constexpr auto StateGamePause = "StateGamePause";
    static constexpr auto StateGameRestart = "StateGameRestart";
    static constexpr auto StateGameEnd = "StateGameEnd";
    static constexpr auto StateCompletePuzzle = "StateCompletePuzzle";
};

/// The ids by which the puzzle's world finds the parts of the game screen.
struct KeyWindowGameElement {
    // Each id has to be unique within the screen for a lookup to be unambiguous. Several
    // backgrounds come as a pair, such as image_background_solid and
    // image_background_solid_overlap, which are two separate elements with ids of their own.
    static constexpr auto ImagePreview = "image_preview";
    static constexpr auto ImageBackgroundAssembly = "image_background_assembly";
    static constexpr auto ImageBackgroundAssemblyOverlap = "image_background_assembly_overlap";
    static constexpr auto ButtonReturnPuzzles = "button_return_puzzles";
    static constexpr auto CheckboxFrame = "checkbox_frame";
    static constexpr auto CheckboxPreview = "checkbox_preview";
    static constexpr auto CheckboxBackground = "checkbox_background";
    static constexpr auto ButtonPause = "button_pause";
    static constexpr auto ButtonFinal = "button_final";
    static constexpr auto ButtonZoom = "button_zoom";
    static constexpr auto CheckboxAutoAssembly = "checkbox_auto_assembly";
    static constexpr auto ButtonAttachOne = "button_attach_one";
    static constexpr auto ImageBackgroundScroll = "image_background_scroll";
    static constexpr auto ImageBackgroundScrollOverlap = "image_background_scroll_overlap";
    static constexpr auto ImageBackgroundSolid = "image_background_solid";
    static constexpr auto ImageBackgroundSolidOverlap = "image_background_solid_overlap";
    static constexpr auto ComponentMenuBackground = "component_menu_background";
    static constexpr auto ImageBackground = "image_background";
    static constexpr auto ImageBackgroundOverlap = "image_background_overlap";
    static constexpr auto ComponentAppbar = "component_appbar";
};

}  // namespace jigsaw::inline features
