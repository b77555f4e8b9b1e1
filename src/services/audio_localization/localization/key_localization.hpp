/*
 * Gives compile-time names to table keys that are known in advance, so that a mistyped name stops
 * the build, where a mistyped string would only find no text at run time. Each constant is a key
 * and not a text: a lookup takes it together with a language and returns the entry stored under
 * that string. The struct holds no state and is tied to the tables by spelling alone, so a key
 * renamed in the tables must be renamed here too. ContainerLocalizationKeys builds its list from
 * the tables, so a constant added here does not by itself appear there.
 */
#pragma once

namespace jigsaw::inline services {

/// The fixed keys of the tables in assets/languages, each named by its text without the dots. Two are
/// misspelt there, and stay so: "Pharases.Rate", and "Phrases.Сopied", whose first letter after the dot is
/// the Cyrillic Es, as is that of its name here.
struct KeyLocalization {
    // `auto` makes each constant a `const char*`. Two keys must be compared by their characters,
    // for example through `std::string_view`, because `==` on the pointers compares addresses and
    // equal literals need not share one. A view made from a constant stays valid for the whole
    // run, as the literal does. Static constexpr members are implicitly inline, so a new one needs
    // no definition in a source file.
    static constexpr auto AdsDoYouWantToDisable = "Ads.DoYouWantToDisable";
    static constexpr auto AdsNoAdAvailable = "Ads.NoAdAvailable";
    static constexpr auto AdsRelaxWhileWatching = "Ads.RelaxWhileWatching";
    static constexpr auto AdsRemoveAds = "Ads.RemoveAds";

    static constexpr auto AuthLogIn = "Auth.LogIn";
    static constexpr auto AuthLogOut = "Auth.LogOut";

    // A key that no table holds still compiles. ProviderLocalizationCached returns none for it
    // without logging, as it logs only a missing table, and ProviderLocalizationContainer passes
    // over both none and an empty text before it gives up. Neither tries another language, so a
    // new constant needs an entry in the table of each language that is to show it.
    static constexpr auto CoinsNotEnough = "Coins.NotEnough";

    // The last part is the month's number, from 1 to 12 and without padding.
    // ServiceLocalizationDate builds its keys from a configured format and the month, so that
    // format has to give exactly this shape to reach these entries: March must become
    // "Date.DayMonth.3", not "Date.DayMonth.03". GetLabelDayMonth then formats the text it found
    // with the day, so the text itself decides where the day stands.
    static constexpr auto DateDayMonth1 = "Date.DayMonth.1";
    static constexpr auto DateDayMonth2 = "Date.DayMonth.2";
    static constexpr auto DateDayMonth3 = "Date.DayMonth.3";
    static constexpr auto DateDayMonth4 = "Date.DayMonth.4";
    static constexpr auto DateDayMonth5 = "Date.DayMonth.5";
    static constexpr auto DateDayMonth6 = "Date.DayMonth.6";
    static constexpr auto DateDayMonth7 = "Date.DayMonth.7";
    static constexpr auto DateDayMonth8 = "Date.DayMonth.8";
    static constexpr auto DateDayMonth9 = "Date.DayMonth.9";
    // The numbered keys stand in numeric order. Sorted as text, 10 to 12 would come straight after
    // 1.
    static constexpr auto DateDayMonth10 = "Date.DayMonth.10";
    static constexpr auto DateDayMonth11 = "Date.DayMonth.11";
    static constexpr auto DateDayMonth12 = "Date.DayMonth.12";
    // A separate set from `Date.DayMonth`, because GetLabelMonth returns the text it finds as it
    // is, with no day put in. A text with a place for the day would show that place unfilled if it
    // were stored here.
    static constexpr auto DateMonths1 = "Date.Months.1";
    static constexpr auto DateMonths2 = "Date.Months.2";
    static constexpr auto DateMonths3 = "Date.Months.3";
    static constexpr auto DateMonths4 = "Date.Months.4";
    static constexpr auto DateMonths5 = "Date.Months.5";
    static constexpr auto DateMonths6 = "Date.Months.6";
    static constexpr auto DateMonths7 = "Date.Months.7";
    static constexpr auto DateMonths8 = "Date.Months.8";
    static constexpr auto DateMonths9 = "Date.Months.9";
    static constexpr auto DateMonths10 = "Date.Months.10";
    static constexpr auto DateMonths11 = "Date.Months.11";
    static constexpr auto DateMonths12 = "Date.Months.12";

    // The last parts follow no single pattern, so a key cannot be guessed from its neighbour: the
    // heading is `Header` under `DialogReturnPuzzle` but `Title` under `DialogUpdateVersion`, and
    // `DialogOfferRewarded` has only a `Body` here.
    static constexpr auto DialogOfferRewardedBody = "DialogOfferRewarded.Body";
    static constexpr auto DialogReturnPuzzleBody = "DialogReturnPuzzle.Body";
    static constexpr auto DialogReturnPuzzleHeader = "DialogReturnPuzzle.Header";
    static constexpr auto DialogUpdateVersionBody = "DialogUpdateVersion.Body";
    static constexpr auto DialogUpdateVersionTitle = "DialogUpdateVersion.Title";
    // `DialogUpdateVersionHard` is a section of its own and not a variant that falls back to
    // `DialogUpdateVersion`. It has no `Body` constant here, and the providers do not look under
    // the other section when a key is missing.
    static constexpr auto DialogUpdateVersionHardTitle = "DialogUpdateVersionHard.Title";

    static constexpr auto FeedbackRateGame = "Feedback.RateGame";

    static constexpr auto ModeRemovePuzzlesConfirmBody = "ModeRemovePuzzles.ConfirmBody";
    // `Multiple` and `Single` are two whole entries, and a lookup is given no count, so the caller
    // has to choose between the keys. That differs from a text that holds its plural forms in one
    // string, from which SelectorPlural cuts the right one.
    static constexpr auto ModeRemovePuzzlesConfirmButtonMultiple = "ModeRemovePuzzles.ConfirmButton.Multiple";
    static constexpr auto ModeRemovePuzzlesConfirmButtonSingle = "ModeRemovePuzzles.ConfirmButton.Single";
    static constexpr auto ModeRemovePuzzlesConfirmTitle = "ModeRemovePuzzles.ConfirmTitle";

    static constexpr auto NetworkProblemsDetected = "Network.ProblemsDetected";

    // Numbers run from 1 to 24, each with a `Body` and a `Header`, and the two belong together
    // only through the number: `Notifications7Header` goes with `Notifications7Body`. Code that
    // picks the number at run time cannot use these names and has to build the string, 7 giving
    // "Notifications.7.Body". It must then keep to the same range, which does not start at 0, and
    // change along with this list.
    static constexpr auto Notifications1Body = "Notifications.1.Body";
    static constexpr auto Notifications1Header = "Notifications.1.Header";
    static constexpr auto Notifications2Body = "Notifications.2.Body";
    static constexpr auto Notifications2Header = "Notifications.2.Header";
    static constexpr auto Notifications3Body = "Notifications.3.Body";
    static constexpr auto Notifications3Header = "Notifications.3.Header";
    static constexpr auto Notifications4Body = "Notifications.4.Body";
    static constexpr auto Notifications4Header = "Notifications.4.Header";
    static constexpr auto Notifications5Body = "Notifications.5.Body";
    static constexpr auto Notifications5Header = "Notifications.5.Header";
    static constexpr auto Notifications6Body = "Notifications.6.Body";
    static constexpr auto Notifications6Header = "Notifications.6.Header";
    static constexpr auto Notifications7Body = "Notifications.7.Body";
    static constexpr auto Notifications7Header = "Notifications.7.Header";
    static constexpr auto Notifications8Body = "Notifications.8.Body";
    static constexpr auto Notifications8Header = "Notifications.8.Header";
    static constexpr auto Notifications9Body = "Notifications.9.Body";
    static constexpr auto Notifications9Header = "Notifications.9.Header";
    // With the dots gone, the digits in the name are read as one number: `Notifications10Body` is
    // the body of 10.
    static constexpr auto Notifications10Body = "Notifications.10.Body";
    static constexpr auto Notifications10Header = "Notifications.10.Header";
    static constexpr auto Notifications11Body = "Notifications.11.Body";
    static constexpr auto Notifications11Header = "Notifications.11.Header";
    static constexpr auto Notifications12Body = "Notifications.12.Body";
    static constexpr auto Notifications12Header = "Notifications.12.Header";
    static constexpr auto Notifications13Body = "Notifications.13.Body";
    static constexpr auto Notifications13Header = "Notifications.13.Header";
    static constexpr auto Notifications14Body = "Notifications.14.Body";
    static constexpr auto Notifications14Header = "Notifications.14.Header";
    static constexpr auto Notifications15Body = "Notifications.15.Body";
    static constexpr auto Notifications15Header = "Notifications.15.Header";
    static constexpr auto Notifications16Body = "Notifications.16.Body";
    static constexpr auto Notifications16Header = "Notifications.16.Header";
    static constexpr auto Notifications17Body = "Notifications.17.Body";
    static constexpr auto Notifications17Header = "Notifications.17.Header";
    static constexpr auto Notifications18Body = "Notifications.18.Body";
    static constexpr auto Notifications18Header = "Notifications.18.Header";
    static constexpr auto Notifications19Body = "Notifications.19.Body";
    static constexpr auto Notifications19Header = "Notifications.19.Header";
    static constexpr auto Notifications20Body = "Notifications.20.Body";
    static constexpr auto Notifications20Header = "Notifications.20.Header";
    static constexpr auto Notifications21Body = "Notifications.21.Body";
    static constexpr auto Notifications21Header = "Notifications.21.Header";
    static constexpr auto Notifications22Body = "Notifications.22.Body";
    static constexpr auto Notifications22Header = "Notifications.22.Header";
    static constexpr auto Notifications23Body = "Notifications.23.Body";
    static constexpr auto Notifications23Header = "Notifications.23.Header";
    static constexpr auto Notifications24Body = "Notifications.24.Body";
    static constexpr auto Notifications24Header = "Notifications.24.Header";

    // It has its own block because its first part is not `Phrases`. Correcting the spelling on
    // this side alone would make the lookup return none, so the constant and the entry in every
    // table can only change together.
    static constexpr auto PharasesRate = "Pharases.Rate";

    static constexpr auto PhrasesAdd = "Phrases.Add";
    static constexpr auto PhrasesAll = "Phrases.All";
    static constexpr auto PhrasesAreYouSure = "Phrases.AreYouSure";
    static constexpr auto PhrasesBackground = "Phrases.Background";
    static constexpr auto PhrasesBenefit = "Phrases.Benefit";
    static constexpr auto PhrasesBest = "Phrases.Best";
    static constexpr auto PhrasesBuy = "Phrases.Buy";
    static constexpr auto PhrasesCancel = "Phrases.Cancel";
    static constexpr auto PhrasesCategories = "Phrases.Categories";
    static constexpr auto PhrasesClaim = "Phrases.Claim";
    static constexpr auto PhrasesClaimCoins = "Phrases.ClaimCoins";
    static constexpr auto PhrasesClaimReward = "Phrases.ClaimReward";
    static constexpr auto PhrasesClear = "Phrases.Clear";
    static constexpr auto PhrasesClose = "Phrases.Close";
    static constexpr auto PhrasesCoins = "Phrases.Coins";
    static constexpr auto PhrasesCompleted = "Phrases.Completed";
    static constexpr auto PhrasesConfirm = "Phrases.Confirm";
    static constexpr auto PhrasesContinue = "Phrases.Continue";
    static constexpr auto PhrasesCopy = "Phrases.Copy";
    static constexpr auto PhrasesDaily = "Phrases.Daily";
    // The word in the name has no effect on a lookup, which returns the stored text whole. If that
    // text holds several forms, the caller passes it with the number and the splitter to
    // SelectPluralForm.
    static constexpr auto PhrasesDailyPlural = "Phrases.DailyPlural";
    static constexpr auto PhrasesDailyPuzzleOnboarding = "Phrases.DailyPuzzleOnboarding";
    static constexpr auto PhrasesDailyReward = "Phrases.DailyReward";
    static constexpr auto PhrasesDay = "Phrases.Day";
    static constexpr auto PhrasesDelete = "Phrases.Delete";
    static constexpr auto PhrasesFree = "Phrases.Free";
    static constexpr auto PhrasesFreeCoins = "Phrases.FreeCoins";
    static constexpr auto PhrasesFreePuzzleOnboarding = "Phrases.FreePuzzleOnboarding";
    static constexpr auto PhrasesGet = "Phrases.Get";
    static constexpr auto PhrasesGreat = "Phrases.Great";
    static constexpr auto PhrasesHelpUsReview = "Phrases.HelpUsReview";
    static constexpr auto PhrasesHome = "Phrases.Home";
    static constexpr auto PhrasesInProgress = "Phrases.InProgress";
    static constexpr auto PhrasesLanguage = "Phrases.Language";
    static constexpr auto PhrasesLater = "Phrases.Later";
    static constexpr auto PhrasesLoading = "Phrases.Loading";
    static constexpr auto PhrasesMusic = "Phrases.Music";
    static constexpr auto PhrasesMyPuzzles = "Phrases.MyPuzzles";
    static constexpr auto PhrasesNew = "Phrases.New";
    static constexpr auto PhrasesNext = "Phrases.Next";
    static constexpr auto PhrasesNo = "Phrases.No";
    static constexpr auto PhrasesNotStarted = "Phrases.NotStarted";
    static constexpr auto PhrasesOK = "Phrases.OK";
    static constexpr auto PhrasesPause = "Phrases.Pause";
    static constexpr auto PhrasesPiecesFragments = "Phrases.PiecesFragments";
    static constexpr auto PhrasesPiecesPlural = "Phrases.PiecesPlural";
    // A separate entry from "Phrases.PiecesPlural", not a way of reading it: the providers never
    // strip or fill a placeholder, so a wording without one has to be stored as its own text.
    static constexpr auto PhrasesPiecesPluralNoFormat = "Phrases.PiecesPluralNoFormat";
    static constexpr auto PhrasesPlay = "Phrases.Play";
    static constexpr auto PhrasesPopular = "Phrases.Popular";
    static constexpr auto PhrasesPrivacyOptions = "Phrases.PrivacyOptions";
    static constexpr auto PhrasesPurchasesRestored = "Phrases.PurchasesRestored";
    static constexpr auto PhrasesQuit = "Phrases.Quit";
    static constexpr auto PhrasesRefuseToSkip = "Phrases.RefuseToSkip";
    static constexpr auto PhrasesReward = "Phrases.Reward";
    static constexpr auto PhrasesRotation = "Phrases.Rotation";
    static constexpr auto PhrasesSave = "Phrases.Save";
    static constexpr auto PhrasesSelect = "Phrases.Select";
    // The order goes by character code, where capitals come before small letters. So
    // `SelectPuzzles` stands before `Selected`, and further down `ToHome` and `ToRestorePurchases`
    // stand before `Today`.
    static constexpr auto PhrasesSelectPuzzles = "Phrases.SelectPuzzles";
    // Without the dots a name no longer shows where its parts end: this key has three parts, while
    // `PhrasesSelectPuzzles` has two. Copy the string when a key is needed as text, and do not
    // rebuild it from the name.
    static constexpr auto PhrasesSelectedMultiple = "Phrases.Selected.Multiple";
    static constexpr auto PhrasesSelectedSingle = "Phrases.Selected.Single";
    static constexpr auto PhrasesSettings = "Phrases.Settings";
    static constexpr auto PhrasesShare = "Phrases.Share";
    static constexpr auto PhrasesSound = "Phrases.Sound";
    static constexpr auto PhrasesSounds = "Phrases.Sounds";
    static constexpr auto PhrasesSpin = "Phrases.Spin";
    static constexpr auto PhrasesStart = "Phrases.Start";
    static constexpr auto PhrasesStartAgain = "Phrases.StartAgain";
    static constexpr auto PhrasesStore = "Phrases.Store";
    static constexpr auto PhrasesSupport = "Phrases.Support";
    static constexpr auto PhrasesSwingEveryDay = "Phrases.SwingEveryDay";
    static constexpr auto PhrasesThankRate = "Phrases.ThankRate";
    static constexpr auto PhrasesThankWatching = "Phrases.ThankWatching";
    static constexpr auto PhrasesTime = "Phrases.Time";
    static constexpr auto PhrasesToHome = "Phrases.ToHome";
    static constexpr auto PhrasesToRestorePurchases = "Phrases.ToRestorePurchases";
    static constexpr auto PhrasesToday = "Phrases.Today";
    static constexpr auto PhrasesTryAgain = "Phrases.TryAgain";
    static constexpr auto PhrasesTurnOff = "Phrases.TurnOff";
    static constexpr auto PhrasesTutorial = "Phrases.Tutorial";
    static constexpr auto PhrasesUpdate = "Phrases.Update";
    static constexpr auto PhrasesVibration = "Phrases.Vibration";
    static constexpr auto PhrasesWelcomeBack = "Phrases.WelcomeBack";
    static constexpr auto PhrasesWithRotationEnabled = "Phrases.WithRotationEnabled";
    static constexpr auto PhrasesWriteReview = "Phrases.WriteReview";
    static constexpr auto PhrasesYes = "Phrases.Yes";
    // Last in the block because the Cyrillic letter sorts after all Latin ones. The name typed
    // with a Latin C is a different identifier and does not compile, and the string typed so is a
    // different key. In UTF-8 the letter takes two bytes, so the file has to keep that encoding
    // for the literal to match the tables.
    static constexpr auto PhrasesСopied = "Phrases.Сopied";

    static constexpr auto PuzzleAssemblePuzzle = "Puzzle.AssemblePuzzle";
    static constexpr auto PuzzleDifficultyChoice = "Puzzle.DifficultyChoice";
    static constexpr auto PuzzleGetPuzzle = "Puzzle.GetPuzzle";
    static constexpr auto PuzzleNoPuzzles = "Puzzle.NoPuzzles";
    static constexpr auto PuzzleNoPuzzlesCompleted = "Puzzle.NoPuzzlesCompleted";
    static constexpr auto PuzzleNoPuzzlesInProgress = "Puzzle.NoPuzzlesInProgress";
    static constexpr auto PuzzleProgressWillBeLost = "Puzzle.ProgressWillBeLost";
    // The doubled word follows from the naming rule, section `Puzzle` and then `PuzzleCompleted`.
    // "Phrases.Completed" is another entry, and a change to one text leaves the other as it was.
    static constexpr auto PuzzlePuzzleCompleted = "Puzzle.PuzzleCompleted";
    // The providers return the text as stored. If it has a place for a value, the caller fills it
    // in after the lookup, as GetLabelDayMonth does with the day.
    static constexpr auto PuzzleYouCompletedPercent = "Puzzle.YouCompletedPercent";

    static constexpr auto QuitGameDoYouWantToLeave = "QuitGame.DoYouWantToLeave";
    static constexpr auto QuitGameQuittingGame = "QuitGame.QuittingGame";

    // Shares its last part with "Feedback.RateGame", yet the two are looked up separately and may
    // differ in wording. The whole key counts, not its ending.
    static constexpr auto RateAppRateGame = "RateApp.RateGame";
    static constexpr auto RateAppWouldLikeRateGame = "RateApp.WouldLikeRateGame";

    static constexpr auto RewardMonthDescription = "RewardMonth.Description";

    static constexpr auto RouletteDescription = "Roulette.Description";

    static constexpr auto SnackbarRewardMonthBody = "SnackbarRewardMonth.Body";

    static constexpr auto StoreCoinsAndNoAds = "Store.CoinsAndNoAds";
    static constexpr auto StoreDiscount = "Store.Discount";
    static constexpr auto StoreGoToStoreToReplenish = "Store.GoToStoreToReplenish";
    static constexpr auto StoreLimitOfFreeCoinsReached = "Store.LimitOfFreeCoinsReached";
    static constexpr auto StoreNoAds = "Store.NoAds";
    static constexpr auto StorePurchaseSucceed = "Store.PurchaseSucceed";
    static constexpr auto StoreStarterSet = "Store.StarterSet";
    static constexpr auto StoreToStore = "Store.ToStore";

    static constexpr auto SupportContactDeveloper = "Support.ContactDeveloper";
    static constexpr auto SupportCopiedToClipboard = "Support.CopiedToClipboard";

    // The part after the dot starts with a small letter in this section, while the constant's name
    // raises it: `TagsAnimals` is "Tags.animals". A key joined at run time from "Tags." and a tag
    // must keep the small letter, as "Tags.Animals" is a different string.
    static constexpr auto TagsAbstraction = "Tags.abstraction";
    static constexpr auto TagsAll = "Tags.all";
    static constexpr auto TagsAnimals = "Tags.animals";
    static constexpr auto TagsArt = "Tags.art";
    static constexpr auto TagsBirds = "Tags.birds";
    static constexpr auto TagsFlowers = "Tags.flowers";
    static constexpr auto TagsFood = "Tags.food";
    static constexpr auto TagsHome = "Tags.home";
    static constexpr auto TagsKids = "Tags.kids";
    static constexpr auto TagsNature = "Tags.nature";
    static constexpr auto TagsObjects = "Tags.objects";
    static constexpr auto TagsPets = "Tags.pets";
    static constexpr auto TagsPlaces = "Tags.places";
    static constexpr auto TagsPopular = "Tags.popular";
    static constexpr auto TagsTransport = "Tags.transport";

    static constexpr auto TermsUseNeedAccept = "TermsUse.NeedAccept";
    static constexpr auto TermsUsePrivacyPolicy = "TermsUse.PrivacyPolicy";
    static constexpr auto TermsUseReadAndAgree = "TermsUse.ReadAndAgree";
    static constexpr auto TermsUseTermsOfService = "TermsUse.TermsOfService";

    // These stand apart from "Phrases.Time" and "Phrases.Day", which belong to the `Phrases`
    // section despite the similar names.
    static constexpr auto TimeDays = "Time.Days";
    static constexpr auto TimeHours = "Time.Hours";
    static constexpr auto TimeMinutes = "Time.Minutes";
    static constexpr auto TimeSeconds = "Time.Seconds";

    static constexpr auto TutorialRotation = "Tutorial.Rotation";

    static constexpr auto ViewLevelLabelNew = "ViewLevel.LabelNew";
};

}  // namespace jigsaw::inline services
