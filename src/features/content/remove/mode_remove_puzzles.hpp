// Removal mode of my puzzles: the player ticks cards on the page on view and removes them, once confirmed.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct KeyModeRemoveRemovePuzzles {
    /// The list selection of the ticked cards.
    static constexpr const char* SelectionPuzzlesToRemove = "selection_puzzles_to_remove";
    /// Active while the mode is on.
    static constexpr const char* ModifierModeRemovePuzzles = "modifier_remove_puzzles";

    /// The removal mode of each page of my puzzles; another page has none.
    static const std::map<std::string_view, std::string_view> KeyPageToModeRemove;
};

class ICommandShowConfirmationRemovePuzzles {
public:
    virtual ~ICommandShowConfirmationRemovePuzzles() = default;
    /// True when the player confirmed.
    virtual Task<bool> ShowConfirmation(int countPuzzlesToRemove) = 0;
};

/// The commands and labels of the mode, and its confirmation dialog, into the project's container.
struct InstallerModeRemovePuzzles : FeatureInstaller<InstallerModeRemovePuzzles, const Resource&> {
    void InstallBindings(Container& container, const Resource& configViewModelConfirmation);
};

}  // namespace jigsaw::inline features
