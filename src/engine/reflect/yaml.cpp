/*
 * Turns YAML text into a tree of `YamlNode` through yaml-cpp, and searches, merges and converts
 * that tree. `Parse` copies the library's nodes at once, so each node here owns its children and
 * knows its file and line. The accessors check the kind of a node and end in `Fail`, whose
 * `AssetError` names the place. When read, null counts as an empty list or map.
 */
#include "engine/reflect/yaml.hpp"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/reflect/json.hpp"

namespace jigsaw::inline engine {
namespace {

// An alias may stand inside its own anchor.
constexpr int MaxDepth = 100;
// An alias is copied wherever it stands, so a few lines of anchors can stand for billions of nodes. The
// largest of our own documents, a cutting's atlas, holds some 20,000.
constexpr std::size_t MaxNodes = 250'000;

// One for a whole parse: `nodes` adds up over all branches, while the depth is passed down each
// branch separately.
struct Conversion {
    std::shared_ptr<const std::string> file;
    std::size_t nodes = 0;
};

YamlNode Convert(const YAML::Node& source, Conversion& conversion, int depth) {
    YamlNode node{.file = conversion.file, .line = std::max(source.Mark().line, 0) + 1};
    if (depth > MaxDepth) node.Fail("nested too deeply");
    if (++conversion.nodes > MaxNodes) node.Fail(fmt::format("expands to more than {} nodes", MaxNodes));

    const std::string& tag = source.Tag();
    // yaml-cpp marks a quoted scalar with the tag "!" alone, which sets `quoted` below. Only a
    // longer one, such as "!Level", is kept, as "Level".
    if (tag.size() > 1 && tag.front() == '!') node.tag = tag.substr(1);
    // Read as text, its Base64 would stand for what the writer meant as bytes.
    if (tag == "tag:yaml.org,2002:binary") node.Fail("binary data, where only text is read");

    if (source.IsScalar()) {
        node.kind = YamlNode::Kind::Scalar;
        node.text = source.Scalar();
        node.quoted = tag == "!";
    } else if (source.IsSequence()) {
        node.kind = YamlNode::Kind::List;
        for (const YAML::Node& item : source) node.children.push_back(Convert(item, conversion, depth + 1));
    } else if (source.IsMap()) {
        node.kind = YamlNode::Kind::Map;
        std::unordered_set<std::string> keys;
        for (const auto& entry : source) {
            // `Text` below refuses a key that is null, a list or a map.
            const YamlNode key = Convert(entry.first, conversion, depth + 1);
            // The line shows which: the key is text from the file.
            if (!keys.insert(key.Text()).second) key.Fail("a key stands twice in one map");
            YamlNode& member = node.children.emplace_back(Convert(entry.second, conversion, depth + 1));
            member.key = key.text;
            // Messages about a member point to its key, as a nested value may start further down.
            member.line = key.line;
        }
    }
    return node;
}

// Decides whether overrides replace the base whole, as fields of one type may mean nothing in
// another. A `type` that only one side has is no difference, but a tag is one even against an
// untagged base.
bool StartsAfresh(const YamlNode& overrides, const YamlNode& base) {
    const YamlNode* type = overrides.Find("type");
    const YamlNode* baseType = base.Find("type");
    return overrides.Find("use") || (type && baseType && type->text != baseType->text) ||
           (!overrides.tag.empty() && overrides.tag != base.tag);
}

Json ScalarToJson(const YamlNode& node) {
    if (node.quoted) return node.text;
    if (node.text == "true" || node.text == "false") return node.text == "true";
    // A cheap filter before parsing: 1.5 passes and becomes a number, 2024-01-05 passes too but
    // fails to parse and stays text.
    if (node.text.find_first_not_of("0123456789+-.eE") != std::string::npos) return node.text;
    try {
        return Json::Parse(node.text);
    } catch (const JsonError&) {
        return node.text;  // A version or a date.
    }
}

}  // namespace

YamlNode YamlNode::Parse(std::string_view text, std::string file) {
    // Declared outside the `try` because the handler needs the file name.
    Conversion conversion{.file = std::make_shared<const std::string>(std::move(file))};
    try {
        return Convert(YAML::Load(std::string(text)), conversion, 0);
    } catch (const YAML::Exception& error) {
        // A few of the parser's reasons end in what it read, such as an unknown escape.
        YamlNode{.file = conversion.file, .line = error.mark.line + 1}.Fail(
            std::string_view(error.msg).substr(0, error.msg.find(':')));
    }
}

const std::string& YamlNode::Text() const {
    if (!IsScalar()) Fail("expected a single value");
    return text;
}

const std::vector<YamlNode>& YamlNode::Items() const {
    // A key with nothing after it reads as null, and so passes as an empty list.
    if (!IsList() && !IsNull()) Fail("expected a list");
    return children;
}

const std::vector<YamlNode>& YamlNode::Members() const {
    if (!IsMap() && !IsNull()) Fail("expected a map");
    return children;
}

const YamlNode* YamlNode::Find(std::string_view name) const {
    if (!IsMap()) return nullptr;
    const auto member = std::ranges::find(children, name, &YamlNode::key);
    return member == children.end() ? nullptr : &*member;
}

YamlNode* YamlNode::Find(std::string_view name) {
    return const_cast<YamlNode*>(std::as_const(*this).Find(name));
}

const YamlNode& YamlNode::At(std::string_view name) const {
    const YamlNode* member = Find(name);
    if (!member) Fail(fmt::format("'{}' is missing", name));
    return *member;
}

// Replacing a member keeps its position. Adding one may move all children, so a reference returned
// earlier holds only until then.
YamlNode& YamlNode::Set(std::string name, YamlNode value) {
    if (IsNull()) kind = Kind::Map;
    if (!IsMap()) Fail("expected a map");
    value.key = std::move(name);
    if (YamlNode* member = Find(value.key)) return *member = std::move(value);
    return children.emplace_back(std::move(value));
}

bool YamlNode::Remove(std::string_view name) {
    return IsMap() &&
           std::erase_if(children, [name](const YamlNode& member) { return member.key == name; }) > 0;
}

YamlNode YamlNode::ScalarHere(std::string value) const {
    return {.kind = Kind::Scalar, .text = std::move(value), .file = file, .line = line};
}

void YamlNode::Merge(const YamlNode& overrides) {
    if (!IsMap() || !overrides.IsMap() || StartsAfresh(overrides, *this)) {
        // The assignment would bring the key of `overrides` along, but a key tells the node's
        // place in its parent, so the old one is put back.
        std::string name = std::move(key);
        *this = overrides;
        key = std::move(name);
        return;
    }
    // Members are found by name through an index: a search of the list for each would make merging two large
    // maps, such as a settings file's prices over the defaults', take the product of their sizes.
    std::unordered_map<std::string, std::size_t> places;
    for (std::size_t place = 0; place < children.size(); ++place)
        places.try_emplace(children[place].key, place);
    // The index holds positions rather than pointers, because `push_back` below may move the
    // children.
    const auto find = [&](std::string_view name) -> YamlNode* {
        const auto found = places.find(std::string(name));
        return found == places.end() ? nullptr : &children[found->second];
    };
    for (const YamlNode& member : overrides.children) {
        const std::string_view name = member.key;
        YamlNode* existing = find(name);
        // "tags+" with c over "tags" with a and b gives a, b, c. A member really called "tags+" is
        // preferred; if the base has neither, the member is added with its plus, and a later merge
        // can extend it.
        if (name.ends_with('+')) {
            if (!existing) existing = find(name.substr(0, name.size() - 1));
            if (existing) {
                if (!existing->IsList()) member.Fail("only a list can be extended");
                std::ranges::copy(member.Items(), std::back_inserter(existing->children));
                continue;
            }
        }
        if (existing) {
            // Two maps merge member by member; anything else, a plain list included, is replaced.
            existing->Merge(member);
        } else {
            // Indexed at once, so that "tags+" after "tags" in the same overrides finds the new
            // list.
            places.try_emplace(member.key, children.size());
            children.push_back(member);
        }
    }
}

Json YamlNode::ToJson() const {
    if (IsNull()) return nullptr;
    if (IsScalar()) return ScalarToJson(*this);
    Json json = IsList() ? Json::Array() : Json::Object();
    for (const YamlNode& child : children) {
        if (IsList()) {
            json.Add(child.ToJson());
        } else {
            // Appended without a search for the name, since `Convert` refuses a repeated key and
            // `Set` replaces the member.
            json.Members().emplace_back(child.key, child.ToJson());
        }
    }
    return json;
}

std::string YamlNode::Where() const {
    return fmt::format("{}:{}", file ? *file : "(no file)", line);
}

// Always throws, which callers such as `At` rely on when they go on to use what they checked.
void YamlNode::Fail(std::string_view message) const {
    throw AssetError(fmt::format("{}: {}", Where(), message));
}

}  // namespace jigsaw::inline engine
