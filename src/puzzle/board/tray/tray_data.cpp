#include "puzzle/board/tray/tray_data.hpp"

#include <fmt/format.h>

#include "engine/core/log.hpp"

namespace jigsaw::inline puzzle::detail {

void LogInsertFailure(int index, const std::exception& error) {
    Log::Exception(fmt::format("Exception on insert at {0}", index));
    Log::Exception(error);
}

std::out_of_range InsertOutOfRange(int index, int count) {
    return std::out_of_range(fmt::format("The index {} lies outside the {} items of the list", index, count));
}

}  // namespace jigsaw::inline puzzle::detail
