// A development tool: writes the source of a struct of key constants from a list of key texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.hpp"

namespace jigsaw::inline app {

struct OptionsConstantKeyBuilder {
    /// The regular expression between the words of a key.
    std::string splitPattern = "[_]";
};

class ConstantKeyBuilder {
public:
    explicit ConstantKeyBuilder(OptionsConstantKeyBuilder options = {}) : _options(std::move(options)) {}

    /// "button_play" gives "ButtonPlay". Throws std::invalid_argument for a bad split pattern.
    std::string BuildKey(std::string_view key) const;

    /// Name to key. Keys without a name are skipped; of two with one name the later wins.
    OrderedMap<std::string, std::string> BuildConstants(const std::vector<std::string>& values) const;

private:
    OptionsConstantKeyBuilder _options;
};

struct ContextGenerationConstant {
    std::string ClassName;
    OrderedMap<std::string, std::string> Constants;
    /// By constant name: a line of comment written above the constant.
    OrderedMap<std::string, std::string> Summaries = {};
};

struct GeneratorConstantsClass {
    /// Values are escaped. A name that is no identifier throws std::invalid_argument.
    static std::string Generate(const ContextGenerationConstant& context);
};

}  // namespace jigsaw::inline app
