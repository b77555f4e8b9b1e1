// The consent-management service: it knows whether the law where the player lives asks for consent, asks
// with a form of its own, and keeps the answer between starts.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/owner.hpp"
#include "engine/reflect/describe.hpp"
#include "engine/task/task.hpp"
#include "platform/stand_in_texts.hpp"

namespace jigsaw::inline platform {

class IAdMediation;

enum class ConsentInformationStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirementStatus { Unknown, NotRequired, Required };

struct ConsentFormError {
    int code = 0;
    std::string message;
};

/// Called once; with an error when the operation failed.
using ConsentCallback = std::function<void(std::optional<ConsentFormError>)>;

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

/// Calls back on the main thread, in a later frame.
class IConsentSdk {
public:
    virtual ~IConsentSdk() = default;

    virtual void RequestConsentInfoUpdate(ConsentRequestParameters parameters, ConsentCallback done) = 0;
    /// Shows the form only when the player has to be asked.
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback dismissed) = 0;
    virtual void ShowPrivacyOptionsForm(ConsentCallback dismissed) = 0;

    virtual ConsentInformationStatus ConsentStatus() const = 0;
    virtual PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const = 0;
    /// Forgets the answer and what it knew of the player.
    virtual void Reset() = 0;
};

/// A stand-in that takes the law from the settings' section `consent`, shows a plain form of its own above
/// everything, and keeps the answer in "stand_ins/consent.json". Like the real service, it hands the answer
/// to the ad-mediation service at once and at every start.
class ConsentSdkStandIn final : public IConsentSdk, public Owner {
public:
    enum class Answer { None, Consented, Refused };

    ConsentSdkStandIn(IAdMediation& mediation, IStandInTexts& texts);

    void RequestConsentInfoUpdate(ConsentRequestParameters parameters, ConsentCallback done) override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback dismissed) override;
    void ShowPrivacyOptionsForm(ConsentCallback dismissed) override;
    ConsentInformationStatus ConsentStatus() const override { return _state.status; }
    PrivacyOptionsRequirementStatus PrivacyOptionsRequirement() const override {
        return _state.privacyOptions;
    }
    void Reset() override;

    /// For tests: whether its form shows.
    bool IsFormShown() const { return _formShown; }

    struct State {
        ConsentInformationStatus status = ConsentInformationStatus::Unknown;
        PrivacyOptionsRequirementStatus privacyOptions = PrivacyOptionsRequirementStatus::Unknown;
        Answer answer = Answer::None;
        bool underAge = false;

        static void Describe(Fields<State>& fields);
    };

private:
    Task<> Update(ConsentRequestParameters parameters, ConsentCallback done);
    Task<> ShowForm(bool privacyOptions, ConsentCallback dismissed);
    void TellMediation();
    void Save();

    IAdMediation& _mediation;
    IStandInTexts& _texts;
    std::filesystem::path _file;
    State _state;
    bool _formShown = false;
};

}  // namespace jigsaw::inline platform
