/*
 * Lets a screen open an address through a small command, which passes it on to the address
 * service.
 */
#pragma once

#include <string>

#include "collections/web/service_open_url.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
// Declaring the class is enough here, since only a reference to it appears.
class Container;
}

namespace jigsaw::inline app {

/// How a screen opens an outside address.
class ICommandOpenLink {
public:
    virtual ~ICommandOpenLink() = default;
    virtual void Invoke(const std::string& link) = 0;
};

class CommandOpenLink final : public ICommandOpenLink {
public:
    explicit CommandOpenLink(IServiceOpenUrl& serviceOpenUrl) : _serviceOpenUrl(serviceOpenUrl) {}

    void Invoke(const std::string& link) override { _serviceOpenUrl.Open(link); }

private:
    // Held by reference, so the service must outlive the command.
    IServiceOpenUrl& _serviceOpenUrl;
};

struct InstallerWeb : FeatureInstaller<InstallerWeb> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline app
