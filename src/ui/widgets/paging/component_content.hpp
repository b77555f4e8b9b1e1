#pragma once

#include <unordered_set>

#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/windows/utilities/callback_registries.hpp"

namespace jigsaw::inline ui {

/// The area in which one page's view is shown at a time. It lets go of that view when it hides.
class ComponentContent final : public WindowComponent, public IIgnorePassViewModel {
public:
    static void Describe(Fields<ComponentContent>& fields);

    /// A page with the template of the present one takes over its view.
    bool useSingleAssetIfTemplateEquals = false;
    bool loadSync = false;
    /// The pooled views of its templates are destroyed when it is de-initialised.
    bool destroyAssetsOnDeInit = true;

    CallbackRegistries<> OnBeforeContentChange;
    /// The new view is shown, and the old one gone.
    CallbackRegistries<> OnContentSet;

    /// Shows the first view at once, and a later one animated, over the one that it replaces. It is cancelled
    /// when the area hides meanwhile.
    Task<Handle<ComponentViewWidget>> LoadAsync(Resource resourceTemplate, ViewModelPtr viewModelPage,
                                                Handle<Container> container = {});

    /// The view that is shown; null when it is no `T`.
    template <class T = ComponentViewWidget>
    T* Get() const {
        return dynamic_cast<T*>(_loadedAsset.Get());
    }

private:
    void OnHideEnd() override { Unload(); }
    void OnDeInit() override;

    Task<> Reuse(ViewModelPtr viewModelPage, Handle<Container> container);
    Task<> Replace(Resource resourceTemplate, ViewModelPtr viewModelPage, Handle<Container> container);
    Task<Handle<ComponentViewWidget>> Spawn(Resource resourceTemplate);
    /// Lays out and initialises a view that was just spawned from `original`.
    Task<> SetupContent(Handle<ComponentViewWidget> original, Handle<ComponentViewWidget> view);
    /// Hides the view at once, then hands it back to the pools.
    Task<> CleanupLoadedAsset(Handle<ComponentViewWidget> view);
    void Unload();
    void CancelIfUnloadedSince(int use) const;

    Handle<ComponentViewWidget> _loadedAsset;
    /// The source of the last load, also after the area let go of its view.
    Resource _previousTemplate;
    std::unordered_set<Handle<ComponentViewWidget>> _loadedTemplates;
    /// Counts the times that it was emptied.
    int _use = 0;
};

}  // namespace jigsaw::inline ui
