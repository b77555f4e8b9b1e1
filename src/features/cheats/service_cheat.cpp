/*
 * Turns a remote JSON value into the switch that decides whether the debug panel may open. The
 * service reads the value at every question and passes its changes on as a plain bool, while the
 * condition gives the same answer to the interface.
 */
#include "features/cheats/service_cheat.hpp"

#include "engine/di/container.hpp"
#include "engine/reflect/fields.hpp"
#include "events/conditions/condition.hpp"
#include "remote_config/bind_remote_value.hpp"
#include "ui/viewmodels/core/context_view_model.hpp"

namespace jigsaw::inline features {
namespace {

struct ConfigScreenCheat {
    static void Describe(Fields<ConfigScreenCheat>& fields) {
        fields("enabled", &ConfigScreenCheat::enabled).Required();
    }

    // Off by default, so a record made without remote data keeps the panel shut.
    bool enabled = false;
};

using RemoteConfigScreenCheat = RemoteConfigValueSerializableJson<ConfigScreenCheat>;
JIGSAW_TYPE(RemoteConfigScreenCheat);

class ServiceCheat final : public Owner, public IServiceCheat {
public:
    explicit ServiceCheat(IProviderValue<ConfigScreenCheat>& config) : _config(config) {
        // Only the flag is passed on; listeners never see the configuration record.
        config.OnChanged +=
            {this, [this](const ConfigScreenCheat& value) { OnCheatsChanged(value.enabled); }};
    }

    // Not cached, so it agrees with the latest remote value.
    bool CheatsEnabled() const override { return _config.Value().enabled; }

private:
    IProviderValue<ConfigScreenCheat>& _config;
};

/// Whether the panel can be opened, for the button that opens it.
class ConditionCheatsEnabled final : public Condition<IContextViewModel> {
public:
    explicit ConditionCheatsEnabled(IServiceCheat& cheat) : _cheat(cheat) {}
    bool IsSatisfiedBy(const IContextViewModel&) const override { return _cheat.CheatsEnabled(); }

private:
    IServiceCheat& _cheat;
};

}  // namespace

void InstallerCheatCore::InstallBindings(Container& container) {
    ExtensionsContainer::BindRemoteValue<RemoteConfigScreenCheat>(container, KeyRemoteConfig::VqCheatPanel);
    container.Bind<ServiceCheat>().As<IServiceCheat>();
    container.Bind<ConditionCheatsEnabled>();
}

}  // namespace jigsaw::inline features
