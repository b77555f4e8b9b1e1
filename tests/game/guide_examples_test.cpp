// The YAML examples of the guides in docs/ are read as the game reads its assets, and name only what the game
// has: registered types and files of its assets. scripts/check-guides holds the C++ examples to the sources.
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/files.hpp"
#include "engine/core/strings.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/types.hpp"
#include "engine/reflect/yaml.hpp"
#include "support/runtime_test.hpp"

namespace jigsaw {
namespace {

namespace fs = std::filesystem;

struct Example {
    std::string where;
    std::string text;
};

/// Each ```yaml block of the guide, without the indentation of its fence.
std::vector<Example> YamlExamples(const fs::path& guide) {
    const std::regex fence(R"(^(\s*)```(\w*)\s*$)");
    std::vector<Example> examples;
    std::vector<std::string> lines = Split(ReadFile(guide), '\n');
    for (std::size_t index = 0; index < lines.size(); ++index) {
        std::smatch opening;
        if (!std::regex_match(lines[index], opening, fence)) continue;
        const std::size_t indent = opening.length(1);
        Example example{fmt::format("{}:{}", guide.filename().string(), index + 1), ""};
        // A line of "..." leaves out what lies between; the line stays, empty, so that lines keep their
        // numbers.
        while (++index < lines.size() && !std::regex_match(lines[index], fence)) {
            const std::string line = lines[index].substr(std::min(indent, lines[index].size()));
            example.text += (Trim(line) == "..." ? "" : line) + "\n";
        }
        if (opening.str(2) == "yaml") examples.push_back(std::move(example));
    }
    return examples;
}

bool IsUpper(char letter) {
    return letter >= 'A' && letter <= 'Z';
}

bool IsTypeName(std::string_view name) {
    return !name.empty() && IsUpper(name[0]) &&
           std::ranges::any_of(name, [](char c) { return c >= 'a' && c <= 'z'; });
}

/// A bare name in a list, such as an action of a graph: words run together, where an enumerator is one word.
bool IsTypeNameInList(std::string_view name) {
    const auto isLetterOrDigit = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    return IsTypeName(name) && std::ranges::count_if(name, IsUpper) > 1 &&
           std::ranges::all_of(name, isLetterOrDigit);
}

/// A map that stands for a node of a scene or a window: its capitalised keys are components.
bool IsNode(const YamlNode& node, bool root) {
    if (!node.IsMap() || node.Find("type")) return false;
    for (const char* key : {"children", "use", "name", "anchor", "size", "margin", "height", "width"}) {
        if (node.Find(key)) return true;
    }
    return root;
}

class Names {
public:
    std::vector<std::string> faults;

    void Walk(const YamlNode& node, bool root) {
        if (IsTypeName(node.tag)) Type(node.tag, node);
        // A tag names the type, and a field of it may then be called "type".
        const YamlNode* type = node.tag.empty() ? node.Find("type") : nullptr;
        if (type && type->IsScalar()) Type(type->Text(), *type);
        if (node.IsMap()) {
            const bool isNode = IsNode(node, root);
            for (const YamlNode& member : node.Members()) {
                const std::string name = member.key.substr(0, member.key.find('#'));
                if (isNode && IsTypeName(name)) Type(name, member);
                if ((member.key == "use" || member.key == "item") && member.IsScalar())
                    Address(member.Text(), member);
                Walk(member, false);
            }
        }
        if (node.IsList()) {
            for (const YamlNode& item : node.Items()) {
                // A bare address is short for a node that uses it.
                if (item.IsScalar() && Contains(item.Text(), "/")) Address(item.Text(), item);
                if (item.IsScalar() && item.tag.empty() && IsTypeNameInList(item.Text()))
                    Type(item.Text(), item);
                Walk(item, root);
            }
        }
    }

private:
    void Type(const std::string& name, const YamlNode& where) {
        if (!FindType(name)) faults.push_back(where.Where() + ": there is no type " + name);
    }

    void Address(const std::string& address, const YamlNode& where) {
        if (!Contains(address, "$") && !Assets::Exists(address))
            faults.push_back(where.Where() + ": there is no asset " + address);
    }
};

using GuideExamples = RuntimeTest;

TEST_F(GuideExamples, EveryYamlExampleReadsAndNamesOnlyWhatTheGameHas) {
    int read = 0;
    for (const fs::directory_entry& guide : fs::directory_iterator(ShareFolder() / "docs")) {
        if (guide.path().extension() != ".md") continue;
        for (const Example& example : YamlExamples(guide.path())) {
            ++read;
            try {
                Names names;
                names.Walk(YamlNode::Parse(example.text, example.where), true);
                for (const std::string& fault : names.faults) ADD_FAILURE() << fault;
            } catch (const AssetError& error) {
                ADD_FAILURE() << error.what();
            }
        }
    }
    EXPECT_GE(read, 30);
}

}  // namespace
}  // namespace jigsaw
