/*
 * Turns template files into sleeping object trees and copies those trees, or live ones, into the
 * scene. `Load` builds a template once per address and keeps a handle to it, while `Instantiate`
 * makes a new copy on each call. Both work in two passes under a held root: first they make every
 * object and component, then they fill in the fields, so that references can point forwards and
 * backwards. The scope handed along with the fields differs: names are looked up in a `NameScope`
 * while reading, and addresses in `Counterparts` while copying.
 */
#include "engine/scene/templates.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "engine/core/engine_local.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/scene/blueprint.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/written_rect.hpp"

namespace jigsaw::inline engine {
namespace {

using Blueprints = std::unordered_map<const SceneObject*, const Blueprint*>;

/// Finds the nodes that the fields of one node's components name.
class NameScope {
public:
    NameScope(const Blueprints& blueprints, SceneObject& origin) : _blueprints(blueprints), _origin(origin) {}

    /// A name means a node of the file that it was written in, as that file is used here: the nearest one
    /// that the file named itself, or else the nearest one inside what it uses.
    SceneObject& Resolve(const YamlNode& reference) const {
        const std::string_view path = reference.Text();
        if (path == ".") return _origin;

        const std::size_t slash = path.find('/');
        // Only the first part of the path follows the rules of the file. The rest is an ordinary
        // `Find` below the node found.
        SceneObject* found = Nearest(path.substr(0, slash), *reference.file, true);
        if (!found) found = Nearest(path.substr(0, slash), *reference.file, false);
        if (found && slash != std::string_view::npos) found = found->Find(path.substr(slash + 1));
        if (!found) reference.Fail(fmt::format("there is no node '{}'", path));
        return *found;
    }

private:
    // Searches the subtree of the origin breadth first, then that of its parent, and so on
    // upwards, so the closest surroundings win.
    SceneObject* Nearest(std::string_view name, const std::string& file, bool namedThere) const {
        for (SceneObject* top = &_origin; top; top = top->Parent()) {
            std::vector<SceneObject*> queue{top};
            for (std::size_t i = 0; i < queue.size(); ++i) {
                if (IsCalled(*queue[i], name, namedThere ? &file : nullptr)) return queue[i];
                std::ranges::copy(queue[i]->Children(), std::back_inserter(queue));
            }
            // This node comes from the file that wrote the name, so the search goes no higher. The
            // test follows the search because the node's own subtree still belongs to that file.
            if (std::ranges::count(_blueprints.at(top)->files, file) > 0) break;
        }
        return nullptr;
    }

    bool IsCalled(const SceneObject& object, std::string_view name, const std::string* file) const {
        if (!file) return object.Name() == name;
        // A node can carry several names, each from its own file, so both the text and the file
        // have to match.
        return std::ranges::any_of(_blueprints.at(&object)->names, [&](const YamlNode& given) {
            return given.text == name && *given.file == *file;
        });
    }

    const Blueprints& _blueprints;
    SceneObject& _origin;
};

/// From the address of each whole original.
struct Counterparts : std::unordered_map<const void*, ObjectRef> {};

/// The tree owns a template, so the pointer keeps nothing alive.
std::shared_ptr<SceneObject> LoadAsAsset(const AssetRequest& request) {
    return std::shared_ptr<SceneObject>(&Templates::Load(request.address), [](SceneObject*) {});
}

// This is what makes a YAML file that names no `type:` a template.
JIGSAW_ASSET_LOADER(SceneObject, LoadAsAsset, ".yaml");

}  // namespace

/// Makes every object and component first, so that a field can name any of them.
class Templates::Builder {
public:
    static void Build(const Blueprint& blueprint, Handle<SceneObject>& result) {
        SceneObject& root = SceneTree::Current().CreateHeld(blueprint.Name(), nullptr);
        // Destroys the half-made tree when a later step throws. The root is never released, so its
        // components stay asleep throughout.
        Finally abandon([&root] { root.DestroyNow(); });
        Builder builder;
        builder.Make(blueprint, root);
        builder.ReadComponents();
        for (const auto& [object, node] : builder._nodes) ApplyWrittenRect(node->settings, *object);
        // Validation may load templates that name this one.
        result = &root;
        builder.Validate(root);
        abandon.Dismiss();
    }

private:
    void Make(const Blueprint& node, SceneObject& object) {
        _nodes.emplace_back(&object, &node);
        _blueprints.emplace(&object, &node);
        if (const YamlNode* active = node.settings.Find("active"))
            YamlReader().Read(*active, object._activeSelf);
        for (const Blueprint::Part& part : node.components) {
            if (!part.type->create) part.fields.front().Fail(fmt::format("{} cannot be created", part.key));
            _parts.emplace(&object.AddComponent(part.type->Create<Component>()), &part);
        }
        // `Create` releases the child at once, but it stays asleep because the root above it is
        // still held.
        for (const Blueprint& child : node.children) Make(child, SceneObject::Create(child.Name(), &object));
    }

    void ReadComponents() {
        for (const auto& [object, node] : _nodes) {
            NameScope scope(_blueprints, *object);
            for (std::size_t i = 0; i < node->components.size(); ++i) {
                // Relies on `Make` having added the components in the order of the blueprint, so
                // that index i means the same part in both lists.
                Component& component = *object->_ownedComponents[i];
                // Taken by value, since "enabled" is removed from it before the remaining fields
                // are read, and the blueprint has to stay as it was.
                for (YamlNode fields : node->components[i].fields) {
                    if (const YamlNode* enabled = fields.Find("enabled"))
                        YamlReader().Read(*enabled, component._enabled);
                    fields.Remove("enabled");
                    ReadFields(fields, ObjectRef::Of(&component), ObjectRef::Of(&scope));
                }
            }
        }
    }

    void Validate(SceneObject& object) {
        // Children are validated before their parent, so a component can count on finished
        // descendants.
        for (int i = 0; i < object.ChildCount(); ++i) Validate(object.Child(i));
        for (std::size_t i = 0; i < object._components.size(); ++i) {
            Component& component = *object._components[i];
            try {
                component.OnValidate();
            } catch (const std::exception& error) {
                const auto part = _parts.find(&component);
                // A component that the blueprint did not list, such as the rectangle, has no place
                // in the file to blame, so its error passes on unchanged.
                if (part == _parts.end()) throw;
                part->second->fields.back().Fail(fmt::format("{}: {}", object.Path(), error.what()));
            }
        }
        // Only the root reaches this, once the whole tree is valid. Marking nodes earlier would
        // make `RequireRoomForChildren` refuse children that `OnValidate` adds.
        if (!object.Parent()) MarkAsTemplate(object);
    }

    static void MarkAsTemplate(SceneObject& object) {
        object._isTemplate = true;
        for (SceneObject* child : object.Children()) MarkAsTemplate(*child);
    }

    std::vector<std::pair<SceneObject*, const Blueprint*>> _nodes;
    Blueprints _blueprints;
    std::unordered_map<const Component*, const Blueprint::Part*> _parts;
};

/// Makes every object and component first, so that each handle has its counterpart when fields are copied.
class Templates::Copier {
public:
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent,
                             const BeforeAwake& beforeAwake) {
        // The copy is linked to its parent from the start but held, so nothing in it wakes while
        // its fields are incomplete.
        _root = &SceneTree::Current().CreateHeld(original.Name(), parent);
        Finally abandon([this] { _root->DestroyNow(); });
        Make(original, *_root);
        for (const auto& [from, to] : _components) CopyFields(from, to, ObjectRef::Of(&_counterparts));
        // The caller sees all fields copied and nothing awake yet, so its changes are in place
        // before the first hook.
        if (beforeAwake) beforeAwake(*_root);
        // Dismissed before the release: from here on, an exception thrown by a hook no longer
        // destroys the copy.
        abandon.Dismiss();
        _root->Release();
        return *_root;
    }

    Component& CopyOf(const Component& original) const {
        // `original` must belong to the object that was just instantiated, or `at` throws.
        return *_counterparts.at(ObjectRef::Of(&original).address).As<Component>();
    }

private:
    void Make(const SceneObject& original, SceneObject& copy) {
        copy._activeSelf = original._activeSelf;
        copy.Transform().SetPlacement(original.Transform().GetPlacement());
        copy.Transform().SetOwnSize(original.Transform().OwnSize());
        _counterparts.emplace(&original, ObjectRef::Of(&copy));
        // The rectangle is not among the owned components, so it needs its own entry for handles
        // to it to follow the copy.
        _counterparts.emplace(&original.Transform(), ObjectRef::Of(&copy.Transform()));

        for (const auto& owned : original._ownedComponents) {
            const ObjectRef from = ObjectRef::Of(owned.get());
            const TypeInfo* type = FindType(*from.type);
            if (!type) throw std::logic_error(TypeName(*from.type) + " cannot be copied without JIGSAW_TYPE");
            Component& component = copy.AddComponent(type->Create<Component>());
            // Set directly, without `SyncRunning`, because the copy is held. The release takes the
            // flag into account later.
            component._enabled = owned->_enabled;
            _counterparts.emplace(from.address, ObjectRef::Of(&component));
            _components.emplace_back(from, ObjectRef::Of(&component));
        }
        for (const SceneObject* child : original.Children()) {
            // When the parent lies in the original's own subtree, the new root turns up among the
            // children being copied. Without this test the copy would go on copying itself.
            if (child != _root) Make(*child, SceneObject::Create(child->Name(), &copy));
        }
    }

    SceneObject* _root = nullptr;
    Counterparts _counterparts;
    std::vector<std::pair<ObjectRef, ObjectRef>> _components;
};

SceneObject& Templates::Load(const std::string& address) {
    // The reference stays valid while nested loads insert further addresses, as an `unordered_map`
    // does not move its elements when it grows.
    Handle<SceneObject>& loaded = EngineLocal<Templates>()._loaded[address];
    if (!loaded) Builder::Build(Blueprint::Read(address), loaded);
    return *loaded;
}

SceneObject& Instantiate(const SceneObject& original, SceneObject* parent, const BeforeAwake& beforeAwake) {
    return Templates::Copier().Instantiate(original, parent, beforeAwake);
}

// Copies the component's whole object with everything below it, then returns the one component
// that matches `original`.
Component& InstantiateComponent(const Component& original, SceneObject* parent,
                                const BeforeAwake& beforeAwake) {
    Templates::Copier copier;
    copier.Instantiate(original.Object(), parent, beforeAwake);
    return copier.CopyOf(original);
}

// Null or empty text means no template and gives an empty string. Otherwise only the existence of
// the file is checked, so reading a reference does not load its target.
std::string ReadTemplateAddress(const YamlNode& node) {
    if (node.IsNull() || node.Text().empty()) return {};
    if (!Assets::FindFile(node.text, ".yaml")) node.Fail(fmt::format("there is no template '{}'", node.text));
    return node.text;
}

void* ResolveReference(const YamlNode& name, const std::type_info& type, const YamlReader& reader) {
    if (name.IsNull()) return nullptr;
    const auto* scope = reader.Scope().As<NameScope>();
    if (!scope) name.Fail("only a template can refer to a node");

    // `{node: label, type: Caption}` names one component of a node that holds several of the kind asked for;
    // a plain name takes the first.
    const YamlNode& node = name.IsMap() ? name.At("node") : name;
    const std::string* typeName = name.IsMap() ? &name.At("type").Text() : nullptr;
    SceneObject& object = scope->Resolve(node);
    // Asking for the object itself ends here. With a type name given, the search goes on through
    // the components.
    if (type == typeid(SceneObject) && !typeName) return &object;
    for (Component* component : object.Components()) {
        const ObjectRef whole = ObjectRef::Of(component);
        if (typeName && TypeName(*whole.type) != *typeName) continue;
        // The address is converted from the component's real type to the one asked for, since a
        // base class may start at another offset. `FromYaml` casts the result straight to `T*`, so
        // it has to be exact.
        if (void* found = Upcast(whole.address, *whole.type, type)) return found;
    }
    if (typeName) name.Fail(fmt::format("'{}' has no {} that is a {}", node.text, *typeName, TypeName(type)));
    name.Fail(fmt::format("'{}' has no {}", node.text, TypeName(type)));
}

// A button's handle to its own label gets the copied label. For a target outside the copied tree
// the result is empty, and `Copy` then keeps the original handle.
ObjectRef CounterpartOf(ObjectRef original, ObjectRef scope) {
    const auto* counterparts = scope.As<Counterparts>();
    if (!counterparts) return {};
    const auto found = counterparts->find(original.address);
    return found == counterparts->end() ? ObjectRef{} : found->second;
}

}  // namespace jigsaw::inline engine
