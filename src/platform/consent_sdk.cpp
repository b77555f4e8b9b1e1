/*
 * Decides from the settings whether the player has to be asked for consent, asks with a form, and
 * keeps the answer in a state file. The public requests start tasks and return, so their outcome
 * arrives through the callback. An update sets the status that LoadAndShowConsentFormIfRequired
 * goes by, so it has to come first unless the saved status is already Required. The form and
 * ShowForm share one answer: the form writes it and destroys itself, and ShowForm waits for that,
 * saves the answer and passes it to the mediation.
 */
#include "platform/consent_sdk.hpp"

#include <fmt/format.h>

#include "engine/controls/button.hpp"
#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/host/settings.hpp"
#include "engine/input/event_system.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/reflect/serialize.hpp"
#include "engine/scene/references.hpp"
#include "engine/scene/templates.hpp"
#include "engine/task/wait.hpp"
#include "engine/text/text.hpp"
#include "platform/ad_mediation.hpp"
#include "platform/analytics/stand_in_support.hpp"

namespace jigsaw::inline platform {
namespace {

struct SettingsConsent {
    enum class Update { Work, Fail };

    static constexpr std::string_view Section = "consent";
    static void Describe(Fields<SettingsConsent>& fields) {
        fields("formRequired", &SettingsConsent::formRequired);
        fields("update", &SettingsConsent::update);
    }

    bool formRequired = false;
    Update update = Update::Work;
};

/// The stand-in's form: two answers, and no way past it without one.
class ConsentForm final : public Component {
public:
    static void Describe(Fields<ConsentForm>& fields) {
        fields("buttonConsent", &ConsentForm::_buttonConsent);
        fields("buttonRefuse", &ConsentForm::_buttonRefuse);
        fields("labelTitle", &ConsentForm::_labelTitle);
    }

    /// `privacyOptionsTitle` replaces the title when the player opens the form again for their options.
    void Ask(bool privacyOptions, std::string privacyOptionsTitle,
             std::shared_ptr<ConsentSdkStandIn::Answer> answer) {
        _answer = std::move(answer);
        if (privacyOptions) _labelTitle->SetText(std::move(privacyOptionsTitle));
    }

private:
    void OnAwake() override {
        // If a scene change took the form down, ShowForm would see it gone without an answer and
        // report it dismissed.
        Object().KeepAcrossScenes();
        _buttonConsent->OnClick += {this, &ConsentForm::Consent};
        _buttonRefuse->OnClick += {this, &ConsentForm::Refuse};
        // The back key does not answer for the player.
        _capture.emplace(Object(), Callback<>{this, &ConsentForm::Stay});
    }

    void Consent() { Close(ConsentSdkStandIn::Answer::Consented); }
    void Refuse() { Close(ConsentSdkStandIn::Answer::Refused); }
    void Stay() {}

    void Close(ConsentSdkStandIn::Answer answer) {
        // Written before the object goes, since ShowForm reads the answer once its handle is
        // empty. The pointer is null until Ask has been called.
        if (_answer) *_answer = answer;
        Object().Destroy();
    }

    Handle<Button> _buttonConsent;
    Handle<Button> _buttonRefuse;
    Handle<Text> _labelTitle;
    // Shared with ShowForm, which still reads it after this component has been destroyed.
    std::shared_ptr<ConsentSdkStandIn::Answer> _answer;
    std::optional<InputCapture> _capture;
};

JIGSAW_TYPE(ConsentForm);

}  // namespace

void ConsentSdkStandIn::State::Describe(Fields<State>& fields) {
    fields("status", &State::status).ByName();
    fields("privacyOptions", &State::privacyOptions).ByName();
    fields("answer", &State::answer).ByName();
    fields("underAge", &State::underAge);
}

ConsentSdkStandIn::ConsentSdkStandIn(IAdMediation& mediation, IStandInTexts& texts)
    : _mediation(mediation), _texts(texts), _file(DataFolder() / "stand_ins/consent.json") {
    // Without a readable file this is a default state, whose answer None makes TellMediation say
    // nothing.
    _state = ReadStandInState<State>(_file);
    // The answer is on the device before anything starts, where the mediation finds it.
    TellMediation();
}

void ConsentSdkStandIn::RequestConsentInfoUpdate(ConsentRequestParameters parameters, ConsentCallback done) {
    Update(parameters, std::move(done)).Forget();
}

// The parameters are taken by value because the coroutine goes on after RequestConsentInfoUpdate
// has returned.
Task<> ConsentSdkStandIn::Update(ConsentRequestParameters parameters, ConsentCallback done) {
    co_await NextFrame();
    const auto& settings = Settings::Get<SettingsConsent>();
    // Leaves before the state is touched, so the status and the answer from earlier remain in
    // force.
    if (settings.update == SettingsConsent::Update::Fail) {
        done(ConsentFormError{.code = 2, .message = "The stand-in was told to fail."});
        co_return;
    }
    _state.underAge = parameters.tagForUnderAgeOfConsent;
    if (settings.formRequired) {
        // An answer from an earlier run counts, and a refusal as much as a consent: with Refused
        // in the file the status becomes Obtained, and the player is not asked again.
        _state.status = _state.answer == Answer::None ? ConsentInformationStatus::Required
                                                      : ConsentInformationStatus::Obtained;
        _state.privacyOptions = PrivacyOptionsRequirementStatus::Required;
    } else {
        // The answer itself is kept, so a later update with `formRequired` set finds it and gives
        // Obtained.
        _state.status = ConsentInformationStatus::NotRequired;
        _state.privacyOptions = PrivacyOptionsRequirementStatus::NotRequired;
    }
    Save();
    done(std::nullopt);
}

void ConsentSdkStandIn::LoadAndShowConsentFormIfRequired(ConsentCallback dismissed) {
    ShowForm(/*privacyOptions=*/false, std::move(dismissed)).Forget();
}

void ConsentSdkStandIn::ShowPrivacyOptionsForm(ConsentCallback dismissed) {
    ShowForm(/*privacyOptions=*/true, std::move(dismissed)).Forget();
}

Task<> ConsentSdkStandIn::ShowForm(bool privacyOptions, ConsentCallback dismissed) {
    // The privacy options open whatever the status is. Otherwise any status but Required,
    // including Unknown before the first update, means there is nothing to ask, which is no error.
    if (!privacyOptions && _state.status != ConsentInformationStatus::Required) {
        co_await NextFrame();
        dismissed(std::nullopt);
        co_return;
    }
    if (_formShown) {
        co_await NextFrame();
        dismissed(ConsentFormError{.code = 3, .message = "A form is on view already."});
        co_return;
    }

    // Nothing suspends between the test above and this line, so two requests cannot both open a
    // form.
    _formShown = true;
    auto answer = std::make_shared<Answer>(Answer::None);
    const Handle<SceneObject> form = &Instantiate(Templates::Load("stand_ins/consent_form"));
    Translate(*form, _texts);
    form->RequireComponent<ConsentForm>().Ask(
        privacyOptions, TextOr(_texts, "StandIn.Consent.PrivacyOptions", "Privacy options"), answer);
    // The handle turns empty when the form's object is destroyed, whichever way that happens.
    co_await WaitUntil([&form] { return !form; });
    // Cleared before the callback, so that `dismissed` may ask for a form again.
    _formShown = false;

    // None means that the form went without a button being pressed; the earlier answer and status
    // then stand.
    if (*answer != Answer::None) {
        _state.answer = *answer;
        _state.status = ConsentInformationStatus::Obtained;
        Save();
        TellMediation();
    }
    dismissed(std::nullopt);
}

void ConsentSdkStandIn::Reset() {
    // The status falls back to Unknown, so the form that shows only if required needs another
    // update first. Saving keeps the next start from bringing the old answer back.
    _state = State{};
    Save();
}

void ConsentSdkStandIn::TellMediation() {
    // None is not passed on as false, which would count as a refusal that the player never gave.
    if (_state.answer != Answer::None) _mediation.SetHasUserConsent(_state.answer == Answer::Consented);
}

void ConsentSdkStandIn::Save() {
    WriteStandInState(_file, _state);
}

}  // namespace jigsaw::inline platform
