// A letter to support, which opens in the player's mail program with the facts already filled in.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "collections/web/service_open_url.hpp"
#include "collections/web/url_text.hpp"
#include "engine/di/injector.hpp"
#include "engine/di/installer.hpp"
#include "events/components/container_components.hpp"

namespace jigsaw::inline services {

struct IComponentLetter {
    virtual ~IComponentLetter() = default;
};

struct ComponentLetterRateStarCount final : IComponentLetter {
    explicit ComponentLetterRateStarCount(int countStars) : CountStars(countStars) {}

    int CountStars;
};

/// What led to a letter. Wherever one is passed it may be null.
class IContextLetter : public ContainerComponents<IComponentLetter> {};

class ContextLetter final : public IContextLetter {};

class IBuilderSupportLetterSubject {
public:
    virtual ~IBuilderSupportLetterSubject() = default;
    virtual std::string BuildLetterSubject(const IContextLetter* contextLetter) const = 0;
};

class IBuilderSupportLetterBody {
public:
    virtual ~IBuilderSupportLetterBody() = default;

    /// Whole lines, each with its line feed.
    virtual std::string BuildLetter() const = 0;
};

class IServiceSenderSupportLetter {
public:
    virtual ~IServiceSenderSupportLetter() = default;

    /// Both are escaped for a URL already.
    virtual void Send(std::string_view subject, std::string_view body) = 0;
};

class ServiceSenderSupportLetterMail final : public IServiceSenderSupportLetter {
public:
    ServiceSenderSupportLetterMail(std::string mailAddress, IServiceOpenUrl& serviceOpenUrl)
        : _mailAddress(std::move(mailAddress)), _serviceOpenUrl(serviceOpenUrl) {}

    void Send(std::string_view subject, std::string_view body) override;

private:
    std::string _mailAddress;
    IServiceOpenUrl& _serviceOpenUrl;
};

class IServiceSupportLetter {
public:
    virtual ~IServiceSupportLetter() = default;
    virtual void ProcessLetter(const IContextLetter* contextLetter) = 0;
};

/// Joins what the builders write, in binding order.
class ServiceSupportLetter final : public IServiceSupportLetter {
public:
    ServiceSupportLetter(std::vector<IBuilderSupportLetterSubject*> buildersSubject,
                         std::vector<IBuilderSupportLetterBody*> buildersBody,
                         IServiceSenderSupportLetter& sender, IFormatterUrl& formatterUrl)
        : _buildersSubject(std::move(buildersSubject)),
          _buildersBody(std::move(buildersBody)),
          _sender(sender),
          _formatterUrl(formatterUrl) {}

    void ProcessLetter(const IContextLetter* contextLetter) override;

private:
    std::vector<IBuilderSupportLetterSubject*> _buildersSubject;
    std::vector<IBuilderSupportLetterBody*> _buildersBody;
    IServiceSenderSupportLetter& _sender;
    IFormatterUrl& _formatterUrl;
};

class ICommandProcessSupportLetter {
public:
    virtual ~ICommandProcessSupportLetter() = default;
    virtual void Invoke() = 0;
};

class CommandProcessSupportLetter final : public ICommandProcessSupportLetter {
public:
    CommandProcessSupportLetter(IServiceSupportLetter& serviceSupportLetter,
                                const IContextLetter* contextLetter)
        : _serviceSupportLetter(serviceSupportLetter), _contextLetter(contextLetter) {}

    void Invoke() override { _serviceSupportLetter.ProcessLetter(_contextLetter); }

private:
    IServiceSupportLetter& _serviceSupportLetter;
    const IContextLetter* _contextLetter;
};

/// The subject of every letter, a setting of the build.
struct ConfigSupportLetterSubject {
    std::string subject;

    /// As the settings' section `support` gives it.
    static ConfigSupportLetterSubject FromSettings();
};

/// The support's address, a setting of the build.
struct ConfigSenderMailLetter {
    std::string mailAddress;

    /// As the settings' section `support` gives it.
    static ConfigSenderMailLetter FromSettings();
};

/// The letter as this game writes it.
struct InstallerSupportLetter
    : FeatureInstaller<InstallerSupportLetter, ConfigSenderMailLetter, ConfigSupportLetterSubject> {
    void InstallBindings(Container& container, ConfigSenderMailLetter configSender,
                         ConfigSupportLetterSubject configSubject);

private:
    /// The composite of the two URL formatters, for the letter service.
    static void BindFormatterSubjectLetter(Container& container);
    /// The subject builder, then the body builders in the letter's order.
    static void BindLetterBuilders(Container& container, ConfigSupportLetterSubject configSubject);
    /// The mail sender, the letter service and the command.
    static void BindServiceSupportLetter(Container& container, ConfigSenderMailLetter configSender);
};

}  // namespace jigsaw::inline services
