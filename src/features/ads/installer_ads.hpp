// Wires the ads: settings, availability rules, the full-screen commands and the reward inflow.
#pragma once

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

struct InstallerAdsCore {
    static void Install(Container& container);
};

/// The start-up steps: the ad SDKs start without being waited for, a reward left by a killed ad is paid, and
/// the availability poll begins.
struct InstallerInitializableAds {
    static void Install(Container& stage);
};

}  // namespace jigsaw::inline features
