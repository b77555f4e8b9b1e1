// The entity world of a window: made when it begins to show, ticked while it has the focus, and destroyed
// when it has hidden. `InstallerWindowWorld`, on the window's template, sets this up. See docs/screens.md.
#pragma once

#include <functional>

#include "engine/entity/entity.hpp"
#include "engine/reflect/describe.hpp"

namespace jigsaw::inline ui {

/// On the world's one core entity.
struct MarkerWindowWorld {};
/// On the core entity, when several buttons may be pressed in one frame.
struct ComponentWindowWorldMultitouch {};

/// An entity as the state of a widget's callback. A fresh one of the same entity removes the registration
/// that an earlier one made.
struct EntityStruct {
    EcsEntity Entity;

    bool operator==(const EntityStruct&) const = default;
};

/// A field of an installer: the local tag by which a feature finds its component in the window's layout.
struct ConfigIdComponent {
    static void Describe(Fields<ConfigIdComponent>& fields);

    int id = 0;
};

}  // namespace jigsaw::inline ui

template <>
struct std::hash<jigsaw::EntityStruct> {
    std::size_t operator()(const jigsaw::EntityStruct& value) const {
        return std::hash<jigsaw::EcsEntity>()(value.Entity);
    }
};
