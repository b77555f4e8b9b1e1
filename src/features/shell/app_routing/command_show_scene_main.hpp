#pragma once

#include "engine/task/task.hpp"

namespace jigsaw::inline ui {
class IServiceNavigation;
class IServiceSceneLoad;
}  // namespace jigsaw::inline ui

namespace jigsaw::inline features {

class ICommandShowHideScreenLoad;

/// Takes the player home, behind the loading overlay. It goes on when the window that began it is gone.
class ICommandShowSceneMain {
public:
    virtual ~ICommandShowSceneMain() = default;

    /// Ends when the main scene has been loaded. Its start-up then shows the main screen and hides the
    /// overlay.
    virtual Task<> Invoke() = 0;
};

class CommandShowSceneMain final : public Owner, public ICommandShowSceneMain {
public:
    CommandShowSceneMain(IServiceSceneLoad& serviceSceneLoad, IServiceNavigation& serviceNavigation,
                         ICommandShowHideScreenLoad& commandShowHideScreenLoad)
        : _serviceSceneLoad(serviceSceneLoad),
          _serviceNavigation(serviceNavigation),
          _commandShowHideScreenLoad(commandShowHideScreenLoad) {}

    Task<> Invoke() override;

private:
    IServiceSceneLoad& _serviceSceneLoad;
    IServiceNavigation& _serviceNavigation;
    ICommandShowHideScreenLoad& _commandShowHideScreenLoad;
};

}  // namespace jigsaw::inline features
