/*
 * Builds the range error that the list templates throw on a bad insert, and logs the failure once
 * they catch it.
 */
#include "puzzle/board/tray/tray_data.hpp"

#include <fmt/format.h>

#include "platform/rir_ereruv.hpp"

namespace jigsaw::inline puzzle::detail {

void LogInsertFailure(int index, const std::exception& error) {
    // The error may be of another kind, such as a failed allocation, and not name the index.
    RirEreruv::Exception(fmt::format("Exception on insert at {0}", index));
    RirEreruv::Exception(error);
}

std::out_of_range InsertOutOfRange(int index, int count) {
    return std::out_of_range(fmt::format("The index {} lies outside the {} items of the list", index, count));
}

}  // namespace jigsaw::inline puzzle::detail
