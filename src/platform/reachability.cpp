/*
 * Holds one reachability value in engine-local storage, which Current reads and Set replaces.
 */
#include "platform/reachability.hpp"

#include "engine/core/engine_local.hpp"
#include "engine/host/settings.hpp"

namespace jigsaw::inline platform {
namespace {

struct SettingsNetwork {
    static constexpr std::string_view Section = "network";
    static void Describe(Fields<SettingsNetwork>& fields) {
        fields("reachability", &SettingsNetwork::reachability);
    }

    NetworkReachability reachability = NetworkReachability::LocalNetwork;
};

struct Network {
    // The setting is read once, when this object is made. From then on only Set changes the value,
    // and it leaves the setting itself as it was.
    NetworkReachability reachability = Settings::Get<SettingsNetwork>().reachability;
};

}  // namespace

NetworkReachability Reachability::Current() {
    return EngineLocal<Network>().reachability;
}

void Reachability::Set(NetworkReachability reachability) {
    EngineLocal<Network>().reachability = reachability;
}

}  // namespace jigsaw::inline platform
