#pragma once

#include "engine/reflect/fields.hpp"
#include "ui/windows/core/window_component.hpp"
#include "ui/windows/utilities/callback_registries.hpp"

namespace jigsaw::inline ui {

class ComponentScroll;

/// The base of a scroll widget's own modules.
class ModuleComponentScroll : public WindowComponentModule {
public:
    static void Describe(Fields<ModuleComponentScroll>& fields);

    /// Its component, which validation takes when that is a scroll widget; none otherwise.
    Handle<ComponentScroll> componentScroll;

    void ValidateEditor() override;
    /// After each fill, but not after more items were fetched.
    virtual void OnSetItems() {}
};

/// On the root widget of an item of a line view: tells that view when the item has changed its size. A grid
/// does not listen.
class ModuleComponentScrollItemLayoutRebuild : public WindowComponentModule {
public:
    /// Has the items in view measured again...
    CallbackRegistries<> OnShouldRebuildLayout;
    /// ...or given their view models again as well.
    CallbackRegistries<> OnShouldVisibleItemUpdate;

    void InvokeShouldRebuildLayout() { OnShouldRebuildLayout.Invoke(); }
    void InvokeShouldRebuildVisibleItems() { OnShouldVisibleItemUpdate.Invoke(); }

    /// The view may be used again under another holder, which subscribes afresh.
    void OnDeInit() override {
        OnShouldRebuildLayout.Clear();
        OnShouldVisibleItemUpdate.Clear();
    }
};

}  // namespace jigsaw::inline ui
