/*
 * Drives the Android in-app review handler through a failed request, a failed launch and a
 * success, with a scripted review manager and a recorder of opened addresses. A request that
 * succeeds hands its ticket to the launch, while an error at either step leads to the store page
 * instead. Each row builds its own fakes, container and handler, then runs the flow twice to show
 * that the second run repeats the first.
 */
#include <string>
#include <vector>

#include "engine/di/container.hpp"
#include "services/device/service_in_app_review.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

struct ScriptedReviewManager final : IReviewManager {
    ReviewError requestError = ReviewError::None;
    ReviewError launchError = ReviewError::None;
    int requests = 0;
    std::vector<int> launchedTickets;

    Task<ReviewRequestResult> RequestReviewFlow() override {
        ++requests;
        // The ticket is 100 plus the number of the request, so the first flow launches with 101
        // and a launch can be traced to its request.
        return TaskFromResult(ReviewRequestResult{requestError, ReviewInfo{100 + requests}});
    }
    Task<ReviewError> LaunchReviewFlow(ReviewInfo info) override {
        launchedTickets.push_back(info.ticket);
        return TaskFromResult(launchError);
    }
};

struct RecordedUrls final : IServiceOpenUrl {
    std::vector<std::string> opened;
    void Open(const std::string& url) override { opened.push_back(url); }
};

using InAppReviewFlow = RuntimeTest;

TEST_F(InAppReviewFlow, EachErrorOpensTheStorePageOnceAndASuccessOpensNothing) {
    struct Row {
        ReviewError request, launch;
        // Per request: 0 where the request itself fails, since there is then no ticket to launch
        // with.
        size_t launches;
        bool opensPage;
    };
    const Row rows[] = {
        {ReviewError::RequestFailed, ReviewError::None, 0, true},
        {ReviewError::StoreNotFound, ReviewError::None, 0, true},
        {ReviewError::None, ReviewError::LaunchFailed, 1, true},
        {ReviewError::None, ReviewError::None, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.request) * 10 + static_cast<int>(row.launch));
        ScriptedReviewManager manager;
        manager.requestError = row.request;
        manager.launchError = row.launch;
        RecordedUrls urls;
        Container container;
        container.BindInstance(static_cast<IReviewManager&>(manager));
        container.Start();
        HandlerInAppReviewAndroid handler(Lazy<IReviewManager>(Injector(container, nullptr)), urls);
        handler.Initialize();

        Await(handler.RequestReview());
        EXPECT_EQ(manager.requests, 1);
        EXPECT_EQ(manager.launchedTickets.size(), row.launches);
        if (row.launches) EXPECT_EQ(manager.launchedTickets.front(), 101);  // the info that the request gave
        // ASSERT rather than EXPECT, because front on the next line needs an element.
        ASSERT_EQ(urls.opened.size(), row.opensPage ? 1u : 0u);
        if (row.opensPage) EXPECT_THAT(urls.opened.front(), testing::HasSubstr("/apps/details?id="));

        // A second request is a flow of its own.
        Await(handler.RequestReview());
        EXPECT_EQ(manager.requests, 2);
        EXPECT_EQ(manager.launchedTickets.size(), 2 * row.launches);
        EXPECT_EQ(urls.opened.size(), row.opensPage ? 2u : 0u);
    }
}

}  // namespace
}  // namespace jigsaw
