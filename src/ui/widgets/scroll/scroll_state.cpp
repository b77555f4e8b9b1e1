/*
 * Holds scroll positions in memory by key and makes them reachable from view models. The builder
 * puts a ComponentViewModelScroll on a view model and gives it the service; scroll widgets then
 * read and save positions through that component, not through the service directly.
 */
#include "ui/widgets/scroll/scroll_state.hpp"

#include <fmt/format.h>

#include "engine/di/container.hpp"
#include "events/bus/event_bus.hpp"
#include "ui/widgets/list/list_selection.hpp"

namespace jigsaw::inline ui {
namespace {

class ServiceSaveLoadScrollState final : public IServiceSaveLoadStateScrollByPaging, public IDisposable {
public:
    StateLoadScroll GetStateLoadScrollById(std::string_view key) const override {
        return _scrollPositions.GetValue(key);
    }

    void SaveStateScroll(std::string_view key, StateLoadScroll state) override {
        _scrollPositions.SetValue(key, state);
    }

    void Dispose() override { _scrollPositions.Dispose(); }

private:
    ContainerMapKey<StateLoadScroll> _scrollPositions;
};

class BuilderViewModelScroll final : public SubBuilderViewModel {
public:
    BuilderViewModelScroll(IEventBus& eventBus, IServiceSaveLoadStateScrollByPaging& service)
        : _eventBus(eventBus), _service(service) {}

    void Build(IViewModelWidget& viewModel, IContextViewModel&, const IConfigViewModelWidget&) override {
        // OnSpawn runs on an existing component too, because disposal clears its pointers and it
        // would otherwise answer with default positions and drop what is saved.
        GetOrCreateComponent<ComponentViewModelScroll>(viewModel).OnSpawn(_eventBus, _service);
        GetOrCreateComponent<ComponentViewModelListSelection>(viewModel);
    }

private:
    IEventBus& _eventBus;
    IServiceSaveLoadStateScrollByPaging& _service;
};

}  // namespace

std::string StateLoadScroll::ToString() const {
    // InsetStart is left out, so two states that differ only there print alike.
    return fmt::format("Index : {} NormalizedPositionOfItemPivotToUse : {}", Index,
                       NormalizedPositionOfItemPivotToUse);
}

void InstallerServiceSaveLoadScrollState::InstallBindings(Container& container) {
    container.Bind<BuilderViewModelScroll>();
    container.Bind<ServiceSaveLoadScrollState>().As<IServiceSaveLoadStateScrollByPaging, IDisposable>();
}

}  // namespace jigsaw::inline ui
