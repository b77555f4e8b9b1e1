/*
 * Describes how the JSON of two remote values is read into plain structs, and binds each value to
 * its key. A wrapper type for each root struct carries it through the remote config machinery,
 * while the nested structs are reached through the Describe of the struct that holds them. A
 * Describe pairs a JSON name with a member, along with its bounds and whether the document must
 * have it. The bindings have to be installed before the container is asked for these values.
 */
#include "features/catalogue/core/config_levels.hpp"

#include "engine/reflect/fields.hpp"
#include "features/wallet/coin_amount.hpp"
#include "features/wallet/service_wallet.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "remote_config/remote_bounds.hpp"

namespace jigsaw::inline features {
namespace {

using RemoteConfigOptionsSetupDefault = RemoteConfigValueSerializableJson<ConfigOptionsSetupDefault>;
JIGSAW_TYPE(RemoteConfigOptionsSetupDefault);

using RemoteConfigLevelsDaily = RemoteConfigValueSerializableJson<ConfigLevelsDaily>;
JIGSAW_TYPE(RemoteConfigLevelsDaily);

}  // namespace

void ConfigOptionsSetupDefault::Describe(Fields<ConfigOptionsSetupDefault>& fields) {
    fields("size_default_first_session", &ConfigOptionsSetupDefault::countPiecesDefault)
        .Within(1, remote_bounds::MostPieces)
        .Required();
    // Not marked Required, so rotation stays at its initial false when the document leaves it out.
    fields("mode_rotation_default", &ConfigOptionsSetupDefault::modeRotation);
}

void ConfigNotificationDaily::Describe(Fields<ConfigNotificationDaily>& fields) {
    fields("active", &ConfigNotificationDaily::active).Required();
    // Optional here, while the onboarding part requires its member of the same name; without it
    // the need stays 0.
    fields("need_puzzles_complete", &ConfigNotificationDaily::needPuzzlesComplete)
        .Within(0, remote_bounds::MostCount);
}

void ConfigOnboardDaily::Describe(Fields<ConfigOnboardDaily>& fields) {
    fields("show_overlay", &ConfigOnboardDaily::showOverlay).Required();
    fields("need_puzzles_complete", &ConfigOnboardDaily::needPuzzlesComplete)
        .Within(0, remote_bounds::MostCount)
        .Required();
}

void ConfigRewardMonthComplete::Describe(Fields<ConfigRewardMonthComplete>& fields) {
    fields("percent", &ConfigRewardMonthComplete::percent).Within(0, remote_bounds::MostPercent);
    fields("contents", &ConfigRewardMonthComplete::contents);
    // Only whole coins pay, and a part of anything else pays nothing. A whole number that is no number of
    // coins refuses the document: below zero a claim would take coins, beyond a balance it would wrap.
    fields.AfterLoad([](const ConfigRewardMonthComplete& part) {
        // ReadMember is called for its refusal alone and its result is dropped: -5 reaches it,
        // while 2.5 or a part without coins does not.
        if (const auto coins = part.contents.find(KeyCurrency::KeyCoins);
            coins != part.contents.end() && coins->second.IsInteger())
            CoinAmount::ReadMember(part.contents, KeyCurrency::KeyCoins);
    });
}

void ConfigLevelsDaily::Describe(Fields<ConfigLevelsDaily>& fields) {
    fields("size_daily", &ConfigLevelsDaily::countPiecesList).Within(1, remote_bounds::MostPieces).Required();
    fields("notification_setting", &ConfigLevelsDaily::notificationSetting).Required();
    fields("dialog_onboarding_daily", &ConfigLevelsDaily::onboardDaily).Required();
    fields("reward_month_complete_active", &ConfigLevelsDaily::rewardMonthCompleteActive).Required();
    fields("reward_month_complete", &ConfigLevelsDaily::configRewardMonthComplete)
        .AtMost(remote_bounds::MostCalendarDays)
        .Required();
}

void InstallerLevelsConfigValues::InstallBindings(Container& container) {
    // Key and wrapper go together: the document under a key is read by the Describe of the struct
    // in its wrapper.
    ExtensionsContainer::BindRemoteValue<RemoteConfigOptionsSetupDefault>(
        container, KeyRemoteConfig::VqPuzzleDefaultSize);
    ExtensionsContainer::BindRemoteValue<RemoteConfigLevelsDaily>(container, KeyRemoteConfig::VqDailyPuzzles);
}

}  // namespace jigsaw::inline features
