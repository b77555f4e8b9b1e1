/*
 * Acts on the items of a list as a group: schedules animation states across them, stripes their
 * backgrounds and ties their checkboxes together. The animation module first works out a
 * timetable, then starts every step at once, each with its own delay. The checkbox module keeps
 * handles to its members as items come and go, and goes through them when one is checked or asks
 * to be unchecked.
 */
#include "ui/components/modules/list_modules.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "app/support/rect_layout.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/scene/scene_object.hpp"
#include "ui/components/image_component.hpp"

namespace jigsaw::inline ui {
namespace {

// Null when the search finds no checkbox; such an item takes no part in the group.
CheckboxComponent* CheckboxOf(const WindowComponent& item) {
    return item.Object().GetComponentInChildren<CheckboxComponent>(Search::All);
}

}  // namespace

JIGSAW_TYPE(ListElementsAnimationsModule);
JIGSAW_TYPE(ListPeriodColoringComponentModule);
JIGSAW_TYPE(ListCheckboxGroupModule);

void ListElementsAnimationsModule::Describe(Fields<ListElementsAnimationsModule>& fields) {
    fields("isElementSequence", &ListElementsAnimationsModule::isElementSequence);
    fields("isReversed", &ListElementsAnimationsModule::isReversed);
}

void ListElementsAnimationsModule::Play(const std::vector<int>& stateIds, AnimationTarget target,
                                        Callback<> onComplete) {
    struct Step {
        AnimationsComponentModule* item;
        int stateId;
        float start;
        float end;
    };
    std::vector<Step> steps;
    float time = 0;
    for (AnimationsComponentModule* item : CollectAnimated()) {
        // Outside a sequence each item starts again from 0. With states of 1 and 2 seconds on two
        // items, both run 0 to 1 and 1 to 3; in a sequence the second runs 3 to 4 and 4 to 6.
        if (!isElementSequence) time = 0;
        for (const int stateId : stateIds) {
            // A state that the item lacks takes up no time.
            if (!item->TryGetState(stateId)) continue;
            const float start = time;
            time += item->GetDurationInSec(stateId, target);
            steps.push_back({item, stateId, start, time});
        }
    }
    if (steps.empty()) return onComplete();

    // The step that ends latest carries the callback, and it need not be the last in the vector
    // when items run together. On a tie the first is taken, so the callback is handed over once.
    const Step* last = &*std::ranges::max_element(steps, {}, &Step::end);
    for (const Step& step : steps) {
        const TransitionParameters parameters{
            .data = {.resetAnimation = true, .delay = TimeSpan::FromSeconds(step.start)}};
        step.item->Play(step.stateId, target, parameters, &step == last ? onComplete : nullptr);
    }
}

void ListElementsAnimationsModule::SetResetState(int stateId) {
    if (listComponent->Count() == 0) _statesToReset.push_back(stateId);
    for (AnimationsComponentModule* item : CollectAnimated()) item->SetResetState(stateId);
}

void ListElementsAnimationsModule::OnShowBegin() {
    // Runs over a copy, because `SetResetState` appends to this same vector while the list is
    // empty. The clear below then drops those entries too.
    for (const int stateId : std::vector(_statesToReset)) SetResetState(stateId);
    _statesToReset.clear();
}

std::vector<AnimationsComponentModule*> ListElementsAnimationsModule::CollectAnimated() const {
    std::vector<AnimationsComponentModule*> animated;
    listComponent->ForEach([&](WindowComponent& item, DefaultParameters) {
        if (auto* module = item.GetModule<AnimationsComponentModule>()) animated.push_back(module);
    });
    if (isReversed) std::ranges::reverse(animated);
    return animated;
}

void ListPeriodColoringComponentModule::Describe(Fields<ListPeriodColoringComponentModule>& fields) {
    fields("background", &ListPeriodColoringComponentModule::background);
    fields("period", &ListPeriodColoringComponentModule::period);
    fields("firstColor", &ListPeriodColoringComponentModule::firstColor);
    fields("secondColor", &ListPeriodColoringComponentModule::secondColor);
}

void ListPeriodColoringComponentModule::OnShowBegin() {
    if (period == 0) return;
    listComponent->ForEach([this](WindowComponent& item, DefaultParameters place) {
        const int index = place.index;
        const SceneObject* child = item.Object().Find(background);
        if (!child)
            throw NullError(fmt::format("{} has no child '{}'",
                                        ExtensionsRectLayout::GetScenePath(item.Object()), background));
        // With a period of 2, items 0 and 1 divide to 0 and get the second colour, 2 and 3 divide
        // to 1 and get the first.
        child->RequireComponent<ImageComponent>().SetColor(index / period % 2 == 0 ? secondColor
                                                                                   : firstColor);
    });
}

void ListCheckboxGroupModule::Describe(Fields<ListCheckboxGroupModule>& fields) {
    fields("allowSwitchOff", &ListCheckboxGroupModule::allowSwitchOff);
    fields("radioButtons", &ListCheckboxGroupModule::radioButtons);
}

void ListCheckboxGroupModule::OnComponentAdded(WindowComponent& item) {
    CheckboxComponent* checkbox = CheckboxOf(item);
    if (!checkbox) return;
    checkbox->SetGroup(this);
    _checkboxes.emplace_back(checkbox);
}

void ListCheckboxGroupModule::OnComponentRemoved(WindowComponent& item) {
    CheckboxComponent* checkbox = CheckboxOf(item);
    if (!checkbox) return;
    checkbox->SetGroup(nullptr);
    std::erase(_checkboxes, checkbox);
}

void ListCheckboxGroupModule::OnChecked(CheckboxComponent& checkbox, bool immediately) {
    if (!radioButtons) return;
    // A copy keeps the loop valid if the members change during these calls. Handles that have gone
    // empty are skipped.
    for (const Handle<CheckboxComponent>& other : std::vector(_checkboxes)) {
        if (!other || other == &checkbox) continue;
        other->SetCheckedState(false, true, false, true, immediately);
    }
}

bool ListCheckboxGroupModule::CanBeUnchecked(const CheckboxComponent&) const {
    const auto isChecked = [](const Handle<CheckboxComponent>& member) {
        return member && member->isChecked;
    };
    // Counts the checked members whichever one asks: of two checked either may go, a single one
    // must stay.
    return allowSwitchOff || std::ranges::count_if(_checkboxes, isChecked) > 1;
}

}  // namespace jigsaw::inline ui
