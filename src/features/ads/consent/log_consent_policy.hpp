// The consent component's log. The host chooses where its lines go when it installs the component.
#pragma once

#include <functional>
#include <string_view>

namespace jigsaw::inline features {

/// Takes one line. The component hands it to its services, which keep it; none of them writes to it, as
/// what goes wrong in consent is logged where it happens.
using LogConsentPolicy = std::function<void(std::string_view message)>;

/// "#ConsentPolicy# " and the message, to the game's log.
LogConsentPolicy LogConsentPolicyToGameLog();

}  // namespace jigsaw::inline features
