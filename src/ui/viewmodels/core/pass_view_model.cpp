/*
 * Walks a window's object tree to hand a view model to whatever takes one, or to undo that.
 * PassToObject and PassToSubObjects call each other on the way down, and the two cleanup functions
 * mirror them. An object comes first, then its modules, then its sub-objects.
 */
#include "ui/viewmodels/core/pass_view_model.hpp"

#include "app/support/rect_layout.hpp"
#include "engine/scene/scene_object.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"

namespace jigsaw::inline ui {
namespace {

// Interfaces are found by cast, so a receiver with neither is passed over. A null container leaves
// out only the first step.
template <class Receiver>
void Hand(Receiver& receiver, const ViewModelPtr& viewModel, Container* container) {
    if (auto* taker = dynamic_cast<IPassContainer*>(&receiver); taker && container)
        taker->OnPassContainer(*container);
    if (auto* taker = dynamic_cast<IPassViewModel*>(&receiver)) taker->DoPassViewModel(viewModel);
}

bool IsIgnored(const WindowObject& object) {
    return dynamic_cast<const IIgnorePassViewModel*>(&object) != nullptr;
}

bool IsViewWidget(const WindowObject& object) {
    return dynamic_cast<const ComponentViewWidget*>(&object) != nullptr;
}

}  // namespace

void ExtensionsPass::PassToSubObjects(WindowObject& object, const ViewModelPtr& viewModel,
                                      Container* container) {
    PassToWindowComponentModules(object, viewModel, container);
    object.ForEachSubObject([&](WindowObject& child) {
        // The mark is checked on children only: a direct PassToObject on an ignored object still
        // serves it.
        if (IsIgnored(child)) return;
        // The innermost walk catches, so the report names the nearest sub-object. If a module of
        // child C throws, C's own sub-objects are left out, while C's siblings go on.
        try {
            PassToObject(child, viewModel, container);
        } catch (...) {
            RirEreruv::Exception("At " + child.Object().Name() + " " +
                                 ExtensionsRectLayout::GetScenePath(child.Object()));
            RirEreruv::Exception(std::current_exception());
        }
    });
}

void ExtensionsPass::PassToObject(WindowObject& object, const ViewModelPtr& viewModel, Container* container) {
    Hand(object, viewModel, container);
    // A view widget gets the view model itself, but neither its modules nor its sub-objects are
    // visited from here.
    if (!IsViewWidget(object)) PassToSubObjects(object, viewModel, container);
}

void ExtensionsPass::PassToWindowComponentModules(WindowObject& object, const ViewModelPtr& viewModel,
                                                  Container* container) {
    if (auto* component = dynamic_cast<WindowComponent*>(&object)) {
        component->componentModules.ForEach(
            [&](WindowComponentModule& module) { Hand(module, viewModel, container); });
    }
}

// Stops at the same ignored objects and view widgets as the pass.
void ExtensionsPass::CleanupInSubObjects(WindowObject& object) {
    if (auto* component = dynamic_cast<WindowComponent*>(&object))
        component->componentModules.ForEach<IPassViewModel>(&IPassViewModel::CleanupViewModel);
    object.ForEachSubObject([](WindowObject& child) {
        if (!IsIgnored(child)) CleanupInObject(child);
    });
}

void ExtensionsPass::CleanupInObject(WindowObject& object) {
    if (auto* taker = dynamic_cast<IPassViewModel*>(&object)) taker->CleanupViewModel();
    if (!IsViewWidget(object)) CleanupInSubObjects(object);
}

}  // namespace jigsaw::inline ui
