#include "earning_kills.hpp"

#include <fmt/format.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>

#include "driver/game/game_driver.hpp"
#include "driver/game/puzzle_player.hpp"
#include "driver/temporary_folder.hpp"
#include "engine/core/date_time.hpp"
#include "engine/core/log.hpp"
#include "features/ads/analytics/service_ads_statistics.hpp"
#include "features/ads/rewards/service_reward_inflow.hpp"
#include "features/catalogue/core/provider_options_setup_puzzle.hpp"
#include "features/catalogue/records/service_level_purchase.hpp"
#include "features/economy/daily_reward/daily_reward_calendar.hpp"
#include "features/economy/month_reward/reward_month.hpp"
#include "features/economy/purchases/purchases.hpp"
#include "features/economy/purchases/store_item_ads.hpp"
#include "features/economy/puzzle_reward/puzzle_reward.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "kill_check.hpp"
#include "levels/service_level_events.hpp"
#include "levels/service_level_progress.hpp"
#include "levels/service_levels.hpp"
#include "platform/ad_mediation.hpp"
#include "player_process.hpp"
#include "remote_config/key_remote_config.hpp"
#include "storage/buckets/service_send_changes.hpp"

namespace jigsaw::inline driver {
namespace {

constexpr int Pieces = 16;
/// Where a puzzle under way pays its coins.
constexpr int StepPercent = 50;
constexpr int MostFramesAfter = 6;
/// What a run that is not killed is given to finish paying: far more than any payment takes.
constexpr int FramesToSettle = 180;
/// A moment that has paid nothing by then never will.
constexpr int FramesToPay = 60 * 60;
constexpr auto PlayerSilence = std::chrono::seconds(120);

/// June, so that the month reward has its daily puzzles; noon, so that a restart stays on the same day.
DateTime StartTime() {
    return DateTime(2024, 6, 20, 12);
}
/// Past the half minute after which a rewarded ad's promise falls due.
DateTime RestartTime() {
    return DateTime(2024, 6, 20, 12, 10);
}

const std::vector<std::string_view> Moments{"completion", "step",  "extra",     "multiplier", "spin",   "ad",
                                            "daily",      "month", "buy_level", "buy_pack",   "shop_ad"};

std::string FinalRewardSettings(std::string_view moment) {
    if (moment == "multiplier")
        return "{typeRewardAdditional: multiplier, countFreeRewardAppliesAvailable: 3}";
    if (moment == "spin") return "{typeRewardAdditional: spin, countFreeRewardAppliesAvailable: 3}";
    const int free = moment == "ad" ? 0 : 3;
    return fmt::format(
        "{{typeRewardAdditional: extra, countFreeRewardAppliesAvailable: {}, rewardAddAmount: {{coins: "
        "30}}}}",
        free);
}

/// The same in every process that plays or reads one folder, but for what only one moment needs: the
/// dialogs of the main screen would otherwise stand in front of every other moment.
void Configure(GameDriver& game, std::string_view moment) {
    game.clock.SetUtcTicks(StartTime().Ticks());
    game.AddSettings("{store: {answer: Bought}, ads: {loadSec: 0.5, rewardAfterSec: 10}}");
    game.SetRemote(
        KeyRemoteConfig::VqPuzzleCompleteRewards,
        fmt::format("{{rewards: [{{countPieces: {}, modelLevelReward: {{coins: 50}}}}]}}", Pieces));
    game.SetRemote(KeyRemoteConfig::VqScreenFinalRewardSettings, FinalRewardSettings(moment));
    // The shop's coins for an ad rest after each ad, so that the rest is saved with the coins.
    game.SetRemote("vq_ad_settings",
                   "{interstitial_settings: {need_puzzles_complete: 100}, "
                   "rewarded_settings: {success_after_sec: 30, screen_shop: {daily_show_limit: 1}}}");
    game.SetRemote("vq_rate_us", "{active: false}");
    game.SetRemote(KeyRemoteConfig::VqDailyRewards,
                   "{need_puzzles_complete: 0, rewards_list: [{day: 1, reward: {coins: 70}}, "
                   "{day: 2, reward: {coins: 80}}]}");
    game.SetRemote(
        KeyRemoteConfig::VqDialogSettings,
        fmt::format("{{dialog_list: {{daily_reward: {{active: {}}}, tutorial_daily: {{active: false}}, "
                    "offer_continue_level: {{active: false}}}}}}",
                    moment == "daily"));
    game.SetRemote(
        KeyRemoteConfig::VqDailyPuzzles,
        fmt::format("{{reward_month_complete_active: {}, reward_month_complete: "
                    "[{{percent: 25, contents: {{coins: 90}}}}, {{percent: 50, contents: {{coins: 100}}}}]}}",
                    moment == "month"));
    game.SetRemote(
        "vq_dialog_before_ads_settings",
        fmt::format("{{progress_settings: [{{size: {}, progress: [50], step_reward: {{coins: 5}}}}]}}",
                    Pieces));
    game.SetRemote(KeyRemoteConfig::VqPuzzlePrice,
                   "{price_in_coins: 100, price_in_coins_and_ad_setting: {active: false}}");
}

/// The first is finished at the moments of the final screen; the second has a step to reach.
std::string PuzzleLevel(GameDriver& game, std::size_t index = 0) {
    return game.Resolve<IServiceLevels>().GetModelsAll()[index].id;
}

/// What the player has done before: coins to spend, a month whose first part is reached and not yet claimed,
/// a puzzle begun, and another that lacks its last piece.
void Prepare(GameDriver& game) {
    game.Resolve<IServiceWallet>().SetCurrencyAmount(KeyCurrency::KeyCoins, 1000, {});
    const OptionsSetupPuzzle options =
        game.Resolve<IProviderOptionsSetupPuzzle>().GetOptions("classic_36", false);
    for (int day = 1; day <= 8; ++day) {
        const std::string id = fmt::format("2024_06_{:02}", day);
        game.Resolve<IServiceLevelProgress>().SetStateProgress(
            id, {.cuttingId = "classic_36", .everCompleted = true});
        game.Resolve<IServiceLevelEvents>().CompleteLevel(game.Resolve<IServiceLevels>().GetModelLevel(id),
                                                          options, {});
    }
    game.OpenPuzzle({.pieces = Pieces, .levelId = PuzzleLevel(game, 1)});
    PuzzlePlayer(game).Place(2);
    game.OpenPuzzle({.pieces = Pieces, .levelId = PuzzleLevel(game)});
    PuzzlePlayer(game).Place(Pieces - 1);
    game.Seconds(2);
}

/// From the prepared folder up to the moment's last step before it pays; `arm` goes just before that step.
void PlayTo(GameDriver& game, std::string_view moment, const std::function<void()>& arm) {
    const auto finalScreen = [&] {
        game.OpenPuzzle({.pieces = Pieces, .levelId = PuzzleLevel(game)});
        PuzzlePlayer(game).Place(1);
        game.WaitWindow(KeyWindow::WindowScreenGameFinal);
        game.Seconds(3);
    };
    // The rewarded ad that a tap has asked for, to its close, which pays.
    const auto watchAd = [&] {
        AdMediationStandIn& ads = game.Resolve<AdMediationStandIn>();
        game.WaitUntil([&] { return ads.Showing(); }, "the rewarded ad");
        // Until the ad has earned its reward.
        game.Seconds(11);
        game.WaitVisible("button_ad_close");
        arm();
        game.Tap("button_ad_close");
    };
    if (moment == "step") {
        game.OpenPuzzle({.pieces = Pieces, .levelId = PuzzleLevel(game, 1)});
        arm();
        PuzzlePlayer(game).PlaceToStep();
    } else if (moment == "completion") {
        game.OpenPuzzle({.pieces = Pieces, .levelId = PuzzleLevel(game)});
        arm();
        PuzzlePlayer(game).Place(1);
    } else if (moment == "extra" || moment == "multiplier") {
        finalScreen();
        arm();
        game.Tap("button_claim");
    } else if (moment == "spin") {
        finalScreen();
        game.Tap("button_spin");
        game.WaitWindow(KeyWindow::WindowScreenRoulette);
        arm();
        game.Tap("WindowScreenRoulette/button_spin");
    } else if (moment == "ad") {
        finalScreen();
        game.Tap("button_claim");
        watchAd();
    } else if (moment == "daily" || moment == "month") {
        // Each is offered as the main screen opens.
        const std::string window(moment == "daily" ? KeyWindow::WindowDialogDailyReward
                                                   : KeyWindow::WindowSnackbarRewardMonth);
        game.WaitWindow(window);
        arm();
        game.Tap(window + "/button_claim");
    } else if (moment == "buy_level") {
        game.WaitWindow(KeyWindow::WindowScreenMain);
        game.Seconds(0.5);
        game.Tap("mountain_trail_card");
        game.WaitWindow(KeyWindow::WindowScreenPurchasePuzzle);
        arm();
        game.Tap("button_buy_coins");
    } else if (moment == "buy_pack") {
        game.WaitWindow(KeyWindow::WindowScreenMain);
        arm();
        game.Resolve<ICommandPurchase>().Invoke("coins_500", {}).Forget();
    } else if (moment == "shop_ad") {
        game.WaitWindow(KeyWindow::WindowScreenMain);
        game.Seconds(0.5);
        game.Tap("button_coins");
        game.WaitWindow(KeyWindow::WindowScreenShop);
        game.Seconds(1);
        // The shop's ad has loaded by now; before that, the button shows the no-ad alert instead.
        game.Tap("coins_ads_item/button_buy");
        watchAd();
    } else {
        throw std::invalid_argument(
            fmt::format("No moment '{}'; there are {}", moment, fmt::join(Moments, ", ")));
    }
}

/// What a trial saw of the player.
struct Trial {
    std::string checkpoint;
    /// Its last frame's.
    std::string ledger;
    /// The frames played after the one in which the ledger first moved.
    int framesAfter = -1;
    /// What frames held that was neither the checkpoint's nor the last frame's, in order.
    std::vector<std::string> between;
    std::vector<std::string> errors;
    /// Why it did not get as far as asked; empty when it did.
    std::string failure;
};

Trial RunTrial(const std::filesystem::path& player, const std::filesystem::path& prepared,
               const std::filesystem::path& folder, const std::filesystem::path& logFile,
               std::string_view moment, int framesAfter, int saveAfter) {
    std::filesystem::remove_all(folder);
    std::filesystem::copy(prepared, folder, std::filesystem::copy_options::recursive);
    PlayerProcess process(player, {"--data-dir", folder.string(), "--play-earning", std::string(moment)},
                          logFile);
    Trial trial;
    int frames = 0;
    for (;;) {
        const std::optional<std::string> line = process.ReadLine(PlayerSilence);
        if (!line) {
            trial.failure = process.HasEnded() ? fmt::format("the player ended with {}", process.Ending())
                                               : "the player fell silent";
            break;
        }
        const std::string_view text(*line);
        if (text.starts_with("checkpoint ")) {
            trial.checkpoint = text.substr(11);
            trial.ledger = trial.checkpoint;
        } else if (text.starts_with("error ")) {
            trial.errors.emplace_back(text.substr(6));
        } else if (text.starts_with("frame ")) {
            std::string ledger(text.substr(text.find(' ', 6) + 1));
            if (ledger != trial.ledger && trial.ledger != trial.checkpoint)
                trial.between.push_back(trial.ledger);
            trial.ledger = std::move(ledger);
            if (trial.framesAfter >= 0) {
                ++trial.framesAfter;
            } else if (trial.ledger != trial.checkpoint) {
                trial.framesAfter = 0;
            }
            if (trial.framesAfter == framesAfter) break;
            if (++frames > FramesToPay && trial.framesAfter < 0) {
                trial.failure = "the moment paid nothing";
                break;
            }
            process.Write(trial.framesAfter == saveAfter ? "save\n" : "go\n");
        }
    }
    process.Kill();
    if (!trial.failure.empty()) trial.failure += ". Its log ended:\n" + LastLines(logFile, 30);
    return trial;
}

}  // namespace

std::string EarnedLedger(GameDriver& game) {
    std::string text =
        fmt::format("coins {}", game.Resolve<IServiceWallet>().GetCurrencyAmount(KeyCurrency::KeyCoins));

    auto& progress = game.Resolve<IServiceLevelProgress>();
    std::vector<std::string> completed;
    std::vector<std::string> pastStep;
    for (const std::string& levelId : game.Resolve<IStorage<ContainerStateLevelProgresses>>().Keys()) {
        for (const StateLevelProgress& state : progress.GetAllStatesProgress(levelId)) {
            if (state.everCompleted) completed.push_back(fmt::format("{} {}", levelId, state.cuttingId));
            // A puzzle under way pays once as it passes its step.
            if (state.progress * 100 >= StepPercent)
                pastStep.push_back(fmt::format("{} {}", levelId, state.cuttingId));
        }
    }
    text += fmt::format(", completed [{}], past the step [{}]", fmt::join(completed, ", "),
                        fmt::join(pastStep, ", "));
    text += fmt::format(", free claims {}",
                        game.Resolve<IServicePuzzleRewardAdditional>().GetCountFreeRewardApplies());

    const StateDailyRewardProgress daily =
        game.Resolve<IStorage<StateDailyRewardProgress>>().SmartState().Get();
    text += fmt::format(", daily day {} claimed [{}]", daily.current,
                        fmt::join(daily.claimedRewards.value_or(std::vector<int>{}), " "));

    const auto& months = game.Resolve<IStorage<StateRewardMonthOverall>>();
    for (const std::string& key : months.Keys()) {
        std::vector<std::string> parts;
        for (const StateRewardMonth& part : months.Get(key).rewards.value_or(std::vector<StateRewardMonth>{}))
            parts.push_back(fmt::format("{}{}", part.progressPercent, part.received ? " received" : ""));
        text += fmt::format(", month {} [{}]", key, fmt::join(parts, ", "));
    }

    std::vector<std::string> bought;
    const auto& purchases = game.Resolve<IStorage<StateLevelPurchase>>();
    for (const std::string& levelId : purchases.Keys())
        if (purchases.Get(levelId).purchased) bought.push_back(levelId);
    text += fmt::format(", bought [{}]", fmt::join(bought, ", "));
    if (game.Resolve<IServiceAdsStatistics>().IsPurchasedNoAds()) text += ", no ads";

    if (!game.Resolve<IServiceStoreItemAds>().IsCooldownReady()) text += ", shop ad resting";

    int owed = 0;
    for (const CurrencyReward& reward :
         game.Resolve<IStorage<StateRewardedAdShow>>().SmartState().Get().currencyRewards)
        owed += reward.count;
    if (owed != 0) text += fmt::format(", an ad owes {}", owed);
    return text;
}

const std::vector<std::string_view>& EarningMoments() {
    return Moments;
}

void PlayEarning(const std::filesystem::path& dataFolder, std::string_view moment) {
    GameDriver game;
    game.dataFolder = dataFolder;
    Configure(game, moment);
    const Subscription sink = Log::Redirect([](const LogRecord& record) {
        std::cerr << record.text << '\n';
        if (record.level >= LogLevel::Error) std::cout << "error " << record.text << std::endl;
    });
    bool armed = false;
    game.afterFrame = [&] {
        if (!armed) return;
        std::cout << "frame " << game.clock.MonotonicTicks() << ' ' << EarnedLedger(game) << std::endl;
        std::string answer;
        // The check has gone: nothing is left to play for.
        if (!std::getline(std::cin, answer)) std::exit(EXIT_FAILURE);
        // As the half-second timer would, had it fallen on this frame.
        if (answer == "save") game.Resolve<IServiceSendChanges>().PrepareAndSendChangesAsync();
    };
    game.Start();
    game.WaitProjectInitialized();
    if (moment == "prepare") {
        Prepare(game);
        game.Quit();
        return;
    }
    PlayTo(game, moment, [&] {
        // Long enough for every earlier change to be on the disk.
        game.Seconds(1);
        std::cout << "checkpoint " << EarnedLedger(game) << std::endl;
        armed = true;
    });
    for (;;) game.Seconds(1);
}

int CheckEarningKills(const std::filesystem::path& player, int kills, std::uint64_t seed) {
    const TemporaryFolder work;
    const std::filesystem::path prepared = work.Path() / "prepared";
    const std::filesystem::path folder = work.Path() / "trial";
    const std::filesystem::path logFile = work.Path() / "player.log";
    {
        PlayerProcess process(player, {"--data-dir", prepared.string(), "--play-earning", "prepare"},
                              logFile);
        while (process.ReadLine(PlayerSilence)) {
        }
        if (const std::string ending = process.Ending(); ending != "status 0") {
            std::cerr << fmt::format("Preparing the folder ended with {}:\n{}", ending,
                                     LastLines(logFile, 30));
            return 1;
        }
    }

    // What each moment holds once it has paid in full, from a run that was left to finish.
    std::map<std::string_view, Trial> settled;
    for (const std::string_view moment : Moments) {
        Trial trial = RunTrial(player, prepared, folder, logFile, moment, FramesToSettle, -1);
        if (!trial.failure.empty()) {
            std::cerr << fmt::format("The moment {} could not be played: {}", moment, trial.failure);
            return 1;
        }
        std::cerr << fmt::format("{}: from\n  {}\nto\n  {}\n", moment, trial.checkpoint, trial.ledger);
        settled.emplace(moment, std::move(trial));
    }

    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> framesAfter(0, MostFramesAfter);
    int faults = 0;
    for (int kill = 0; kill < kills; ++kill) {
        const std::string_view moment = Moments[static_cast<std::size_t>(kill) % Moments.size()];
        // The first kill at each moment falls right after the frame that began to pay, before any save pass,
        // when the disk holds only what the payment saved at once.
        const int frames = kill < std::ssize(Moments) ? 0 : framesAfter(random);
        // A save pass begins after one of those frames, as the half-second timer's may.
        const int save = frames == 0 ? -1 : std::uniform_int_distribution<int>(0, frames - 1)(random);
        const Trial trial = RunTrial(player, prepared, folder, logFile, moment, frames, save);
        const Trial& whole = settled.at(moment);
        std::vector<std::string> faultsFound;
        if (!trial.failure.empty()) faultsFound.push_back(trial.failure);
        if (trial.checkpoint != whole.checkpoint)
            faultsFound.push_back(fmt::format("the moment began elsewhere:\n  {}", trial.checkpoint));
        for (const std::string& error : trial.errors) faultsFound.push_back("the player logged: " + error);
        // A frame that ends with only part of the moment's changes made lets a save pass that begins there
        // take that part alone.
        for (const std::string& ledger : trial.between)
            faultsFound.push_back("a frame held only part of the change:\n  " + ledger);

        const Restarted restarted = RestartOn(
            folder,
            [&](GameDriver& game) {
                Configure(game, moment);
                game.clock.SetUtcTicks(RestartTime().Ticks());
            },
            EarnedLedger);
        const bool none = restarted.found == whole.checkpoint;
        const bool all = restarted.found == whole.ledger;
        // The store has taken the player's money by the frame in which the pack is granted.
        if (none && moment == "buy_pack")
            faultsFound.push_back("the restart had nothing of what the store was paid for");
        if (!none && !all)
            faultsFound.push_back(fmt::format("the restart found\n  {}\nbut only\n  {}\nor\n  {}\nmay be",
                                              restarted.found, whole.checkpoint, whole.ledger));
        for (const std::string& error : restarted.errors)
            faultsFound.push_back("the restart logged: " + error);

        std::cerr << fmt::format(
            "kill {}/{}: {}, {} frames after it began to pay, a save begun after {}: {}{}\n", kill + 1, kills,
            moment, frames, save,
            none  ? "none of it"
            : all ? "all of it"
                  : "TORN",
            (none || all) && !faultsFound.empty() ? ", with faults" : "");
        for (const std::string& fault : faultsFound) std::cerr << "  " << fault << '\n';
        faults += !faultsFound.empty();
    }
    return faults;
}

}  // namespace jigsaw::inline driver
