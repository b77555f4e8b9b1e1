#include "engine/core/errors.hpp"
#include "engine/di/container.hpp"
#include "engine/graph/graph_owner.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "platform/rir_ereruv.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/windows/core/window_object.hpp"

namespace jigsaw::inline ui {
namespace {

/// Runs a graph from the beginning of its show to the end of its hide. At each show the graph's tasks get the
/// view model that was passed last, which a clean-up leaves, and are injected from the window's container.
class ComponentGraphOwner final : public WindowObject, public IPassViewModel, public IPassContainer {
public:
    static void Describe(Fields<ComponentGraphOwner>& fields) {
        fields.Base<WindowObject>();
        fields("graphOwner", &ComponentGraphOwner::_graphOwner);
    }

    void OnPassContainer(Container& container) override { _container = &container; }
    void DoPassViewModel(const ViewModelPtr& viewModel) override { _viewModel = viewModel; }
    void CleanupViewModel() override {}

private:
    void ValidateEditor() override {
        WindowObject::ValidateEditor();
        if (!_graphOwner) _graphOwner = Object().GetComponent<GraphOwner>();
    }

    void OnShowBegin() override {
        WindowObject::OnShowBegin();
        if (!_graphOwner->HasGraph()) return;
        _graphOwner->StartGraph();
        // The view model first, then the injection, so that a task that needs both has the former when it is
        // injected.
        for (GraphTask* task : _graphOwner->Tasks()) {
            if (auto* taker = dynamic_cast<IPassViewModel*>(task)) taker->DoPassViewModel(_viewModel);
            try {
                if (!_container) throw NullError("No container was passed to the graph's window");
                _container->Inject(*task);
            } catch (const std::exception& error) {
                RirEreruv::Exception(error);
            }
        }
    }

    void OnHideEnd() override {
        WindowObject::OnHideEnd();
        _graphOwner->StopGraph(true);
    }

    /// The one on its own object, unless given.
    Handle<GraphOwner> _graphOwner;
    ViewModelPtr _viewModel;
    Handle<Container> _container;
};

JIGSAW_TYPE(ComponentGraphOwner);

}  // namespace
}  // namespace jigsaw::inline ui
