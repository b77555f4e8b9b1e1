// Lets a configuration choose the template that goes into a slot of a screen.
#pragma once

#include "ui/components/linker_component.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/viewmodels/core/widget_kind.hpp"

namespace jigsaw::inline ui {

struct ConfigViewModelLinker final : ConfigViewModelAspect<Resource> {};

class ComponentViewModelResource final : public IComponentViewModelWidget {
public:
    void AddResource(std::string_view key, Resource resource) { _map.SetValue(key, std::move(resource)); }
    /// Empty when the key has none.
    Resource GetResource(std::string_view key) const { return _map.GetValue(key); }

    void Dispose() override {
        _map.Dispose();
        IComponentViewModelWidget::Dispose();
    }

private:
    ContainerMapKey<Resource> _map;
};

/// Loads the template of its tag when it begins to show, hands it its view model, and destroys it at
/// clean-up.
class ComponentLinker : public ComponentTargetWrapper<LinkerComponent> {
public:
    static void Describe(Fields<ComponentLinker>& fields);

    /// It does not wait for the show.
    bool loadOnPassViewModel = false;

    /// Does nothing once a load has ended, even with nothing, or while one is under way.
    Task<> TryLoad();

    bool NeedsEntry() const override { return targetComponent->linkedTemplate.IsEmpty(); }
    void CleanupViewModel() override;

protected:
    void OnPassViewModel(const ViewModelPtr& viewModel) override;
    void OnShowBegin() override { TryLoad().Forget(); }

private:
    Task<> Load(CancellationToken token);
    void Drop(Handle<WindowObject> object);

    bool _loaded = false;
    Handle<WindowObject> _loadedObject;
    Task<> _load;
    CancellationSource _loading;
};

struct WidgetKindLinker {
    static void BindSubBuilder(Container& container);
};

}  // namespace jigsaw::inline ui
