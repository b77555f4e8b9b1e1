// The stories row's collapse: as the home feed scrolls up, the row slides onto a header above it, shrinks to
// the header's height and packs its items closer, and parts of its items fade. The aspect, one number from
// the feed's position, drives all of it: 1 with the row's slot in full view, 0 once the feed has scrolled by
// the slot's height, above 1 while the feed is pulled down past its top.
#pragma once

namespace jigsaw::inline features {

/// A module that follows the row's aspect.
class IModuleAnimationStoriesFeed {
public:
    virtual ~IModuleAnimationStoriesFeed() = default;
    virtual void OnSetAspect(float aspect) = 0;
};

/// The aspect of a slot of height `slotHeight` when the feed's start inset is `insetStart`, which is negative
/// while the feed is scrolled up. A slot without height has none.
float StoriesFeedAspect(float slotHeight, float insetStart);

/// The item spacing of the row at `aspect`: `maxSpacing` while expanded, and collapsed the spacing at which
/// `count` items of `itemSize` fill the length of `initialCount` items spaced `minSpacingBase` apart.
float StoriesFeedSpacing(float aspect, int count, float itemSize, float minSpacingBase, float maxSpacing,
                         int initialCount);

/// The alpha of a group that fades out as the aspect falls to `thresholdAspect`, or, with `fadeIn`, fades in
/// as it falls from 1 - `thresholdAspect` to 0. A threshold of 1 makes it a step.
float StoriesFeedAlpha(float aspect, float thresholdAspect, bool fadeIn);

}  // namespace jigsaw::inline features
