#pragma once

#include <string>
#include <typeinfo>

namespace jigsaw::inline engine {

/// The name without namespaces or enclosing classes, also in its arguments: "Storage<StateWallet>".
/// The reference stays valid for the rest of the process.
const std::string& TypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    static const std::string& name = TypeName(typeid(T));
    return name;
}

/// The name of the object's most derived class.
template <class T>
const std::string& TypeNameOf(const T& object) {
    return TypeName(typeid(object));
}

/// The name as the compiler spells it, with every qualifier.
std::string FullTypeName(const std::type_info& type);

}  // namespace jigsaw::inline engine
