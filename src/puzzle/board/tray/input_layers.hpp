// Which input target a touch grabs: of those under the finger, the one on the highest layer.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/context.hpp"

namespace jigsaw::inline puzzle {

struct KeyConfigInputLayer {
    static constexpr auto LayerScroll = "scroll";
    static constexpr auto LayerPuzzle = "puzzle";
    static constexpr auto LayerAppbar = "appbar";
    static constexpr auto LayerPreview = "preview";
    static constexpr auto LayerScrollPuzzle = "scroll_puzzle";
};

struct ConfigInputTargetLayer {
    static void Describe(Fields<ConfigInputTargetLayer>& fields);

    int layer = 0;
};

class ConfigInputLayers {
public:
    static void Describe(Fields<ConfigInputLayers>& fields);

    /// Layer 0 for a key that is not listed.
    ConfigInputTargetLayer GetConfigLayer(const std::string& key) const;

private:
    std::map<std::string, ConfigInputTargetLayer> _layers;
};

class IProviderZoneInputLayer {
public:
    virtual ~IProviderZoneInputLayer() = default;

    virtual ConfigInputTargetLayer GetConfigLayer(const std::string& key) const = 0;
};

class InstallerZoneInputLayer final : public Installer {
public:
    static void Describe(Fields<InstallerZoneInputLayer>& fields);
    void InstallBindings(Container& container) override;

    std::shared_ptr<ConfigInputLayers> config;
};

}  // namespace jigsaw::inline puzzle
