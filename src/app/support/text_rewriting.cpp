#include "app/support/text_rewriting.hpp"

#include "engine/reflect/json.hpp"

namespace jigsaw::inline app {

std::string ReplaceVariablesInsideBrackets(std::string_view text,
                                           const OrderedMap<std::string, std::string>& replacements) {
    std::string result;
    while (true) {
        const std::size_t open = text.find('{');
        const std::size_t close = text.find_first_of("}\n", open);
        if (close == text.npos) return result.append(text);

        const std::string* value =
            text[close] == '}' ? replacements.TryGet(text.substr(open + 1, close - open - 1)) : nullptr;
        result += text.substr(0, value ? open : close + 1);
        if (value) result += *value;
        text.remove_prefix(close + 1);
    }
}

std::string Minify(std::string_view json) {
    return Json::Parse(json).Dump();
}
std::string Beautify(std::string_view json) {
    return Json::Parse(json).DumpIndented();
}

}  // namespace jigsaw::inline app
