// The screen that teaches turning a piece: a highlight over one piece, a hand and a message, kept on the
// board. It shows until it has once been closed, for this saved state.
#pragma once

#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"
#include "ui/viewmodels/core/window_widgets.hpp"

namespace jigsaw::inline engine {
class Container;
class RectTransform;
}  // namespace jigsaw::inline engine

namespace jigsaw::inline features {

class ICommandShowScreenTutorialRotation {
public:
    virtual ~ICommandShowScreenTutorialRotation() = default;

    /// True until the tutorial has once been closed.
    virtual bool ShouldInvoke() const = 0;
    /// Points at `objectToPoint`, keeping the hint within `viewport`, which may be null. Ends when the window
    /// is shown, with no window after a logged failure. Both must live until then.
    virtual Task<Handle<WindowWidgets>> Show(Handle<RectTransform> objectToPoint,
                                             Handle<RectTransform> viewport) = 0;
    /// Counts the tutorial as done before anything else, so that a failing hide still ends it for good.
    virtual Task<> Hide(Handle<WindowWidgets> window, bool puzzleTouched) = 0;
};

/// For the project container.
struct InstallerScreenTutorialRotation : FeatureInstaller<InstallerScreenTutorialRotation> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
