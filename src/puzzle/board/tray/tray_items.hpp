// The tray in the puzzle's world. A piece in the tray takes no touches; the entity of its item view does.
#pragma once

#include <vector>

#include "engine/scene/context.hpp"
#include "puzzle/board/tray/view_scroll_puzzles.hpp"

namespace jigsaw::inline puzzle {

/// On an entity that lives while its item view is in use.
struct MarkerScrollPuzzlesItem {
    Handle<puzzle::ViewScrollPuzzles> ViewScrollPuzzles;
    Handle<puzzle::ViewScrollItemPuzzle> ViewScrollItemPuzzle;
};

class IContainerViewScrolls {
public:
    virtual ~IContainerViewScrolls() = default;

    virtual const std::vector<Handle<ViewScrollPuzzles>>& GetScrollsAll() const = 0;
    virtual void ClearScrolls() = 0;
};

/// Names the scene's trays.
class InstallerViewPuzzleScroll final : public Installer, public IContainerViewScrolls {
public:
    static void Describe(Fields<InstallerViewPuzzleScroll>& fields);
    void InstallBindings(Container& container) override;

    const std::vector<Handle<ViewScrollPuzzles>>& GetScrollsAll() const override { return _scrolls; }
    void ClearScrolls() override;

private:
    std::vector<Handle<ViewScrollPuzzles>> _scrolls;
};

struct InstallerSystemsPuzzleScroll {
    static void Install(Container& container);
};

}  // namespace jigsaw::inline puzzle
