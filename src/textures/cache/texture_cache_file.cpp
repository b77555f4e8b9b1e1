#include "textures/cache/texture_cache_file.hpp"

#include "app/time/provider_time.hpp"
#include "collections/web/service_load_web_request.hpp"
#include "engine/core/files.hpp"
#include "engine/core/folder_lock.hpp"
#include "engine/core/log.hpp"
#include "engine/task/wait.hpp"
#include "platform/rir_ereruv.hpp"
#include "storage/files/provider_files_path.hpp"
#include "storage/files/storage_file_text.hpp"
#include "textures/cache/texture_state_file.hpp"
#include "textures/graphics/factory_container_texture.hpp"

namespace jigsaw::inline textures {
namespace {

/// A reader, or the next launch, finds the whole of the old file or of the new one. Answers whether it wrote.
bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
    // A download that lands after another game took the folder is not that game's picture.
    if (FolderLock::IsAnyTaken()) return false;
    const std::filesystem::path temporary = path.parent_path() / "incoming.tmp";
    try {
        WriteFile(temporary, bytes);
        MoveFile(temporary, path);
    } catch (...) {
        // On a full disk it would hold the room that the next picture needs.
        RemoveTemporary(temporary);
        throw;
    }
    return true;
}

}  // namespace

BuilderPathTextureCacheFile::BuilderPathTextureCacheFile(IProviderFilesPath& providerFilesPath,
                                                         std::string folder)
    : _path(providerFilesPath.Get() / folder) {}

std::optional<std::filesystem::path> BuilderPathTextureCacheFile::BuildPath(
    const std::string& keyTexture) const {
    if (IsPlainFileName(keyTexture)) return _path / (keyTexture + ".jpg");
    // Made from a remote template and a downloaded level id, such a key is not quoted. It is looked up at
    // every showing of its picture, and the template or the list that made it makes others: the first of
    // them in a run is told.
    if (Log::IsFirstOf("a texture key that is no plain file name"))
        RirEreruv::Exception("A texture key must be a plain file name");
    return std::nullopt;
}

std::optional<std::filesystem::path> ServiceTextureCacheFile::BuildPath(const std::string& keyTexture) const {
    try {
        auto path = _builderPath.BuildPath(keyTexture);
        if (path && !path->parent_path().empty()) CreateFolder(path->parent_path());
        return path;
    } catch (const std::exception& error) {
        RirEreruv::Exception(error);
        return std::nullopt;
    }
}

Task<SharedTexture> ServiceTextureCacheFile::GetGraphics(ModelTextureSource source, CancellationToken token) {
    const auto buffer = std::make_shared<DownloadHandlerBuffer>();
    ResultLoadWebRequest result = co_await LoadTexture(source, token, buffer);
    if (token.IsCancellationRequested() || result.Status != WebRequestStatus::Success) {
        result.Dispose();
        co_return nullptr;
    }
    const PictureBytes bytes(buffer, &buffer->data);
    SharedTexture container = co_await _factory.Create(source.Key(), source.QualityTexture, bytes, token);
    result.Dispose();
    co_return container;
}

Task<ResultLoadWebRequest> ServiceTextureCacheFile::LoadTexture(
    ModelTextureSource source, CancellationToken token,
    std::shared_ptr<DownloadHandlerBuffer> downloadBuffer) {
    const auto path = BuildPath(source.Key());
    // No file, no request.
    if (std::error_code ignored; !path || !std::filesystem::exists(*path, ignored)) co_return {};

    std::string url = path->string();
    if (url.find(PrefixFile) == std::string::npos) url.insert(0, PrefixFile);
    co_return co_await _serviceLoadWebRequest.LoadRequest(std::move(url), token, std::move(downloadBuffer));
}

Task<> ServiceTextureCacheFile::AddGraphics(ModelTextureSource source, SharedTexture container) {
    return AddGraphicsInternal(std::move(source), std::move(container));
}

Task<> ServiceTextureCacheFile::AddGraphicsInternal(ModelTextureSource source, SharedTexture container) {
    const OptionsTextureCacheFile& options = source.OptionsTextureCacheFile;
    if (!options.CacheFile || !IsPresent(container.get())) co_return;
    const std::string key = source.Key();
    const auto path = BuildPath(key);
    if (!path) co_return;
    const PictureBytes bytes = container->DownloadBuffer;
    if (!bytes || bytes->empty()) co_return;

    // The job answers through its task and holds nothing of this frame, which goes at once if the cache
    // ends while the worker writes.
    const Task<bool> writing = _disk.Run([path, bytes] { return WriteWhole(*path, *bytes); });
    // A record without its file would have the picture taken for cached.
    if (!co_await Succeeds(writing) || !writing.Result()) co_return;
    container->DownloadBuffer = nullptr;
    _states.SetStateFile(key, {.quality = source.QualityTexture,
                               .blocked = _states.GetStateFile(key).blocked,
                               .metadata = source.Metadata(),
                               .dateUsage = _providerTime.GetTimeNow(),
                               .dateExpiration = options.DateTimeExpirationFile});
}

Task<> ServiceTextureCacheFile::RemoveTexture(std::string keyTexture) {
    const auto path = BuildPath(keyTexture);
    if (!path) co_return;
    const bool isRemoved = co_await _disk.Run([path] {
        // The same name in the folder of a game that took it holds that game's picture.
        if (FolderLock::IsAnyTaken()) return false;
        RemoveFile(*path);
        return true;
    });
    // The record stays with a file that stays, as it does when the removal fails.
    if (isRemoved) _states.RemoveStateFile(keyTexture);
}

}  // namespace jigsaw::inline textures
