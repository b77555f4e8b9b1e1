/*
 * Checks that a bidding service which fails to start cannot stop the start of the ads: the handler
 * catches whatever is thrown, logs it once and still completes its task. A fake service throws
 * what the test hands it, straight from its Initialize.
 */
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "features/ads/core/handlers_ads_initialization.hpp"
#include "platform/ad_mediation.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Fails its start with what the test gives it, which need not be a standard exception.
class BiddingThatFails final : public IAdBidding {
public:
    explicit BiddingThatFails(std::function<void()> fail) : _fail(std::move(fail)) {}

    void Initialize(std::string) override { _fail(); }
    bool IsInitialized() const override { return false; }
    void SetAdNetwork(std::string) override {}
    void SetLogging(bool) override {}
    void SetGeoLocation(bool) override {}
    std::unique_ptr<IAdBiddingBannerRequest> CreateBannerRequest(int, int, std::string) override {
        return nullptr;
    }

private:
    std::function<void()> _fail;
};

using AdsInitialization = RuntimeTest;

TEST_F(AdsInitialization, ABiddingStartThatFailsInAnyWayIsLoggedAndEndsAtOnce) {
    // The second failure throws an int, which a handler that catches only std::exception would let
    // through.
    const std::pair<std::function<void()>, std::string> failures[] = {
        {[] { throw std::runtime_error("no network"); }, "no network"}, {[] { throw 7; }, ""}};
    for (const auto& [fail, said] : failures) {
        BiddingThatFails bidding(fail);
        HandlerAdsInitializationBidding handler({.sdkKey = "key"}, bidding);
        const Task<> started = handler.Initialize();
        // Nothing runs between the call and this check, so the task must be finished when
        // Initialize returns. Result would rethrow a failure kept in the task.
        EXPECT_TRUE(started.IsCompleted());
        EXPECT_NO_THROW(started.Result());
        EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr(said)));
    }
}

}  // namespace
}  // namespace jigsaw
