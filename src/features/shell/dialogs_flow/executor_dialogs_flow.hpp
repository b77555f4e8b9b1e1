// The dialogs that greet the player in the main scene, one after another. Which take part, in what order and
// how often is the remote value "vq_dialog_settings".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/startup/initializable_context.hpp"
#include "engine/di/installer.hpp"
#include "events/components/container_components.hpp"

namespace jigsaw::inline features {

/// The base of the records that whoever starts a run may hand to its dialogs.
struct IComponentContextShowDialog {};

/// What a run hands, unchanged, to each of its dialogs.
class IContextShowDialogPriority : public IContainerComponentsStruct<IComponentContextShowDialog> {};

class ContextShowDialogPriority final
    : public ContainerComponentsStruct<IComponentContextShowDialog, IContextShowDialogPriority> {
public:
    /// For a run that was started without one.
    static const std::shared_ptr<IContextShowDialogPriority> Empty;
};

/// The storage key of the dialogs' last shows.
struct KeyStorageCooldown {
    static constexpr const char* KeySmartState = "StateCooldownDialogsFlow";
};

/// One dialog of the flow. Bind it in the project's container, and list its key in "dialog_list".
class IHandlerShowDialogFlow {
public:
    virtual ~IHandlerShowDialogFlow() = default;

    virtual std::string KeyHandler() const = 0;
    /// Whether it showed its dialog. The next one waits for the answer, so give it once this has closed.
    virtual Task<bool> ShowDialog(std::shared_ptr<IContextShowDialogPriority> context) = 0;
};

class IExecutorDialogsFlow {
public:
    virtual ~IExecutorDialogsFlow() = default;

    /// Begins to follow the remote value, which must have been loaded.
    virtual void Initialize() = 0;
    /// Whether any dialog was shown. One that fails ends the run with its failure.
    virtual Task<bool> ExecuteFlow(std::shared_ptr<IContextShowDialogPriority> context = nullptr) = 0;
};

/// Starts a run, and does not wait for it.
class InitializableShowDialogsFlow final : public IInitializableContext {
public:
    explicit InitializableShowDialogsFlow(IExecutorDialogsFlow& executor) : _executor(executor) {}

    Task<> InitializeContext() override;

private:
    IExecutorDialogsFlow& _executor;
};

struct InstallerDialogsFlowCore : FeatureInstaller<InstallerDialogsFlowCore> {
    void InstallBindings(Container& container);
};

struct InstallerInitializableDialogsFlow : FeatureInstaller<InstallerInitializableDialogsFlow> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline features
