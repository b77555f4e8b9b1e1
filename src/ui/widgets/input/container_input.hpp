// The values behind input fields.
#pragma once

#include <memory>

#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline ui {

class IContainerInput {
public:
    virtual ~IContainerInput() = default;
};

class IContainerInputFloat : public IContainerInput {
public:
    virtual float GetValue(const IContextViewModel& context) = 0;
    /// `window` holds the widget, and is null when that is no screen.
    virtual void SetValue(float value, const IContextViewModel& context, WindowWidgets* window) = 0;
};

class IProviderInput {
public:
    virtual ~IProviderInput() = default;
    /// Asked once for each view model, which keeps the answer.
    virtual std::shared_ptr<IContainerInput> GetCheckbox(const IContextViewModel& context) = 0;
};

}  // namespace jigsaw::inline ui
