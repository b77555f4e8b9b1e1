// What the services of a window's or a page's own container can hear of its life.
#pragma once

#include <vector>

#include "engine/di/injector.hpp"

namespace jigsaw::inline ui {

struct IInitializableWindow {
    virtual ~IInitializableWindow() = default;
    virtual void InitializeWindow() = 0;
};

struct IDisposableWindow {
    virtual ~IDisposableWindow() = default;
    virtual void DisposeWindow() = 0;
};

struct IInitializableWindowViewModel {
    virtual ~IInitializableWindowViewModel() = default;
    /// After each new view model has been handed over.
    virtual void OnInitializedViewModel() = 0;
};

struct IDisposableWindowViewModel {
    virtual ~IDisposableWindowViewModel() = default;
    /// While the view model is still whole.
    virtual void OnDisposeWindowViewModel() = 0;
};

/// Calls the hooks of one container, each kind in binding order.
class WindowHooks {
public:
    /// Leaves out those of the container's parent: a page must not run its window's.
    void Collect(Container& container);

    void InitializeWindow();
    /// Once for each initialisation.
    void DisposeWindow();
    void OnInitializedViewModel() const;
    void OnDisposeWindowViewModel() const;

private:
    std::vector<IInitializableWindow*> _initializablesWindow;
    std::vector<IDisposableWindow*> _disposablesWindow;
    std::vector<IInitializableWindowViewModel*> _initializablesViewModel;
    std::vector<IDisposableWindowViewModel*> _disposablesViewModel;
    bool _isInitialized = false;
};

}  // namespace jigsaw::inline ui
