/*
 * Keeps named on/off switches, some of them tied into groups, and tells listeners the name of each
 * one written. AddGroup fills two maps, one from group name to members and one from member to
 * group name, and SetModifierActive reads both to choose between one write and a pass over a radio
 * group.
 */
#include "ui/viewmodels/core/owner_modifiers.hpp"

#include <algorithm>

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline ui {

void ConfigGroupModifiers::Describe(Fields<ConfigGroupModifiers>& fields) {
    fields("nameGroup", &ConfigGroupModifiers::nameGroup);
    fields("radioModifiers", &ConfigGroupModifiers::radioModifiers);
    fields("namesModifiers", &ConfigGroupModifiers::namesModifiers).Required();
}

void ConfigSectionModifiers::Describe(Fields<ConfigSectionModifiers>& fields) {
    fields("rootConfiguration", &ConfigSectionModifiers::rootConfiguration);
    fields("groups", &ConfigSectionModifiers::groups);
}

void OwnerModifiers::AddGroup(const ConfigGroupModifiers& group) {
    ContainerGroup kept{.RadioModifiers = group.radioModifiers};
    for (const std::string& name : group.namesModifiers) {
        if (std::ranges::count(kept.NamesModifiers, name) == 0) kept.NamesModifiers.push_back(name);
    }
    _mapGroup.SetValue(group.nameGroup, std::move(kept));
    // A name listed by two groups follows the one added last, since it maps to a single group
    // name.
    for (const std::string& name : group.namesModifiers) _mapModifiersToGroup.SetValue(name, group.nameGroup);
}

void OwnerModifiers::SetModifierActive(const std::string& name, bool value) {
    if (IsModifierActive(name) == value) return;

    const std::string* nameGroup = _mapModifiersToGroup.TryGetValue(name);
    // A copy, since a listener may build view models that add groups.
    const ContainerGroup group = nameGroup ? _mapGroup.GetValue(*nameGroup) : ContainerGroup{};
    if (!group.RadioModifiers) return Write(name, value);
    // Switching off the active member is dropped here, so a radio group that has one on keeps one
    // on.
    if (!value) return;
    // With members a, b, c and b on, switching c on writes a off, b off, c on; a listener called
    // for b finds none on yet.
    for (const std::string& member : group.NamesModifiers) Write(member, member == name);
}

void OwnerModifiers::Dispose() {
    _mapGroup.Clear();
    _mapModifiers.Clear();
    _mapModifiersToGroup.Clear();
    OnChangedModifier.Clear();
}

std::vector<std::string> OwnerModifiers::GetModifiersActive() const {
    std::vector<std::string> names;
    for (const auto& [name, active] : _mapModifiers) {
        if (active) names.push_back(name);
    }
    return names;
}

// Stores before it announces, so that a listener asking for the state reads the new value.
void OwnerModifiers::Write(const std::string& name, bool value) {
    _mapModifiers.SetValue(name, value);
    OnChangedModifier.Invoke(name);
}

}  // namespace jigsaw::inline ui
