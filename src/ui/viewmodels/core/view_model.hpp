#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/delegate.hpp"
#include "engine/core/owner.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline ui {

/// One kind of data of a view model. Its lifetime ends right after `Dispose`, though a view may hold it
/// longer. One taken from its class pool goes back there then, and is handed out again only once nobody
/// holds it, so its `Dispose` leaves it as new.
class IComponentViewModelWidget : public Owner {
public:
    virtual void Dispose() {}

private:
    friend class ViewModelWidget;
    friend class SubBuilderViewModel;

    /// Hands it back to the pool that it came from; null for one made otherwise.
    void (*_recycle)(std::shared_ptr<IComponentViewModelWidget>) = nullptr;
};

/// Marks a component that the root keeps for the whole tree.
struct IComponentRootOnly {};

/// A provider or condition whose answer can change.
class ISubscriberOnChanged {
public:
    virtual ~ISubscriberOnChanged() = default;
    /// Calls `action` whenever the answer for that view model changes.
    virtual Subscription SubscribeOnChanged(Callback<> action, ViewModelWidget& viewModel) = 0;
};

/// The data of a screen, a page or a list item: one component for each kind of widget, and keyed children.
/// Whoever shows it disposes it. Others may still hold it afterwards, and then find it empty.
class ViewModelWidget final : public ContainerComponents<IComponentViewModelWidget>,
                              public std::enable_shared_from_this<ViewModelWidget> {
public:
    /// Made by `IBuilderViewModelWidget`, and always shared.
    ViewModelWidget(ContextPtr context, ViewModelWidget* parent, std::string widgetId = {});

    /// Whether the window that shows it disposes it once it has hidden.
    bool AutoDispose = true;

    const std::string& WidgetId() const { return _widgetId; }
    /// Null once it is disposed, as are the next two.
    const ContextPtr& Context() const { return _context; }
    /// The view model whose build made this one; null for a root.
    ViewModelPtr Parent() const { return _parent.lock(); }
    /// Null on the root itself.
    ViewModelPtr Root() const { return _root.lock(); }

    /// The first child under the key that is active.
    ViewModelPtr GetSubViewModel(std::string_view key) const;
    /// Appends a child, which is disposed with this one.
    void SetSubViewModel(std::string_view key, ViewModelPtr subViewModel);

    /// Whether both conditions hold, as far as they are set.
    bool IsActive() const;
    void SetConditionActive(std::shared_ptr<const IConditionContext> condition);
    void SetConditionActive(std::shared_ptr<const ICondition<>> condition);

    /// Its children, then its components, which go back to their pools. Only the first call counts.
    void Dispose() override;
    bool IsDisposed() const { return _disposed; }

private:
    const MapComponents::Entry* Find(const std::type_info& type) const override;
    void Add(const std::type_info& type, std::shared_ptr<IComponentViewModelWidget> component) override;
    ViewModelPtr RootThatKeeps(const std::type_info& type) const;

    std::string _widgetId;
    ContextPtr _context;
    std::weak_ptr<ViewModelWidget> _parent;
    std::weak_ptr<ViewModelWidget> _root;
    MapKeyList<ViewModelPtr> _subViewModels;
    std::shared_ptr<const IConditionContext> _conditionActiveVm;
    std::shared_ptr<const ICondition<>> _conditionActive;
    bool _disposed = false;
};

}  // namespace jigsaw::inline ui
