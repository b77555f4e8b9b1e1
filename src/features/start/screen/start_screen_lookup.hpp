// How the start screen's systems find the one entity of a kind in its window's world.
#pragma once

#include "engine/entity/entity.hpp"
#include "engine/entity/world.hpp"

namespace jigsaw::inline features::start_screen_detail {

template <class Marker>
EcsEntity FirstWith(EcsWorld& world) {
    return world.Filter().With<Marker>().First();
}

}  // namespace jigsaw::inline features::start_screen_detail
