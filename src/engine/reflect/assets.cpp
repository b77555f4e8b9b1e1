/*
 * Loads assets by address and shares them through one cache. `Share` looks in the cache and, on a
 * miss, has a registered loader make the object or reads a YAML record through its fields; `Load`
 * does the same and then counts a hold, which `Release` gives back. YAML documents are parsed
 * once, kept, and laid over the files that their `use` names before a record is read from them.
 * Roots, documents, cache and the chain of loads in progress sit together in the `Library`, which
 * has no lock.
 */
#include "engine/reflect/assets.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>

#include "engine/core/engine_local.hpp"
#include "engine/core/files.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Yaml = ".yaml";

/// Filled before `main`, constant from then on.
std::vector<AssetLoader>& Loaders() {
    // Registrations run while the statics of several source files are set up, in no fixed order
    // between files. A static inside the function exists from the first call on, whichever file
    // comes first.
    static std::vector<AssetLoader> loaders;
    return loaders;
}

// Matches the exact type, not a base, and the first one registered wins. The result points into
// the vector, so a later registration could leave it dangling.
const AssetLoader* FindLoader(const std::type_info& type) {
    const auto loader = std::ranges::find_if(Loaders(), [&](const AssetLoader& l) { return l.type == type; });
    return loader == Loaders().end() ? nullptr : &*loader;
}

/// The deleter of every pointer that the cache hands out, by which an asset is told from any other object.
struct AssetMark {
    std::string address;
    std::shared_ptr<void> object;

    // Runs when the last strong pointer goes. The cache's weak pointer still keeps the control
    // block, and this deleter in it, so without the reset the asset would live on until the entry
    // is erased.
    void operator()(void*) { object.reset(); }
};

// `object` only watches the asset, while `kept` holds it as long as `loads` is above zero. After
// two `Load`s and one `Release`, `loads` is 1 and the asset stays. `type` is what was made, which
// may derive from what was asked for.
struct CachedAsset {
    const std::type_info* type;
    std::weak_ptr<void> object;
    std::shared_ptr<void> kept;
    int loads = 0;
};

struct Library {
    Library() {
        // Tests put their fixtures first this way; a relative path starts in the share folder.
        if (const char* extra = std::getenv("JIGSAW_EXTRA_ASSETS")) roots.push_back(ShareFolder() / extra);
        roots.push_back(ShareFolder() / "assets");
        roots.push_back(ShareFolder() / "generated");
    }

    /// An address may be cached under several types, as a picture is both a texture and a sprite.
    CachedAsset* Find(std::string_view address, const std::type_info& type) {
        auto [entry, last] = cache.equal_range(address);
        while (entry != last) {
            // Dead entries are swept only here, as a walk over their address meets them. `erase`
            // returns the next entry, so the walk can go on.
            if (entry->second.object.expired()) {
                entry = cache.erase(entry);
            } else if (IsAssignable(*entry->second.type, type)) {
                return &entry->second;
            } else {
                ++entry;
            }
        }
        return nullptr;
    }

    std::vector<fs::path> roots;
    // References from `Document` point into this map. They stay valid because map nodes do not
    // move and no entry is replaced or erased.
    std::map<std::string, YamlNode, std::less<>> documents;
    std::multimap<std::string, CachedAsset, std::less<>> cache;
    std::vector<std::string> loading;
};

/// Notes an address in a chain of references while it lives, and refuses one that is there already.
class ChainLink {
public:
    ChainLink(std::vector<std::string>& chain, std::string_view address) : _chain(chain) {
        if (std::ranges::count(chain, address) > 0) {
            throw AssetError(fmt::format("circular reference: {} -> {}", fmt::join(chain, " -> "), address));
        }
        // Added after the check: when the constructor throws, the destructor does not run, so
        // nothing of an outer link is popped. With "a" and "b" in the chain, another "a" is
        // refused as "a -> b -> a".
        chain.emplace_back(address);
    }
    ChainLink(const ChainLink&) = delete;
    ~ChainLink() { _chain.pop_back(); }

private:
    std::vector<std::string>& _chain;
};

/// Addresses may be built from outside input, such as the id of a level.
bool StaysBelowRoot(const fs::path& address) {
    // Whole path components are compared, so "a..b" passes and "a/../b" does not. An absolute path
    // must be refused too, since `root / file` would drop the root.
    return address.is_relative() && std::ranges::count(address, fs::path("..")) == 0;
}

// An address that already ends in the extension is tried as it stands. The order of extensions
// counts before that of the roots: a ".png" in the last root beats a ".jpg" in the first if ".png"
// is listed first.
std::optional<fs::path> FindFileOf(const AssetLoader& loader, std::string_view address) {
    for (const std::string& extension : loader.extensions) {
        if (auto path = Assets::FindFile(address, address.ends_with(extension) ? "" : extension)) return path;
    }
    return std::nullopt;
}

YamlNode Expand(const YamlNode& node, std::vector<std::string>& chain) {
    const YamlNode* use = node.Find("use");
    if (!use) return node;

    YamlNode result;
    const auto layOver = [&result](YamlNode layer) {
        // What a file is used for may change its type and still keep its fields.
        if (layer.Find("type")) result.Remove("type");
        if (!layer.tag.empty()) result.tag = layer.tag;
        result.Merge(layer);
    };
    // Later references are laid over earlier ones, and the node's own fields come last, over them
    // all.
    for (const YamlNode& reference : use->IsList() ? std::span(use->children) : std::span(use, 1)) {
        const std::string& address = reference.Text();
        try {
            // The link lasts for one reference only. Naming the same file twice side by side is
            // therefore allowed, while a file that leads back to itself is refused.
            const ChainLink link(chain, address);
            layOver(Expand(Assets::Document(address), chain));
        } catch (const AssetError& error) {
            reference.Fail(error.what());
        }
    }
    YamlNode overrides = node;
    overrides.Remove("use");
    if (!overrides.children.empty() || !overrides.tag.empty()) layOver(std::move(overrides));
    // Key and place are those of the node that says `use`, not of the files it names, so the
    // result still fits its parent and errors point to where it was written.
    result.key = node.key;
    result.file = node.file;
    result.line = node.line;
    return result;
}

SharedObject RunLoader(const AssetLoader& loader, std::string_view address) {
    AssetRequest request = AssetRequest::Parse(address);
    if (!loader.extensions.empty()) {
        const auto path = FindFileOf(loader, request.address);
        if (!path) throw MissingAsset(address);
        request.path = *path;
    }
    // An AssetError passes unchanged, so that `Offers` can still tell a MissingAsset from a broken
    // one. Other exceptions do not know the asset and get the address put in front.
    try {
        if (SharedObject asset = loader.load(request)) return asset;
    } catch (const AssetError&) {
        throw;
    } catch (const std::exception& error) {
        throw AssetError(fmt::format("{}: {}", address, error.what()));
    }
    throw MissingAsset(address);
}

void Name(const SharedObject& asset, std::string_view address) {
    if (auto* named = asset.Ref().As<NamedAsset>()) named->assetAddress = address;
}

SharedObject ReadRecord(std::string_view address, const TypeInfo& expected) {
    const YamlNode root = Assets::ExpandUse(Assets::Document(address));
    const TypeInfo& type = TypeOfRecord(root, expected);
    // The record may name a type derived from the expected one, and that type may have a loader
    // although the expected one has none.
    if (const AssetLoader* loader = FindLoader(type.type)) return RunLoader(*loader, address);

    const SharedObject asset = type.CreateShared();
    // Named before the fields are read, so that code running during the read can already see the
    // address.
    Name(asset, address);
    YamlReader().Read(root, type.codec(), asset.Ref().address);
    return asset;
}

template <class Make>
SharedObject Cached(std::string_view address, const std::type_info& type, Make make) {
    Library& library = EngineLocal<Library>();
    // `Find` has just dropped the expired entries, so `lock` yields an object here.
    if (const CachedAsset* cached = library.Find(address, type))
        return {cached->object.lock(), *cached->type};

    // With the type in it, a sprite may load the texture of its own address.
    const ChainLink link(library.loading, fmt::format("{} ({})", address, TypeName(type)));
    // Nothing is cached until the object is complete. If `make` throws, the link takes the address
    // off the chain and a later call tries again.
    const SharedObject made = make();
    if (!IsAssignable(made.Type(), type)) {
        throw AssetError(
            fmt::format("'{}' is a {}, not a {}", address, TypeName(made.Type()), TypeName(type)));
    }
    Name(made, address);
    // A second owner around the same object: its deleter carries the address and holds the pointer
    // that the loader gave. Handing out `made` itself would leave `AddressOf` without a mark to
    // find.
    const std::shared_ptr<void> marked(made.Ref().address, AssetMark{std::string(address), made.Pointer()});
    // Converts to a weak pointer, so the returned one is the sole strong hold until `Keep` adds
    // another.
    library.cache.emplace(address, CachedAsset{&made.Type(), marked});
    return {marked, made.Type()};
}

SharedObject ShareThrough(const AssetLoader& loader, std::string_view address) {
    return Cached(address, loader.type, [&] { return RunLoader(loader, address); });
}

// Only for an asset that `Share` or `ShareThrough` has just returned. The parameter keeps it
// alive, so its entry has not expired and `Find` cannot answer null.
SharedObject Keep(std::string_view address, SharedObject asset) {
    CachedAsset& cached = *EngineLocal<Library>().Find(address, asset.Type());
    cached.kept = asset.Pointer();
    ++cached.loads;
    return asset;
}

bool Offers(const AssetLoader& loader, std::string_view address) {
    if (!loader.extensions.empty())
        return FindFileOf(loader, AssetRequest::Parse(address).address).has_value();
    // A loader without extensions can only be asked by letting it load. The result is dropped at
    // once and stays alive only if somebody else holds it. An asset that exists but is wrong
    // throws out of here.
    try {
        ShareThrough(loader, address);
        return true;
    } catch (const MissingAsset&) {
        return false;
    }
}

/// The loader that has a file for this address, else one that needs none.
const AssetLoader* ImpliedLoader(std::string_view address) {
    // First the loaders with extensions, which merely look for a file, then those that have to
    // load to answer. Within each round the order of registration decides.
    for (const bool byFile : {true, false}) {
        for (const AssetLoader& loader : Loaders()) {
            if (loader.extensions.empty() != byFile && Offers(loader, address)) return &loader;
        }
    }
    return nullptr;
}

std::shared_ptr<TextAsset> LoadText(const AssetRequest& request) {
    auto asset = std::make_shared<TextAsset>();
    asset->text = ReadFile(request.path);
    return asset;
}

JIGSAW_ASSET_LOADER(TextAsset, LoadText, ".txt", ".json", ".lua");

}  // namespace

MissingAsset::MissingAsset(std::string_view address)
    : AssetError(fmt::format("there is no asset '{}'", address)) {}

AssetRequest AssetRequest::Parse(std::string_view address) {
    const std::size_t bracket = address.find('[');
    if (bracket == std::string_view::npos || !address.ends_with(']')) return {std::string(address)};
    // For "art/sheet[star]" the bracket is at 9 and the size is 15, so 15 - 9 - 2 = 4 characters
    // remain: "star". An address with only one of the two brackets is returned whole above.
    return {std::string(address.substr(0, bracket)),
            std::string(address.substr(bracket + 1, address.size() - bracket - 2))};
}

std::string_view NamedAsset::AssetName() const {
    // Without a slash `rfind` gives npos, and npos + 1 wraps to 0, which yields the whole address.
    // The view is valid only while `assetAddress` is unchanged.
    return std::string_view(assetAddress).substr(assetAddress.rfind('/') + 1);
}

bool RegisterAssetLoader(AssetLoader loader) {
    Loaders().push_back(std::move(loader));
    return true;
}

SharedObject Assets::Load(std::string_view address, const TypeInfo& type) {
    return Keep(address, Share(address, type));
}

// The address is taken by value because the coroutine may resume after the caller's string is
// gone. Only the start is put off: the load itself runs in one go.
Task<SharedObject> Assets::LoadAsync(std::string address, const TypeInfo* type) {
    if (!EngineLocal<Library>().Find(address, type->type)) co_await NextFrame();
    co_return Load(address, *type);
}

SharedObject Assets::Share(std::string_view address, const TypeInfo& type) {
    if (const AssetLoader* loader = FindLoader(type.type)) return ShareThrough(*loader, address);
    return Cached(address, type.type, [&] { return ReadRecord(address, type); });
}

SharedObject Assets::LoadAny(std::string_view address) {
    if (address.ends_with(Yaml)) address.remove_suffix(Yaml.size());
    const std::string file = AssetRequest::Parse(address).address;
    const bool isYaml = FindFile(file, Yaml).has_value();
    if (const TypeInfo* type = isYaml ? DeclaredType(file) : nullptr) return Load(address, *type);

    // With the ending kept, a loader that lists ".yaml" matches the file itself. The bare address
    // could instead pick an "x.png" that lies beside "x.yaml".
    const AssetLoader* loader = ImpliedLoader(isYaml ? file + std::string(Yaml) : file);
    if (!loader) throw MissingAsset(address);
    return Keep(address, ShareThrough(*loader, address));
}

const TypeInfo* Assets::DeclaredType(std::string_view address) {
    // Expanded first, as the type may stand only in a file that is used. A tag wins over a `type`
    // key.
    const YamlNode root = ExpandUse(Document(address));
    if (!root.tag.empty()) return &RequireType(root.tag, root);
    const YamlNode* typeKey = root.Find("type");
    return typeKey ? &RequireType(typeKey->Text(), *typeKey) : nullptr;
}

void Assets::Release(const std::shared_ptr<const void>& asset) {
    Library* library = FindEngineLocal<Library>();
    if (!library) return;
    const auto [first, last] = library->cache.equal_range(AddressOf(asset));
    for (auto entry = first; entry != last; ++entry) {
        CachedAsset& cached = entry->second;
        // Equal owners, not equal addresses, so a pointer cast to a base still finds its entry. An
        // entry with no loads has an empty `kept` and is passed over, so surplus calls cannot push
        // the count below zero.
        if (cached.kept.owner_before(asset) || asset.owner_before(cached.kept)) continue;
        if (--cached.loads == 0) cached.kept.reset();
        return;
    }
}

std::string_view Assets::AddressOf(const std::shared_ptr<const void>& asset) {
    // Finds the mark through cast pointers too, since they share the control block. The view
    // points into that mark, so it must not outlive the asset's pointers.
    const auto* mark = std::get_deleter<AssetMark>(asset);
    return mark ? std::string_view(mark->address) : std::string_view();
}

bool Assets::Exists(std::string_view address, const std::type_info& type) {
    const AssetLoader* loader = FindLoader(type);
    // Without a loader only the file is looked for, not the type it declares, so a `Load` may
    // still throw after a yes.
    return loader ? Offers(*loader, address) : FindFile(address, Yaml).has_value();
}

bool Assets::Exists(std::string_view address) {
    const std::string file = AssetRequest::Parse(address).address;
    return FindFile(file, Yaml) || ImpliedLoader(file);
}

std::optional<fs::path> Assets::FindFile(std::string_view address, std::string_view extension) {
    // Appended, not set as the path's extension: "v1.2" with ".yaml" must become "v1.2.yaml", not
    // "v1.yaml".
    const fs::path file = std::string(address).append(extension);
    if (!StaysBelowRoot(file)) return std::nullopt;
    for (const fs::path& root : EngineLocal<Library>().roots) {
        std::error_code unreadable;
        if (fs::is_regular_file(root / file, unreadable)) return root / file;
    }
    return std::nullopt;
}

std::string Assets::Text(std::string_view address) {
    // Goes past the cache, so each call reads the file again. The loader is registered in this
    // source file, hence no check for null.
    return RunLoader(*FindLoader(typeid(TextAsset)), address).As<TextAsset>()->text;
}

const YamlNode& Assets::Document(std::string_view address) {
    auto& documents = EngineLocal<Library>().documents;
    if (const auto known = documents.find(address); known != documents.end()) return known->second;
    const auto path = FindFile(address, Yaml);
    if (!path) throw MissingAsset(address);
    return documents.emplace(address, YamlNode::Parse(ReadFile(*path), std::string(address).append(Yaml)))
        .first->second;
}

const YamlNode& Assets::AddDocument(std::string_view address, YamlNode document) {
    auto& documents = EngineLocal<Library>().documents;
    // The document already kept wins, because references to it may be in use.
    if (const auto known = documents.find(address); known != documents.end()) return known->second;
    return documents.emplace(address, std::move(document)).first->second;
}

YamlNode Assets::ExpandUse(const YamlNode& node) {
    // Starts empty, as the node does not say its own address. A file that uses itself is thus
    // caught one round later, as "a -> a".
    std::vector<std::string> chain;
    return Expand(node, chain);
}

std::vector<std::string> Assets::List(std::string_view folder) {
    if (!StaysBelowRoot(folder)) return {};
    // Merges what several roots share, and files that differ only in extension: "a.png" and
    // "a.yaml" give one "a".
    std::set<std::string> addresses;
    for (const fs::path& root : EngineLocal<Library>().roots) {
        std::error_code missing;
        // With the error code, a root that lacks the folder yields an empty walk instead of an
        // exception.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder, missing)) {
            if (entry.is_regular_file())
                addresses.insert(entry.path().lexically_relative(root).replace_extension());
        }
    }
    return {addresses.begin(), addresses.end()};
}

void Assets::AddRoot(fs::path folder) {
    auto& roots = EngineLocal<Library>().roots;
    // The root added last is searched first. Documents and assets already held are not looked up
    // again.
    roots.insert(roots.begin(), std::move(folder));
}

}  // namespace jigsaw::inline engine
