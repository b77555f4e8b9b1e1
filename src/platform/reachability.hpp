#pragma once

namespace jigsaw::inline platform {

enum class NetworkReachability { NotReachable, CarrierData, LocalNetwork };

/// A stand-in that never looks at the network. It starts from the setting `network.reachability`.
struct Reachability {
    static NetworkReachability Current();
    static void Set(NetworkReachability reachability);
};

}  // namespace jigsaw::inline platform
