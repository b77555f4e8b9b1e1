// From requests to received chunks.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/task/task.hpp"
#include "features/catalogue/chunks/chunk_requests.hpp"
#include "features/catalogue/chunks/parser_config_levels.hpp"

namespace jigsaw::inline features {

class IHandlerLoadChunkRaw;

struct OptionsLoadConfigLevels {
    bool LoadOnlyLocal = false;

    std::string ToString() const;
};

struct ModelChunk {
    std::string IdChunk;
    /// Of the document that it was built from, which need not be the one requested.
    int Version = 0;
    RequestChunk Request;
    /// In document order.
    std::vector<std::shared_ptr<IConfigLevel>> Configs;
    /// The running indices that it takes up: one for each entry of the document, also a skipped one.
    int CountIndices = 0;

    /// The last definition with that id, or null.
    std::shared_ptr<IConfigLevel> FindConfigById(std::string_view id) const;
    bool ContainsConfig(std::string_view id) const { return FindConfigById(id) != nullptr; }
};

/// A received chunk, which all its holders share.
using IModelChunk = const ModelChunk;
using SharedChunk = std::shared_ptr<IModelChunk>;

/// The chunks that have arrived, of both level types.
class IContainerChunksReceived {
public:
    virtual ~IContainerChunksReceived() = default;

    /// By chunk id.
    virtual const OrderedMap<std::string, SharedChunk>& GetReceivedChunks() const = 0;

    /// Replaces what was held under its id and under its month's position.
    virtual void OnReceivedChunk(const SharedChunk& chunk) = 0;
    virtual bool IsChunkReceived(const RequestChunk& request) const = 0;
    virtual void ClearChunk(std::string_view chunkId) = 0;

    /// The running index of the chunk's first level. The two level types share their month positions here,
    /// so it is good only for ordering the levels of one day.
    virtual int GetIndexStartConfigsForChunk(const RequestChunk& request) const = 0;

    /// Null when none is held.
    virtual SharedChunk GetChunkReceived(std::string_view chunkId) const = 0;
};

class ContainerChunksReceived final : public IContainerChunksReceived {
public:
    const OrderedMap<std::string, SharedChunk>& GetReceivedChunks() const override { return _byId; }
    void OnReceivedChunk(const SharedChunk& chunk) override;
    bool IsChunkReceived(const RequestChunk& request) const override {
        return _byId.contains(request.ChunkId);
    }
    void ClearChunk(std::string_view chunkId) override;
    int GetIndexStartConfigsForChunk(const RequestChunk& request) const override;
    SharedChunk GetChunkReceived(std::string_view chunkId) const override {
        return _byId.GetOr(chunkId, nullptr);
    }

private:
    OrderedMap<std::string, SharedChunk> _byId;
    std::map<int, SharedChunk> _byIndex;
};

class IServiceLoadChunk {
public:
    virtual ~IServiceLoadChunk() = default;

    /// The chunk that is held, if it has the requested version; else the first source's that has it; else
    /// the last source's that has any. Null when no source has one.
    virtual Task<SharedChunk> LoadChunk(RequestChunk request, OptionsLoadConfigLevels options) = 0;
};

class ServiceLoadChunk final : public IServiceLoadChunk, public Owner {
public:
    ServiceLoadChunk(IParserConfigLevels& parser, std::vector<IHandlerLoadChunkRaw*> sources,
                     IContainerChunksReceived& received)
        : _parser(parser), _sources(std::move(sources)), _received(received) {}

    Task<SharedChunk> LoadChunk(RequestChunk request, OptionsLoadConfigLevels options) override;

private:
    Task<ContainerConfigLevelsRaw> LoadChunkRawInternal(RequestChunk request,
                                                        OptionsLoadConfigLevels options);
    Task<ContainerConfigLevelsRaw> LoadConfig(IHandlerLoadChunkRaw* source, RequestChunk request);
    /// Adds the levels of the built-in chunk of the month that a chunk from `chosen` lacks, after its own.
    void KeepBuiltInLevels(ContainerConfigLevelsRaw& chunk, const IHandlerLoadChunkRaw& chosen,
                           const RequestChunk& request) const;

    IParserConfigLevels& _parser;
    std::vector<IHandlerLoadChunkRaw*> _sources;
    IContainerChunksReceived& _received;
};

class IServiceLoadChunksRequested {
public:
    virtual ~IServiceLoadChunksRequested() = default;

    /// Strictly one after another, since a chunk's indices follow those before it. Failures are logged.
    virtual Task<std::vector<SharedChunk>> LoadRequestedChunks(ChunkRequests requests,
                                                               OptionsLoadConfigLevels options) = 0;
};

class ServiceLoadChunksRequested final : public IServiceLoadChunksRequested, public Owner {
public:
    explicit ServiceLoadChunksRequested(IServiceLoadChunk& serviceLoadChunk)
        : _serviceLoadChunk(serviceLoadChunk) {}

    Task<std::vector<SharedChunk>> LoadRequestedChunks(ChunkRequests requests,
                                                       OptionsLoadConfigLevels options) override;

private:
    IServiceLoadChunk& _serviceLoadChunk;
};

}  // namespace jigsaw::inline features
