#pragma once

#include "collections/web/service_open_url.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "engine/task/task.hpp"
#include "platform/review_manager.hpp"

namespace jigsaw::inline services {

class IServiceInAppReview {
public:
    virtual ~IServiceInAppReview() = default;

    virtual void Initialize() = 0;

    /// Shows the store's rating sheet until it is closed. When the store cannot show it, the game's page
    /// there opens, so that a player who asked to rate always can. Fails with NullError before `Initialize`.
    virtual Task<> RequestReview() = 0;
};

/// How one platform's store shows its rating sheet.
class IHandlerInAppReview {
public:
    virtual ~IHandlerInAppReview() = default;

    virtual void Initialize() = 0;
    virtual Task<> RequestReview() = 0;
};

/// Over the store's review library. An error of either step opens the game's page in the store instead; an
/// exception of the library fails the task.
class HandlerInAppReviewAndroid final : public IHandlerInAppReview, public Owner {
public:
    HandlerInAppReviewAndroid(Lazy<IReviewManager> createManager, IServiceOpenUrl& serviceOpenUrl)
        : _createManager(std::move(createManager)), _serviceOpenUrl(serviceOpenUrl) {}

    /// Makes the library's manager, which the handler keeps.
    void Initialize() override;
    /// Fails with NullError before `Initialize`.
    Task<> RequestReview() override;

    /// Opens the game's page in the store, as every link of the game opens.
    void DirectlyOpen();

private:
    Lazy<IReviewManager> _createManager;
    IServiceOpenUrl& _serviceOpenUrl;
    IReviewManager* _manager = nullptr;
};

struct InstallerInAppReview : FeatureInstaller<InstallerInAppReview> {
    void InstallBindings(Container& container);
};

struct InstallerInitializableInAppReview : FeatureInstaller<InstallerInitializableInAppReview> {
    void InstallBindings(Container& stage);
};

}  // namespace jigsaw::inline services
