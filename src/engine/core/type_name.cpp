/*
 * Turns run-time type information into readable names. TypeName demangles a type on its first
 * request, strips the qualifiers and keeps the result in a map shared by all threads under one
 * mutex.
 */
#include "engine/core/type_name.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace jigsaw::inline engine {
namespace {

// Copies the text and, at each "::", erases the scope just copied: "a::Box<b::Item>" becomes
// "Box<Item>".
std::string WithoutQualifiers(std::string_view full) {
    constexpr std::string_view Anonymous = "(anonymous namespace)::";
    std::string bare;
    while (!full.empty()) {
        if (full.starts_with(Anonymous)) {
            full.remove_prefix(Anonymous.size());
        } else if (full.starts_with("::")) {
            // The scope of a class nested in a template stays: only a plain name can be taken back.
            if (bare.ends_with('>'))
                bare += '.';
            else
                bare.erase(bare.find_last_of("<(, ") + 1);
            full.remove_prefix(2);
        } else {
            bare += full.front();
            full.remove_prefix(1);
        }
    }
    return bare;
}

}  // namespace

std::string FullTypeName(const std::type_info& type) {
    // The demangler allocates with malloc, hence free. When it fails it returns null, and the
    // mangled name is used.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    return name ? name.get() : type.name();
}

const std::string& TypeName(const std::type_info& type) {
    static std::mutex mutex;
    static std::unordered_map<std::type_index, std::string> names;

    const std::scoped_lock lock(mutex);
    // References to the map's values survive rehashing, and no entry is erased, so the string can
    // be handed out past the lock.
    const auto [entry, isNew] = names.try_emplace(type);
    if (isNew) entry->second = WithoutQualifiers(FullTypeName(type));
    return entry->second;
}

}  // namespace jigsaw::inline engine
