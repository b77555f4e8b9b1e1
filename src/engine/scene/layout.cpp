/*
 * Collects the layouts that changed and rebuilds them, outer ones first. A mark climbs from the
 * object to the outermost group that manages it, and that root is queued once. A rebuild settles
 * all widths before any height, since heights may depend on widths; on each axis sizes are
 * measured from the children up and then set from the root down. Whatever a rebuild dirties waits
 * for the next round, or for the next flush once the rounds are used up.
 */
#include "engine/scene/layout.hpp"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/engine_local.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/layout_group.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline engine {
namespace {

constexpr int OwnSizePriority = 1;

/// Layouts that keep changing each other go on in the next frame.
constexpr int MostRoundsPerFrame = 16;

/// The value of the highest priority, and among equals the greatest.
struct Bid {
    // The lowest priority there is, so the first offer that is not negative is taken; with no
    // offer the value stays 0.
    int priority = std::numeric_limits<int>::min();
    float value = 0;

    void Offer(int offeredPriority, float offered) {
        // Pairs compare by priority first. After 10 at priority 0, an offer of 5 at priority 1
        // replaces it, 3 at priority 1 is refused and 8 at priority 1 is taken. A negative offer
        // means no opinion.
        if (offered < 0 || std::pair(offeredPriority, offered) < std::pair(priority, value)) return;
        priority = offeredPriority;
        value = offered;
    }
};

LayoutGroup* EnabledGroup(const SceneObject& object) {
    Component* group = object.WithRole(ComponentRole::LayoutGroup);
    // The cast holds only as long as nothing but a `LayoutGroup` takes this role.
    return group && group->Enabled() ? static_cast<LayoutGroup*>(group) : nullptr;
}

SceneObject& LayoutRoot(SceneObject& object) {
    return LayoutGroup::Managing(object) ? LayoutRoot(*object.Parent()) : object;
}

int Depth(const SceneObject& object) {
    return object.Parent() ? Depth(*object.Parent()) + 1 : 0;
}

void SetLayout(ILayoutController& controller, Axis axis) {
    axis == Axis::Horizontal ? controller.SetLayoutHorizontal() : controller.SetLayoutVertical();
}

}  // namespace

/// The roots of the layouts that wait for a rebuild. A layout reaches as far down as groups nest directly.
class LayoutQueue {
public:
    // Queues the root, not the object, so many marks within one layout cost one rebuild. A root
    // without any layout controller is dropped, as there is nothing to set its sizes.
    void Add(SceneObject& object) {
        SceneObject& root = LayoutRoot(object);
        if (&root == _settingWidths || root.Transform()._layoutIsQueued) return;
        if (!root.GetComponent<ILayoutController>()) return;
        root.Transform()._layoutIsQueued = true;
        _dirty.emplace_back(&root);
    }

    void Flush() {
        for (int round = 0; round < MostRoundsPerFrame && !_dirty.empty(); ++round) {
            // Takes the list away before working on it, so roots added during the round go to a
            // fresh list and do not disturb the loop.
            std::vector<Handle<SceneObject>> roots = std::exchange(_dirty, {});
            std::erase_if(roots, [](const Handle<SceneObject>& root) { return !root; });
            // Outer layouts first, since they size the inner ones.
            std::ranges::stable_sort(roots, {}, [](const Handle<SceneObject>& root) { return Depth(*root); });
            for (const Handle<SceneObject>& root : roots) {
                // An earlier rebuild in this round may have destroyed the root. The flag is
                // cleared before the rebuild, so that the rebuild can queue the same root again.
                if (!root || !std::exchange(root->Transform()._layoutIsQueued, false)) continue;
                // The root is looked up again, because a group may have come to manage the object
                // since it was queued.
                if (root->ActiveInHierarchy()) Rebuild(LayoutRoot(*root));
            }
        }
    }

    void RebuildSubtree(SceneObject& object) {
        Rebuild(object);
        RebuildBelow(object);
    }

private:
    void RebuildBelow(SceneObject& object) {
        for (int i = 0; i < object.ChildCount(); ++i) {
            SceneObject& child = object.Child(i);
            if (!child.ActiveSelf()) continue;
            // A managed child was already laid out with its group, so only what lies beneath it is
            // searched. An unmanaged one begins a layout of its own.
            LayoutGroup::Managing(child) ? RebuildBelow(child) : RebuildSubtree(child);
        }
    }

    void Rebuild(SceneObject& root) {
        // The previous root is kept and put back, since a controller may start a rebuild inside
        // this one.
        const SceneObject* outer = std::exchange(_settingWidths, &root);
        Calculate(root, Axis::Horizontal);
        Control(root, Axis::Horizontal);
        _settingWidths = outer;
        Calculate(root, Axis::Vertical);
        Control(root, Axis::Vertical);
    }

    static void Calculate(SceneObject& object, Axis axis) {
        LayoutGroup* group = EnabledGroup(object);
        if (!group) return;
        // Collected on the horizontal pass only. The other three passes use the same list, so the
        // horizontal calculation has to come first.
        if (axis == Axis::Horizontal) group->CollectChildren(group->_layoutChildren);
        ForEachChild(*group, [axis](SceneObject& child) { Calculate(child, axis); });
        axis == Axis::Horizontal ? group->CalculateLayoutInputHorizontal()
                                 : group->CalculateLayoutInputVertical();
    }

    static void Control(SceneObject& object, Axis axis) {
        LayoutGroup* group = EnabledGroup(object);
        // The size is read anew at each step, as a controller may change the component list.
        for (std::size_t i = 1; i < object.Components().size(); ++i) {
            Component* component = object.Components()[i];
            if (component == group || !component->Enabled()) continue;
            if (auto* controller = dynamic_cast<ILayoutController*>(component)) SetLayout(*controller, axis);
        }
        if (!group) return;
        // The group goes after the other controllers on its object, so that it arranges the
        // children in the size a fitter has just set, and before the children, whose own layouts
        // need the sizes it gives them.
        SetLayout(*group, axis);
        ForEachChild(*group, [axis](SceneObject& child) { Control(child, axis); });
    }

    // By index: a controller may rebuild the group that it is part of.
    static void ForEachChild(const LayoutGroup& group, auto visit) {
        for (std::size_t i = 0; i < group._layoutChildren.size(); ++i)
            visit(group._layoutChildren[i]->Object());
    }

    std::vector<Handle<SceneObject>> _dirty;
    /// The root whose widths are being set. What that dirties, its vertical passes are about to see.
    const SceneObject* _settingWidths = nullptr;
};

LayoutSize MeasureLayout(const RectTransform& rect, Axis axis) {
    Bid min, preferred, flexible;
    const auto offer = [&](int priority, LayoutSize size) {
        min.Offer(priority, size.min);
        preferred.Offer(priority, size.preferred);
        flexible.Offer(priority, size.flexible);
    };
    // The rectangle's own size bids like an element of priority 1: with an own width of 50 and an
    // element of the same priority asking for 80, the result is 80. A size of zero makes no bid.
    if (const float own = Along(rect.OwnSize(), axis); own > 0) offer(OwnSizePriority, {own, own, 0});
    for (Component* component : rect.Object().Components().subspan(1)) {
        auto* element = component->Enabled() ? dynamic_cast<ILayoutElement*>(component) : nullptr;
        if (element) offer(element->LayoutPriority(), element->Measure(axis));
    }
    // A preferred size also overrules the minimum of a weaker element.
    if (preferred.priority > min.priority) min.value = std::min(min.value, preferred.value);
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

void MarkLayoutDirty(const RectTransform& rect) {
    // Marks on inactive objects are lost, not kept, so a component has to mark its layout again
    // when it is enabled.
    if (rect.Object().ActiveInHierarchy()) EngineLocal<LayoutQueue>().Add(rect.Object());
}

// Starts at this rectangle, without climbing to its layout root, and goes through the active
// objects below. A queued entry stays queued and is still rebuilt by the next flush.
void RebuildLayoutNow(RectTransform& rect) {
    EngineLocal<LayoutQueue>().RebuildSubtree(rect.Object());
}

void RebuildDirtyLayouts() {
    EngineLocal<LayoutQueue>().Flush();
}

JIGSAW_TYPE(LayoutElement);

void LayoutElement::Describe(Fields<LayoutElement>& fields) {
    fields("ignoreLayout", &LayoutElement::_ignoreLayout);
    fields("minWidth", &LayoutElement::_minWidth);
    fields("minHeight", &LayoutElement::_minHeight);
    fields("preferredWidth", &LayoutElement::_preferredWidth);
    fields("preferredHeight", &LayoutElement::_preferredHeight);
    fields("flexibleWidth", &LayoutElement::_flexibleWidth);
    fields("flexibleHeight", &LayoutElement::_flexibleHeight);
}

LayoutSize LayoutElement::Measure(Axis axis) {
    if (axis == Axis::Horizontal) return {_minWidth, _preferredWidth, _flexibleWidth};
    return {_minHeight, _preferredHeight, _flexibleHeight};
}

void LayoutElement::SetIgnoreLayout(bool ignore) {
    if (std::exchange(_ignoreLayout, ignore) != ignore) MarkParentDirty();
}

void LayoutElement::Set(float& field, float value) {
    // Writing the value that is already there queues nothing.
    if (std::exchange(field, value) != value) MarkLayoutDirty(Transform());
}

void LayoutElement::MarkParentDirty() {
    MarkLayoutDirty(Transform());
    // The mark on the object reaches the parent's group only if that group manages it at this
    // moment, so the parent is marked as well.
    if (const RectTransform* parent = Transform().Parent()) MarkLayoutDirty(*parent);
}

}  // namespace jigsaw::inline engine
