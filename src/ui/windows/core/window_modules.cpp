/*
 * Loads the extra layouts that a window carries on devices matching their targets. InitModules
 * goes through the list and LoadModule takes one entry from its resource to a spawned, initialised
 * and loaded instance. Since loads suspend, several may overlap on one list; they share
 * loadingCount and each entry's moduleInstance.
 */
#include "ui/windows/core/window_modules.hpp"

#include "engine/resources/window_system_resources.hpp"
#include "engine/task/wait.hpp"
#include "ui/windows/core/window_system.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(WindowModule);

void WindowModule::Parameters::Describe(Fields<Parameters>& fields) {
    fields("defaultOrder", &Parameters::defaultOrder);
    fields("applyCanvasScaler", &Parameters::applyCanvasScaler);
}

void WindowModule::Parameters::Apply(WindowModule& module) const {
    // The whole set is replaced, not merged: a field left at its default in the entry also
    // overrides the module's own.
    module.parameters = *this;
}

void WindowModule::Describe(Fields<WindowModule>& fields) {
    fields.Base<WindowLayout>();
    fields("parameters", &WindowModule::parameters);
}

void WindowModuleInfo::Describe(Fields<WindowModuleInfo>& fields) {
    fields("module", &WindowModuleInfo::module).ShortForm().Required();
    fields("targets", &WindowModuleInfo::targets);
    fields("parameters", &WindowModuleInfo::parameters);
}

void WindowModules::Describe(Fields<WindowModules>& fields) {
    fields("modules", &WindowModules::modules).ShortForm();
}

// After its own loads it waits until loadingCount is zero, so a call that finds another one still
// loading does not return before that is done.
Task<> WindowModules::InitModules(InitialParameters initialParameters, WindowBase& window) {
    for (std::size_t i = 0; i < modules.size(); ++i) {
        if (!modules[i].moduleInstance && modules[i].targets.IsValid(WindowSystem::GetTargetData()))
            co_await LoadModule(i, initialParameters, window);
    }
    while (loadingCount > 0) co_await NextFrame();
}

Task<> WindowModules::LoadModule(std::size_t index, InitialParameters initialParameters, WindowBase& window) {
    ++loadingCount;
    // Counts down on an exception and on an early return too; otherwise InitModules would wait for
    // ever.
    const Finally done(this, [this] { --loadingCount; });

    const Resource resource = modules[index].module;
    WindowSystemResources* resources = WindowSystem::GetResources();
    // Without the resource system the result is empty, and the load fails below just as it does
    // for a missing module.
    const auto original =
        resources ? co_await resources->LoadAsync<WindowModule>(&window, resource) : Loaded<WindowModule>();
    if (!original) throw NullError("There is no window module at " + resource.GetAddress());
    // Another load of the list may have been quicker.
    if (modules[index].moduleInstance) co_return;

    WindowModule& instance = window.SpawnObjectUnregistered(*original);
    instance.Setup(&window, nullptr);
    // The entry's parameters must be in place before the next steps read them. With a window depth
    // of 100 and a defaultOrder of 5, the canvas gets order 105.
    if (modules[index].parameters) modules[index].parameters->Apply(instance);
    instance.SetCanvasOrder(window.GetCanvasDepth() + instance.parameters.defaultOrder);
    instance.SetResetState();
    if (instance.canvasScaler && instance.parameters.applyCanvasScaler)
        window.GetCurrentLayoutPreferences().Apply(*instance.canvasScaler);

    // It joins the window once it has initialised; one that fails to goes back to the pools.
    const Handle<WindowModule> loaded = &instance;
    try {
        co_await instance.DoInit();
    } catch (...) {
        if (loaded) loaded->PushToPool();
        throw;
    }
    window.RegisterSubObject(loaded->Outermost());
    // Set only after a successful initialisation, so an entry that failed stays empty and a later
    // InitModules tries it again.
    modules[index].moduleInstance = loaded;
    co_await loaded->DoLoadScreenAsync(initialParameters);
}

void WindowModules::Unload() {
    // With the handles emptied, the next InitModules loads the modules afresh.
    for (WindowModuleInfo& info : modules) info.moduleInstance = nullptr;
}

}  // namespace jigsaw::inline ui
