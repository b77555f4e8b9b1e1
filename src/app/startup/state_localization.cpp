#include "app/startup/state_localization.hpp"

#include <optional>

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline app {

void StateLocalization::Describe(Fields<StateLocalization>& fields) {
    fields("language", &StateLocalization::language);
    // Saves made before the member had its full name still read; none is written so.
    fields(
        "l", [](const StateLocalization&) { return std::optional<std::string>(); },
        [](StateLocalization& state, std::optional<std::string> language) {
            if (language && state.language.empty()) state.language = std::move(*language);
        })
        .OmitWhenNull();
}

}  // namespace jigsaw::inline app
