#pragma once

#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/viewmodels/core/window_hooks.hpp"
#include "ui/windows/core/layouts.hpp"

namespace jigsaw::inline ui {

/// A view widget with layouts of its own, as a window has them: the root of a page. With a `DiContext` on its
/// object it runs the window hooks of that container.
class ComponentViewWidgetLayouted : public ComponentViewWidget,
                                    public ILayoutedWindowObject,
                                    public ICanvasWindowObject {
public:
    static void Describe(Fields<ComponentViewWidgetLayouted>& fields);

    Layouts layouts;

    /// Loads the layout that fits the device, and tells its objects that it is ready.
    Task<> LoadAsync(InitialParameters initialParameters = {});
    /// Hands its layout back to the pools, and starts the searches by type afresh.
    void DespawnLayout() {
        layouts.DespawnLayout(*this);
        _requestedIndexes.clear();
    }

    Layouts& GetLayouts() final { return layouts; }
    RequestedIndexes& GetRequestedIndexes() final { return _requestedIndexes; }
    int GetCanvasOrder() const override;
    Canvas* GetCanvas() const override;
    /// Its window's.
    int GetCanvasDepth() const override;
    WindowLayoutPreferences GetCurrentLayoutPreferences() const;

    void Inject(Injector& inject) override;
    void CleanupViewModel() override;

protected:
    void ValidateEditor() override;
    void OnPassViewModel(const ViewModelPtr&) override { _hooks.OnInitializedViewModel(); }
    void OnInit() override { _hooks.InitializeWindow(); }
    void OnDeInit() override { _hooks.DisposeWindow(); }

private:
    RequestedIndexes _requestedIndexes;
    WindowHooks _hooks;
};

}  // namespace jigsaw::inline ui
