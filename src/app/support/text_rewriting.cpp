/*
 * Fills named placeholders in a text, and reformats JSON by parsing it and writing it out again.
 */
#include "app/support/text_rewriting.hpp"

#include <re2/re2.h>

#include <iostream>
#include <iterator>

#include "engine/reflect/json.hpp"

namespace jigsaw::inline app {

std::string ExtensionsText::ReplaceVariablesInsideBrackets(
    std::string_view text, const OrderedMap<std::string, std::string>& replacements) {
    // Compiled once, at the first call, and shared by later ones.
    static const RE2 pattern(Pattern);
    std::string result;
    re2::StringPiece rest(text.data(), text.size());
    re2::StringPiece match[2];
    // The first match is the placeholder with its braces, the second the name alone.
    while (!rest.empty() && pattern.Match(rest, 0, rest.size(), RE2::UNANCHORED, match, 2)) {
        result.append(rest.data(), match[0].data());
        const std::string* value = replacements.TryGet(std::string_view(match[1].data(), match[1].size()));
        if (value) {
            result += *value;
        } else {
            result.append(match[0].data(), match[0].size());
        }
        // Moves past the placeholder: "Hi {a}!" leaves "!". Only the source text is searched, so
        // braces inside an inserted value are not expanded. The matches point into the source, so
        // they must be used before the next search.
        rest.remove_prefix(match[0].data() + match[0].size() - rest.data());
    }
    return result.append(rest.data(), rest.size());
}

std::string ExtensionsText::Minify(std::string_view json) {
    return ReformatJson(json, JsonFormatting::None);
}

std::string ExtensionsText::Beautify(std::string_view json) {
    return ReformatJson(json, JsonFormatting::Indented);
}

std::string ExtensionsText::ReformatJson(std::string_view json, JsonFormatting formatting) {
    const Json value = Json::Parse(json);
    return formatting == JsonFormatting::Indented ? value.DumpIndented() : value.Dump();
}

void ExtensionsText::ReformatJson(std::istream& reader, std::ostream& writer, JsonFormatting formatting) {
    const std::string text{std::istreambuf_iterator<char>(reader), std::istreambuf_iterator<char>()};
    // The text is parsed in full before anything is written, so a JsonError leaves the writer
    // untouched.
    writer << ReformatJson(text, formatting);
}

}  // namespace jigsaw::inline app
