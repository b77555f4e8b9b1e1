/*
 * Lays out a wheel of equal sectors and spins it to a chosen angle. When the sector list changes,
 * each sector gets its arc and its angle, and the divider list is refilled to the same count and
 * turned by half a step. The layout group stands its children around the centre by an even step of
 * the same kind. A spin first works out an absolute end angle and then eases the wheel to it.
 */
#include "features/finish/wheel.hpp"

#include <cmath>

#include "engine/reflect/fields.hpp"
#include "engine/tween/rect_tweens.hpp"
#include "engine/tween/tween.hpp"

namespace jigsaw::inline features {

JIGSAW_TYPE(ModuleAnimationWheel);
JIGSAW_TYPE(ModuleListItemCircleSector);
JIGSAW_TYPE(ModuleListWheelSectors);
JIGSAW_TYPE(ModuleListWheelSectorsDividers);
JIGSAW_TYPE(WheelLayoutGroup);

void ModuleAnimationWheel::Describe(Fields<ModuleAnimationWheel>& fields) {
    fields("rectNodeAnimated", &ModuleAnimationWheel::rectNodeAnimated).Required();
    fields("anglePerSecond", &ModuleAnimationWheel::anglePerSecond);
    fields("duration", &ModuleAnimationWheel::duration);
    fields("easing", &ModuleAnimationWheel::easing);
}

float ModuleAnimationWheel::GetAngleDifference(float angleA, float angleB) {
    // The remainder keeps the sign of the dividend, so it lies strictly between -360 and 360.
    float difference = std::fmod(angleA - angleB, 360.0f);
    // A half turn or less is left alone. 350 against 10 gives 340, which becomes -20, the shorter
    // way round.
    if (difference > 180) {
        difference -= 360;
    } else if (difference < -180) {
        difference += 360;
    }
    return difference;
}

float ModuleAnimationWheel::EndAngle(float duration, float anglePerSecond, float targetAngle) {
    const float nominal = duration * anglePerSecond;
    // Taking off the difference leaves the nearest angle that matches the target. With 5 seconds
    // at 720 the nominal angle is 3600; for a target of 270 the difference is 90 and the wheel
    // ends at 3510, nine whole turns and 270.
    return nominal - GetAngleDifference(nominal, targetAngle);
}

Task<> ModuleAnimationWheel::SpinWheel(float targetAngle) {
    const Sequence spin(this);
    spin.Append(TweenRotation(*rectNodeAnimated, EndAngle(duration, anglePerSecond, targetAngle), duration)
                    .SetEase(easing));
    co_await spin;
}

void ModuleListItemCircleSector::Describe(Fields<ModuleListItemCircleSector>& fields) {
    fields("uiCircle", &ModuleListItemCircleSector::uiCircle).Required();
    fields("angleEuler", &ModuleListItemCircleSector::angleEuler);
}

void ModuleListItemCircleSector::SetAngle(float angleStep, float angle) {
    // For six sectors the step is 60: the share is a sixth, and the arc runs from 120 down to 60,
    // with 90, straight up, in its middle.
    uiCircle->share = angleStep / 360;
    // An arc begins at its rotation and runs clockwise: half a step to the left of straight up centres it
    // on the direction in which its item stands upright.
    uiCircle->rotation = 90 + angleStep / 2;
    uiCircle->clockwise = true;
    angleEuler = angle;
}

void ModuleListWheelSectors::Describe(Fields<ModuleListWheelSectors>&) {}

void ModuleListWheelSectors::UpdateItems() {
    const Handle<ListBaseComponent> list = listComponent;
    if (!list) return;
    const int count = list->Count();
    // Keeps the step below from dividing by zero.
    if (count < 1) return;
    const float step = 360.0f / static_cast<float>(count);
    // Items without a sector still take up their place on the wheel.
    for (int i = 0; i < list->Count(); ++i) {
        const Handle<WindowComponent>& item = list->items[i];
        if (!item) continue;
        if (auto* sector = item->GetModule<ModuleListItemCircleSector>())
            sector->SetAngle(step, step * static_cast<float>(i));
    }
}

void ModuleListWheelSectorsDividers::Describe(Fields<ModuleListWheelSectorsDividers>& fields) {
    fields("listSectors", &ModuleListWheelSectorsDividers::listSectors).Required();
    fields("layoutGroup", &ModuleListWheelSectorsDividers::layoutGroup).Required();
}

void ModuleListWheelSectorsDividers::OnInit() {
    _onItemsSet =
        listSectors->OnItemsSetEmpty.Subscribe({this, &ModuleListWheelSectorsDividers::OnElementsChanged});
}

void ModuleListWheelSectorsDividers::OnDeInit() {
    _onItemsSet = {};
}

void ModuleListWheelSectorsDividers::OnElementsChanged() {
    const Handle<ListBaseComponent> list = listComponent;
    if (!list) return;
    list->Clear();
    // Counted on the sector list, not on the module's own list, which has just been cleared.
    const int count = static_cast<int>(listSectors->Items().size());
    // A list never shows its items by itself.
    list->SetItems(count,
                   [](WindowComponent* divider, DefaultParameters) {
                       if (divider) divider->Show().Forget();
                   })
        .Forget();
    SetLayout();
}

void ModuleListWheelSectorsDividers::SetLayout() {
    const int count = static_cast<int>(listSectors->Items().size());
    // Without sectors there is nothing to divide, and no angle between them.
    if (count < 1) return;
    // Half a step puts a divider on the border between two sectors: six sectors give 30 degrees.
    layoutGroup->startAngle = 360.0f / static_cast<float>(count) * 0.5f;
    layoutGroup->SetDirty();
}

void WheelLayoutGroup::Describe(Fields<WheelLayoutGroup>& fields) {
    fields.Base<LayoutGroup>();
}

void WheelLayoutGroup::SetLayoutInputForAxis(Axis axis) {
    const float size = axis == Axis::Horizontal ? Transform().Width() : Transform().Size().y;
    SetLayoutInput(axis, {.min = size, .preferred = size, .flexible = size});
}

void WheelLayoutGroup::Calculate() {
    const int count = static_cast<int>(LayoutChildren().size());
    for (int i = 0; i < count; ++i) {
        RectTransform& child = *LayoutChildren()[i];
        // Four children stand at 0, 90, 180 and 270 degrees. The second lands at about (0, 40) and
        // is turned by -90, so turning the wheel by 90 sets it upright.
        const float degrees = 360.0f / static_cast<float>(count) * static_cast<float>(i);
        const float radians = degrees * 0.017453292f;
        Placement placement = child.GetPlacement();
        placement.anchoredPosition = {Radius * std::cos(radians), Radius * std::sin(radians)};
        placement.rotation = radians * -57.29578f;
        child.SetPlacement(placement);
    }
}

}  // namespace jigsaw::inline features
