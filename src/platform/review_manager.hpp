// The app store: the game's page, and the sheet on which a player rates it without leaving the game.
#pragma once

#include <string>

#include "engine/task/task.hpp"
#include "platform/stand_in_texts.hpp"

namespace jigsaw::inline platform {

/// The web address of the game's page, on the host of the setting `appStore.webHost`.
std::string AppStorePageUrl();

/// Where each store keeps the game's page, from the settings' section `appStore`.
struct ConfigAppInfo {
    /// The game's package name follows it.
    std::string urlStoreAndroid;
    /// `idStoreIos` follows it.
    std::string urlStoreIos;
    std::string idStoreIos;
};

ConfigAppInfo AppInfo();

enum class ReviewError { None, RequestFailed, LaunchFailed, StoreNotFound };

/// Good for one launch.
struct ReviewInfo {
    int ticket = 0;
};

struct ReviewRequestResult {
    ReviewError error = ReviewError::None;
    ReviewInfo info;
};

class IReviewManager {
public:
    virtual ~IReviewManager() = default;

    virtual Task<ReviewRequestResult> RequestReviewFlow() = 0;

    /// Ends when the sheet has closed, without telling whether the player rated.
    virtual Task<ReviewError> LaunchReviewFlow(ReviewInfo info) = 0;
};

/// A stand-in whose sheet sends nothing anywhere. The setting `appStore.reviewError` makes it fail.
class ReviewManagerStandIn final : public IReviewManager, public Owner {
public:
    explicit ReviewManagerStandIn(IStandInTexts& texts) : _texts(texts) {}

    Task<ReviewRequestResult> RequestReviewFlow() override;
    Task<ReviewError> LaunchReviewFlow(ReviewInfo info) override;

private:
    IStandInTexts& _texts;
    int _lastTicket = 0;
};

}  // namespace jigsaw::inline platform
