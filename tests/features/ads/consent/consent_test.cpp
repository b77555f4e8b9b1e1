/*
 * Runs the consent flow inside the whole game, then tests the terms-of-use provider and the
 * controller of the reset on their own. The game tests start it with a loopback server or a fixed
 * country for the location, answer the form by tapping, and restart it to see what was stored and
 * what is asked again. Settings, server routes and clock are changed before a restart, since the
 * next start is what has to see them. The tests without the game use small fakes that fail on
 * request and count or list their calls.
 */
#include <fmt/format.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time_span.hpp"
#include "engine/host/preferences.hpp"
#include "events/startup/service_initialize_project.hpp"
#include "features/ads/consent/consent_flow.hpp"
#include "features/ads/consent/consent_policy.hpp"
#include "features/ads/consent/consent_policy_reset.hpp"
#include "features/ads/consent/installer_consent_policy.hpp"
#include "features/ads/consent/provider_consent_policy.hpp"
#include "features/shell/key_window.hpp"
#include "features/wallet/service_wallet.hpp"
#include "platform/ad_mediation.hpp"
#include "platform/stand_in_texts.hpp"
#include "remote_config/key_remote_config.hpp"
#include "services/collector/data_container.hpp"
#include "storage/records/storage.hpp"
#include "support/game_test.hpp"
#include "support/loopback_server.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

using namespace testing;

constexpr auto LookupPath = "/api/v1/user-lookup";

class ConsentTest : public GameTest {
protected:
    /// A first start with the defaults, then one on which the player's country comes from `server`.
    void StartWithServer(std::string_view answer, bool formRequired = true) {
        // This start runs before the server exists and is not counted in `starts`; only the
        // restart below reads the server's address from the settings.
        game.Start();
        game.WaitProjectInitialized();
        server.emplace();
        // The route is in place before the game restarts, so the look-up of that start already
        // finds its answer.
        server->Route(LookupPath, {.body = std::string(answer)});
        game.AddSettings(fmt::format("geoLookup: {{address: '{}'}}\nconsent: {{formRequired: {}}}",
                                     server->Url(), formRequired));
        game.Restart();
        server->Attach();
        ++starts;
    }

    void RestartAfterDays(double days) {
        // The clock moves before the restart, so the new start already judges the cooldown by the
        // later time. Fractions of a day are allowed, as the product is turned into whole ticks.
        game.clock.SetUtcTicks(game.clock.UtcTicks() + std::int64_t(days * TimeSpan::TicksPerDay));
        game.Restart();
        server->Attach();
        ++starts;
    }

    bool FormShown() {
        // A few frames give a form the chance to appear, so that a false answer means more than
        // that it was asked too early.
        game.Frames(3);
        return game.IsVisible("button_consent_accept");
    }

    /// The consent's look-ups since the last call. Every start also brings one of the event collector's own.
    int Lookups() { return int(std::exchange(server->requests, {}).size()) - std::exchange(starts, 0); }
    bool MediationHasConsent() { return game.Resolve<IAdMediation>().HasUserConsent(); }
    StateUserLocation StoredLocation() {
        return game.Resolve<IStorage<StateUserLocation>>().SmartState().Get();
    }

    // Empty until StartWithServer has run, so RestartAfterDays may only be called after it.
    std::optional<LoopbackServer> server;
    // Counts the starts since the last call of Lookups, which sets it and the list of requests
    // back together. Two restarts with a look-up each give four requests, less two of the
    // collector's, so two. A test that calls game.Restart itself does not raise this number and
    // would get a wrong count.
    int starts = 0;
};

TEST_F(ConsentTest, TheFormHoldsTheStartAndARefusalIsAskedAgainOnceItsCooldownHasRunOut) {
    StartWithServer(R"({"country":"DE","region":"BY","city":"Munich"})");
    game.WaitVisible("button_consent_refuse");
    EXPECT_TRUE(MediationHasConsent()) << "until the player answers";
    EXPECT_EQ(Lookups(), 1);
    EXPECT_EQ(StoredLocation().country, "DE");
    EXPECT_EQ(StoredLocation().region, "BY");
    // Five seconds with the form open: the start must still be waiting for the player, and no
    // timeout may let it through.
    game.Seconds(5);
    EXPECT_TRUE(game.Resolve<IServiceInitializeProject>().WaitInitialization().IsPending())
        << "the form holds the start";

    game.Tap("button_consent_refuse");
    game.WaitProjectInitialized();
    EXPECT_FALSE(MediationHasConsent());

    // The cooldown is three days by default.
    RestartAfterDays(2.9);
    game.WaitProjectInitialized();
    // After 2.9 of the three days the refusal still stands. The player's country was nevertheless
    // looked up again, once for this start.
    EXPECT_FALSE(FormShown());
    EXPECT_FALSE(MediationHasConsent());
    EXPECT_EQ(Lookups(), 1);

    // Together with the 2.9 days this makes 3.1, so the cooldown is over. This start performs the
    // reset, but too late for its own form.
    RestartAfterDays(0.2);
    game.WaitProjectInitialized();
    EXPECT_FALSE(FormShown()) << "the reset only asks at the next start";

    // No time passes here. The form comes back only because the start before it cleared the
    // refusal.
    RestartAfterDays(0);
    game.WaitVisible("button_consent_accept");
    game.Tap("button_consent_accept");
    game.WaitProjectInitialized();
    EXPECT_TRUE(MediationHasConsent());
    EXPECT_EQ(Lookups(), 2);
}

TEST_F(ConsentTest, WithTheCooldownOffARefusalStandsForGood) {
    // Set before the first start, so that the refusal itself already happens with the cooldown
    // off.
    game.SetRemote(KeyRemoteConfig::VqConsentPolicy, "{cooldown_reset_days: 0}");
    StartWithServer(R"({"country":"FR"})");
    game.WaitVisible("button_consent_refuse");
    game.Tap("button_consent_refuse");
    game.WaitProjectInitialized();

    for (const double days : {10.0, 400.0}) {
        RestartAfterDays(days);
        game.WaitProjectInitialized();
        EXPECT_FALSE(FormShown()) << days;
        EXPECT_FALSE(MediationHasConsent());
        // The refusal started no timer, so there is no moment to count days from, and even 400
        // days cannot bring the form back.
        EXPECT_FALSE(game.Resolve<IStorage<StateUserConsentPolicy>>().SmartState().Get().IsTimerRejectSet());
    }
}

TEST_F(ConsentTest, AnOfflineStartGoesByTheLocationThatAnEarlierStartStored) {
    StartWithServer(R"({"country":"DE"})");
    game.WaitVisible("button_consent_accept");
    game.Tap("button_consent_accept");
    game.WaitProjectInitialized();
    EXPECT_EQ(StoredLocation().region, std::nullopt);

    // MARKER stands for the server's answer, which the log must never quote. The location shares its file
    // with the coins, and the collector's country goes into the preferences: only a short code is kept.
    const std::string longCode(20'000, 'A');
    // Each answer is tried with a restart of its own, and after each the stored DE has to stand.
    // The list covers a failed request, an answer without a country, broken JSON, a wrong type, no
    // answer at all and codes of the wrong form. The two long codes have 20,006 and 4,006
    // characters and are both refused.
    for (const LoopbackServer::Reply& reply :
         {LoopbackServer::Reply{.code = 503}, LoopbackServer::Reply{.body = "{}"},
          LoopbackServer::Reply{.body = "MARKER, not json"},
          LoopbackServer::Reply{.body = R"({"country": ["MARKER"]})"}, LoopbackServer::Reply::Never(),
          LoopbackServer::Reply{.body = R"({"country": "MARKER)" + longCode + R"("})"},
          LoopbackServer::Reply{.body = R"({"country": "MARKER)" + longCode.substr(0, 4'000) + R"("})"},
          LoopbackServer::Reply{.body = R"({"country": "DE MARKER"})"},
          LoopbackServer::Reply{.body = R"({"country": "MARKER\n"})"},
          LoopbackServer::Reply{.body = R"({"country": "DE", "region": "MARKER/.."})"}}) {
        server->Route(LookupPath, reply);
        game.Restart();
        server->Attach();
        game.WaitProjectInitialized();
        if (reply.body.find("MARKER") != std::string::npos) {
            // Exactly one error is expected, which names the source of the trouble but quotes
            // nothing from the answer.
            EXPECT_THAT(log.TakeErrors(),
                        ElementsAre(AllOf(StartsWith("Error for the location server's answer: "),
                                          Not(HasSubstr("MARKER")))))
                << reply.body;
        }
        // A provider is chosen only for a known location, so this key shows that the stored
        // country was used for the start.
        EXPECT_EQ(game.Resolve<IServiceConsentPolicy>().GetKeyProvider(), "ConsentSdk") << reply.body;
        EXPECT_EQ(StoredLocation().country, "DE");
        EXPECT_EQ(StoredLocation().region, std::nullopt);
        EXPECT_THAT(Preferences::GetString(collector::InternalDataContainer::Preference),
                    AllOf(HasSubstr("DE"), Not(HasSubstr("MARKER"))));
    }

    // A region that is no code is dropped alone: the country still counts.
    server->Route(LookupPath, {.body = R"({"country": "FR", "region": "MARKER/.."})"});
    // FR differs from the stored DE, so it shows that the country was taken over. The last answer
    // of the loop could not show that, as its country was the stored one.
    game.Restart();
    server->Attach();
    game.WaitProjectInitialized();
    EXPECT_THAT(log.TakeErrors(), ElementsAre("Error for the location server's answer: region is no code"));
    EXPECT_EQ(StoredLocation().country, "FR");
    EXPECT_EQ(StoredLocation().region, std::nullopt);

    // Refused answers leave the file of the coins as writable as ever.
    game.Resolve<IServiceWallet>().SetCurrencyAmount("coins", 777, {});
    // The amount has to survive a restart, so it must have been written to the file and read back,
    // not merely kept in memory.
    server->Route(LookupPath, {.body = R"({"country":"DE"})"});
    game.Restart();
    server->Attach();
    game.WaitProjectInitialized();
    EXPECT_EQ(game.Resolve<IServiceWallet>().GetCurrencyAmount("coins"), 777);
}

TEST_F(ConsentTest, AFailedUpdateAsksNothingAndTheStartGoesOn) {
    StartWithServer(R"({"country":"DE"})");
    // The form has not been answered at any earlier start, so a stored answer cannot be the reason
    // that it stays away after this restart.
    game.AddSettings("consent: {update: Fail}");
    game.Restart();
    server->Attach();
    game.WaitProjectInitialized();
    EXPECT_FALSE(FormShown());
}

TEST_F(ConsentTest, ThePrivacyOptionsAreOfferedWhereTheLawAsksAndCanWithdrawTheConsent) {
    game.Start();
    game.WaitWindow(KeyWindow::WindowScreenMain);
    game.Tap("button_settings");
    game.WaitWindow(KeyWindow::WindowScreenSettings);
    EXPECT_TRUE(game.IsVisible("button_privacy"));
    EXPECT_FALSE(game.IsVisible("button_privacy_options"));

    // Only the need for a form changes between the two visits to the settings window, so it alone
    // decides whether the options button is offered.
    game.AddSettings("consent: {formRequired: true}");
    game.Restart();
    game.WaitVisible("button_consent_accept");
    game.Tap("button_consent_accept");
    game.WaitWindow(KeyWindow::WindowScreenMain);
    EXPECT_TRUE(MediationHasConsent());

    game.Tap("button_settings");
    game.WaitWindow(KeyWindow::WindowScreenSettings);
    game.Tap("button_privacy_options");
    game.WaitVisible("button_consent_refuse");
    game.Tap("button_consent_refuse");
    // Gives the refusal a few frames to reach the ads and to close the form.
    game.Frames(3);
    EXPECT_FALSE(MediationHasConsent());
    EXPECT_FALSE(game.IsVisible("button_consent_refuse"));
}

/// A provider that the host binds after the component's own, and that would serve anyone.
class ProviderOfTheHost final : public IProviderConsentPolicy {
public:
    bool CanProvideConsentFlow(const ModelUserGeoLocation&) override { return Asked(true); }
    Task<ResultConsentPolicy> UpdateConsentInformation() override { return Answer(); }
    Task<ResultConsentPolicy> RequestConsent() override { return Answer(); }
    TypeConsentStatus GetConsentStatus() override { return Asked(TypeConsentStatus::Obtained); }
    bool ArePrivacyOptionsRequired() override { return Asked(true); }
    Task<ResultConsentPolicy> ShowPrivacyOptions() override { return Answer(); }
    void ResetUserConsent() override { ++resets; }
    std::string GetKeyProvider() override { return Asked(std::string("Host")); }

    int asked = 0;
    int resets = 0;

private:
    // Every question and request passes through here and is counted; a reset has its own counter.
    // The test can thus tell a provider that was only reset from one that was consulted.
    template <class T>
    T Asked(T answer) {
        ++asked;
        return answer;
    }
    Task<ResultConsentPolicy> Answer() {
        return TaskFromResult(Asked(ResultConsentPolicy{"Host", TypeConsentStatus::Obtained}));
    }
};

/// Notes what it is told, and whether the ads had been told of the consent by then.
class InfoUpdateOfTheHost final : public IHandlerConsentInfoUpdate {
public:
    explicit InfoUpdateOfTheHost(IAdMediation& mediation) : _mediation(mediation) {}

    void HandleInfoUpdate(const std::string& keyProvider, TypeConsentStatus consentStatus,
                          std::string_view keyConsentFlow) override {
        // The consent of the ads is read at the moment of the call. Had this handler run before
        // the component's own, the text would show the state from before the ads were told.
        heard.push_back(fmt::format("{} {} {} consent {}", keyProvider, int(consentStatus), keyConsentFlow,
                                    _mediation.HasUserConsent()));
    }

    // Static because the container creates the handler and the test holds no instance. It outlives
    // a single test, so it must be cleared before the game starts.
    static inline std::vector<std::string> heard;

private:
    IAdMediation& _mediation;
};

TEST_F(GameTest, WhatAHostBindsAfterTheComponentComesAfterItsOwn) {
    ProviderOfTheHost provider;
    InfoUpdateOfTheHost::heard.clear();
    game.installProject = [&](Container& project) {
        project.BindInstance(provider).As<IProviderConsentPolicy>();
        DiExtensionsConsentPolicy::BindHandlerConsentInfoUpdate<InfoUpdateOfTheHost>(project);
    };
    // The country comes straight from the settings, so the location is known without a server.
    game.AddSettings("geoLookup: {country: DE}");
    game.Start();
    game.WaitProjectInitialized();

    // The consent service's provider serves every known location, so the host's is never asked.
    EXPECT_EQ(provider.asked, 0);
    EXPECT_THAT(InfoUpdateOfTheHost::heard,
                testing::ElementsAre(
                    fmt::format("ConsentSdk {} startup consent true", int(TypeConsentStatus::NotRequired))))
        << "after the component's own handler has told the ads";

    game.Resolve<IServiceConsentPolicy>().ResetUserConsent();
    EXPECT_EQ(provider.resets, 1) << "a reset reaches every provider";
    EXPECT_EQ(provider.asked, 0);
}

/// The consent service as the terms of use see it: it answers every call with an error, which they drop.
class ServiceThatFails final : public IProviderConsentPolicySdk {
public:
    bool CanProvideConsentFlow(const ModelUserGeoLocation&) override { return true; }
    Task<ResultConsentPolicy> UpdateConsentInformation() override { return Called("update"); }
    Task<ResultConsentPolicy> RequestConsent() override { return Called("request"); }
    TypeConsentStatus GetConsentStatus() override { return TypeConsentStatus::Error; }
    bool ArePrivacyOptionsRequired() override { return true; }
    Task<ResultConsentPolicy> ShowPrivacyOptions() override { return Called("privacy"); }
    void ResetUserConsent() override { calls.push_back("reset"); }
    std::string GetKeyProvider() override { return KeyProviderConsentPolicy::ConsentSdk; }

    std::vector<std::string> calls;

private:
    Task<ResultConsentPolicy> Called(std::string call) {
        // Update, request, privacy options and reset are listed; questions about status or country
        // are not.
        calls.push_back(std::move(call));
        return TaskFromResult(
            ResultConsentPolicy{KeyProviderConsentPolicy::ConsentSdk, TypeConsentStatus::Error, 7, "down"});
    }
};

class ViewOfTheHost final : public IProviderViewConsentBuiltIn, public Owner {
public:
    Task<> ShowView() override {
        // Counted before the failure, so a view that fails still counts as shown. The co_return
        // makes this a coroutine, so the exception reaches whoever awaits the task.
        ++shown;
        if (fails) throw std::runtime_error("no view");
        co_return;
    }

    int shown = 0;
    bool fails = false;
};

class StoredInMemory final : public IStorageConsentPolicy {
public:
    StateUserConsentPolicy GetState() override { return state; }
    void SetState(const StateUserConsentPolicy& value) override { state = value; }

    StateUserConsentPolicy state;
};

class TermsOfUse : public RuntimeTest {
protected:
    ServiceThatFails sdk;
    ViewOfTheHost view;
    StoredInMemory storage;
    // Declared last, as it is built from the three fakes above. The default config serves US and
    // BR.
    ProviderConsentPolicyTermsUse provider{ConfigConsentPolicyTermsUse(), sdk, view, storage};
};

TEST_F(TermsOfUse, ServeTheirCountriesAsWrittenAndWhateverTheRegion) {
    // Countries are compared letter by letter, so "us" is not served although "US" is. The region
    // never helps: US given as a region without a country is refused.
    const struct {
        std::optional<std::string> country;
        std::optional<std::string> region;
        bool served;
    } cases[] = {
        {"US", std::nullopt, true}, {"BR", "SP", true},          {"us", std::nullopt, false},
        {"DE", "BY", false},        {std::nullopt, "US", false}, {"", "BR", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(provider.CanProvideConsentFlow({c.country, c.region}), c.served)
            << c.country.value_or("(none)") << " " << c.region.value_or("(none)");
}

// Their status is only whether their view was dismissed once; the service is still asked, and its errors are
// dropped. A view that fails records nothing.
TEST_F(TermsOfUse, AskTheServiceAfterTheirViewAndAreObtainedOnceItWasDismissed) {
    // A cooldown that is already running is put in first, to show later that requests for consent
    // leave its start time untouched.
    const DateTime refused(2026, 3, 1, 10, 0, 0);
    storage.state.SetTimerRejectStarted(refused);
    const ResultConsentPolicy required{KeyProviderConsentPolicy::TermsUse, TypeConsentStatus::Required, 0,
                                       std::nullopt};
    EXPECT_EQ(Await(provider.UpdateConsentInformation()), required);

    view.fails = true;
    // The view comes before the service, so its failure ends the request early: the service is not
    // asked and the status stays Required.
    EXPECT_THROW(Await(provider.RequestConsent()), std::runtime_error);
    EXPECT_EQ(provider.GetConsentStatus(), TypeConsentStatus::Required);

    view.fails = false;
    const ResultConsentPolicy obtained{KeyProviderConsentPolicy::TermsUse, TypeConsentStatus::Obtained, 0,
                                       std::nullopt};
    EXPECT_EQ(Await(provider.RequestConsent()), obtained);
    // Being Obtained already does not shorten a request; the view is shown and the service is
    // asked once more.
    EXPECT_EQ(Await(provider.RequestConsent()), obtained);
    EXPECT_EQ(view.shown, 3);
    // Three views but only two requests, because the request whose view failed never got as far as
    // the service.
    EXPECT_THAT(sdk.calls, ElementsAre("update", "request", "request"));
    EXPECT_TRUE(storage.state.builtInConsentShown);
    EXPECT_EQ(storage.state.GetTimerRejectStarted(), refused);

    // A reset does not make these terms forget the dismissed view, nor does it pass to the
    // service, whose list of calls stays the same below.
    provider.ResetUserConsent();
    EXPECT_EQ(provider.GetConsentStatus(), TypeConsentStatus::Obtained);
    EXPECT_FALSE(provider.ArePrivacyOptionsRequired());
    EXPECT_EQ(Await(provider.ShowPrivacyOptions()), ResultConsentPolicy{});
    EXPECT_THAT(sdk.calls, ElementsAre("update", "request", "request"));
}

class ResetThatFails final : public IServiceConsentPolicyReset {
public:
    void UpdateConsentReset() override {
        // Counted before the throw, so the test sees the attempt although it fails.
        ++calls;
        throw std::runtime_error("no storage");
    }

    int calls = 0;
};

class ConsentResetOnAdsInit : public RuntimeTest {};

// Once the ad-mediation service has started, the rule is evaluated once; a failure there waits for the next
// consent request, and tells nobody.
TEST_F(ConsentResetOnAdsInit, AsksOnceTheAdsHaveStartedAndDropsItsFailure) {
    StandInTextsOfTemplates texts;
    AdMediationStandIn mediation(texts);
    ResetThatFails reset;
    ControllerConsentResetOnAdsInit controller(reset, mediation);
    controller.Initialize();
    // The controller is initialized but the ads are not, so time alone must not trigger the rule.
    Seconds(3);
    EXPECT_EQ(reset.calls, 0);

    mediation.InitializeSdk();
    Seconds(3);
    EXPECT_EQ(reset.calls, 1);
    // The attempt did throw, so an empty log shows that the controller swallowed the exception
    // without reporting it.
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

// Any whole number of days is the cooldown as sent; below one the reset is off, so a negative value must not
// be refused in favour of the default.
TEST_F(GameTest, TheResetCooldownIsTakenAsSentAndAnyNumberBelowOneSwitchesItOff) {
    // Each number gets a start of its own, with the remote value set before it and the game quit
    // after it. The config gives the number back unchanged, so -5 is read as -5 and not raised to
    // 0.
    for (const int days : {-5, 0, 4000}) {
        game.SetRemote(KeyRemoteConfig::VqConsentPolicy, fmt::format("{{cooldown_reset_days: {}}}", days));
        game.Start();
        game.WaitProjectInitialized();
        EXPECT_EQ(game.Resolve<IProviderConfigConsentPolicy>().GetCooldownResetDays(), days);
        game.Quit();
    }
}

}  // namespace
}  // namespace jigsaw
