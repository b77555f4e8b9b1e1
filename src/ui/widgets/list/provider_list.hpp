// Where lists and scroll views get their items. A provider builds each item anew as a child of
// `viewModelParent` and keeps none: the widget that asked disposes them.
#pragma once

#include <vector>

#include "ui/viewmodels/core/view_model_fwd.hpp"
#include "ui/windows/core/object_state.hpp"

namespace jigsaw::inline ui {

using ViewModelList = std::vector<ViewModelPtr>;

struct ParamsListItemsGet {
    /// Of the widget that asks. A provider may keep its order while that is shown.
    ObjectState StateList = ObjectState::NotInitialized;
};

/// All items at once. One that is also an `ISubscriberOnChanged` has its lists filled again.
class IProviderViewModelsList {
public:
    virtual ~IProviderViewModelsList() = default;
    /// Appends to `list`.
    virtual void GetList(const IContextViewModel& contextParent, IViewModelWidget& viewModelParent,
                         ViewModelList& list, ParamsListItemsGet params) = 0;
};

/// Items a slice at a time, for a scroll view with `countFetch`.
class IProviderViewModelsListDynamicFetch {
public:
    virtual ~IProviderViewModelsListDynamicFetch() = default;
    /// Appends up to `count`; fewer mean that there are no more. An `indexStart` of 0 is a fresh start.
    virtual void GetList(int indexStart, int count, const IContextViewModel& context, ViewModelList& list,
                         IViewModelWidget& viewModelParent) = 0;
};

/// The items of a list that is written out in a configuration.
class IProviderListStatic {
public:
    virtual ~IProviderListStatic() = default;
    virtual void ProvideList(ViewModelList& list, const std::vector<ConfigViewModelPtr>& configs,
                             IViewModelWidget& viewModelParent) = 0;
};

}  // namespace jigsaw::inline ui
