/*
 * Holds one node of a view model tree, with its keyed children, its components by type and the
 * conditions that decide whether it is active. Setup links it weakly to parent and root; Dispose
 * empties it, children first, and offers it to the pool, after which Setup can start it again.
 * Find and Add send root-only components to the root, so a whole tree shares them.
 */
#include "ui/viewmodels/core/view_model.hpp"

#include <utility>

#include "collections/extensions_type.hpp"
#include "engine/core/pools.hpp"

namespace jigsaw::inline ui {

ViewModelWidget::ViewModelWidget(ContextPtr context, IViewModelWidget* parent, std::string widgetId) {
    Setup(std::move(context), parent, std::move(widgetId));
}

// Leaves children, components and conditions alone, because Dispose has already emptied them on a
// reused object.
void ViewModelWidget::Setup(ContextPtr context, IViewModelWidget* parent, std::string widgetId) {
    _widgetId = std::move(widgetId);
    _context = std::move(context);
    _disposed = false;
    AutoDispose = true;
    _parent.reset();
    _root.reset();
    if (!parent) return;
    // Throws std::bad_cast for a parent of another class. For root R, child A and grandchild B, A
    // finds R's own root empty and takes R, and B copies that from A.
    auto& parentWidget = dynamic_cast<ViewModelWidget&>(*parent);
    _parent = parent->weak_from_this();
    // A parent that is not shared, as in a test, leaves both empty.
    _root = parentWidget._root.expired() ? std::static_pointer_cast<ViewModelWidget>(_parent.lock())
                                         : parentWidget._root;
}

// Conditions are asked on each call, so the child returned can change without one being added.
ViewModelPtr ViewModelWidget::GetSubViewModel(std::string_view key) const {
    for (const ViewModelPtr& child : _subViewModels.GetItems(key)) {
        if (child->IsActive()) return child;
    }
    return nullptr;
}

void ViewModelWidget::SetSubViewModel(std::string_view key, ViewModelPtr subViewModel) {
    _subViewModels.AddItem(key, std::move(subViewModel));
}

// Once disposed, this is true: the conditions are cleared along with the context, so the null
// context is not dereferenced.
bool ViewModelWidget::IsActive() const {
    if (_conditionActive && !_conditionActive->IsSatisfied()) return false;
    return !_conditionActiveVm || _conditionActiveVm->IsSatisfiedBy(*_context);
}

void ViewModelWidget::SetConditionActive(std::shared_ptr<const IConditionContext> condition) {
    _conditionActiveVm = std::move(condition);
}

void ViewModelWidget::SetConditionActive(std::shared_ptr<const ICondition<>> condition) {
    _conditionActive = std::move(condition);
}

void IComponentViewModelWidget::Dispose() {
    EndLifetime();
    // Emptying _self first means that a second call cannot hand the component back twice.
    if (const auto self = std::exchange(_self, {}).lock(); self && _recycle) _recycle(self);
}

void ViewModelWidget::Dispose() {
    // Set before any other step, so a child or component that calls back into Dispose returns at
    // once.
    if (std::exchange(_disposed, true)) return;
    // A component's farewell may drop the last other reference.
    const ViewModelPtr self = shared_from_this();

    const MapKeyList<ViewModelPtr> children = std::exchange(_subViewModels, {});
    for (const std::string& key : children.GetKeys()) {
        for (const ViewModelPtr& child : children.GetItems(key)) child->Dispose();
    }
    // Context and parent are still set here, for components that need them in their own disposal.
    for (const auto& component : GetComponents().ToVector()) {
        component->Dispose();
        // Also for one whose override hands itself back to its pool.
        component->EndLifetime();
    }

    _conditionActiveVm = nullptr;
    _conditionActive = nullptr;
    _widgetId.clear();
    _context = nullptr;
    _parent.reset();
    _root.reset();
    ContainerComponents::Dispose();
    // The pool hands it out again only once nobody holds it.
    auto pooled = std::static_pointer_cast<ViewModelWidget>(self);
    PoolClass<ViewModelWidget>::RecycleIfRunning(pooled);
}

const MapComponents::Entry* ViewModelWidget::Find(const std::type_info& type) const {
    const auto root = RootThatKeeps(type);
    return root ? root->Find(type) : ContainerComponents::Find(type);
}

void ViewModelWidget::Add(const std::type_info& type, std::shared_ptr<IComponentViewModelWidget> component) {
    if (const auto root = RootThatKeeps(type)) return root->Add(type, std::move(component));
    ContainerComponents::Add(type, std::move(component));
}

// Null on the root itself, whose _root is empty, so Find and Add forward at most once and then use
// the root's own container.
std::shared_ptr<ViewModelWidget> ViewModelWidget::RootThatKeeps(const std::type_info& type) const {
    return !_root.expired() && ExtensionsType::ImplementsInterface(type, typeid(IComponentRootOnly))
               ? _root.lock()
               : nullptr;
}

}  // namespace jigsaw::inline ui
