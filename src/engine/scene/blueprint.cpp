/*
 * Expands a template's YAML document into a finished tree of nodes. Read hands the address to
 * ExpandFile, which settles the parameters, lets Substitution write them into the document and
 * passes the result to Expand. When a map has a `use`, Expand goes back to ExpandFile to build the
 * base first, and Apply then lays the remaining keys over it; children go through Expand in turn.
 * The addresses still being expanded are kept in `_open`, which is how a template that uses itself
 * is caught. Errors are raised through the YAML node concerned, so maps made along the way copy a
 * written node's file and line.
 */
#include "engine/scene/blueprint.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

#include "engine/reflect/assets.hpp"
#include "engine/scene/component.hpp"

namespace jigsaw::inline engine {
namespace {

using namespace std::string_view_literals;

// Keys that Apply copies into a node's settings as they are. A lower-case key found neither here
// nor among the instructions is taken for a component's field, so a new setting has to be listed
// or SetField will claim it.
constexpr std::array Settings{"name"sv,   "active"sv, "slot"sv,   "before"sv,   "anchor"sv,
                              "region"sv, "width"sv,  "height"sv, "margin"sv,   "position"sv,
                              "pivot"sv,  "scale"sv,  "grow"sv,   "rotation"sv, "tilt"sv};
constexpr std::array Instructions{"use"sv, "size"sv, "children"sv, "override"sv, "without"sv};

bool IsAmong(std::span<const std::string_view> keys, std::string_view key) {
    return std::ranges::find(keys, key) != keys.end();
}

// The first letter alone decides: "Image#2" counts as a component and "color" does not. The cast
// is needed because `isupper` is undefined for negative `char` values.
bool NamesComponent(std::string_view key) {
    return !key.empty() && std::isupper(static_cast<unsigned char>(key.front()));
}

YamlNode MapAt(const YamlNode& place) {
    return {.kind = YamlNode::Kind::Map, .file = place.file, .line = place.line};
}

/// Writes the values of a file's parameters into it.
class Substitution {
public:
    explicit Substitution(YamlNode values) : _values(std::move(values)) {}

    // The key is worked out before the child is overwritten, because a value put in whole brings
    // the parameter's name as its key, while `key: $param` must end up under `key`. Such a value
    // is not walked again, so a `$` inside it stays as it is.
    void ApplyTo(YamlNode& node) const {
        std::vector<YamlNode> kept;
        for (YamlNode& child : node.children) {
            std::string key = Interpolate(child.key, child);
            // A list entry has no key to begin with and must stay; an entry is dropped here when
            // its key became empty, as `$param: ...` does for a null parameter.
            if (key.empty() && !child.key.empty()) continue;
            if (const YamlNode* value = WholeValue(child)) {
                if (value->IsNull()) continue;
                child = *value;
            } else if (IsOfNullType(child)) {
                continue;
            } else {
                child.text = Interpolate(child.text, child);
                ApplyTo(child);
            }
            child.key = std::move(key);
            kept.push_back(std::move(child));
        }
        node.children = std::move(kept);
    }

private:
    /// Of the name that follows the `$` at the start of `text`; 0 when none does, as in "$5".
    static std::size_t NameLength(std::string_view text) {
        // A name starts with a letter and runs on over letters and digits: "$size2/x" gives 5, and
        // "$a_b" gives 1, leaving "_b" as plain text.
        if (text.size() < 2 || text[0] != '$' || !std::isalpha(static_cast<unsigned char>(text[1]))) return 0;
        const auto inName = [](unsigned char letter) { return std::isalnum(letter) != 0; };
        return std::find_if_not(text.begin() + 1, text.end(), inName) - text.begin() - 1;
    }

    const YamlNode& Value(std::string_view name, const YamlNode& where) const {
        const YamlNode* value = _values.Find(name);
        if (!value) where.Fail(fmt::format("there is no parameter '{}'", name));
        return *value;
    }

    /// A list's entry whose `type` is a null parameter, which a template leaves out with it.
    bool IsOfNullType(const YamlNode& node) const {
        if (!node.key.empty() || !node.IsMap()) return false;
        const YamlNode* type = node.Find("type");
        const YamlNode* value = type ? WholeValue(*type) : nullptr;
        return value && value->IsNull();
    }

    // Yields the parameter itself when the text is one reference and nothing else, so that a map,
    // a list or a null passes through without being turned into text. "$icon" qualifies;
    // "$icon/big" does not and is interpolated.
    const YamlNode* WholeValue(const YamlNode& node) const {
        const std::size_t length = NameLength(node.text);
        return length > 0 && length + 1 == node.text.size() ? &Value(node.text.substr(1), node) : nullptr;
    }

    std::string Interpolate(std::string_view text, const YamlNode& where) const {
        std::string result;
        while (!text.empty()) {
            if (const std::size_t length = NameLength(text)) {
                const YamlNode& value = Value(text.substr(1, length), where);
                if (!value.IsNull()) result += value.Text();
                text.remove_prefix(length + 1);
            } else {
                // A `$` that starts no name is copied, and of a pair the second is skipped, so
                // "$$name" comes out as "$name".
                result += text.front();
                text.remove_prefix(text.starts_with("$$") ? 2 : 1);
            }
        }
        return result;
    }

    YamlNode _values;
};

/// A default that is written "X if $other" is null while that earlier parameter is.
YamlNode DefaultOf(YamlNode parameter, const YamlNode& values) {
    constexpr std::string_view Keyword = " if $";
    const std::size_t at = parameter.text.find(Keyword);
    if (at == std::string::npos) return parameter;

    // "12 if $icon" gives a null under the parameter's key while `icon` is null, and "12"
    // otherwise. The other parameter has to come earlier because ExpandFile settles them in order
    // and a later one still holds its raw default.
    if (values.At(parameter.text.substr(at + Keyword.size())).IsNull()) return {.key = parameter.key};
    parameter.text.resize(at);
    return parameter;
}

// `parent` is the node whose `children` holds `node`, which Remove needs in order to erase it.
// Both point into the tree, so they must not be used after the vectors that hold them have
// changed.
struct Place {
    Blueprint* parent = nullptr;
    Blueprint* node = nullptr;
};

/// The nearest descendant that the path names, as `SceneObject::Find` has it.
Place Find(Blueprint& root, std::string_view path) {
    const std::size_t slash = path.find('/');
    // The queue makes the search breadth first, so a child wins over a grandchild of the same
    // name. For "panel/title", a match for "panel" starts a search for "title" anywhere below it;
    // if that fails, the search goes on to the next "panel".
    std::vector<Blueprint*> queue{&root};
    for (std::size_t i = 0; i < queue.size(); ++i) {
        for (Blueprint& child : queue[i]->children) {
            if (child.Name() == path.substr(0, slash)) {
                if (slash == std::string_view::npos) return {queue[i], &child};
                if (const Place found = Find(child, path.substr(slash + 1)); found.node) return found;
            }
            queue.push_back(&child);
        }
    }
    return {};
}

Place Require(Blueprint& root, std::string_view path, const YamlNode& where) {
    const Place place = Find(root, path);
    if (!place.node) where.Fail(fmt::format("there is no node '{}'", path));
    return place;
}

void AddFields(Blueprint::Part& component, const YamlNode& fields) {
    if (fields.IsNull()) return;
    // Two maps merge, the newer over the older. A short form cannot take part in that, so it stays
    // and the newer fields follow it as a further entry. `component.fields` must not be empty,
    // which SetComponent ensures.
    if (fields.IsMap() && component.fields.back().IsMap()) {
        component.fields.back().Merge(fields);
    } else {
        component.fields.push_back(fields);
    }
}

// The whole key tells components apart, so "Image#2" can stand beside "Image", while the part
// before `#` names the type. A component written without fields gets an empty map, which gives
// AddFields an entry to merge into.
void SetComponent(Blueprint& node, const YamlNode& fields) {
    const auto existing = std::ranges::find(node.components, fields.key, &Blueprint::Part::key);
    if (existing != node.components.end()) return AddFields(*existing, fields);

    const TypeInfo& type = RequireType(fields.key.substr(0, fields.key.find('#')), typeid(Component), fields);
    node.components.push_back({fields.key, &type, {fields.IsNull() ? MapAt(fields) : fields}});
}

/// Whether the descriptions of two different types agree up to that field, as they do when it comes from a
/// common base.
bool InheritAlike(const TypeInfo& a, const TypeInfo& b, std::string_view name) {
    const std::deque<Field>& fields = a.fields().All();
    // Field names are compared in order up to the first difference. With {x, y, p} and {x, y, q},
    // `x` and `y` are inherited alike and `p` is not. With {x, p} and {x, q} the shared start is a
    // single field, which is not enough to count as a common base.
    const auto differing =
        std::ranges::mismatch(fields, b.fields().All(), {}, &Field::Name, &Field::Name).in1;
    const bool agree = std::ranges::find(fields.begin(), differing, name, &Field::Name) != differing;
    return agree && a.type != b.type && differing - fields.begin() > 1;
}

/// A field written on the node goes to the one component that has it, or the first of those that inherit it.
void SetField(Blueprint& node, const YamlNode& field) {
    std::string_view name = field.key;
    if (name.ends_with('+')) name.remove_suffix(1);

    Blueprint::Part* owner = nullptr;
    for (Blueprint::Part& component : node.components) {
        if (!component.type->HasField(name)) continue;
        // Two components of one type are not alike in this sense, so with "Image" and "Image#2" on
        // a node, a field of theirs must be written under one of the components.
        if (owner && InheritAlike(*owner->type, *component.type, name)) continue;
        if (owner)
            field.Fail(fmt::format("both {} and {} have a field '{}'", owner->key, component.key, name));
        owner = &component;
    }
    if (!owner) field.Fail(fmt::format("'{}' is no key, parameter or component field of this node", name));

    // The lookup ignored a trailing `+`, but the key is passed on with it.
    YamlNode fields = MapAt(field);
    fields.Set(field.key, field);
    AddFields(*owner, fields);
}

void SetSize(Blueprint& node, const YamlNode& size) {
    // One value serves for both sides: `64` gives 64 by 64, while `[80, 20]` gives 80 by 20.
    if (size.IsList() && size.children.size() != 2) size.Fail("expected a width and a height");
    node.settings.Set("width", size.IsList() ? size.children[0] : size);
    node.settings.Set("height", size.IsList() ? size.children[1] : size);
}

void Remove(Blueprint& node, const YamlNode& name) {
    const auto named = [&name](const Blueprint::Part& component) { return component.key == name.Text(); };
    // Components are tried first, by their key with its suffix; a name that matches one does not
    // go on to remove a child.
    if (std::erase_if(node.components, named) > 0) return;
    const Place place = Require(node, name.Text(), name);
    place.parent->children.erase(place.parent->children.begin() +
                                 (place.node - place.parent->children.data()));
}

// `before` looks among the children present at this moment, so a sibling written later in the same
// list is not found and fails.
void AddChild(Blueprint& parent, Blueprint child) {
    auto position = parent.children.end();
    if (const YamlNode* before = child.settings.Find("before")) {
        position = std::ranges::find(parent.children, before->Text(), &Blueprint::Name);
        if (position == parent.children.end())
            before->Fail(fmt::format("there is no sibling '{}'", before->text));
    }
    parent.children.insert(position, std::move(child));
}

class Expander {
public:
    /// Takes the arguments that the file has parameters for out of `use`.
    Blueprint ExpandFile(const std::string& address, YamlNode& use) {
        if (std::ranges::count(_open, address) > 0) use.Fail(fmt::format("'{}' uses itself", address));
        YamlNode document = Assets::Document(address);
        if (!document.IsMap()) document.Fail("expected a map");

        YamlNode values = MapAt(document);
        if (const YamlNode* params = document.Find("params")) values.children = params->Members();
        document.Remove("params");
        for (YamlNode& value : values.children) {
            const YamlNode* argument = use.Find(value.key);
            // Each result is written back into `values` at once, which is what lets DefaultOf
            // consult earlier parameters. An argument given as null still counts and replaces the
            // default. Taken arguments leave `use`, because Expand applies whatever remains there
            // as overrides.
            value = argument ? *argument : DefaultOf(value, values);
            use.Remove(value.key);
        }
        Substitution(std::move(values)).ApplyTo(document);

        // The parameters of the file that it is built on stay open to its own users.
        for (const std::string& name : InheritedParameters(document)) {
            // Set in the document, the argument becomes one of this file's own keys beside `use`,
            // replacing what the file wrote there, and Expand hands it on to the base.
            if (const YamlNode* argument = use.Find(name)) document.Set(name, *argument);
            use.Remove(name);
        }

        _open.push_back(address);
        Blueprint root = Expand(document);
        _open.pop_back();
        // A file without a name goes by the last part of its address, "ui/button" becoming
        // "button", in place of any name from its base. A name given by the user still wins, as
        // Apply runs after this returns.
        if (!document.Find("name")) {
            root.settings.Set("name", document.ScalarHere(address.substr(address.rfind('/') + 1)));
        }
        // The base has added its own file by now, so the list runs from the innermost base
        // outwards.
        root.files.push_back(*document.file);
        return root;
    }

private:
    static const std::string& UsedAddress(const YamlNode& use) {
        if (!Assets::FindFile(use.Text(), ".yaml"))
            use.Fail(fmt::format("there is no template '{}'", use.text));
        return use.text;
    }

    // Follows `use` from base to base, reading the documents as they are written. Meeting a
    // document again ends the walk, so a circular chain terminates here and is left for ExpandFile
    // to report.
    static std::vector<std::string> InheritedParameters(const YamlNode& document) {
        std::vector<std::string> names;
        std::vector<const YamlNode*> seen;
        for (const YamlNode* use = document.Find("use"); use && Assets::FindFile(use->Text(), ".yaml");) {
            const YamlNode& base = Assets::Document(use->text);
            if (std::ranges::count(seen, &base) > 0) break;
            seen.push_back(&base);
            if (const YamlNode* params = base.Find("params")) {
                for (const YamlNode& param : params->Members()) names.push_back(param.key);
            }
            use = base.Find("use");
        }
        return names;
    }

    Blueprint Expand(YamlNode written) {
        if (written.IsScalar()) {
            // A bare address is short for a map with nothing but `use`: `ui/button` becomes `{use:
            // ui/button}`.
            const YamlNode address = std::exchange(written, MapAt(written));
            written.Set("use", address);
        }
        Blueprint node{.settings = MapAt(written)};
        if (const YamlNode* use = written.Find("use")) {
            // This has to be a copy, since the node that holds the address is removed on the next
            // line.
            const std::string address = UsedAddress(*use);
            written.Remove("use");
            node = ExpandFile(address, written);
        }
        Apply(node, written);
        return node;
    }

    // The order of steps matters. Removals and overrides come before the new children, so they act
    // on inherited nodes. Components come before fields, so a field may be written above the
    // component that has it.
    void Apply(Blueprint& node, const YamlNode& written) {
        if (const YamlNode* use = written.Find("use")) use->Fail("an override cannot use another template");
        if (const YamlNode* without = written.Find("without")) {
            for (const YamlNode& name : without->IsScalar() ? std::vector{*without} : without->Items()) {
                Remove(node, name);
            }
        }
        if (const YamlNode* overrides = written.Find("override")) {
            for (const YamlNode& inner : overrides->Members())
                Apply(*Require(node, inner.key, inner).node, inner);
        }
        // Before the settings: a file's own children do not go into the slot that it declares.
        if (const YamlNode* children = written.Find("children")) {
            const YamlNode* slot = node.settings.Find("slot");
            Blueprint& parent = slot ? *Require(node, slot->Text(), *slot).node : node;
            for (const YamlNode& child : children->Items()) AddChild(parent, Expand(child));
        }
        if (const YamlNode* name = written.Find("name")) node.names.push_back(*name);
        // Done before the settings are copied, so that a `width` or `height` written beside `size`
        // wins.
        if (const YamlNode* size = written.Find("size")) SetSize(node, *size);

        for (const YamlNode& member : written.Members()) {
            if (NamesComponent(member.key)) SetComponent(node, member);
        }
        for (const YamlNode& member : written.Members()) {
            if (IsAmong(Settings, member.key)) {
                node.settings.Set(member.key, member);
            } else if (!NamesComponent(member.key) && !IsAmong(Instructions, member.key)) {
                SetField(node, member);
            }
        }
    }

    std::vector<std::string> _open;
};

}  // namespace

Blueprint Blueprint::Read(const std::string& address) {
    YamlNode noArguments;
    return Expander().ExpandFile(address, noArguments);
}

// An unnamed node answers to its first component's key, suffix included, so paths and `before` can
// refer to it by that.
std::string Blueprint::Name() const {
    if (const YamlNode* name = settings.Find("name")) return name->Text();
    return components.empty() ? "node" : components.front().key;
}

}  // namespace jigsaw::inline engine
