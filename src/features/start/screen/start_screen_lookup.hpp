// How the start screen's systems find the one entity of a kind in its window's world, and report one that
// is missing.
#pragma once

#include <fmt/format.h>

#include <string_view>

#include "engine/core/log.hpp"
#include "engine/entity/entity.hpp"
#include "engine/entity/world.hpp"

namespace jigsaw::inline features::start_screen_detail {

inline void ReportMissing(std::string_view entity) {
    Log::Exception(fmt::format("Couldn't update system, {} doesn't exist", entity));
}

template <class Marker>
EcsEntity FirstWith(EcsWorld& world) {
    return world.Filter().With<Marker>().First();
}

}  // namespace jigsaw::inline features::start_screen_detail
