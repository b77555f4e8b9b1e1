// How a view model travels down a tree of window objects and their modules.
#pragma once

#include "engine/di/injector.hpp"
#include "ui/viewmodels/core/view_model_fwd.hpp"

namespace jigsaw::inline ui {

class WindowObject;

/// A window object or a module that shows, or acts on, a view model.
class IPassViewModel {
public:
    virtual ~IPassViewModel() = default;

    /// It may come again without a clean-up in between.
    virtual void DoPassViewModel(const ViewModelPtr& viewModel) = 0;
    /// It may come twice, and without a pass.
    virtual void CleanupViewModel() = 0;
};

/// Is handed the window's container just before the view model.
class IPassContainer {
public:
    virtual ~IPassContainer() = default;
    virtual void OnPassContainer(Container& container) = 0;
};

/// Marks a window object that the walks leave out with its subtree, since it is given another view model, or
/// none when code fills it.
class IIgnorePassViewModel {
public:
    virtual ~IIgnorePassViewModel() = default;
};

/// The walks of a view model through a window's tree.
struct ExtensionsPass {
    /// To the object's modules and then down its sub-objects, as far as the view widgets, which go on by
    /// themselves. A failure at one sub-object is logged, and its siblings are still served.
    static void PassToSubObjects(WindowObject& object, const ViewModelPtr& viewModel, Container* container);
    /// To the object itself as well, as its parent's walk would: for an item or a page that comes later.
    static void PassToObject(WindowObject& object, const ViewModelPtr& viewModel, Container* container);
    static void PassToWindowComponentModules(WindowObject& object, const ViewModelPtr& viewModel,
                                             Container* container);

    /// The same walks, to undo a pass. They catch nothing.
    static void CleanupInSubObjects(WindowObject& object);
    static void CleanupInObject(WindowObject& object);
};

}  // namespace jigsaw::inline ui
