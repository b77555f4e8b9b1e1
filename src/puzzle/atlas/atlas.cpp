#include "puzzle/atlas/atlas.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/core/files.hpp"
#include "engine/core/log.hpp"
#include "engine/di/container.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/reflect/fields.hpp"
#include "engine/render/texture.hpp"
#include "engine/resources/window_system_resources.hpp"
#include "engine/task/workers.hpp"

namespace jigsaw::inline puzzle {
namespace {

/// A picture of masks, decoded once by whichever thread asks first: a worker ahead of time, or the main
/// thread, which then waits for a worker that has begun. The shader reads red and green only.
class DecodedMasks {
public:
    DecodedMasks(std::filesystem::path file, std::string name)
        : _file(std::move(file)), _name(std::move(name)) {}

    void Decode() noexcept {
        std::call_once(_once, [this] {
            try {
                _texture = std::make_shared<Texture>(DecodeRedGreen(ReadFile(_file)), _name);
            } catch (...) {
                _error = std::current_exception();
            }
        });
    }

    /// Throws what decoding did.
    std::shared_ptr<Texture> Take() {
        Decode();
        if (_error) std::rethrow_exception(_error);
        return _texture;
    }

private:
    const std::filesystem::path _file;
    const std::string _name;
    std::once_flag _once;
    std::shared_ptr<Texture> _texture;
    std::exception_ptr _error;
};

/// Null when there is no such picture, which loading it the ordinary way then reports.
std::shared_ptr<DecodedMasks> FindMasks(const Resource& masks) {
    const std::string address = masks.GetAddress();
    const auto file = Assets::FindFile(address, ".png");
    return file ? std::make_shared<DecodedMasks>(*file, file->stem().string()) : nullptr;
}

struct PreparedCutting {
    std::string id;
    std::vector<std::pair<Resource, std::shared_ptr<DecodedMasks>>> masks;

    std::shared_ptr<DecodedMasks> Find(const Resource& resource) const {
        for (const auto& [known, decoded] : masks) {
            if (known == resource) return decoded;
        }
        return nullptr;
    }
};

/// Reads the atlas's file on a worker, for `Assets` to keep, and has its masks decoded on workers, unless
/// the cutting is loaded or another is prepared first.
Task<> Prepare(std::weak_ptr<PreparedCutting> wanted, std::string address) {
    const auto file = Assets::FindFile(address, ".yaml");
    if (!file) co_return;
    std::string name = address + ".yaml";
    YamlNode document =
        co_await RunOnWorker([file = *file, name] { return YamlNode::Parse(ReadFile(file), name); });
    const YamlNode& kept = Assets::AddDocument(address, std::move(document));
    const std::shared_ptr<PreparedCutting> prepared = wanted.lock();
    if (!prepared) co_return;

    std::vector<Resource> masks;
    if (const YamlNode* data = kept.Find("modelStaticData")) {
        if (const YamlNode* textures = data->Find("resourcesTextures")) YamlReader().Read(*textures, masks);
    }
    for (const Resource& resource : masks) {
        const std::shared_ptr<DecodedMasks> decoded = FindMasks(resource);
        if (!decoded) continue;
        prepared->masks.emplace_back(resource, decoded);
        SharedWorkers().Run([decoded] { decoded->Decode(); }).Forget();
    }
}

class ProviderAtlasPuzzle final : public IProviderAtlasPuzzle {
public:
    explicit ProviderAtlasPuzzle(const ContainerAtlasInfo& catalogue) : _catalogue(catalogue) {}

    std::shared_ptr<const ModelAtlasLevel> LoadAtlasPuzzle(std::string_view id,
                                                           ResourceHolder holder) const override {
        const AtlasInfo* info = Find(id);
        WindowSystemResources& resources = WindowSystemResources::Current();
        auto atlas = info ? resources.Load<ModelAtlasLevel>(holder, info->modelAtlas) : nullptr;
        if (!atlas) throw std::invalid_argument(fmt::format("The cutting \"{}\" has no atlas", id));

        const std::shared_ptr<PreparedCutting> prepared =
            _prepared && _prepared->id == id ? std::exchange(_prepared, nullptr) : nullptr;
        for (const Resource& resource : atlas->TexturesMasks()) {
            if (resources.IsLoaded(holder, resource)) continue;
            std::shared_ptr<DecodedMasks> masks = prepared ? prepared->Find(resource) : nullptr;
            if (!masks) masks = FindMasks(resource);
            if (!masks) continue;
            try {
                resources.AddObject(holder, masks->Take(), resource, {});
            } catch (const std::exception& error) {
                Log::Exception(error);
            }
        }
        return atlas;
    }

    void PrepareAtlasPuzzle(std::string_view id) override {
        if (_prepared && _prepared->id == id) return;
        _prepared = nullptr;
        const AtlasInfo* info = Find(id);
        if (!info) return;
        _prepared = std::make_shared<PreparedCutting>(PreparedCutting{.id = std::string(id)});
        Prepare(_prepared, info->modelAtlas.GetAddress()).Forget();
    }

    std::vector<const ContainerAtlasInfo*> GetContainersAtlases() const override { return {&_catalogue}; }

private:
    const AtlasInfo* Find(std::string_view id) const {
        const auto info = std::ranges::find(_catalogue.atlases, id, &AtlasInfo::id);
        return info == _catalogue.atlases.end() ? nullptr : &*info;
    }

    const ContainerAtlasInfo& _catalogue;
    /// Until it is loaded, or another is prepared.
    mutable std::shared_ptr<PreparedCutting> _prepared;
};

}  // namespace

void ModelPuzzleCellRaw::Describe(Fields<ModelPuzzleCellRaw>& fields) {
    fields("atlasTextureIndex", &ModelPuzzleCellRaw::atlasTextureIndex);
    fields("index", &ModelPuzzleCellRaw::index);
    fields("maskUV", &ModelPuzzleCellRaw::maskUV);
    fields("imageSizePxPx", &ModelPuzzleCellRaw::imageSizePxPx);
    fields("offsetImage", &ModelPuzzleCellRaw::offsetImage);
    fields("pixelRect", &ModelPuzzleCellRaw::pixelRect);
    fields("cellSizePx", &ModelPuzzleCellRaw::cellSizePx);
    fields("sizeCellRelative", &ModelPuzzleCellRaw::sizeCellRelative);
    fields("positionRelative", &ModelPuzzleCellRaw::positionRelative);
    fields("relativePuzzleSize", &ModelPuzzleCellRaw::relativePuzzleSize);
    fields("relativePuzzleOffset", &ModelPuzzleCellRaw::relativePuzzleOffset);
}

Rect ModelPuzzleCellRaw::RectRelative() const {
    const Vector2 size = sizeCellRelative * relativePuzzleSize;
    return Rect::FromPositionSize(positionRelative - sizeCellRelative / 2 - size * relativePuzzleOffset,
                                  size);
}

void ModelAtlasLevelStaticData::Describe(Fields<ModelAtlasLevelStaticData>& fields) {
    fields("resourcesTextures", &ModelAtlasLevelStaticData::resourcesTextures);
    fields("imageSize", &ModelAtlasLevelStaticData::imageSize);
    fields("puzzles", &ModelAtlasLevelStaticData::puzzles);
    fields("tolerancePositions", &ModelAtlasLevelStaticData::tolerancePositions);
    fields("sizePuzzle", &ModelAtlasLevelStaticData::sizePuzzle);
}

void ModelAtlasLevel::Describe(Fields<ModelAtlasLevel>& fields) {
    fields("id", &ModelAtlasLevel::_id);
    fields("modelStaticData", &ModelAtlasLevel::_modelStaticData);
    fields("_strategyAlignedPosition", &ModelAtlasLevel::_strategyAlignedPosition).Required();
    fields("_strategyAdjacentIndexes", &ModelAtlasLevel::_strategyAdjacentIndexes).Required();
}

void AtlasInfo::Describe(Fields<AtlasInfo>& fields) {
    fields("modelAtlas", &AtlasInfo::modelAtlas);
    fields("id", &AtlasInfo::id);
    fields("imageSize", &AtlasInfo::imageSize);
    fields("SizePieces", &AtlasInfo::SizePieces);
}

void ContainerAtlasInfo::Describe(Fields<ContainerAtlasInfo>& fields) {
    fields("typeCutting", &ContainerAtlasInfo::typeCutting);
    fields("atlases", &ContainerAtlasInfo::atlases);
}

void InstallerAtlasPuzzle::Install(Container& container) {
    container.BindInstance(Assets::Load<ContainerAtlasInfo>("cuttings/catalogue"));
    container.Bind<ProviderAtlasPuzzle>().As<IProviderAtlasPuzzle>();
}

JIGSAW_TYPE(ModelAtlasLevel);
JIGSAW_TYPE(ContainerAtlasInfo);

}  // namespace jigsaw::inline puzzle
