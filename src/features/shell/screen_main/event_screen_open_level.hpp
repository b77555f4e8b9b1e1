#pragma once

#include <string_view>

#include "levels/model_level.hpp"

namespace jigsaw::inline features {

struct KeyEventOpenLevel {
    static constexpr std::string_view EventScreenOpenLevel = "EventScreenOpenLevel";
};

/// On the bus of the window whose card was pressed, before the next screen opens.
struct EventScreenOpenLevel {
    static constexpr std::string_view Key = KeyEventOpenLevel::EventScreenOpenLevel;
    levels::ModelLevel ModelLevel;
};

}  // namespace jigsaw::inline features
