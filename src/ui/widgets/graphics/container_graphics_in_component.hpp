#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/widgets/graphics/provider_graphics.hpp"
#include "ui/windows/core/window_component.hpp"

namespace jigsaw::inline ui {

class IViewGraphics {
public:
    virtual ~IViewGraphics() = default;

    virtual void ApplyGraphics(const IContainerGraphics& graphics) = 0;
    /// True when a load begins or the picture is dropped, false when one has been applied.
    virtual void SetLoadingViewEnabled(bool value) = 0;
};

/// What a widget shows while its picture is not there yet. Both are optional.
struct ViewsLoading {
    /// Shows while the picture loads.
    Handle<WindowComponent> loading;
    /// Takes the place of `loading` once a load has gone `patienceSeconds` without its picture, which an
    /// offline device may never get: the load goes on, and a picture that comes after all replaces it.
    Handle<WindowComponent> unavailable;
    double patienceSeconds = 5;
};

/// Loads the picture of a view model's key for one widget, in up to two qualities, and holds it in that
/// widget's name. Only the latest load is ever applied, and none while it is inactive.
class ContainerGraphicsInComponent final : public Owner {
public:
    /// It is a member of the widget, which is usually the view as well.
    ContainerGraphicsInComponent(ViewsLoading views, WindowObject& widget, IViewGraphics& view)
        : _viewLoading(std::move(views)), _owner(&widget), _windowObject(widget), _viewGraphics(view) {}
    ~ContainerGraphicsInComponent() override;

    // Both load anew, if they should.
    void OnPassViewModel(const IViewModelWidget& viewModel, std::string_view keyGraphics);
    void OnUpdated(const IViewModelWidget& viewModel, std::string_view keyGraphics);

    /// False while the load that it began last is one of that key's.
    bool ShouldUpdatePicture(const IViewModelWidget& viewModel, std::string_view keyGraphics) const;

    bool HasGraphics() const { return IsPresent(_containerGraphics.get()); }
    /// Nothing that is under way will be applied.
    void CancelLoading();
    /// Also lets go of the picture.
    void Cleanup();
    void SetActive(bool value) { _active = value; }

private:
    void BeginLoad(const IViewModelWidget& viewModel, std::string_view keyGraphics);
    Task<> LoadPicture(GraphicsLoader first, GraphicsLoader better, bool hasColor);
    Task<> LoadAndSetPicture(GraphicsLoader containerLoad, CancellationToken token,
                             bool showLoadOnlyIfNoTexture);
    void CleanupContainerGraphics();
    Task<> ShowUnavailableIfLate(CancellationToken token);
    void HideUnavailable();

    static bool IsTextureReadyToShow(const GraphicsLoader& containerLoad);
    static bool HasColorContainer(const IViewModelWidget& viewModel, std::string_view keyGraphics);
    static GraphicsLoader GetContainerLoading(const IViewModelWidget& viewModel,
                                              std::string_view keyGraphics);
    static GraphicsLoader GetContainerLoadingBetterQuality(const IViewModelWidget& viewModel,
                                                           std::string_view keyGraphics);

    ViewsLoading _viewLoading;
    ResourceHolder _owner;
    WindowObject& _windowObject;
    IViewGraphics& _viewGraphics;
    GraphicsLoader _containerLoad;
    std::shared_ptr<IContainerGraphics> _containerGraphics;
    /// Stays after its load has ended, for as long as that load's picture is the wanted one.
    std::optional<CancellationSource> _cancellationTokenSource;
    bool _active = false;
    std::optional<Task<>> _taskLoad;
};

}  // namespace jigsaw::inline ui
