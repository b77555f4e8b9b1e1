// The three places that a chunk's text can come from, and the cache that they share.
#pragma once

#include <string>

#include "engine/core/owner.hpp"
#include "engine/task/workers.hpp"
#include "features/catalogue/chunks/chunk_requests.hpp"

namespace jigsaw::inline textures {
struct ContainerTextFile;
template <class T>
class IServiceLoadFile;
}  // namespace jigsaw::inline textures

namespace jigsaw::inline features {

class IParserConfigLevels;

/// One file for each level type and month. Files never expire. Failures are logged and otherwise ignored.
class IStorageCacheChunks {
public:
    virtual ~IStorageCacheChunks() = default;

    /// Empty when there is none.
    virtual Task<std::string> ReadConfig(RequestChunk request) = 0;

    /// Replaces the file as a whole, or not at all. An empty text writes nothing.
    virtual Task<> SaveConfig(RequestChunk request, std::string text) = 0;

    /// Removes the file, whose text cannot be used: read again, it would only be refused again.
    virtual Task<> DropConfig(RequestChunk request) = 0;
};

class StorageCacheChunks final : public IStorageCacheChunks, public Owner {
public:
    Task<std::string> ReadConfig(RequestChunk request) override;
    Task<> SaveConfig(RequestChunk request, std::string text) override;
    Task<> DropConfig(RequestChunk request) override;

    static bool CanLoadConfig(const std::string& path);

private:
    // One thread, so that a built-in copy cannot land on top of the download that followed it.
    WorkQueue _disk;
};

class IHandlerLoadChunkRaw {
public:
    virtual ~IHandlerLoadChunkRaw() = default;

    /// Whether it works without a network.
    virtual bool IsLocal() const = 0;

    /// Empty when the source has nothing.
    virtual Task<std::string> LoadConfig(RequestChunk request) = 0;

    /// The chunk that ships with the game, which writes nothing: empty for the other sources. No chunk of
    /// the month from elsewhere may drop one of its levels.
    virtual std::string BuiltInConfig(const RequestChunk&) const { return ""; }

    /// Told that the text it gave holds no level list that can be used.
    virtual void OnRefused(const RequestChunk&) {}
};

class HandlerLoadChunkRawCache final : public IHandlerLoadChunkRaw {
public:
    explicit HandlerLoadChunkRawCache(IStorageCacheChunks& cache) : _cache(cache) {}

    bool IsLocal() const override { return true; }
    Task<std::string> LoadConfig(RequestChunk request) override;
    /// The file goes, so that it is refused once, and the chunk comes again from elsewhere.
    void OnRefused(const RequestChunk& request) override;

private:
    IStorageCacheChunks& _cache;
};

/// What ships with the game. It is copied over the cached file whenever it is asked for.
class HandlerLoadChunkRawResources final : public IHandlerLoadChunkRaw {
public:
    explicit HandlerLoadChunkRawResources(IStorageCacheChunks& cache) : _cache(cache) {}

    bool IsLocal() const override { return true; }
    Task<std::string> LoadConfig(RequestChunk request) override;
    std::string BuiltInConfig(const RequestChunk& request) const override;

private:
    IStorageCacheChunks& _cache;
};

/// Caches a download only if it holds a level list within the bounds, so that an error page cannot destroy a
/// good chunk; another is logged and taken as none.
class HandlerLoadChunkRawRemote final : public IHandlerLoadChunkRaw, public Owner {
public:
    HandlerLoadChunkRawRemote(IServiceLoadFile<ContainerTextFile>& files, IStorageCacheChunks& cache,
                              IParserConfigLevels& parser)
        : _files(files), _cache(cache), _parser(parser) {}

    bool IsLocal() const override { return false; }
    Task<std::string> LoadConfig(RequestChunk request) override;

private:
    IServiceLoadFile<ContainerTextFile>& _files;
    IStorageCacheChunks& _cache;
    IParserConfigLevels& _parser;
};

}  // namespace jigsaw::inline features
