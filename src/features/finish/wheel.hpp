// A wheel of equal sectors, drawn by a list, that spins to stop at one of them.
#pragma once

#include "engine/render/arc.hpp"
#include "engine/scene/layout_group.hpp"
#include "engine/tween/ease.hpp"
#include "ui/components/list_component.hpp"
#include "ui/widgets/list/component_list.hpp"
#include "ui/windows/layout_groups/layout_group_circle.hpp"

namespace jigsaw::inline features {

/// On the list of sectors: turns the wheel that holds it.
class ModuleAnimationWheel final : public ListComponentModule {
public:
    static void Describe(Fields<ModuleAnimationWheel>& fields);

    Handle<RectTransform> rectNodeAnimated;
    /// Degrees a second, as if the wheel turned evenly.
    float anglePerSecond = 720;
    float duration = 5;
    Ease easing = Ease::OutCubic;

    /// `angleA - angleB`, brought between -180 and 180; both ends are kept as they are.
    static float GetAngleDifference(float angleA, float angleB);
    /// Where a spin that begins at rest ends: the angle nearest to `duration * anglePerSecond` that is
    /// `targetAngle` modulo 360.
    static float EndAngle(float duration, float anglePerSecond, float targetAngle);

    /// Turns through whole turns, never the short way, and stops at an angle that is `targetAngle` modulo
    /// 360.
    Task<> SpinWheel(float targetAngle);
};

/// On each sector: the arc that it draws, and its angle on the wheel.
class ModuleListItemCircleSector final : public WindowComponentModule {
public:
    static void Describe(Fields<ModuleListItemCircleSector>& fields);

    Handle<Arc> uiCircle;
    float angleEuler = 0;

    /// The arc spans `angleStep` degrees, centred on the direction in which its item stands.
    void SetAngle(float angleStep, float angle);
};

/// On the list of sectors: gives each sector an equal share of the wheel, in list order.
class ModuleListWheelSectors final : public ListComponentModule {
public:
    static void Describe(Fields<ModuleListWheelSectors>& fields);

    void OnComponentsChanged() override { UpdateItems(); }
    void UpdateItems();
};

/// On a second list: one divider between each two sectors.
class ModuleListWheelSectorsDividers final : public ListComponentModule {
public:
    static void Describe(Fields<ModuleListWheelSectorsDividers>& fields);

    Handle<ComponentList> listSectors;
    Handle<LayoutGroupCircle> layoutGroup;

    void OnInit() override;
    void OnDeInit() override;
    void OnElementsChanged();
    void SetLayout();

private:
    Subscription _onItemsSet;
};

/// Stands its children around its centre, each turned back by its own angle, so that the wheel turned by
/// a child's angle shows that child upright.
class WheelLayoutGroup final : public LayoutGroup {
public:
    static void Describe(Fields<WheelLayoutGroup>& fields);

    static constexpr float Radius = 40;

    void CalculateLayoutInputHorizontal() override { SetLayoutInputForAxis(Axis::Horizontal); }
    void CalculateLayoutInputVertical() override { SetLayoutInputForAxis(Axis::Vertical); }
    void SetLayoutHorizontal() override { Calculate(); }
    void SetLayoutVertical() override {}
    bool ControlsChildSize(Axis) const override { return false; }

    void Calculate();

private:
    void SetLayoutInputForAxis(Axis axis);
};

}  // namespace jigsaw::inline features
