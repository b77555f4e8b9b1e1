/*
 * Fills the table once, in the constructor; its keys are lower case and std::map compares them
 * exactly, so "Banner" is no key.
 */
#include "features/ads/core/provider_ad_format.hpp"

namespace jigsaw::inline features {

ProviderAdFormat::ProviderAdFormat()
    : _names{
          {"leader", "Banner"},           {"banner", "Banner"},          {"rewarded", "Rewarded"},
          {"rewarded_video", "Rewarded"}, {"rewardedvideo", "Rewarded"}, {"interstitial", "Interstitial"},
          {"inter", "Interstitial"},      {"video", "Interstitial"},
      } {}

}  // namespace jigsaw::inline features
