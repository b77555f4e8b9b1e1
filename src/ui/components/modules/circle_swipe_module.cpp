/*
 * Turns a container with horizontal drags and, on release, eases it to the nearest multiple of
 * rotationAngle. The index is chosen at the release, but listeners hear of it only when the turn
 * has finished.
 */
#include "ui/components/modules/circle_swipe_module.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline ui {
namespace {

// Turning by one 45-degree item takes a drag of 450 pixels.
constexpr float PixelsPerDegree = 10;

}  // namespace

JIGSAW_TYPE(CircleSwipeComponentModule);

void CircleSwipeComponentModule::Describe(Fields<CircleSwipeComponentModule>& fields) {
    fields("container", &CircleSwipeComponentModule::container).Required();
    fields("snapDuration", &CircleSwipeComponentModule::snapDuration);
    fields("rotationAngle", &CircleSwipeComponentModule::rotationAngle);
}

void CircleSwipeComponentModule::UpdatePages() {
    _currentItemIndex = 0;
    onSelectedPageChanged(0);
}

void CircleSwipeComponentModule::OnInit() {
    ListComponentDraggableModule::OnInit();
    UpdatePages();
}

void CircleSwipeComponentModule::OnShowEnd() {
    // Inactive children take no share: 6 active ones get 60 degrees each. With none the old angle
    // stays, which avoids dividing by zero.
    const auto count = std::ranges::count_if(container->Object().Children(), &SceneObject::ActiveSelf);
    if (count > 0) rotationAngle = 360.f / count;
}

void CircleSwipeComponentModule::OnDrag(PointerEventData& event) {
    container->SetLocalRotation(container->LocalRotation() - event.delta.x / PixelsPerDegree);
}

void CircleSwipeComponentModule::OnEndDrag(PointerEventData&) {
    if (!windowComponent || !windowComponent->IsActiveAndEnabled()) return;
    // A rotation of -50 becomes 310, and 310 / 45 rounds to item 7. At 350 it rounds to 8, a full
    // turn, which is item 0 again.
    const int nearest = RoundToInt(Repeat(container->LocalRotation(), 360) / rotationAngle);
    const bool isFullTurn = nearest * rotationAngle >= 360 || Approximately(nearest * rotationAngle, 360);
    _currentItemIndex = isFullTurn ? 0 : nearest;
    Snap(_snapping.Renew()).Forget();
}

Task<> CircleSwipeComponentModule::Snap(CancellationToken token) {
    const float origin = container->LocalRotation();
    const float target = rotationAngle * _currentItemIndex;
    for (float progress = 0; progress < 1;) {
        progress = snapDuration > 0 ? progress + Time::DeltaTime() / snapDuration : 1;
        // Goes the short way round: from 350 to 0 it turns 10 degrees on, not 350 back.
        container->SetLocalRotation(origin + DeltaAngle(origin, target) * Clamp01(progress));
        co_await NextFrame(token);
        // The container may have been destroyed during the wait.
        if (!container) co_return;
    }
    // Drops whole turns gathered on the way, such as 360 for item 0.
    container->SetLocalRotation(target);
    onSelectedPageChanged(_currentItemIndex);
}

}  // namespace jigsaw::inline ui
