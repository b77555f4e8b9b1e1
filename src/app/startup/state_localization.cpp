#include "app/startup/state_localization.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline app {

void StateLocalization::Describe(Fields<StateLocalization>& fields) {
    fields("l", &StateLocalization::language);
}

}  // namespace jigsaw::inline app
