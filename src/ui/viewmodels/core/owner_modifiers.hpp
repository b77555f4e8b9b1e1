#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "collections/map_key.hpp"
#include "engine/reflect/describe.hpp"
#include "ui/windows/utilities/callback_registries.hpp"

namespace jigsaw::inline ui {

struct ConfigGroupModifiers {
    static void Describe(Fields<ConfigGroupModifiers>& fields);

    std::string nameGroup;
    /// At most one member is on, and it goes off only when another goes on.
    bool radioModifiers = false;
    std::vector<std::string> namesModifiers;
};

struct ConfigSectionModifiers {
    static void Describe(Fields<ConfigSectionModifiers>& fields);

    /// Off, the groups are ignored.
    bool rootConfiguration = false;
    std::vector<ConfigGroupModifiers> groups;
};

/// A group as the owner keeps it.
struct ContainerGroup {
    /// At most one member is on, and it goes off only when another goes on.
    bool RadioModifiers = false;
    /// Each name once, in the order first listed.
    std::vector<std::string> NamesModifiers;
};

/// The named switches that a whole tree of view models shares, such as the mode of a screen.
class OwnerModifiers {
public:
    /// With the name of each modifier that is written: for a radio group, every member.
    CallbackRegistries<const std::string&> OnChangedModifier;

    /// Replaces a group of the same name.
    void AddGroup(const ConfigGroupModifiers& group);

    bool IsModifierActive(std::string_view name) const { return _mapModifiers.GetValue(name); }
    /// In the order in which they were first written.
    std::vector<std::string> GetModifiersActive() const;
    void SetModifierActive(const std::string& name, bool value);

    /// Forgets the groups, the states and the listeners.
    void Dispose();

private:
    void Write(const std::string& name, bool value);

    ContainerMapKey<ContainerGroup> _mapGroup;
    ContainerMapKey<bool> _mapModifiers;
    ContainerMapKey<std::string> _mapModifiersToGroup;
};

}  // namespace jigsaw::inline ui
