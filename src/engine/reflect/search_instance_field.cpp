/*
 * Turns one field after another into text until one contains the pattern, case included; a match
 * in a data member spares the getters from being called.
 */
#include "engine/reflect/search_instance_field.hpp"

namespace jigsaw::inline engine {

bool SearchInstanceField::MatchInstance(std::string_view fieldPattern, const RecordCodec& fields,
                                        const void* instance) {
    for (const bool properties : {false, true}) {
        for (const Field& field : fields.All()) {
            if (field.IsProperty() != properties) continue;
            const Json value = field.ValueToJson(instance);
            if (value.IsNull()) continue;
            const std::string text = value.IsString() ? value.AsString() : value.Dump();
            // An empty pattern is found at the first value that is not null.
            if (text.find(fieldPattern) != std::string::npos) return true;
        }
    }
    return false;
}

}  // namespace jigsaw::inline engine
