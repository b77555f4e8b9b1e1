#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/types.hpp"
#include "engine/reflect/yaml.hpp"

namespace jigsaw::inline engine {

/// A node of a template with everything that it reuses written out: no `use:`, parameter or override is
/// left. Every value still knows where it was written. docs/scenes.md describes the format.
struct Blueprint {
    struct Part {
        /// The type's name, with any "#suffix".
        std::string key;
        const TypeInfo* type;
        /// Read in order into one component. There are several only where a short form was overridden.
        std::vector<YamlNode> fields;
    };

    /// Throws AssetError.
    static Blueprint Read(const std::string& address);

    std::string Name() const;

    /// A map of the node's own keys: name, active, and those of its rectangle.
    YamlNode settings;
    /// Every name that it was given: a file goes on knowing its root by its own name for it.
    std::vector<YamlNode> names;
    std::vector<Part> components;
    std::vector<Blueprint> children;
    /// The files that have this node as their root.
    std::vector<std::string> files;
};

}  // namespace jigsaw::inline engine
