// What a phone does with an address: hands it to the app for such addresses, or says that it has none.
#pragma once

#include <string>

#include "platform/stand_in_texts.hpp"

namespace jigsaw::inline platform {

/// Hands the address to the desktop's program for it. Where the desktop has none, a sheet says so and shows
/// the address, which the player may copy; for a letter, that is the mail address. Nothing comes back.
void OpenLink(const std::string& url, const IStandInTexts& texts);

}  // namespace jigsaw::inline platform
