#include "app/values/provider_value_serializable.hpp"

namespace jigsaw::inline app {

JIGSAW_TYPE(ProviderValueSerializableString);

}  // namespace jigsaw::inline app
