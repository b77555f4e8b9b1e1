#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene_object.hpp"
#include "ui/viewmodels/core/pass_view_model.hpp"
#include "ui/viewmodels/core/view_model.hpp"
#include "ui/windows/core/window_queries.hpp"

namespace jigsaw::inline ui {

/// A view widget as its view model's components see it.
class IComponentViewWidget {
public:
    virtual ~IComponentViewWidget() = default;
    /// The key under which the view model's components hold its data.
    virtual const std::string& GetTag() const = 0;
};

/// A part of a screen that takes its data from the view model, where it is kept under the widget's tag. It is
/// the base of every kind of widget, and by itself a group that can be switched or given a child view model.
class ComponentViewWidget : public WindowComponent,
                            public IPassViewModel,
                            public IPassContainer,
                            public IComponentViewWidget {
public:
    static void Describe(Fields<ComponentViewWidget>& fields);

    /// Off, only its own modules get the view model.
    bool passViewModelToSubObjects = true;
    /// Its unique id is "<widget id>_<tag>", which tells the widgets of list items apart.
    bool combineWidgetIdWithComponentTagGeneric = false;

    /// It is visible while the active view of `keyActivation` equals `valueActivation`.
    bool activationByComponent = false;
    std::string keyActivation;
    bool valueActivation = true;
    /// The slot that it lies in is switched in its place.
    bool activateLayoutElement = false;

    /// It takes the first active child of `subViewModelId`, and is shown only if there is one.
    bool useSubViewModel = false;
    std::string subViewModelId;
    /// It also hides again, with its slot, when there is none any more.
    bool hideViewIfNoSubViewModel = false;

    /// Null before a pass and after a clean-up.
    const ViewModelPtr& ViewModel() const { return _viewModel; }
    bool ViewModelPresent() const { return _viewModel != nullptr; }
    /// The window's; null before a pass.
    Container* GetContainer() const;

    /// Null without a view model, or when that has no `T`.
    template <class T>
    std::shared_ptr<T> GetViewModelComponent() const {
        return _viewModel ? _viewModel->GetComponent<T>() : nullptr;
    }

    /// Whether a tag without an entry in the view model's configuration is a mistake.
    virtual bool NeedsEntry() const { return false; }

    std::string GetUniqueId() const override;
    const std::string& GetTag() const override { return WindowObject::GetTag(); }

    void OnPassContainer(Container& container) override;
    /// What fails is logged.
    void DoPassViewModel(const ViewModelPtr& viewModel) final;
    /// An override calls its base last.
    void CleanupViewModel() override;

protected:
    /// False keeps what it shows.
    virtual bool ShouldUpdate(const ViewModelPtr&) { return true; }
    /// Where a kind reads its value. The view model may be null.
    virtual void OnPassViewModel(const ViewModelPtr&) {}

    /// False, after a report, when it was passed none.
    bool RequireViewModel() const;
    /// In a `catch` block: reports what was thrown, and where.
    void LogFailure() const;
    /// Keeps it until the next clean-up.
    void AddSubscription(Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }

    // An override of these calls its base.
    void OnInitInternal() override;
    void OnDeInitInternal() override;
    void OnLayoutReady() override { KeepSlotOutOfParentsShow(); }

private:
    bool TryApplyViewModel(const ViewModelPtr& passed);
    void ShowHideWithSlot(bool state);
    void DoPassActivation();
    /// At once when a view model arrives; a later change of the active view animates.
    void Activate(bool immediately);
    void KeepSlotOutOfParentsShow();

    ViewModelPtr _viewModel;
    Handle<Container> _container;
    /// Made at the first ask, and forgotten with the view model and at initialisation.
    mutable std::optional<std::string> _componentUniqueId;
    std::vector<Subscription> _subscriptions;
};

/// The base of a widget that drives a plain component, which is written after it on the same object.
template <class T>
class ComponentTargetWrapper : public ComponentViewWidget {
public:
    static void Describe(Fields<ComponentTargetWrapper>& fields) {
        fields.template Base<ComponentViewWidget>();
        fields("targetComponent", &ComponentTargetWrapper::targetComponent);
    }

    Handle<T> targetComponent;

    bool NeedsEntry() const override { return true; }

protected:
    void ValidateEditor() override {
        ComponentViewWidget::ValidateEditor();
        if (!targetComponent) targetComponent = Object().template GetComponent<T>();
    }
};

/// Switches and searches of window objects that the widgets share.
struct ExtensionsComponents {
    /// Shows it at once, even if it is hidden by default.
    static void ShowForce(WindowObject& component, TransitionParameters parameters = {});
    /// Hides it at once, with the sub-objects that code has shown.
    static Task<> HideForce(WindowObject& component, TransitionParameters parameters = {});

    /// The first `T` with that tag: the object itself, or else depth first below it.
    template <class T>
    static T* FindComponent(WindowObject& windowObject, std::string_view id) {
        return ExtensionsWindowObject::FindComponent<T>(
            windowObject, [id](const T& candidate) { return candidate.GetTag() == id; });
    }
};

}  // namespace jigsaw::inline ui
