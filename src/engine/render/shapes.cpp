/*
 * Registers the members of the outline, shadow and gradient with the reflection layer, each under
 * a string equal to its member's name; the string is separate text, so renaming a member does not
 * change the registered name.
 */
#include "engine/render/shapes.hpp"

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline engine {

void Outline::Describe(Fields<Outline>& fields) {
    fields("width", &Outline::width);
    fields("color", &Outline::color);
}

void Shadow::Describe(Fields<Shadow>& fields) {
    fields("blur", &Shadow::blur);
    fields("spread", &Shadow::spread);
    fields("offset", &Shadow::offset);
    fields("color", &Shadow::color);
}

void Gradient::Describe(Fields<Gradient>& fields) {
    fields("kind", &Gradient::kind);
    fields("from", &Gradient::from);
    fields("to", &Gradient::to);
    fields("angle", &Gradient::angle);
    fields("center", &Gradient::center);
    fields("radius", &Gradient::radius);
}

}  // namespace jigsaw::inline engine
