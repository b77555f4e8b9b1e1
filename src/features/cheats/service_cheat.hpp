#pragma once

#include "engine/core/event.hpp"
#include "engine/di/installer.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

/// The remote switch of the debug panel. While it is off, every debug setting stays stored and is ignored.
class IServiceCheat {
public:
    virtual ~IServiceCheat() = default;

    virtual bool CheatsEnabled() const = 0;

    Event<bool> OnCheatsChanged;
};

struct InstallerCheatCore : FeatureInstaller<InstallerCheatCore> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
