#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/fields.hpp"
#include "engine/task/task.hpp"

namespace jigsaw::inline engine {

/// There is nothing at the address that was asked for.
class MissingAsset : public AssetError {
public:
    explicit MissingAsset(std::string_view address);
};

/// A record that derives from this learns which asset it is.
struct NamedAsset {
    std::string assetAddress;

    /// The last part of the address.
    std::string_view AssetName() const;
};

/// The contents of a .txt, .json or .lua file.
struct TextAsset : NamedAsset {
    std::string text;
};

/// What a loader is asked for.
struct AssetRequest {
    std::string address;         ///< Without the sub-object.
    std::string subObject;       ///< "star" for the address "art/sheet[star]".
    std::filesystem::path path;  ///< Empty for a loader without extensions.

    /// Splits off the sub-object.
    static AssetRequest Parse(std::string_view address);
};

/// Makes the assets of a type that is not simply read from YAML through its fields.
struct AssetLoader {
    const std::type_info& type;
    /// Tried in order: ".png", ".jpg". With none, the loader is asked for every address and finds its own
    /// way.
    std::vector<std::string> extensions;
    /// Null when there is no such asset; throws for one that is wrong.
    SharedObject (*load)(const AssetRequest& request);
};

/// For `JIGSAW_ASSET_LOADER`: before `main` only.
bool RegisterAssetLoader(AssetLoader loader);

/// The assets of this run; for the main thread only. An address is a path below one of the roots, without
/// extension: "config/wallet".
///
/// All who load an address share one object. Each `Load` keeps it in the cache until a matching `Release`;
/// after the last it lives, and is handed out again, for as long as anybody holds it.
class Assets {
public:
    /// Throws AssetError when the asset is missing, wrong, or no `T`.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view address) {
        return Load(address, TypeOf<std::remove_const_t<T>>()).template As<T>();
    }

    /// Null when there is no such asset; one that is wrong still throws.
    template <class T>
    static std::shared_ptr<T> TryLoad(std::string_view address) {
        return Exists(address, typeid(T)) ? Load<T>(address) : nullptr;
    }

    /// Completes at once for an asset that is loaded already, and otherwise in the next frame.
    template <class T>
    static Task<std::shared_ptr<T>> LoadAsync(std::string address) {
        const SharedObject asset = co_await LoadAsync(std::move(address), &TypeOf<std::remove_const_t<T>>());
        co_return asset.As<T>();
    }

    static SharedObject Load(std::string_view address, const TypeInfo& type);
    static Task<SharedObject> LoadAsync(std::string address, const TypeInfo* type);

    /// As `Load`, but only the result keeps the asset alive. This is how a field refers to an asset.
    static SharedObject Share(std::string_view address, const TypeInfo& type);

    /// Loads an asset as the type that its file names with `type:`, or else implies by its extension.
    /// The address may end in the extension, to pick one of several files.
    static SharedObject LoadAny(std::string_view address);

    /// Does nothing for an object that is no loaded asset.
    static void Release(const std::shared_ptr<const void>& asset);

    /// Empty for an object that is no loaded asset.
    static std::string_view AddressOf(const std::shared_ptr<const void>& asset);

    /// Whether a `type` would be found at the address.
    static bool Exists(std::string_view address, const std::type_info& type);
    /// Whether anything would be.
    static bool Exists(std::string_view address);

    /// The first root's file for an address and an extension such as ".ogg".
    static std::optional<std::filesystem::path> FindFile(std::string_view address,
                                                         std::string_view extension = "");

    /// The type that the YAML file at the address names; null when it names none.
    static const TypeInfo* DeclaredType(std::string_view address);

    /// The text of a `TextAsset`, read anew.
    static std::string Text(std::string_view address);

    /// The YAML file as it is written. It stays valid for the whole run.
    static const YamlNode& Document(std::string_view address);

    /// Keeps a document that was parsed elsewhere, as on a worker, unless one is kept already; answers the
    /// one kept.
    static const YamlNode& AddDocument(std::string_view address, YamlNode document);

    /// The node laid over the files that its `use:` names. Nodes further down are left as they are.
    static YamlNode ExpandUse(const YamlNode& node);

    /// The addresses in and below a folder, in all roots, sorted.
    static std::vector<std::string> List(std::string_view folder);

    /// Searched from now on, before all other roots.
    static void AddRoot(std::filesystem::path folder);
};

}  // namespace jigsaw::inline engine

/// In a source file, with `std::shared_ptr<Texture> LoadTexture(const AssetRequest&)`:
/// `JIGSAW_ASSET_LOADER(Texture, LoadTexture, ".png", ".jpg");`.
#define JIGSAW_ASSET_LOADER(Type, load, ...)                                                              \
    [[maybe_unused]] static const bool JIGSAW_JOIN(registeredLoader, __COUNTER__) =                       \
        ::jigsaw::RegisterAssetLoader({typeid(Type), {__VA_ARGS__}, [](const ::jigsaw::AssetRequest& r) { \
                                           return ::jigsaw::SharedObject(std::shared_ptr<Type>(load(r))); \
                                       }})
