#include "features/catalogue/chunks/chunk_sources.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "engine/core/files.hpp"
#include "engine/core/folder_lock.hpp"
#include "engine/core/log.hpp"
#include "engine/reflect/assets.hpp"
#include "engine/task/wait.hpp"
#include "features/catalogue/chunks/parser_config_levels.hpp"
#include "textures/loading/service_load_text_file.hpp"

namespace jigsaw::inline features {
namespace {

void RemoveLeftover(const std::filesystem::path& temporary) {
    std::error_code absent;
    std::filesystem::remove(temporary, absent);
}

}  // namespace

Task<std::string> StorageCacheChunks::ReadConfig(RequestChunk request) {
    const std::string path = request.GetPath(KeyChunkPath::File);
    // A write that a kill cut short left it; nothing waits for its removal.
    _disk
        .Run([temporary = path + ".tmp"] {
            if (!FolderLock::IsAnyTaken()) RemoveLeftover(temporary);
        })
        .Forget();
    // Most months have no file, and waiting for the worker to say so would cost a frame each.
    if (!CanLoadConfig(path)) co_return "";

    const Task<std::string> reading = _disk.Run([path] {
        try {
            return ReadFile(path);
        } catch (const std::filesystem::filesystem_error& error) {
            // The other round of asking may have dropped a refused copy meanwhile: then there is none.
            if (error.code() != std::errc::no_such_file_or_directory) throw;
            return std::string();
        }
    });
    if (!co_await Succeeds(reading)) co_return "";
    co_return reading.Result();
}

Task<> StorageCacheChunks::SaveConfig(RequestChunk request, std::string text) {
    if (text.empty()) co_return;
    co_await Succeeds(_disk.Run([path = request.GetPath(KeyChunkPath::File), text = std::move(text)] {
        // The cache is the folder's, and a download that lands after another game took it is not its own.
        if (FolderLock::IsAnyTaken()) return;
        const std::string temporary = path + ".tmp";
        try {
            WriteFile(temporary, text);
            MoveFile(temporary, path);
        } catch (const std::exception&) {
            RemoveLeftover(temporary);
            throw;
        }
    }));
}

Task<> StorageCacheChunks::DropConfig(RequestChunk request) {
    co_await Succeeds(_disk.Run([path = request.GetPath(KeyChunkPath::File)] {
        if (!FolderLock::IsAnyTaken()) RemoveFile(path);
    }));
}

bool StorageCacheChunks::CanLoadConfig(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

Task<std::string> HandlerLoadChunkRawCache::LoadConfig(RequestChunk request) {
    return _cache.ReadConfig(std::move(request));
}

void HandlerLoadChunkRawCache::OnRefused(const RequestChunk& request) {
    _cache.DropConfig(request).Forget();
}

Task<std::string> HandlerLoadChunkRawResources::LoadConfig(RequestChunk request) {
    std::string text = BuiltInConfig(request);
    _cache.SaveConfig(std::move(request), text).Forget();
    return TaskFromResult(std::move(text));
}

std::string HandlerLoadChunkRawResources::BuiltInConfig(const RequestChunk& request) const {
    std::string text;
    Guarded([&] {
        const std::string address = request.GetPath(KeyChunkPath::Resources);
        if (Assets::Exists(address, typeid(TextAsset))) text = Assets::Text(address);
    });
    return text;
}

Task<std::string> HandlerLoadChunkRawRemote::LoadConfig(RequestChunk request) {
    const std::string url = request.GetPath(KeyChunkPath::Server);
    if (url.empty()) co_return "";

    const std::shared_ptr<IContainerLoading<ContainerTextFile>> loader = _files.CreateContainerLoadItem(url);
    const std::shared_ptr<ContainerTextFile> file = co_await loader->Load(this, {});
    const std::string text = file->Text.value_or("");
    // A failed download answers no text, in silence: a month that the server does not have is nothing
    // unusual, and one that is down is asked again at the next start.
    if (text.empty()) co_return "";

    if (!_parser.HasLevelList(text)) {
        Log::Warning(
            fmt::format("The downloaded chunk {} holds no level list that can be used", request.ChunkId));
        co_return "";
    }
    _cache.SaveConfig(std::move(request), text).Forget();
    co_return text;
}

}  // namespace jigsaw::inline features
