/*
 * Builds, prints, compares and reads `Resource` values. A catalogue value comes from an address
 * split into asset and part, and its object type is looked up when the caller gives none. Reading
 * YAML fills a scratch value and then takes that same route, so the derived fields agree. Equality
 * and hash must stay in step, since resources key hash maps.
 */
#include "engine/resources/resource.hpp"

#include <fmt/format.h>

#include <tuple>

#include "engine/core/strings.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene_object.hpp"

namespace jigsaw::inline engine {
namespace {

// A `.yaml` file wins over a picture at the same address: with a declared type it is a data asset,
// without one a scene object.
Resource::ObjectType ObjectTypeAt(const std::string& address) {
    using enum Resource::ObjectType;
    if (Assets::FindFile(address, ".yaml")) return Assets::DeclaredType(address) ? DataAsset : SceneObject;
    // Asking for a sprite would decode the picture; one without a file is an icon.
    const bool isPicture = Assets::Exists(address, typeid(engine::Texture));
    return isPicture || Assets::Exists(address, typeid(engine::Sprite)) ? Sprite : Unknown;
}

}  // namespace

Resource::DirectRef::operator bool() const {
    return shared || sceneObject;
}

Resource Resource::Catalog(std::string_view address, ObjectType objectType) {
    const AssetRequest parts = AssetRequest::Parse(address);
    // `art/sheet[star]` gives `art/sheet` as both address and guid, and `star` as the part; the
    // type is looked up without the part.
    return {.type = Type::Catalog,
            .objectType = objectType == ObjectType::Unknown ? ObjectTypeAt(parts.address) : objectType,
            .address = parts.address,
            .guid = parts.address,
            .subObjectName = parts.subObject};
}

Resource Resource::Direct(SharedObject object, ObjectType objectType) {
    return {.type = Type::Direct, .objectType = objectType, .directRef{.shared = std::move(object)}};
}

Resource Resource::Direct(SceneObject& object) {
    return {.type = Type::Direct, .objectType = ObjectType::SceneObject, .directRef{.sceneObject = &object}};
}

std::string Resource::GetAddress() const {
    const std::string& path = IsBlank(guid) ? address : guid;
    return subObjectName.empty() ? path : fmt::format("{}[{}]", path, subObjectName);
}

// `address` does not count: a value with nothing else set is empty, although `GetAddress` returns
// a path for it.
bool Resource::IsEmpty() const {
    return !directRef && guid.empty();
}

std::string Resource::ToString() const {
    std::string direct;
    if (directRef.shared) direct = TypeName(directRef.shared.Type());
    if (directRef.sceneObject) direct = directRef.sceneObject->Name();
    return fmt::format(
        "[Resource] Type: {}, Object Type: {}, GUID: {} ({}), Direct Reference: {}, Address {}",
        EnumName(type), EnumName(objectType), guid, subObjectName, direct, address);
}

// Leaves out the part, so `art/sheet[star]` hashes like every other part of that sheet and
// equality tells them apart. Whatever is hashed here must also be compared in `operator==`, or
// equal resources could hash differently.
std::size_t Resource::GetHashCode() const {
    const std::size_t text = guid.empty() ? 0 : std::hash<std::string>()(guid);
    return static_cast<std::size_t>(type) ^ static_cast<std::size_t>(objectType) ^ text;
}

bool Resource::operator==(const Resource& other) const {
    const auto identity = [](const Resource& r) {
        return std::tie(r.type, r.objectType, r.address, r.guid, r.subObjectName, r.directRef);
    };
    return identity(*this) == identity(other);
}

void Resource::Describe(Fields<Resource>& fields) {
    fields("address", &Resource::address).ShortForm().Required();
    fields("objectType", &Resource::objectType);
    fields("validationRequired", &Resource::validationRequired);
}

void CodecFor<Resource>::FromYaml(const YamlNode& node, Resource& resource, YamlReader& reader) {
    // Cleared before the null test, so a null node leaves an empty manual resource rather than the
    // old value.
    resource = {};
    if (node.IsNull()) return;

    Resource written;
    FieldsOf<Resource>().FromYaml(node, &written, reader);
    try {
        if (!Assets::Exists(written.address)) throw MissingAsset(written.address);
        resource = Resource::Catalog(written.address, written.objectType);
    } catch (const AssetError& error) {
        node.Fail(error.what());
    }
    // `Catalog` returns a fresh value with this flag off, so the written flag is put back last.
    resource.validationRequired = written.validationRequired;
}

}  // namespace jigsaw::inline engine

std::size_t std::hash<jigsaw::Resource>::operator()(const jigsaw::Resource& resource) const noexcept {
    return resource.GetHashCode();
}
