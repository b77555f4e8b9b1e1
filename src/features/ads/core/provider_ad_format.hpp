// The display names of the ad formats, under each of the names that ad networks give them.
#pragma once

#include <map>
#include <string>

namespace jigsaw::inline features {

class IProviderAdFormat {
public:
    virtual ~IProviderAdFormat() = default;
};

/// "leader" and "banner" are a "Banner"; "rewarded", "rewarded_video" and "rewardedvideo" a "Rewarded";
/// "interstitial", "inter" and "video" an "Interstitial".
class ProviderAdFormat final : public IProviderAdFormat {
public:
    ProviderAdFormat();

private:
    std::map<std::string, std::string, std::less<>> _names;
};

}  // namespace jigsaw::inline features
