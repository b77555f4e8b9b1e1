/*
 * Asks the player to rate the game, and opens its store page when the rating sheet fails. At
 * project startup InitializableInAppReview initializes the service, which passes the call to the
 * handler; a review can be requested only after that. The request first fetches the review
 * information from the library and then launches the sheet with it.
 */
#include "services/device/service_in_app_review.hpp"

#include "engine/core/errors.hpp"
#include "events/startup/service_initialize_project.hpp"

namespace jigsaw::inline services {
namespace {

class ServiceInAppReview final : public IServiceInAppReview {
public:
    explicit ServiceInAppReview(IHandlerInAppReview& handler) : _handler(handler) {}

    void Initialize() override { _handler.Initialize(); }
    Task<> RequestReview() override { return _handler.RequestReview(); }

private:
    IHandlerInAppReview& _handler;
};

class InitializableInAppReview final : public IInitializableProject {
public:
    explicit InitializableInAppReview(IServiceInAppReview& serviceInAppReview)
        : _serviceInAppReview(serviceInAppReview) {}

    Task<> InitializeProject() override {
        _serviceInAppReview.Initialize();
        return {};
    }

private:
    IServiceInAppReview& _serviceInAppReview;
};

}  // namespace

void HandlerInAppReviewAndroid::Initialize() {
    // The pointer doubles as the mark that `Initialize` has run: RequestReview throws while it is
    // null.
    _manager = &*_createManager;
}

Task<> HandlerInAppReviewAndroid::RequestReview() {
    if (!_manager) throw NullError("In-app review has not been initialized");

    const ReviewRequestResult request = co_await _manager->RequestReviewFlow();
    // A failed request leaves nothing to launch, so the coroutine ends here and the page opens
    // only once.
    if (request.error != ReviewError::None) {
        DirectlyOpen();
        co_return;
    }
    if (co_await _manager->LaunchReviewFlow(request.info) != ReviewError::None) DirectlyOpen();
}

void HandlerInAppReviewAndroid::DirectlyOpen() {
    _serviceOpenUrl.Open(AppStorePageUrl());
}

void InstallerInAppReview::InstallBindings(Container& container) {
    container.Bind<ReviewManagerStandIn>().As<IReviewManager>();
    container.Bind<HandlerInAppReviewAndroid>().As<IHandlerInAppReview>();
    container.Bind<ServiceInAppReview>().As<IServiceInAppReview>();
}

void InstallerInitializableInAppReview::InstallBindings(Container& stage) {
    DiExtensions::BindInitializableProject<InitializableInAppReview>(stage);
}

}  // namespace jigsaw::inline services
