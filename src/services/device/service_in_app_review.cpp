#include "services/device/service_in_app_review.hpp"

#include "collections/web/service_open_url.hpp"
#include "engine/core/errors.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "platform/review_manager.hpp"

namespace jigsaw::inline services {
namespace {

class ServiceInAppReview final : public IServiceInAppReview, public Owner {
public:
    ServiceInAppReview(Lazy<IReviewManager> createManager, IServiceOpenUrl& serviceOpenUrl)
        : _createManager(std::move(createManager)), _serviceOpenUrl(serviceOpenUrl) {}

    void Initialize() override { _manager = &*_createManager; }

    Task<> RequestReview() override {
        if (!_manager) throw NullError("In-app review has not been initialized");

        const ReviewRequestResult request = co_await _manager->RequestReviewFlow();
        ReviewError error = request.error;
        if (error == ReviewError::None) error = co_await _manager->LaunchReviewFlow(request.info);
        if (error != ReviewError::None) _serviceOpenUrl.Open(AppStorePageUrl());
    }

private:
    Lazy<IReviewManager> _createManager;
    IServiceOpenUrl& _serviceOpenUrl;
    IReviewManager* _manager = nullptr;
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

void InstallerInAppReview::Install(Container& container) {
    container.Bind<ReviewManagerStandIn>().As<IReviewManager>();
    container.Bind<ServiceInAppReview>().As<IServiceInAppReview>();
}

void InstallerInitializableInAppReview::Install(Container& stage) {
    BindInitializableProject<InitializableInAppReview>(stage);
}

}  // namespace jigsaw::inline services
