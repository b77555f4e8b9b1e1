#pragma once
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline collections {

class IProviderInternet {
public:
    virtual ~IProviderInternet() = default;

    /// Whether there is a network at all; a server may still not answer.
    virtual bool IsReachable() = 0;
};

class ProviderInternet final : public IProviderInternet {
public:
    bool IsReachable() override;
};

/// Binds the device's answer.
struct InstallerInternet : FeatureInstaller<InstallerInternet> {
    void InstallBindings(Container& container) { BindProviderInternetDefault(container); }

    static void BindProviderInternetDefault(Container& container) { BindProviderInternet(container); }
    static void BindProviderInternet(Container& container);
};

}  // namespace jigsaw::inline collections
