#pragma once

#include <functional>
#include <string>
#include <vector>

#include "driver/engine_driver.hpp"
#include "engine/core/subscription.hpp"
#include "engine/di/container.hpp"
#include "engine/scene/context.hpp"

namespace jigsaw::inline ui {
class WindowBase;
}

namespace jigsaw::inline driver {

struct PuzzleToOpen {
    int pieces = 36;
    bool rotation = false;
    /// The catalogue's first level, unless it is given.
    std::string levelId;
};

/// Drives the real game. What needs to know its windows or its puzzle belongs here.
class GameDriver final : public EngineDriver {
public:
    GameDriver();

    /// What every start binds into the project's container after the game's own installers: a test's
    /// stand-ins for the plug-ins of a feature.
    std::function<void(Container&)> installProject;
    /// The same before the game's own installers, so that what it binds comes first in a list: a provider
    /// of a test's own that serves a full-screen format in the place of the game's.
    std::function<void(Container&)> installProjectFirst;

    /// Until the last stage of the project's start-up has ended.
    void WaitProjectInitialized();

    /// Until a window of that key is shown and laid out, for at most `limit` seconds.
    WindowBase& WaitWindow(std::string_view key, double limit = 60);
    /// Taps the object of that id, waits for the window of that key as `WaitWindow` does, and lets it settle
    /// for `settle` seconds, so that its buttons answer.
    WindowBase& TapToOpen(std::string_view id, std::string_view key, double settle = 1);
    /// Until none of that key is open, or still to be seen.
    void WaitWindowClosed(std::string_view key);
    /// The keys, in opening order.
    std::vector<std::string> OpenWindows() const;
    /// From now on, after every frame, calls `shown` for each window that has come to be shown and laid out
    /// since the frame before: once for each time it is shown, across restarts.
    void FollowShownWindows(std::function<void(const WindowBase&)> shown);

    /// Does what a level's card on the main screen does, for the catalogue's first level unless given, and
    /// waits for its start screen.
    void OpenLevel(std::string levelId = {});

    /// Goes straight to the game scene, past the start screen, and waits until the puzzle can be played. A
    /// saved board is resumed.
    void OpenPuzzle(PuzzleToOpen puzzle = {});

    /// A service of the project's container.
    template <class T>
    T& Resolve() const {
        return ProjectContainer().Resolve<T>();
    }

    /// From the next start on, the remote side answers the key with this YAML. A map is laid over the key's
    /// default, so it names only what differs; anything else is the whole text.
    void SetRemote(std::string_view key, std::string_view yaml);

    /// The analytics events sent in this run and not yet taken, all or those of one id, each as its id and
    /// its parameters: `dialog {"shop":"open"}`, or just `puzzle_started`.
    std::vector<std::string> TakeEvents(std::string_view eventId = {});

    /// As the mobile suite has it in this run; empty when it was not set.
    std::string UserProperty(std::string_view key) const;

private:
    struct SentEvent {
        std::string id;
        std::string text;
    };

    void StartRun();

    std::vector<SentEvent> _events;
    Subscription _onEventSent;
    std::vector<const WindowBase*> _shownWindows;
};

}  // namespace jigsaw::inline driver
