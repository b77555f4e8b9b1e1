/*
 * Puts the templates that a configuration lists by key onto the view model, then lets a slot on
 * the screen load the one under its own tag. The builder fills `ComponentViewModelResource`;
 * `OnPassViewModel` reads it and sets the slot's template. `TryLoad` starts at most one load
 * between two clean-ups, and `CleanupViewModel` cancels that load or destroys what it brought.
 */
#include "ui/widgets/linker/component_linker.hpp"

#include "engine/reflect/fields.hpp"
#include "ui/viewmodels/core/bind_view_model.hpp"
#include "ui/windows/utilities/utility_destroy.hpp"

namespace jigsaw::inline ui {

const ConfigViewModelLinker* IConfigViewModelWidget::ConfigLinker() const {
    return GetSection<ConfigViewModelLinker>();
}
namespace {

JIGSAW_WIDGET_SECTION(ConfigViewModelLinker, "configLinker");

class BuilderViewModelLinker final : public SubBuilderViewModel {
public:
    void Build(IViewModelWidget& viewModel, IContextViewModel&,
               const IConfigViewModelWidget& config) override {
        const auto* section = config.GetSection<ConfigViewModelLinker>();
        if (!section) return;
        // The component is created with the first entry, so for an empty section this builder adds
        // none, and without one the slot keeps the template it has.
        for (const auto& [key, resource] : section->List())
            GetOrCreateComponent<ComponentViewModelResource>(viewModel).AddResource(key, resource);
    }
};

}  // namespace

JIGSAW_TYPE(ComponentLinker);

void ComponentLinker::Describe(Fields<ComponentLinker>& fields) {
    fields.Base<ComponentTargetWrapper>();
    fields("loadOnPassViewModel", &ComponentLinker::loadOnPassViewModel);
}

void ComponentLinker::OnPassViewModel(const ViewModelPtr&) {
    if (const auto resources = GetViewModelComponent<ComponentViewModelResource>())
        targetComponent->linkedTemplate = resources->GetResource(GetTag());
    // Else the slot stays empty until its next show.
    if (loadOnPassViewModel) TryLoad().Forget();
}

void ComponentLinker::CleanupViewModel() {
    ComponentTargetWrapper::CleanupViewModel();
    // A load still waiting resumes later with a cancelled token and drops its own object. Clearing
    // `_load` and `_loaded` lets the next view model load afresh.
    _loading.Cancel();
    _load = {};
    _loaded = false;
    Drop(std::exchange(_loadedObject, nullptr));
}

Task<> ComponentLinker::TryLoad() {
    if (_loaded || _load.IsPending()) return {};
    return _load = Load(_loading.Renew());
}

Task<> ComponentLinker::Load(CancellationToken token) {
    const Handle<WindowObject> loaded = co_await targetComponent->LoadAsync();
    if (token.IsCancellationRequested()) co_return Drop(loaded);

    _loadedObject = loaded;
    _loaded = true;
    if (!loaded) co_return;
    // Passed before the show, so that the object already has its view model when it appears.
    if (ViewModel() && passViewModelToSubObjects)
        ExtensionsPass::PassToObject(*loaded, ViewModel(), GetContainer());
    if (targetComponent->IsVisibleSelf()) loaded->ShowInternal({}).Forget();
}

void ComponentLinker::Drop(Handle<WindowObject> object) {
    // Its window may have taken it away already.
    if (!object || object->rootObject != targetComponent.Get()) return;
    targetComponent->UnRegisterSubObject(*object);
    object->DoDeInit();
    UtilityDestroy::DestroyImmediate(&object->Object());
}

void WidgetKindLinker::BindSubBuilder(Container& container) {
    DiExtensions::BindSubBuilder<BuilderViewModelLinker>(container);
}

}  // namespace jigsaw::inline ui
