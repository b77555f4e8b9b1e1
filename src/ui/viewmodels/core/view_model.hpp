#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/delegate.hpp"
#include "engine/core/owner.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline ui {

/// One kind of data of a view model, which disposes it with itself.
class IComponentViewModelWidget : public Owner {
public:
    /// Leaves it as new. An override ends with this one, which ends its lifetime, though a view may hold it
    /// longer, and hands one taken from its class pool back there, to be handed out again only once nobody
    /// holds it.
    virtual void Dispose();

private:
    friend class SubBuilderViewModel;

    /// Set for one taken from its class pool.
    std::weak_ptr<IComponentViewModelWidget> _self;
    void (*_recycle)(std::shared_ptr<IComponentViewModelWidget>) = nullptr;
};

/// Marks a component that the root keeps for the whole tree.
struct IComponentRootOnly {};

/// A provider or condition whose answer can change.
class ISubscriberOnChanged {
public:
    virtual ~ISubscriberOnChanged() = default;
    /// Calls `action` whenever the answer for that view model changes.
    virtual Subscription SubscribeOnChanged(Callback<> action, IViewModelWidget& viewModel) = 0;
};

/// The data of a screen, a page or a list item: one component for each kind of widget, and keyed children.
/// Whoever shows it disposes it. Others may still hold it afterwards, and then find it empty.
class IViewModelWidget : public IContainerComponents<IComponentViewModelWidget>,
                         public std::enable_shared_from_this<IViewModelWidget> {
public:
    /// Whether the window that shows it disposes it once it has hidden.
    bool AutoDispose = true;

    virtual const std::string& WidgetId() const = 0;
    /// Null once it is disposed, as are the next two.
    virtual const ContextPtr& Context() const = 0;
    /// The view model whose build made this one; null for a root.
    virtual ViewModelPtr Parent() const = 0;
    /// Null on the root itself.
    virtual ViewModelPtr Root() const = 0;

    /// The first child under the key that is active.
    virtual ViewModelPtr GetSubViewModel(std::string_view key) const = 0;
    /// Appends a child, which is disposed with this one.
    virtual void SetSubViewModel(std::string_view key, ViewModelPtr subViewModel) = 0;

    /// Whether both conditions hold, as far as they are set.
    virtual bool IsActive() const = 0;
    virtual void SetConditionActive(std::shared_ptr<const IConditionContext> condition) = 0;

    /// Its children, then its components, which go back to their pools. Only the first call counts.
    virtual void Dispose() = 0;
    virtual bool IsDisposed() const = 0;
};

/// Made by `IBuilderViewModelWidget`, and always shared. Every view model of a tree is one of these. The
/// builder takes it from its class pool, to which `Dispose` returns it.
class ViewModelWidget final : public ContainerComponents<IComponentViewModelWidget, IViewModelWidget> {
public:
    ViewModelWidget() = default;
    ViewModelWidget(ContextPtr context, IViewModelWidget* parent, std::string widgetId = {});

    /// The builder's start of a view model, fresh or from the pool: it is no longer disposed, and is
    /// disposed with its window.
    void Setup(ContextPtr context, IViewModelWidget* parent, std::string widgetId);

    const std::string& WidgetId() const override { return _widgetId; }
    const ContextPtr& Context() const override { return _context; }
    ViewModelPtr Parent() const override { return _parent.lock(); }
    ViewModelPtr Root() const override { return _root.lock(); }

    ViewModelPtr GetSubViewModel(std::string_view key) const override;
    void SetSubViewModel(std::string_view key, ViewModelPtr subViewModel) override;

    bool IsActive() const override;
    void SetConditionActive(std::shared_ptr<const IConditionContext> condition) override;
    /// The condition that needs no context.
    void SetConditionActive(std::shared_ptr<const ICondition<>> condition);

    void Dispose() override;
    bool IsDisposed() const override { return _disposed; }

private:
    const MapComponents::Entry* Find(const std::type_info& type) const override;
    void Add(const std::type_info& type, std::shared_ptr<IComponentViewModelWidget> component) override;
    std::shared_ptr<ViewModelWidget> RootThatKeeps(const std::type_info& type) const;

    std::string _widgetId;
    ContextPtr _context;
    std::weak_ptr<IViewModelWidget> _parent;
    std::weak_ptr<ViewModelWidget> _root;
    MapKeyList<ViewModelPtr> _subViewModels;
    std::shared_ptr<const IConditionContext> _conditionActiveVm;
    std::shared_ptr<const ICondition<>> _conditionActive;
    bool _disposed = false;
};

}  // namespace jigsaw::inline ui
