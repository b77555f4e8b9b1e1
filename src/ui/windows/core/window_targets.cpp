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
    if (checkPlatform && std::ranges::count(runtimePlatforms, data.platform) == 0) return false;
    if (checkDeviceType && std::ranges::count(deviceTypes, data.deviceType) == 0) return false;

    const float aspect = data.screenSize.x / data.screenSize.y;
    const auto holdsScreen = [aspect](const AspectItem& item) {
        const float from = item.aspectFrom.x / item.aspectFrom.y;
        const float to = item.aspectTo.x / item.aspectTo.y;
        return std::min(from, to) <= aspect && aspect <= std::max(from, to);
    };
    return !checkAspects || std::ranges::all_of(aspects.items, holdsScreen);
}

void WindowSystemTargets::Describe(Fields<WindowSystemTargets>& fields) {
    fields("target", &WindowSystemTargets::target).ShortForm();
}

}  // namespace jigsaw::inline ui
