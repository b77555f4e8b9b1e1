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

std::vector<Vector2> CircleParameters::GetPositions(int count, Vector2 viewSize) const {
    const Vector2 radius = Vector2{xRadiusOffset, yRadiusOffset} + viewSize / 2;
    std::vector<Vector2> positions;
    int lastIndex = 0;
    for (int i = 0; i < count; ++i) {
        const int place = direction == ArrangementDirection::CounterClockwise ? count - i : i;
        positions.push_back(GetPositionByCircle(place, count, radius.x, radius.y, side, startAngle,
                                                maxAnglePerElement, maxAngle, lastIndex));
    }
    return positions;
}

Vector2 CircleParameters::GetPositionByCircle(int index, int count, float radiusX, float radiusY,
                                              ArrangementSide side, float startAngle,
                                              float maxAnglePerElement, float maxAngle,
                                              int& lastIndex) const {
    if (count < 1) return {};
    const float share = std::min(maxAngle / count, maxAnglePerElement);
    const float span = share * count * DegreesToRadians;
    const bool isEven = count % 2 == 0;
    if (side == ArrangementSide::BothSided) {
        index = index % 2 == 0 ? lastIndex - index : lastIndex + index;
        if (isEven) startAngle -= share / 2;
    } else if (side == ArrangementSide::BothSidedSorted) {
        startAngle = (isEven ? startAngle : startAngle - share / 2) - (share * count / 2 - share / 2);
    } else if (maxAngle < 360) {
        // On an open arc the last item reaches the end.
        count -= 1;
    }
    const float angle = startAngle * DegreesToRadians + span / std::max(count, 1) * index;
    lastIndex = index;
    return {std::sin(angle) * (radiusX + span * iterationXSizeFactor * index),
            std::cos(angle) * (radiusY + span * iterationYSizeFactor * index)};
}

void CarouselParameters::Describe(Fields<CarouselParameters>& fields) {
    fields("directionAngle", &CarouselParameters::directionAngle);
    fields("spacing", &CarouselParameters::spacing);
}

std::vector<Vector2> CarouselParameters::GetPositions(const std::vector<Vector2>& sizes) const {
    std::vector<Vector2> positions;
    Vector2 before;
    for (const Vector2 size : sizes) {
        positions.push_back((before + (size - sizes.front()) / 2) * ClockwiseFromTop(directionAngle));
        before += size + spacing;
    }
    return positions;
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
    if (!scrollView) scrollView = windowComponent->Object().GetComponent<ScrollView>();
    if (!view && scrollView) view = &scrollView->Transform();
}

void ListArrangementComponentModule::OnInit() {
    ListComponentDraggableModule::OnInit();
    if (scrollView) {
        if (!root) root = scrollView->content;
        _scrolled =
            scrollView->OnValueChanged.Subscribe({this, &ListArrangementComponentModule::ChooseTarget});
    }
    if (!listComponent->customRoot) listComponent->customRoot = root;
    _lateUpdate = OnFramePhase(FramePhase::LateUpdate, {this, &ListArrangementComponentModule::Glide});
}

void ListArrangementComponentModule::OnDeInit() {
    ListComponentDraggableModule::OnDeInit();
    _scrolled.Dispose();
    _lateUpdate.Dispose();
}

void ListArrangementComponentModule::Arrange() {
    const ListBaseComponent& list = *listComponent;
    std::vector<Vector2> sizes;
    for (const auto& item : list.items) sizes.push_back(item->Transform().Size());
    const std::vector<Vector2> positions = type == Type::Circle
                                               ? circleParameters.GetPositions(list.Count(), view->Size())
                                               : carouselParameters.GetPositions(sizes);
    Rect bounds;
    Vector2 sum;
    for (int i = 0; i < list.Count(); ++i) {
        bounds = Union(bounds, Rect::FromCenterSize(positions[i], sizes[i]));
        sum += positions[i];
    }
    const Vector2 center = list.Count() > 1 ? sum / list.Count() : Vector2::Zero;
    list.ForEach([&](WindowComponent& item, DefaultParameters place) {
        const int index = place.index;
        item.Transform().SetAnchoredPosition(positions[index] - center);
        if (type != Type::Circle || !circleParameters.alignRotation) return;
        item.Transform().SetLocalRotation(SignedAngle(Vector2::Up, positions[index]) +
                                          circleParameters.rotationAngle);
    });
    root->SetSizeDelta(bounds.Size() + view->Size());
}

void ListArrangementComponentModule::ChooseTarget(Vector2 scrollPosition) {
    const ListBaseComponent& list = *listComponent;
    if (!_isDragging || _targetIndex >= list.Count()) return;

    const Vector2 sought = root->Size() * scrollPosition - root->Size() / 2 + view->Size() / 2 -
                           scrollView->Velocity().Normalized() * movementFactor;
    const auto distanceOf = [sought](const Handle<WindowComponent>& item) {
        return (item->Transform().AnchoredPosition() - sought).SqrMagnitude();
    };
    const auto nearest = std::ranges::min_element(list.items, {}, distanceOf);
    if (distanceOf(*nearest) >= distanceOf(list.items[_targetIndex])) return;
    _targetIndex = static_cast<int>(nearest - list.items.begin());
    _targetPosition = -(*nearest)->Transform().AnchoredPosition();
}

void ListArrangementComponentModule::Glide() {
    if (_isDragging || !root || !windowComponent->IsActiveAndEnabled()) return;
    _targetIndex = std::max(0, std::min(_targetIndex, listComponent->Count() - 1));
    root->SetAnchoredPosition(
        Lerp(root->AnchoredPosition(), _targetPosition, Time::DeltaTime() * moveToTargetSpeed));
}

}  // namespace jigsaw::inline ui
