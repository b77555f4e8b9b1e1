/*
 * Checks how one consent facade chooses between several providers, and how the provider on top of
 * the platform's consent SDK turns callbacks into tasks. The fakes answer in place of location,
 * providers and SDK; both fake providers write into one shared list of calls, so a test sees which
 * of them was reached and in what order. The facade tests change the location or the served
 * countries between calls and look at who answers next. The remaining tests cover the cooldown's
 * start time in the stored record and the reading and writing of the configs.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/reflect/serialize.hpp"
#include "features/ads/consent/consent_policy.hpp"
#include "features/ads/consent/provider_consent_policy.hpp"
#include "platform/consent_sdk.hpp"

namespace jigsaw {
namespace {

using testing::ElementsAre;

class LocationOfTheTest final : public IProviderUserGeoLocation {
public:
    ModelUserGeoLocation UserGeoLocation() override { return location; }
    Task<ModelUserGeoLocation> LoadUserLocationRemote() override { return TaskFromResult(location); }

    ModelUserGeoLocation location;
};

/// Serves the countries that it is told of, or every location; writes down what it is asked.
class ProviderOfTheTest final : public IProviderConsentPolicy {
public:
    // The list is held by reference and shared with the other provider, so it must outlive both of
    // them.
    ProviderOfTheTest(std::string key, std::vector<std::string>& calls) : key(std::move(key)), calls(calls) {}

    // While `countries` is empty the location is not looked at, so a fresh provider serves anyone;
    // a test narrows it by filling the list.
    bool CanProvideConsentFlow(const ModelUserGeoLocation& location) override {
        return countries.empty() || std::ranges::count(countries, location.country.value_or("")) > 0;
    }
    Task<ResultConsentPolicy> UpdateConsentInformation() override { return Answer("update"); }
    Task<ResultConsentPolicy> RequestConsent() override { return Answer("request"); }
    TypeConsentStatus GetConsentStatus() override { return TypeConsentStatus::Required; }
    bool ArePrivacyOptionsRequired() override { return true; }
    Task<ResultConsentPolicy> ShowPrivacyOptions() override { return Answer("privacy"); }
    void ResetUserConsent() override { calls.push_back(key + " reset"); }
    std::string GetKeyProvider() override { return key; }

    std::string key;
    std::vector<std::string> countries;
    std::vector<std::string>& calls;

private:
    // The error, its code and its text are there to be recognised: a facade that replaced or
    // tidied any field would fail the comparison with the same four values.
    Task<ResultConsentPolicy> Answer(const std::string& what) {
        calls.push_back(key + " " + what);
        return TaskFromResult(ResultConsentPolicy{key, TypeConsentStatus::Error, 7, "broken"});
    }
};

class ConsentFacade : public testing::Test {
protected:
    std::vector<std::string> calls;
    LocationOfTheTest location;
    ProviderOfTheTest sdk{KeyProviderConsentPolicy::ConsentSdk, calls};
    ProviderOfTheTest terms{KeyProviderConsentPolicy::TermsUse, calls};
    // The order of this list is the order of preference. The facade comes last among the members
    // because it refers to the three before it.
    ServiceConsentPolicy facade{location, {&sdk, &terms}};
};

// With neither country nor region set, the facade answers by itself with a task that is already
// completed. A reset does not depend on the location and goes through the providers in their
// listed order.
TEST_F(ConsentFacade, AnUnknownLocationAsksNoProviderButResetReachesThemAll) {
    const Task<ResultConsentPolicy> asked = facade.RequestConsent();
    ASSERT_TRUE(asked.IsCompleted());
    EXPECT_EQ(asked.Result(),
              (ResultConsentPolicy{std::string(), TypeConsentStatus::Unknown, 0, std::nullopt}));
    EXPECT_EQ(facade.GetConsentStatus(), TypeConsentStatus::Unknown);
    EXPECT_EQ(facade.GetKeyProvider(), "");
    EXPECT_FALSE(facade.ArePrivacyOptionsRequired());
    facade.ResetUserConsent();
    EXPECT_THAT(calls, ElementsAre("ConsentSdk reset", "TermsUse reset"));
}

TEST_F(ConsentFacade, TheFirstProviderThatServesTheLocationAnswersUnchangedChosenAtEachCall) {
    location.location = {"", "CA"};
    EXPECT_EQ(facade.GetKeyProvider(), "ConsentSdk") << "a region alone is a known location";
    EXPECT_EQ(facade.UpdateConsentInformation().Result(),
              (ResultConsentPolicy{"ConsentSdk", TypeConsentStatus::Error, 7, "broken"}));

    // The same facade now has to choose anew: the SDK's provider takes only DE, so a player in US
    // falls to the terms, whose own list is still empty and accepts anyone.
    sdk.countries = {"DE"};
    location.location = {"US", std::nullopt};
    EXPECT_EQ(facade.GetKeyProvider(), "TermsUse");
    EXPECT_EQ(facade.GetConsentStatus(), TypeConsentStatus::Required);
    EXPECT_EQ(facade.ShowPrivacyOptions().Result().KeyProvider, "TermsUse");
    terms.countries = {"BR"};
    EXPECT_EQ(facade.GetKeyProvider(), "") << "no provider serves the location";
    // Only the update and the privacy options leave a trace here, as the fakes do not note
    // questions about key or status. One entry for each call shows that the provider not chosen
    // was left alone.
    EXPECT_THAT(calls, ElementsAre("ConsentSdk update", "TermsUse privacy"));
}

// The record has no separate flag to keep in step: stopping the timer puts the start time back to
// the default DateTime, and that value alone means that no cooldown runs.
TEST(ConsentRecord, ACooldownIsSetWhileItsTimeIsNotTheLeastDateTime) {
    StateUserConsentPolicy state;
    EXPECT_FALSE(state.IsTimerRejectSet());
    state.SetTimerRejectStarted(DateTime(2026, 3, 1));
    EXPECT_TRUE(state.IsTimerRejectSet());
    state.StopTimerReject();
    EXPECT_FALSE(state.IsTimerRejectSet());
    EXPECT_EQ(state.GetTimerRejectStarted(), DateTime());
}

/// Keeps the callbacks, for the test to answer when and as often as it likes.
class SdkOfTheTest final : public IConsentSdk {
public:
    // There is one slot for all three requests, so a new request replaces the callback of the one
    // before it.
    void RequestConsentInfoUpdate(ConsentRequestParameters parameters, ConsentCallback done) override {
        underAge = parameters.tagForUnderAgeOfConsent;
        pending = std::move(done);
    }
    void LoadAndShowConsentFormIfRequired(ConsentCallback dismissed) override {
        pending = std::move(dismissed);
    }
    void ShowPrivacyOptionsForm(ConsentCallback dismissed) override { pending = std::move(dismissed); }
    ConsentInformationStatus ConsentStatus() const override { return status; }
    PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const override { return privacy; }
    void Reset() override { ++resets; }

    ConsentCallback pending;
    bool underAge = false;
    ConsentInformationStatus status = ConsentInformationStatus::Unknown;
    PrivacyOptionsRequirementStatus privacy = PrivacyOptionsRequirementStatus::Unknown;
    int resets = 0;
};

TEST(ConsentSdkProvider, AnswersWhenTheSdkReportsWithTheStatusReadThenAndTheFirstReportDecides) {
    SdkOfTheTest sdk;
    ProviderConsentPolicySdk provider({.underAgeOfConsent = true}, sdk);
    EXPECT_TRUE(provider.CanProvideConsentFlow({}));
    EXPECT_FALSE(provider.ArePrivacyOptionsRequired()) << "while the requirement is unknown";

    const Task<ResultConsentPolicy> update = provider.UpdateConsentInformation();
    EXPECT_TRUE(sdk.underAge);
    EXPECT_FALSE(update.IsCompleted()) << "it waits for the report";
    // The status changes after the request and before the report. Obtained in the result therefore
    // proves that the provider reads the status when the report arrives, not when it asks.
    sdk.status = ConsentInformationStatus::Obtained;
    sdk.pending(std::nullopt);
    // The task already has its result, so this second report must be ignored: the code stays 0 and
    // the 9 appears nowhere.
    sdk.pending(ConsentFormError{9, "late"});
    ASSERT_TRUE(update.IsCompleted());
    EXPECT_EQ(update.Result(),
              (ResultConsentPolicy{"ConsentSdk", TypeConsentStatus::Obtained, 0, std::nullopt}));

    const Task<ResultConsentPolicy> request = provider.RequestConsent();
    // Now the error comes first. It outweighs the SDK's status, which is still Obtained, and the
    // later report of success cannot undo it.
    sdk.pending(ConsentFormError{2, "form unavailable"});
    sdk.pending(std::nullopt);
    EXPECT_EQ(request.Result(),
              (ResultConsentPolicy{"ConsentSdk", TypeConsentStatus::Error, 2, "form unavailable"}));

    // A number that the provider cannot translate has to come out as Error, not as an exception or
    // a passed-on value.
    sdk.status = ConsentInformationStatus(17);
    EXPECT_EQ(provider.GetConsentStatus(), TypeConsentStatus::Error) << "a status outside the map";
    sdk.privacy = PrivacyOptionsRequirementStatus::Required;
    EXPECT_TRUE(provider.ArePrivacyOptionsRequired());
    provider.ResetUserConsent();
    EXPECT_EQ(sdk.resets, 1);
}

// A list in the YAML replaces the default and does not add to it: with [DE], neither US nor BR is
// served any longer. Writing a config puts out its defaults as well.
TEST(ConsentConfigs, ReadTheirFieldsByTheirOwnNamesAndKeepTheDefaultsOfWhatIsLeftOut) {
    EXPECT_EQ(FromYaml<ConfigConsentPolicyTermsUse>("{}").forceCountries,
              (std::vector<std::string>{"US", "BR"}));
    EXPECT_EQ(FromYaml<ConfigConsentPolicyTermsUse>("forceCountries: [DE]").forceCountries,
              std::vector<std::string>{"DE"});
    EXPECT_FALSE(FromYaml<ConfigConsentPolicy>("{}").underAgeOfConsent);
    EXPECT_TRUE(FromYaml<ConfigConsentPolicy>("underAgeOfConsent: true").underAgeOfConsent);
    EXPECT_EQ(ToJson(ConfigConsentPolicy{}), R"({"underAgeOfConsent":false})");
}

}  // namespace
}  // namespace jigsaw
