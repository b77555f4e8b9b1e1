#pragma once

#include "ui/components/progressbar_component.hpp"
#include "ui/viewmodels/core/component_view_widget.hpp"

namespace jigsaw::inline ui {

/// Fills its bar by the float label of its tag, once for each pass.
class ComponentProgressbar : public ComponentTargetWrapper<ProgressbarComponent> {
protected:
    void OnPassViewModel(const ViewModelPtr& viewModel) override;
};

}  // namespace jigsaw::inline ui
