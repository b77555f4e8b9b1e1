#pragma once

#include "engine/di/injector.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline services {

class IServiceInAppReview {
public:
    virtual ~IServiceInAppReview() = default;

    virtual void Initialize() = 0;

    /// Shows the store's rating sheet until it is closed. When the store cannot show it, the game's page
    /// there opens, so that a player who asked to rate always can. Fails with NullError before `Initialize`.
    virtual Task<> RequestReview() = 0;
};

struct InstallerInAppReview {
    static void Install(Container& container);
};

struct InstallerInitializableInAppReview {
    static void Install(Container& stage);
};

}  // namespace jigsaw::inline services
