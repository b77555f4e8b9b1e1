// The banner of the game screen: its slot in the field's layouts, the options that the banner view gets once
// a layout is applied, and when it shows. The scene's graph asks for it with `ActionShowBanner`.
#pragma once

#include "engine/core/color.hpp"
#include "engine/di/installer.hpp"
#include "events/conditions/condition.hpp"
#include "features/ads/banner/service_ad_banner.hpp"
#include "puzzle/board/layout/layout_field.hpp"

namespace jigsaw::inline engine {
class Container;
}

namespace jigsaw::inline features {

class IServiceAdPlacements;

/// Check the banner now.
struct RequestShowBanner {};

/// Ads were switched on or off; seen in the next frame.
struct EventAdEcsEnabledChanged {
    bool value = false;
};

/// The banner's slot in a field layout.
class NodeLayoutFieldBanner final : public NodeLayoutField {
public:
    static void Describe(Fields<NodeLayoutFieldBanner>& fields);

    features::BannerAxis BannerAxis() const { return bannerAxis; }
    Color ColorBannerWrap() const { return colorBannerWrap; }
    bool Adaptive() const { return adaptive; }
    /// At the laid-out place of the "banner" element rather than docked to a side.
    bool UseCustomPosition() const { return useCustomPosition; }

    features::BannerAxis bannerAxis = features::BannerAxis::Horizontal;
    Color colorBannerWrap{0, 0, 0, 0};
    bool adaptive = false;
    bool useCustomPosition = false;
    /// Docks to this side instead of the one that the slot's place suggests.
    bool useBannerShowStyle = false;
    BannerShowStyle bannerShowStyle = BannerShowStyle::BottomCenter;
};

/// Whether the game screen's banner may come in this run: ads are on, its placement is, and enough puzzles
/// are done. The layouts with a banner slot apply only then.
class ConditionBannerScreenGame final : public ICondition<> {
public:
    explicit ConditionBannerScreenGame(IServiceAdPlacements& placements) : _placements(placements) {}

    bool IsSatisfied() const override;

private:
    IServiceAdPlacements& _placements;
};

/// Sizes the banner slots of the candidate layouts, before one is chosen.
struct InstallerSystemsFormatBannerAdjustBeforeApply
    : FeatureInstaller<InstallerSystemsFormatBannerAdjustBeforeApply> {
    void InstallBindings(Container& container);
};

/// Hands the applied layout's banner slot to the banner view.
struct InstallerSystemsFormatBannerAdjustAfterApply
    : FeatureInstaller<InstallerSystemsFormatBannerAdjustAfterApply> {
    void InstallBindings(Container& container);
};

/// Brings the switching of ads on and off into the world.
struct InstallerGamePuzzleAdCore : FeatureInstaller<InstallerGamePuzzleAdCore> {
    void InstallBindings(Container& container);
};

/// Shows the banner when asked, when ads are switched on and after each layout; hides it when they are off.
struct InstallerGamePuzzleAdBanner : FeatureInstaller<InstallerGamePuzzleAdBanner> {
    void InstallBindings(Container& container);
};

}  // namespace jigsaw::inline features
