// The tray in the puzzle's world. A piece in the tray takes no touches; the entity of its item view does.
#pragma once

#include <vector>

#include "engine/di/installer.hpp"
#include "engine/scene/context.hpp"
#include "puzzle/board/tray/view_scroll_puzzles.hpp"
#include "ui/windows/core/layout_node.hpp"

namespace jigsaw::inline puzzle {

/// On an entity that lives while its item view is in use.
struct MarkerScrollPuzzlesItem {
    Handle<puzzle::ViewScrollPuzzles> ViewScrollPuzzles;
    Handle<puzzle::ViewScrollItemPuzzle> ViewScrollItemPuzzle;
};

/// The scene's tray lists.
class IContainerViewScrolls {
public:
    virtual ~IContainerViewScrolls() = default;

    virtual const std::vector<Handle<ViewScrollPuzzles>>& GetScrollsAll() const = 0;
    /// Empties every list, in order.
    virtual void ClearScrolls() = 0;
};

/// On an object of the game scene, with its tray lists.
class ContainerViewScrolls final : public Component, public IContainerViewScrolls {
public:
    static void Describe(Fields<ContainerViewScrolls>& fields);

    std::vector<Handle<ViewScrollPuzzles>> scrolls;

    const std::vector<Handle<ViewScrollPuzzles>>& GetScrollsAll() const override { return scrolls; }
    void ClearScrolls() override;
};

/// Binds the scene's tray lists, and how large a piece is in them.
class InstallerViewPuzzleScroll final : public Installer {
public:
    static void Describe(Fields<InstallerViewPuzzleScroll>& fields);
    void InstallBindings(Container& container) override;

private:
    /// Within the game window's layout.
    LayoutNode<ContainerViewScrolls> containerViewScrolls;
};

struct InstallerSystemsPuzzleScroll : FeatureInstaller<InstallerSystemsPuzzleScroll> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline puzzle
