#pragma once

#include "ui/viewmodels/core/component_view_widget.hpp"
#include "ui/widgets/tools/progressbar_component.hpp"

namespace jigsaw::inline ui {

/// Fills its bar by the float label of its tag, once for each pass.
class ComponentProgressbar : public ComponentTargetWrapper<ProgressbarComponent> {
protected:
    void OnPassViewModel(const ViewModelPtr& viewModel) override;
};

}  // namespace jigsaw::inline ui
