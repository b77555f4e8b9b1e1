#pragma once

#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "ui/components/animations_component_module.hpp"
#include "ui/components/checkbox_component.hpp"
#include "ui/components/list_component.hpp"

namespace jigsaw::inline ui {

/// Plays states of the items' `AnimationsComponentModule`s. Items without one are left out.
class ListElementsAnimationsModule final : public ListComponentModule {
public:
    static void Describe(Fields<ListElementsAnimationsModule>& fields);

    /// The items play one after another, not together.
    bool isElementSequence = false;
    bool isReversed = false;

    /// Each item plays the states in turn, each from its reset values. With nothing to play it completes at
    /// once.
    void Play(const std::vector<int>& stateIds, AnimationTarget target, Callback<> onComplete = {});
    /// On an empty list it is put off until the next show.
    void SetResetState(int stateId);

    void OnShowBegin() override;
    void OnDeInit() override { _statesToReset.clear(); }

private:
    std::vector<AnimationsComponentModule*> CollectAnimated() const;

    std::vector<int> _statesToReset;
};

/// Stripes the items when the list is shown: `period` of them in the second colour, as many in the first, and
/// so on.
class ListPeriodColoringComponentModule final : public ListComponentModule {
public:
    static void Describe(Fields<ListPeriodColoringComponentModule>& fields);

    /// The name of each item's child that has the `ImageComponent` to colour.
    std::string background;
    /// 0 is off.
    int period = 0;
    Color firstColor = Color::White;
    Color secondColor = Color::White;

    void OnShowBegin() override;
};

/// Groups the checkboxes of the items.
class ListCheckboxGroupModule final : public ListComponentModule, public ICheckboxGroup {
public:
    static void Describe(Fields<ListCheckboxGroupModule>& fields);

    /// Off, the last checked one cannot be unchecked.
    bool allowSwitchOff = false;
    /// Checking one unchecks the others.
    bool radioButtons = false;

    void OnComponentAdded(WindowComponent& item) override;
    void OnComponentRemoved(WindowComponent& item) override;
    void OnChecked(CheckboxComponent& checkbox, bool immediately) override;
    bool CanBeUnchecked(const CheckboxComponent& checkbox) const override;

private:
    std::vector<Handle<CheckboxComponent>> _checkboxes;
};

}  // namespace jigsaw::inline ui
