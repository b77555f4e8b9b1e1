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
    explicit ConstantKeyBuilder(OptionsConstantKeyBuilder options = {})
        : _optionsConstantKeyBuilder(std::move(options)) {}

    /// "button_play" gives "ButtonPlay". Throws std::invalid_argument for a bad split pattern.
    std::string BuildKey(std::string_view key) const;

    /// Name to key. Keys without a name are skipped; of two with one name the later wins.
    OrderedMap<std::string, std::string> BuildConstants(const std::vector<std::string>& values) const;

private:
    OptionsConstantKeyBuilder _optionsConstantKeyBuilder;
};

struct ContextGenerationConstant {
    explicit ContextGenerationConstant(std::string className) : ClassName(std::move(className)) {}

    /// In place of those there were.
    void SetConstants(const OrderedMap<std::string, std::string>& constants);
    /// Replaces a constant of the same name.
    void AddConstant(const std::string& key, std::string value);

    const std::string ClassName;
    OrderedMap<std::string, std::string> Constants;
    /// By constant name: a line of comment written above the constant.
    OrderedMap<std::string, std::string> Summaries;
};

struct GeneratorConstantsClass {
    static constexpr std::string_view KeyClassName = "#class_name#";
    static constexpr std::string_view KeyBodyConstants = "#body_constants#";
    static constexpr std::string_view TemplateBody = "struct #class_name#\n{\n#body_constants#\n};\n";
    static constexpr std::string_view TemplateRecord = "    static constexpr std::string_view {0} = \"{1}\";";
    static constexpr std::string_view NewLine = "\n";

    /// Values are escaped. A name that is no identifier throws std::invalid_argument.
    static std::string Generate(const ContextGenerationConstant& context);
};

}  // namespace jigsaw::inline app
