/*
 * Writes a letter to support and opens it as a mailto link. ProcessLetter joins the texts of the
 * subject and body builders, escapes each joined text for a URL and hands both to the sender,
 * which puts them into the link. The subject and the address come from the settings, while the
 * body collects facts from the device and the game's services. The installer decides which
 * builders take part and in what order.
 */
#include "services/device/service_support_letter.hpp"

#include <fmt/format.h>

#include "engine/di/container.hpp"
#include "engine/host/application.hpp"
#include "engine/host/device.hpp"
#include "engine/host/settings.hpp"
#include "engine/scene/screen.hpp"
#include "services/analytics/adapters/service_attribution.hpp"
#include "services/audio_localization/localization/service_localization.hpp"
#include "services/device/provider_count_levels_completed.hpp"

namespace jigsaw::inline services {
namespace {

// The settings section that both `FromSettings` methods read, each taking one of the two fields.
struct SettingsSupport {
    static constexpr std::string_view Section = "support";
    static void Describe(Fields<SettingsSupport>& fields) {
        fields("mailAddress", &SettingsSupport::mailAddress);
        fields("subject", &SettingsSupport::subject);
    }

    std::string mailAddress;
    std::string subject;
};

// Gives the configured subject whatever led to the letter. It never looks at the context, so a
// null one does no harm here.
class BuilderSupportLetterSubject final : public IBuilderSupportLetterSubject {
public:
    explicit BuilderSupportLetterSubject(std::string subject) : _subject(std::move(subject)) {}

    std::string BuildLetterSubject(const IContextLetter*) const override { return _subject; }

private:
    std::string _subject;
};

/// Leaves the player room to write above the facts.
class BuilderSupportLetterBodyHead final : public IBuilderSupportLetterBody {
public:
    std::string BuildLetter() const override {
        // Eight line feeds leave the empty space, and a row of 33 dashes then divides the player's
        // words from the facts.
        return std::string(8, '\n') + std::string(33, '-') +
               "\nDo not delete the important information below.\n";
    }
};

// Puts an empty line between two groups of facts. This works because the builder before it has
// already ended its own last line.
class BuilderSupportLetterBodyNewLine final : public IBuilderSupportLetterBody {
public:
    std::string BuildLetter() const override { return "\n"; }
};

/// Writes the count of puzzles done.
class BuilderSupportLetterBodyUserId final : public IBuilderSupportLetterBody {
public:
    explicit BuilderSupportLetterBodyUserId(IProviderCountLevelsCompleted& levels) : _levels(levels) {}

    std::string BuildLetter() const override {
        return fmt::format("Puzzles done: {}\n", _levels.GetCountLevelsCompletedOverall());
    }

private:
    IProviderCountLevelsCompleted& _levels;
};

class BuilderSupportLetterBodySystemInfo final : public IBuilderSupportLetterBody {
public:
    std::string BuildLetter() const override {
        const Vector2Int size = Device::CurrentResolution().size;
        // Five lines, each ended by its own line feed. A resolution of 1080 by 1920 gives "Screen:
        // 1080x1920".
        return fmt::format("Platform Version: {}\nModel: {}\nApp Version: {}\nScreen: {}x{}\nDPI: {}\n",
                           Device::OperatingSystem(), Device::Model(), Application::Version(), size.x, size.y,
                           Screen::Dpi());
    }
};

class BuilderSupportLetterBodyLocalization final : public IBuilderSupportLetterBody {
public:
    explicit BuilderSupportLetterBodyLocalization(IServiceLocalization& localization)
        : _localization(localization) {}

    std::string BuildLetter() const override {
        return fmt::format("Level Language: {}\nCulture Info: {}\n", _localization.Language(),
                           _localization.AppCulture().Name());
    }

private:
    IServiceLocalization& _localization;
};

/// Writes the player's id line.
class BuilderSupportLetterCountLevelsCompleted final : public IBuilderSupportLetterBody {
public:
    explicit BuilderSupportLetterCountLevelsCompleted(IServiceUserProfile& userProfile)
        : _userProfile(userProfile) {}

    std::string BuildLetter() const override { return fmt::format("ID: {}\n", _userProfile.GetUserId()); }

private:
    IServiceUserProfile& _userProfile;
};

// Tells where the player came from, as far as the attribution knows. A fact that is not known
// leaves out its whole line, label included, so this part has two lines, one or none.
class BuilderSupportLetterAttribution final : public IBuilderSupportLetterBody {
public:
    explicit BuilderSupportLetterAttribution(IServiceAttribution& attribution) : _attribution(attribution) {}

    std::string BuildLetter() const override {
        return Line("Media source", "media_source") + Line("Campaign", "campaign");
    }

private:
    std::string Line(std::string_view label, std::string_view key) const {
        const std::optional<ConversionData>& data = _attribution.GetConversionData();
        // Missing conversion data and a missing key both end as an empty optional, which becomes
        // an empty string below. With only "media_source" present, the letter gets the "Media
        // source" line and no "Campaign" line.
        const std::optional<std::string> value = data ? data->TryGetString(key) : std::nullopt;
        return value ? fmt::format("{}: {}\n", label, *value) : "";
    }

    IServiceAttribution& _attribution;
};

// Binds the builders from left to right, since a fold over the comma operator keeps the order of
// the pack. That order becomes the order of the letter's parts. A type may stand in the list more
// than once and is bound each time.
template <class... Builders>
void BindBodyBuilders(Container& container) {
    (container.Bind<Builders>().template As<IBuilderSupportLetterBody>(), ...);
}

}  // namespace

void ServiceSenderSupportLetterMail::Send(std::string_view subject, std::string_view body) {
    // The texts go into the link as they are, so they must arrive escaped: a raw "&" in the body
    // would end it and begin another field.
    _serviceOpenUrl.Open(fmt::format("mailto:{}?subject={}&body={}", _mailAddress, subject, body));
}

// Only the subject builders see the context. Nothing is put between the pieces, so a body builder
// that left out its last line feed would run into the next one.
void ServiceSupportLetter::ProcessLetter(const IContextLetter* contextLetter) {
    std::string subject;
    for (const auto* builder : _buildersSubject) subject += builder->BuildLetterSubject(contextLetter);
    std::string body;
    for (const auto* builder : _buildersBody) body += builder->BuildLetter();
    // Escaping comes after the joining, so the builders write plain text and need not know that it
    // ends in a URL. A builder that escaped its own text would have it escaped twice.
    _sender.Send(_formatterUrl.Format(subject), _formatterUrl.Format(body));
}

ConfigSupportLetterSubject ConfigSupportLetterSubject::FromSettings() {
    return {Settings::Get<SettingsSupport>().subject};
}

ConfigSenderMailLetter ConfigSenderMailLetter::FromSettings() {
    return {Settings::Get<SettingsSupport>().mailAddress};
}

void InstallerSupportLetter::InstallBindings(Container& container, ConfigSenderMailLetter configSender,
                                             ConfigSupportLetterSubject configSubject) {
    BindFormatterSubjectLetter(container);
    BindLetterBuilders(container, std::move(configSubject));
    BindServiceSupportLetter(container, std::move(configSender));
}

void InstallerSupportLetter::BindFormatterSubjectLetter(Container& container) {
    // All three formatters are bound to the same interface, and `OnlyFor` keeps them apart: the
    // composite receives the two single formatters, and the letter service receives the composite.
    container.Bind<FormatterEscapeUrl>().As<IFormatterUrl>().OnlyFor<FormatterCompositeUrl>();
    container.Bind<FormatterUrlSpaceEncoding>().As<IFormatterUrl>().OnlyFor<FormatterCompositeUrl>();
    container.Bind<FormatterCompositeUrl>().As<IFormatterUrl>().OnlyFor<ServiceSupportLetter>();
}

void InstallerSupportLetter::BindLetterBuilders(Container& container,
                                                ConfigSupportLetterSubject configSubject) {
    container.Bind<BuilderSupportLetterSubject>().As<IBuilderSupportLetterSubject>().WithArguments(
        std::move(configSubject.subject));
    // The list is the letter from top to bottom: the heading, the puzzle count, the device facts,
    // then the languages, the player's id and the attribution as one block.
    // BuilderSupportLetterBodyNewLine stands wherever an empty line is wanted, so moving a builder
    // may mean moving its empty line too.
    BindBodyBuilders<BuilderSupportLetterBodyHead, BuilderSupportLetterBodyNewLine,
                     BuilderSupportLetterBodyUserId, BuilderSupportLetterBodyNewLine,
                     BuilderSupportLetterBodySystemInfo, BuilderSupportLetterBodyNewLine,
                     BuilderSupportLetterBodyLocalization, BuilderSupportLetterCountLevelsCompleted,
                     BuilderSupportLetterAttribution>(container);
}

void InstallerSupportLetter::BindServiceSupportLetter(Container& container,
                                                      ConfigSenderMailLetter configSender) {
    // The address is given here by hand, as it is a plain string; the sender's other argument, the
    // service that opens links, is left to the container.
    container.Bind<ServiceSenderSupportLetterMail>().As<IServiceSenderSupportLetter>().WithArguments(
        std::move(configSender.mailAddress));
    container.Bind<ServiceSupportLetter>().As<IServiceSupportLetter>();
    container.Bind<CommandProcessSupportLetter>().As<ICommandProcessSupportLetter>();
}

}  // namespace jigsaw::inline services
