/*
 * Names the fields of a target's conditions for reading and tests a device's data against them.
 * The checks for platform, device type and screen shape each sit behind their own switch. Those
 * that are on must all pass, so a target with none on fits any device.
 */
#include "ui/windows/core/window_targets.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {

JIGSAW_TYPE(WindowSystemTarget);

void WindowSystemTarget::AspectItem::Describe(Fields<AspectItem>& fields) {
    fields("aspectFrom", &AspectItem::aspectFrom).Required();
    fields("aspectTo", &AspectItem::aspectTo).Required();
}

void WindowSystemTarget::Aspects::Describe(Fields<Aspects>& fields) {
    fields("items", &Aspects::items);
}

void WindowSystemTarget::Describe(Fields<WindowSystemTarget>& fields) {
    fields("checkPlatform", &WindowSystemTarget::checkPlatform);
    fields("runtimePlatforms", &WindowSystemTarget::runtimePlatforms);
    fields("checkDeviceType", &WindowSystemTarget::checkDeviceType);
    fields("deviceTypes", &WindowSystemTarget::deviceTypes);
    fields("checkAspects", &WindowSystemTarget::checkAspects);
    fields("aspects", &WindowSystemTarget::aspects);
}

bool WindowSystemTarget::IsValid(const TargetData& data) const {
    // A check that is on with an empty list finds no match, so the target then fits no device.
    if (checkPlatform && std::ranges::count(runtimePlatforms, data.platform) == 0) return false;
    if (checkDeviceType && std::ranges::count(deviceTypes, data.deviceType) == 0) return false;
    if (!checkAspects) return true;

    const float aspect = data.screenSize.x / data.screenSize.y;
    for (const AspectItem& item : aspects.items) {
        const float from = item.aspectFrom.x / item.aspectFrom.y;
        const float to = item.aspectTo.x / item.aspectTo.y;
        // The bounds are sorted because either shape may be the wider: 16:9 and 4:3 give 1.78 and
        // 1.33, and a screen of 1920 by 1200, at 1.6, lies within.
        if (aspect < std::min(from, to) || aspect > std::max(from, to)) return false;
    }
    return true;
}

void WindowSystemTargets::Describe(Fields<WindowSystemTargets>& fields) {
    fields("target", &WindowSystemTargets::target).ShortForm();
}

}  // namespace jigsaw::inline ui
