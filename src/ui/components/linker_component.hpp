#pragma once

#include "engine/resources/window_system_resources.hpp"
#include "ui/components/component_module.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

/// Spawns a template as its child on request, so that a heavy part of a window is made only when needed.
/// Each load makes a new child, initialised but not shown, and leaves earlier ones alone.
class LinkerComponent : public WindowComponent {
public:
    static void Describe(Fields<LinkerComponent>& fields);

    Resource linkedTemplate;

    /// Both give nothing when the template has no T.
    template <class T = WindowObject>
    Task<Handle<T>> LoadAsync() {
        loadedAsset = co_await WindowObject::LoadAsync<T>(linkedTemplate, true);
        co_return Get<T>();
    }

    template <class T = WindowObject>
    T* LoadSync() {
        const Handle<T> original = WindowSystemResources::Current().Load<T>(this, linkedTemplate);
        loadedAsset = original ? &SpawnObjectSync(*original) : nullptr;
        return Get<T>();
    }

    /// The last one loaded, if it is a T.
    template <class T = WindowObject>
    T* Get() const {
        return dynamic_cast<T*>(loadedAsset.Get());
    }

private:
    Handle<WindowObject> loadedAsset;
};

class LinkerComponentModule : public ComponentModuleOf<LinkerComponentModule, LinkerComponent> {
public:
    Handle<LinkerComponent> linkerComponent;
    static constexpr auto Component = &LinkerComponentModule::linkerComponent;
};

}  // namespace jigsaw::inline ui
