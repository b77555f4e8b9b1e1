/*
 * Builds the store addresses from the settings and plays a review in two steps: a request hands
 * out a ticket, and a launch takes it, opens the sheet and waits until it is gone. Both steps read
 * the same reviewError, and each fails only on the values that belong to it.
 */
#include "platform/review_manager.hpp"

#include <fmt/format.h>

#include "engine/controls/button.hpp"
#include "engine/host/application.hpp"
#include "engine/host/settings.hpp"
#include "engine/input/event_system.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline platform {
namespace {

struct SettingsAppStore {
    static constexpr std::string_view Section = "appStore";
    static void Describe(Fields<SettingsAppStore>& fields) {
        fields("webHost", &SettingsAppStore::webHost);
        fields("iosPage", &SettingsAppStore::iosPage);
        fields("iosAppId", &SettingsAppStore::iosAppId);
        fields("reviewError", &SettingsAppStore::reviewError);
    }

    std::string webHost;
    std::string iosPage;
    std::string iosAppId;
    ReviewError reviewError = ReviewError::None;
};

class ReviewSheet final : public Component {
public:
    static void Describe(Fields<ReviewSheet>& fields) { fields("buttonClose", &ReviewSheet::_buttonClose); }

private:
    void OnAwake() override {
        // A sheet lost to a change of scene would end the waiting launch before the player closed
        // it.
        Object().KeepAcrossScenes();
        _buttonClose->OnClick += {this, &ReviewSheet::Close};
        _capture.emplace(Object(), Callback<>{this, &ReviewSheet::Close});
    }

    // Destroying the object is also the signal that LaunchReviewFlow waits for.
    void Close() { Object().Destroy(); }

    Handle<Button> _buttonClose;
    std::optional<InputCapture> _capture;
};

JIGSAW_TYPE(ReviewSheet);

}  // namespace

std::string AppStorePageUrl() {
    // The Android address ends in "id=", so the package name is joined on directly.
    return AppInfo().urlStoreAndroid + std::string(Application::Identifier());
}

ConfigAppInfo AppInfo() {
    const SettingsAppStore& settings = Settings::Get<SettingsAppStore>();
    return {.urlStoreAndroid = fmt::format("https://{}/apps/details?id=", settings.webHost),
            .urlStoreIos = settings.iosPage,
            .idStoreIos = settings.iosAppId};
}

Task<ReviewRequestResult> ReviewManagerStandIn::RequestReviewFlow() {
    co_await NextFrame();
    const ReviewError error = Settings::Get<SettingsAppStore>().reviewError;
    // A set LaunchFailed passes here: the request succeeds, and the launch then reports it.
    if (error == ReviewError::RequestFailed || error == ReviewError::StoreNotFound)
        co_return {.error = error};
    // The first ticket is 1, which leaves 0, the default of ReviewInfo, to mean that no request
    // succeeded.
    co_return {.info = {++_lastTicket}};
}

Task<ReviewError> ReviewManagerStandIn::LaunchReviewFlow(ReviewInfo info) {
    if (info.ticket == 0 || Settings::Get<SettingsAppStore>().reviewError == ReviewError::LaunchFailed)
        co_return ReviewError::LaunchFailed;

    // A handle, not a reference, since the object is destroyed during the wait; the handle then
    // tests false, which ends it.
    const Handle<SceneObject> sheet = &Instantiate(Templates::Load("stand_ins/review_sheet"));
    Translate(*sheet, _texts);
    co_await WaitUntil([&sheet] { return !sheet; });
    co_return ReviewError::None;
}

}  // namespace jigsaw::inline platform
