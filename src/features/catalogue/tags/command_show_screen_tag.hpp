#pragma once

#include <string>

#include "engine/task/task.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline features {

/// In the context of a category item and of the tag screen.
struct ComponentContextTagId : IComponentContextViewModel {
    std::string Tag;
};

class ICommandShowScreenTag {
public:
    virtual ~ICommandShowScreenTag() = default;

    /// Ends when the screen with that tag's levels is shown.
    virtual Task<> Invoke(std::string tag) = 0;
};

}  // namespace jigsaw::inline features
