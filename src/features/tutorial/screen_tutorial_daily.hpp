// The one-time tutorial that points at the daily puzzles' tab, once the player has completed enough puzzles
// and has never opened that page.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/handle.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline ui {
class WindowWidgets;
}

namespace jigsaw::inline features {

struct KeysScreenTutorialDaily {
    static constexpr auto KeyScreenTutorialDaily = "screen_tutorial_daily";
    static constexpr auto KeyHandler = "tutorial_daily";
};

/// The daily tab, or the element that should hold it, is not on the focused main screen.
class ExceptionInteractableTutorialDailyNotFound : public std::runtime_error {
public:
    explicit ExceptionInteractableTutorialDailyNotFound(const std::string& componentTagId)
        : std::runtime_error(componentTagId), componentTagId(componentTagId) {}

    std::string componentTagId;
};

class ICommandShowScreenTutorialDaily {
public:
    virtual ~ICommandShowScreenTutorialDaily() = default;

    /// It is due and nothing holds it off.
    virtual bool ShouldInvoke() const = 0;
    /// Shows it and waits for its end. Throws `ExceptionInteractableTutorialDailyNotFound` when the main
    /// screen does not have the focus or lacks the tab.
    virtual Task<Handle<WindowWidgets>> Invoke() = 0;
};

/// Holds the tutorial off, for as long as any blocker is registered; any address identifies one. The first
/// block closes a showing tutorial unfinished, and lifting the last shows it again while it is still due.
class IBlockerCommandShowScreenTutorialDaily {
public:
    virtual ~IBlockerCommandShowScreenTutorialDaily() = default;

    virtual void AddBlock(const void* blocker) = 0;
    virtual void RemoveBlock(const void* blocker) = 0;
};

/// Into the project's container: the command under both contracts and its conditions.
struct InstallerScreenTutorialDaily : FeatureInstaller<InstallerScreenTutorialDaily> {
    void InstallBindings(Container& container);
};

/// The tutorial's handler of the dialogs flow.
struct InstallerHandlerShowTutorialDaily : FeatureInstaller<InstallerHandlerShowTutorialDaily> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
