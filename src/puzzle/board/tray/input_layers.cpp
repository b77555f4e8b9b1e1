/*
 * Serves input layers by key from configuration to whoever resolves the provider interface. The
 * installer wraps the configured table in a provider and binds it, and a lookup passes from the
 * provider to the table's map.
 */
#include "puzzle/board/tray/input_layers.hpp"

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"

namespace jigsaw::inline puzzle {
namespace {

class ProviderZoneInputLayer final : public IProviderZoneInputLayer {
public:
    explicit ProviderZoneInputLayer(std::shared_ptr<ConfigInputLayers> config) : _config(std::move(config)) {}

    ConfigInputTargetLayer GetConfigLayer(const std::string& key) const override {
        return _config->GetConfigLayer(key);
    }

private:
    std::shared_ptr<ConfigInputLayers> _config;
};

}  // namespace

void ConfigInputTargetLayer::Describe(Fields<ConfigInputTargetLayer>& fields) {
    fields("layer", &ConfigInputTargetLayer::layer).ShortForm();
}

JIGSAW_TYPE(ConfigInputLayers);

void ConfigInputLayers::Describe(Fields<ConfigInputLayers>& fields) {
    fields("layers", &ConfigInputLayers::_layers);
}

// Searches with find because the map must stay unchanged here: an unlisted key adds no entry and
// yields a fresh value.
ConfigInputTargetLayer ConfigInputLayers::GetConfigLayer(const std::string& key) const {
    const auto found = _layers.find(key);
    return found == _layers.end() ? ConfigInputTargetLayer{} : found->second;
}

JIGSAW_TYPE(InstallerZoneInputLayer);

void InstallerZoneInputLayer::Describe(Fields<InstallerZoneInputLayer>& fields) {
    fields("config", &InstallerZoneInputLayer::config).Required();
}

void InstallerZoneInputLayer::InstallBindings(Container& container) {
    // The provider takes its own share of the configuration, so lookups keep working after the
    // installer is gone.
    container.BindInstance(std::make_shared<ProviderZoneInputLayer>(config)).As<IProviderZoneInputLayer>();
}

}  // namespace jigsaw::inline puzzle
