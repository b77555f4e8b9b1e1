/*
 * Lays out a list's items along a line or around an ellipse, and slides the root so that a chosen
 * item comes into place. Arrange computes the positions and sizes the root. While the user drags,
 * each scroll change lets ChooseTarget pick the item to settle on; once the drag is over, Glide
 * moves the root towards it frame by frame.
 */
#include "ui/components/modules/list_arrangement_module.hpp"

#include <algorithm>
#include <cmath>

#include "engine/controls/scroll_view.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/task/frame_phase.hpp"
#include "engine/task/time.hpp"

namespace jigsaw::inline ui {
namespace {

// Clock angles run against those counted from the x axis: 0 becomes 90, straight up, and 90
// becomes 0, to the right.
Vector2 ClockwiseFromTop(float degrees) {
    return DirectionOf(90 - degrees);
}

}  // namespace

JIGSAW_TYPE(ListArrangementComponentModule);

void CircleParameters::Describe(Fields<CircleParameters>& fields) {
    fields("direction", &CircleParameters::direction);
    fields("side", &CircleParameters::side);
    fields("startAngle", &CircleParameters::startAngle);
    fields("maxAngle", &CircleParameters::maxAngle);
    fields("maxAnglePerElement", &CircleParameters::maxAnglePerElement);
    fields("xRadiusOffset", &CircleParameters::xRadiusOffset);
    fields("yRadiusOffset", &CircleParameters::yRadiusOffset);
    fields("iterationXSizeFactor", &CircleParameters::iterationXSizeFactor);
    fields("iterationYSizeFactor", &CircleParameters::iterationYSizeFactor);
    fields("alignRotation", &CircleParameters::alignRotation);
    fields("rotationAngle", &CircleParameters::rotationAngle);
}

void CarouselParameters::Describe(Fields<CarouselParameters>& fields) {
    fields("directionAngle", &CarouselParameters::directionAngle);
    fields("spacing", &CarouselParameters::spacing);
}

void ListArrangementComponentModule::Describe(Fields<ListArrangementComponentModule>& fields) {
    fields("scrollView", &ListArrangementComponentModule::scrollView);
    fields("view", &ListArrangementComponentModule::view);
    fields("root", &ListArrangementComponentModule::root);
    fields("type", &ListArrangementComponentModule::type);
    fields("moveToTargetSpeed", &ListArrangementComponentModule::moveToTargetSpeed);
    fields("movementFactor", &ListArrangementComponentModule::movementFactor);
    fields("circleParameters", &ListArrangementComponentModule::circleParameters);
    fields("carouselParameters", &ListArrangementComponentModule::carouselParameters);
}

void ListArrangementComponentModule::ValidateEditor() {
    // The scroll view comes first because the view falls back on it. Values already set are kept.
    if (!scrollView) scrollView = windowComponent->Object().GetComponent<ScrollView>();
    if (!view && scrollView) view = &scrollView->Transform();
}

void ListArrangementComponentModule::OnInit() {
    ListComponentDraggableModule::OnInit();
    if (scrollView) {
        // The scroll view knows its content only once the window runs, not when the template loads.
        if (!root) root = scrollView->content;
        _scrolled =
            scrollView->OnValueChanged.Subscribe({this, &ListArrangementComponentModule::ChooseTarget});
    }
    // Has to follow the lookup above, which may only now have filled in the root. A custom root
    // that the list already has wins.
    if (!listComponent->customRoot) listComponent->customRoot = root;
    _lateUpdate = OnFramePhase(FramePhase::LateUpdate, {this, &ListArrangementComponentModule::Glide});
}

void ListArrangementComponentModule::OnDeInit() {
    ListComponentDraggableModule::OnDeInit();
    _scrolled.Dispose();
    _lateUpdate.Dispose();
}

// Works in two passes: the first gathers the bounds and the mean of all positions, the second
// places each item relative to that mean. Both start with _lastIndex at 0 and go through the items
// in order, because a two-sided circle derives each place from the one before.
void ListArrangementComponentModule::Arrange() {
    const ListBaseComponent& list = *listComponent;
    const int count = list.Count();
    std::optional<float> rotation;
    Rect bounds;
    Vector2 sum;
    _lastIndex = 0;
    for (int index = 0; index < count; ++index) {
        const Vector2 position = GetPosition(list.items, index, count, view->Size(), rotation);
        bounds = Union(bounds, Rect::FromCenterSize(position, list.items[index]->Transform().Size()));
        sum += position;
    }
    // A single item keeps its computed position; subtracting the mean would always put it at zero.
    const Vector2 center = count > 1 ? sum / count : Vector2::Zero;
    _lastIndex = 0;
    list.ForEach([&](WindowComponent& item, DefaultParameters place) {
        rotation.reset();
        item.Transform().SetAnchoredPosition(
            GetPosition(list.items, place.index, count, view->Size(), rotation) - center);
        // Filled in only for a circle with alignRotation; otherwise the item keeps the rotation it
        // has.
        if (rotation) item.Transform().SetLocalRotation(*rotation);
    });
    // Bounds 1000 wide in a view 400 wide give 1400, so the content extends beyond the items and
    // the outer ones can be scrolled further in.
    root->SetSizeDelta(bounds.Size() + view->Size());
}

Vector2 ListArrangementComponentModule::GetPosition(const std::vector<Handle<WindowComponent>>& items,
                                                    int index, int count, Vector2 size,
                                                    std::optional<float>& rotation) {
    if (type == Type::Carousel) {
        if (items.empty()) return {};
        const Vector2 first = items.front()->Transform().Size();
        Vector2 before;
        for (int i = 0; i < index; ++i) before += items[i]->Transform().Size() + carouselParameters.spacing;
        // Measures from centre to centre. With widths 100 and 200 and a spacing of 10, the second
        // item lies at 110 + (200 - 100) / 2 = 160, which leaves a gap of 10 between their edges.
        const Vector2 offset = before + (items[index]->Transform().Size() - first) / 2;
        return offset * ClockwiseFromTop(carouselParameters.directionAngle);
    }
    const CircleParameters& circle = circleParameters;
    // Counting down reverses the order: 4 items on a full circle, 90 degrees apart, get places 4,
    // 3, 2, 1, so the first is at 360, the same spot as 0.
    const int place = circle.direction == ArrangementDirection::CounterClockwise ? count - index : index;
    const Vector2 position = GetPositionByCircle(
        place, count, circle.xRadiusOffset + size.x / 2, circle.yRadiusOffset + size.y / 2, circle.side,
        circle.startAngle, circle.maxAnglePerElement, circle.maxAngle);
    // An item at the top has an angle of 90 and so gets just rotationAngle; the others turn with
    // the direction in which they lie from the centre.
    if (circle.alignRotation)
        rotation = std::atan2(position.y, position.x) * RadiansToDegrees - 90 + circle.rotationAngle;
    return position;
}

Vector2 ListArrangementComponentModule::GetPositionByCircle(int index, int count, float radiusX,
                                                            float radiusY, ArrangementSide side,
                                                            float startAngle, float maxAnglePerElement,
                                                            float maxAngle) {
    if (count < 1) return {};
    // The angle for one item, in degrees: 12 items on 360 get 30 each, unless maxAnglePerElement
    // is smaller.
    const float share = std::min(maxAngle / count, maxAnglePerElement);
    const float span = share * count * DegreesToRadians;
    const bool isEven = count % 2 == 0;
    if (side == ArrangementSide::BothSided) {
        // Alternates around the start: indices 0 to 4 in order become 0, 1, -1, 2, -2. An even
        // count has one more item on the positive side, so half a share is taken off to centre it.
        index = index % 2 == 0 ? _lastIndex - index : _lastIndex + index;
        if (isEven) startAngle -= share / 2;
    } else if (side == ArrangementSide::BothSidedSorted) {
        startAngle = (isEven ? startAngle : startAngle - share / 2) - (share * count / 2 - share / 2);
    } else if (maxAngle < 360) {
        // On an open arc the last item reaches the end.
        count -= 1;
    }
    // On an open arc of 90 degrees, 4 items with no tighter limit per element stand at 0, 30, 60
    // and 90. A lone item there brings the count to 0, hence the lower bound of 1.
    const float angle = startAngle * DegreesToRadians + span / std::max(count, 1) * index;
    _lastIndex = index;
    // Sine for x and cosine for y put angle 0 at the top and run clockwise. A size factor other
    // than zero changes the radius with the index, which makes a spiral.
    return {std::sin(angle) * (radiusX + span * circleParameters.iterationXSizeFactor * index),
            std::cos(angle) * (radiusY + span * circleParameters.iterationYSizeFactor * index)};
}

void ListArrangementComponentModule::ChooseTarget(Vector2 scrollPosition) {
    const ListBaseComponent& list = *listComponent;
    // This also stops an empty list, so the search below has at least one item. After removals an
    // index past the end waits here until Glide has clamped it.
    if (!_isDragging || _targetIndex >= list.Count()) return;

    // Only the direction of the velocity counts, not its speed: the point is shifted by
    // movementFactor against the content's motion, which favours the item about to come into view.
    const Vector2 sought = root->Size() * scrollPosition - root->Size() / 2 + view->Size() / 2 -
                           scrollView->Velocity().Normalized() * movementFactor;
    const auto distanceOf = [sought](const Handle<WindowComponent>& item) {
        return (item->Transform().AnchoredPosition() - sought).SqrMagnitude();
    };
    const auto nearest = std::ranges::min_element(list.items, {}, distanceOf);
    // The target changes only for an item strictly closer, so a tie keeps the present one.
    if (distanceOf(*nearest) >= distanceOf(list.items[_targetIndex])) return;
    _targetIndex = static_cast<int>(nearest - list.items.begin());
    // The root moves opposite to the item: one at x = 300 needs the root at -300.
    _targetPosition = -(*nearest)->Transform().AnchoredPosition();
}

void ListArrangementComponentModule::Glide() {
    if (_isDragging || !root || !windowComponent->IsActiveAndEnabled()) return;
    // The outer bound must be 0: for an empty list the inner one gives -1.
    _targetIndex = std::max(0, std::min(_targetIndex, listComponent->Count() - 1));
    // Covers a share of the remaining way each frame, so it slows down near the target: a speed of
    // 10 and a frame of 0.02 seconds give a fifth.
    root->SetAnchoredPosition(
        Lerp(root->AnchoredPosition(), _targetPosition, Time::DeltaTime() * moveToTargetSpeed));
}

}  // namespace jigsaw::inline ui
