#pragma once

#include "ui/windows/core/layouts.hpp"
#include "ui/windows/core/window_base.hpp"

namespace jigsaw::inline ui {

/// A window whose content is a layout, chosen for the device when it loads.
class LayoutWindowType : public WindowBase, public ILayoutedWindowObject {
public:
    static void Describe(Fields<LayoutWindowType>& fields);

    Layouts layouts;

    Layouts& GetLayouts() final { return layouts; }
    RequestedIndexes& GetRequestedIndexes() final { return _requestedIndexes; }
    Task<> LoadAsync(InitialParameters parameters) override;

    int GetCanvasOrder() const override;
    Canvas* GetCanvas() const override;
    /// What its active item's preferences give for the device; without any, how its layout is scaled.
    WindowLayoutPreferences GetCurrentLayoutPreferences() const override;

protected:
    void ValidateEditor() override;
    void OnDeInitInternal() override;

private:
    RequestedIndexes _requestedIndexes;
};

}  // namespace jigsaw::inline ui
