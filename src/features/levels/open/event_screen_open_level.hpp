#pragma once

#include "levels/model_level.hpp"

namespace jigsaw::inline features {

/// On the bus of the window whose card was pressed, before the next screen opens.
struct EventScreenOpenLevel {
    levels::ModelLevel ModelLevel;
};

}  // namespace jigsaw::inline features
