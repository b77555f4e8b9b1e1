#include "features/cheats/service_cheat.hpp"

#include "engine/reflect/fields.hpp"
#include "remote_config/bind_remote_value.hpp"

namespace jigsaw::inline features {
namespace {

struct ConfigScreenCheat {
    static void Describe(Fields<ConfigScreenCheat>& fields) {
        fields("enabled", &ConfigScreenCheat::enabled).Required();
    }

    bool enabled = false;
};

using RemoteConfigScreenCheat = RemoteConfigValueSerializableJson<ConfigScreenCheat>;
JIGSAW_TYPE(RemoteConfigScreenCheat);

class ServiceCheat final : public Owner, public IServiceCheat {
public:
    explicit ServiceCheat(IProviderValue<ConfigScreenCheat>& config) : _config(config) {
        config.OnChanged +=
            {this, [this](const ConfigScreenCheat& value) { OnCheatsChanged(value.enabled); }};
    }

    bool CheatsEnabled() const override { return _config.Value().enabled; }

private:
    IProviderValue<ConfigScreenCheat>& _config;
};

}  // namespace

void InstallerCheatCore::Install(Container& container) {
    BindRemoteValue<RemoteConfigScreenCheat>(container, KeyRemoteConfig::VqCheatPanel);
    container.Bind<ServiceCheat>().As<IServiceCheat>();
}

}  // namespace jigsaw::inline features
