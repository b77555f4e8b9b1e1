#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/describe.hpp"

namespace jigsaw::inline app {

struct StateLocalization {
    /// Of the copy in the preferences, which the boot logo reads before the saves are loaded.
    static constexpr std::string_view KeyPreferences = "__d";

    static void Describe(Fields<StateLocalization>& fields);

    /// Empty until one is chosen.
    std::string language;
};

}  // namespace jigsaw::inline app
