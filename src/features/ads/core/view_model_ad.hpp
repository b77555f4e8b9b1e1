#pragma once

#include <string>
#include <utility>

#include "events/components/container_components.hpp"
#include "features/ads/core/key_ad_placement.hpp"

namespace jigsaw::inline features {

struct IComponentViewModelAd {};

/// A finer label of where the ad was asked for. The analytics nest it under the placement's place.
struct ComponentViewModelAdPlacementAdditional : IComponentViewModelAd {
    std::string PlacementAdditional;
};

/// One request for a full-screen ad.
struct ViewModelAd : ContainerComponentsStruct<IComponentViewModelAd> {
    explicit ViewModelAd(std::string placement) : Placement(std::move(placement)) {}

    std::string Placement;
};

/// How a full-screen show ended. There is no result when nothing was shown.
struct KeyAdResult {
    static constexpr auto AdHidden = "AdHidden";
    static constexpr auto AdReward = "AdReward";
    static constexpr auto AdFailedToStart = "AdFailedToStart";
};

}  // namespace jigsaw::inline features
