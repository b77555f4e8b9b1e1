#include "collections/serializer.hpp"

#include "engine/core/strings.hpp"
#include "engine/di/container.hpp"

namespace jigsaw::inline collections {

std::string SerializerJson::Write(const Json& value) const {
    return value.Dump();
}

Json SerializerJson::Read(std::string_view text) const {
    return IsBlank(text) ? Json() : Json::Parse(text);
}

void InstallerSerializer::Install(Container& container) {
    container.Bind<SerializerJson>().As<ISerializer>();
}

}  // namespace jigsaw::inline collections
