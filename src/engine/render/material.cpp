/*
 * Lets material values be set and read by property name as well as through the fields. An unknown
 * name throws std::invalid_argument before anything changes.
 */
#include "engine/render/material.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "engine/reflect/fields.hpp"

namespace jigsaw::inline engine {
namespace {

[[noreturn]] void ThrowUnknown(std::string_view property) {
    throw std::invalid_argument(fmt::format("A material has no such property: '{}'", property));
}

// Gives a pointer to member, so that SetFloat and GetFloat share one list of names; a new float
// property needs a line here. No return follows the last call, as it never comes back.
float Material::* FloatNamed(std::string_view property) {
    if (property == "_EffectAmount") return &Material::effectAmount;
    if (property == "_Bevel") return &Material::bevel;
    if (property == "_Seam") return &Material::seam;
    ThrowUnknown(property);
}

}  // namespace

JIGSAW_TYPE(Material);

void Material::Describe(Fields<Material>& fields) {
    fields("grayscale", &Material::grayscale);
    fields("mask", &Material::mask);
    fields("effectAmount", &Material::effectAmount);
    fields("bevel", &Material::bevel);
    fields("seam", &Material::seam);
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    // The mask is the only texture property; a null texture clears it.
    if (property != "_MaskTex") ThrowUnknown(property);
    mask = std::move(texture);
}

void Material::SetFloat(std::string_view property, float value) {
    this->*FloatNamed(property) = value;
}

float Material::GetFloat(std::string_view property) const {
    return this->*FloatNamed(property);
}

}  // namespace jigsaw::inline engine
