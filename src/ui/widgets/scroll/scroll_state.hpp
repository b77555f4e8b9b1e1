// Keeps scroll positions by key, so that a page opens again where the player left it.
#pragma once

#include <string>
#include <string_view>

#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "ui/viewmodels/core/view_model.hpp"

namespace jigsaw::inline events {
class IEventBus;
}

namespace jigsaw::inline ui {

struct StateLoadScroll {
    /// The first item in view; in a grid, the first row.
    int Index = 0;
    /// 0 at the start, and negative once scrolled.
    float InsetStart = 0;
    /// The share of that item that has scrolled out.
    float NormalizedPositionOfItemPivotToUse = 0;

    std::string ToString() const;
};

/// In a page's context: the key under which the scroll views in it keep their position.
struct ComponentContextScrollKey : IComponentContextViewModel {
    std::string PageKey;
};

class IServiceSaveLoadStateScrollByPaging {
public:
    virtual ~IServiceSaveLoadStateScrollByPaging() = default;

    /// The start, for an unknown key.
    virtual StateLoadScroll GetStateLoadScrollById(std::string_view key) const = 0;
    virtual void SaveStateScroll(std::string_view key, StateLoadScroll state) = 0;
};

/// On a view model whose configuration has `customBuilders: [BuilderViewModelScroll]`.
class ComponentViewModelScroll final : public IComponentViewModelWidget {
public:
    /// By its builder, each time it runs. Both are forgotten when it is disposed.
    void OnSpawn(IEventBus& eventBus, IServiceSaveLoadStateScrollByPaging& service) {
        _eventBus = &eventBus;
        _serviceSaveLoadStateScrollByPaging = &service;
    }

    /// The default position without a service.
    StateLoadScroll GetStateLoadScroll(std::string_view key) const {
        return _serviceSaveLoadStateScrollByPaging
                   ? _serviceSaveLoadStateScrollByPaging->GetStateLoadScrollById(key)
                   : StateLoadScroll{};
    }
    void SetStateLoadScroll(std::string_view key, StateLoadScroll state) {
        if (_serviceSaveLoadStateScrollByPaging)
            _serviceSaveLoadStateScrollByPaging->SaveStateScroll(key, state);
    }

    void Dispose() override {
        _eventBus = nullptr;
        _serviceSaveLoadStateScrollByPaging = nullptr;
        IComponentViewModelWidget::Dispose();
    }

private:
    IEventBus* _eventBus = nullptr;
    IServiceSaveLoadStateScrollByPaging* _serviceSaveLoadStateScrollByPaging = nullptr;
};

/// `BuilderViewModelScroll`, and a service that remembers until the game quits.
struct InstallerServiceSaveLoadScrollState : FeatureInstaller<InstallerServiceSaveLoadScrollState> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline ui
