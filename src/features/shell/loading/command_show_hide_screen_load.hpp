// The overlay that covers a long operation, such as a change of scene. Graphs have `ActionShowLoader` and
// `ActionHideLoader`.
#pragma once

#include <string>

#include "app/startup/initializable_context.hpp"
#include "app/support/value_text_dropdown.hpp"
#include "engine/di/installer.hpp"
#include "engine/resources/resource.hpp"

namespace jigsaw::inline ui {
class WindowBase;
}

namespace jigsaw::inline features {

/// Nothing is counted: one hide removes the overlay, whoever showed it and however often.
class ICommandShowHideScreenLoad {
public:
    virtual ~ICommandShowHideScreenLoad() = default;

    /// Ends when it is shown, or has been hidden before that. With a callback, a cancel button appears after
    /// a while; pressing it hides nothing. If the overlay is there already this ends at once, and drops the
    /// callback.
    virtual Task<> ShowScreenLoad(Callback<> actionOnCancel = {}) = 0;
    /// Also stops a show that is on its way. `cancelled` is only what analytics is told.
    virtual void HideScreenLoad(bool cancelled) = 0;
    /// Null from the moment at which it begins to hide.
    virtual WindowBase* GetScreenLoadShown() const = 0;
};

class InitializableShowLoader final : public IInitializableContext {
public:
    explicit InitializableShowLoader(ICommandShowHideScreenLoad& command) : _command(command) {}

    Task<> InitializeContext() override { return _command.ShowScreenLoad(); }

private:
    ICommandShowHideScreenLoad& _command;
};

class InitializableHideLoader final : public IInitializableContext {
public:
    explicit InitializableHideLoader(ICommandShowHideScreenLoad& command) : _command(command) {}

    Task<> InitializeContext() override {
        _command.HideScreenLoad(false);
        return {};
    }

private:
    ICommandShowHideScreenLoad& _command;
};

/// The action key under which a showing's cancel callback is registered; the overlay's cancel button is
/// tagged with it.
struct ConfigShowScreenLoad {
    const std::string& KeyActionCancel() const { return keyActionCancel.value; }

    ValueTextDropdown keyActionCancel;
};

struct InstallerOptionsScreenLoad {
    /// The overlay's view-model configuration.
    Resource configViewModel;
    ConfigShowScreenLoad configShowScreenLoad;
};

struct InstallerScreenLoad : FeatureInstaller<InstallerScreenLoad, InstallerOptionsScreenLoad> {
    explicit InstallerScreenLoad(InstallerOptionsScreenLoad options)
        : configViewModel(std::move(options.configViewModel)),
          configShowScreenLoad(std::move(options.configShowScreenLoad)) {}

    void InstallBindings(Container& container);

    Resource configViewModel;
    ConfigShowScreenLoad configShowScreenLoad;
};

}  // namespace jigsaw::inline features
