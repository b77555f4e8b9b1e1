#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace jigsaw::inline engine {

class Json;

/// An asset that is missing or wrong. The message starts with the file and line where these are known.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A piece of a YAML document: a plain value that may be copied and edited, and remembers where it was
/// written.
struct YamlNode {
    enum class Kind { Null, Scalar, List, Map };

    Kind kind = Kind::Null;
    std::string key;                 ///< Its name in the map that holds it.
    std::string text;                ///< Of a scalar.
    bool quoted = false;             ///< Whether the scalar is a text even if it looks like a number.
    std::string tag;                 ///< "Name" for `!Name`.
    std::vector<YamlNode> children;  ///< The items of a list or the members of a map, in order.
    std::shared_ptr<const std::string> file;
    int line = 0;

    /// Throws AssetError, also for a key that stands twice in a map. `file` serves the messages.
    static YamlNode Parse(std::string_view text, std::string file);

    bool IsNull() const { return kind == Kind::Null; }
    bool IsScalar() const { return kind == Kind::Scalar; }
    bool IsList() const { return kind == Kind::List; }
    bool IsMap() const { return kind == Kind::Map; }

    // These fail for a node of another kind. A null node has no items and no members.
    const std::string& Text() const;
    const std::vector<YamlNode>& Items() const;
    const std::vector<YamlNode>& Members() const;

    /// Null when there is no such member, or this is no map.
    const YamlNode* Find(std::string_view name) const;
    YamlNode* Find(std::string_view name);
    /// Fails when there is no such member.
    const YamlNode& At(std::string_view name) const;
    /// Adds or replaces a member. A null node becomes a map first.
    YamlNode& Set(std::string name, YamlNode value);
    bool Remove(std::string_view name);

    /// A scalar that counts as written where this node is.
    YamlNode ScalarHere(std::string value) const;

    /// Lays `overrides` over this node. Maps merge member by member, and `name+:` extends the list `name`.
    /// Anything else replaces, as does a map that has a `use:` or names another type.
    void Merge(const YamlNode& overrides);

    /// Unquoted booleans and numbers become those; other scalars become texts.
    Json ToJson() const;

    /// "file:line".
    std::string Where() const;
    /// Throws AssetError: "file:line: message".
    [[noreturn]] void Fail(std::string_view message) const;
};

}  // namespace jigsaw::inline engine
