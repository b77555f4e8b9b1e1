// What a label can show. A provider is bound once, named in `configLabels`, and shared by all labels. One
// whose value can change is also an `ISubscriberOnChanged`.
#pragma once

#include <string>

#include "engine/core/date_time.hpp"
#include "ui/viewmodels/core/view_model.hpp"

namespace jigsaw::inline ui {

class IProviderLabelValue {
public:
    virtual ~IProviderLabelValue() = default;
};

class IProviderLabelValueString : public IProviderLabelValue {
public:
    /// An empty text lets the key's constant show, if it has one.
    virtual std::string GetValue(const IContextViewModel& context, IViewModelWidget& viewModel) = 0;
};

/// A value that the label formats, and that needs its `typeLabelView`.
template <class T>
class IProviderLabelValueOf : public IProviderLabelValue {
public:
    virtual T GetValue(const IContextViewModel& context) = 0;
};

using IProviderLabelValueInt = IProviderLabelValueOf<int>;
/// Also fills a progress bar.
using IProviderLabelValueFloat = IProviderLabelValueOf<float>;
using IProviderLabelValueDateTime = IProviderLabelValueOf<DateTime>;

}  // namespace jigsaw::inline ui
