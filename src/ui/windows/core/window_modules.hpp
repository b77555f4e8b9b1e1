#pragma once

#include <optional>
#include <vector>

#include "engine/resources/resource.hpp"
#include "engine/task/task.hpp"
#include "ui/windows/core/transition_parameters.hpp"
#include "ui/windows/core/window_layout.hpp"
#include "ui/windows/core/window_targets.hpp"

namespace jigsaw::inline ui {

/// A further layout that a window carries on some devices.
class WindowModule : public WindowLayout {
public:
    struct Parameters {
        static void Describe(Fields<Parameters>& fields);

        /// Of its canvas, from the window's.
        int defaultOrder = 0;
        /// It is scaled as the window's layout is.
        bool applyCanvasScaler = false;

        /// Hands these to a new instance, in place of its own.
        void Apply(WindowModule& module) const;
    };

    static void Describe(Fields<WindowModule>& fields);

    Parameters parameters;
};

struct WindowModuleInfo {
    static void Describe(Fields<WindowModuleInfo>& fields);

    WindowSystemTargets targets;
    Resource module;
    /// In place of the module's own.
    std::optional<WindowModule::Parameters> parameters;

    Handle<WindowModule> moduleInstance;
};

/// The modules of one window, of which it is a member.
class WindowModules final : public Owner {
public:
    static void Describe(Fields<WindowModules>& fields);

    std::vector<WindowModuleInfo> modules;

    /// Loads, one after another, those that fit the device and are not loaded yet. One that fails ends it.
    Task<> InitModules(InitialParameters initialParameters, WindowBase& window);
    /// The window's load: `InitModules`.
    Task<> LoadAsync(InitialParameters initialParameters, WindowBase& window) {
        return InitModules(initialParameters, window);
    }
    /// Forgets the instances, which go with the window's other sub-objects.
    void Unload();

    template <class T>
    T* Get() const {
        for (const WindowModuleInfo& info : modules) {
            if (T* found = dynamic_cast<T*>(info.moduleInstance.Get())) return found;
        }
        return nullptr;
    }

private:
    Task<> LoadModule(std::size_t index, InitialParameters initialParameters, WindowBase& window);

    int loadingCount = 0;
};

}  // namespace jigsaw::inline ui
