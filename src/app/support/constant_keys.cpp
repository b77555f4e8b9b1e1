/*
 * Turns key texts into the source of a struct of string constants. BuildKey makes a name from a
 * key, BuildConstants pairs names with keys, and Generate fills the templates from a context that
 * holds such pairs. Names are checked only in Generate: "2_lives" passes the builder as "2Lives"
 * and is refused there.
 */
#include "app/support/constant_keys.hpp"

#include <fmt/format.h>
#include <re2/re2.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/strings.hpp"

namespace jigsaw::inline app {
namespace {

const std::string& Identifier(const std::string& name) {
    // The whole name must match, so an empty one is refused too. Letters of any script are
    // allowed, but only ASCII digits.
    if (RE2::FullMatch(name, R"([\pL_][\pL\d_]*)")) return name;
    throw std::invalid_argument(fmt::format("'{}' is not an identifier", name));
}

std::string Escaped(std::string_view value) {
    std::string escaped;
    // Read as unsigned, because bytes of UTF-8 above 127 could otherwise be negative and be taken
    // for control characters. A line feed, 10, becomes \012.
    for (const unsigned char c : value) {
        if (c == '"' || c == '\\') escaped += '\\';
        // Octal, because a hexadecimal escape would swallow the digits after it.
        escaped += c < ' ' ? fmt::format("\\{:03o}", c) : std::string(1, static_cast<char>(c));
    }
    return escaped;
}

}  // namespace

std::string ConstantKeyBuilder::BuildKey(std::string_view key) const {
    const RE2 separator(_optionsConstantKeyBuilder.splitPattern, RE2::Quiet);
    if (!separator.ok()) throw std::invalid_argument("Bad split pattern: " + separator.error());

    std::string words(key);
    // The line feed serves as the common mark between words, so one already in the key separates
    // words as well. "play__now" leaves an empty part, which is dropped, and gives "PlayNow".
    RE2::GlobalReplace(&words, separator, "\n");
    std::string name;
    for (const std::string& word : Split(words, '\n', EmptyParts::Drop)) {
        // Decoded first, so that the first letter is a whole character and not one byte of it. The
        // rest keeps its case: "button_PLAY" gives "ButtonPLAY".
        const std::u32string letters = DecodeUtf8(word);
        name += ToUpper(EncodeUtf8(letters.substr(0, 1))) + EncodeUtf8(letters.substr(1));
    }
    return name;
}

OrderedMap<std::string, std::string> ConstantKeyBuilder::BuildConstants(
    const std::vector<std::string>& values) const {
    OrderedMap<std::string, std::string> constants;
    for (const std::string& value : values) {
        if (const std::string name = BuildKey(value); !name.empty()) constants[name] = value;
    }
    return constants;
}

void ContextGenerationConstant::SetConstants(const OrderedMap<std::string, std::string>& constants) {
    Constants.clear();
    for (const auto& [name, value] : constants) Constants[name] = value;
}

void ContextGenerationConstant::AddConstant(const std::string& key, std::string value) {
    Constants[key] = std::move(value);
}

std::string GeneratorConstantsClass::Generate(const ContextGenerationConstant& context) {
    std::string body;
    for (const auto& [name, value] : context.Constants) {
        if (const auto summary = context.Summaries.find(name); summary != context.Summaries.end()) {
            std::string line = summary->second;
            // A line feed in the summary would end the comment and let the rest of it stand as
            // code.
            std::ranges::replace_if(line, [](unsigned char c) { return c < ' '; }, ' ');
            body += fmt::format("    /// {}{}", line, NewLine);
        }
        body += fmt::format(fmt::runtime(TemplateRecord), Identifier(name), Escaped(value));
        body += NewLine;
    }
    std::string text(TemplateBody);
    text.replace(text.find(KeyClassName), KeyClassName.size(), Identifier(context.ClassName));
    // The body goes in last, so a value that happens to contain a marker is never searched for
    // one.
    text.replace(text.find(KeyBodyConstants), KeyBodyConstants.size(), body);
    return text;
}

}  // namespace jigsaw::inline app
