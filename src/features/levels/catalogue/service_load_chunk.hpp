// From requests to received chunks.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/owner.hpp"
#include "engine/task/task.hpp"
#include "features/levels/catalogue/chunk_requests.hpp"
#include "features/levels/catalogue/parser_config_levels.hpp"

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

using SharedChunk = std::shared_ptr<const ModelChunk>;

/// The chunks that have arrived, of both level types.
class ContainerChunksReceived {
public:
    /// By chunk id.
    const OrderedMap<std::string, SharedChunk>& GetReceivedChunks() const { return _byId; }

    /// Null when none is held.
    SharedChunk GetChunkReceived(std::string_view chunkId) const { return _byId.GetOr(chunkId, nullptr); }
    bool IsChunkReceived(const RequestChunk& request) const { return _byId.contains(request.ChunkId); }

    void OnReceivedChunk(const SharedChunk& chunk);
    void ClearChunk(std::string_view chunkId);

    /// The running index of the chunk's first level. The two level types share their month positions here,
    /// so it is good only for ordering the levels of one day.
    int GetIndexStartConfigsForChunk(const RequestChunk& request) const;

private:
    OrderedMap<std::string, SharedChunk> _byId;
    std::map<int, SharedChunk> _byIndex;
};

class ServiceLoadChunk final : public Owner {
public:
    ServiceLoadChunk(ParserConfigLevels& parser, std::vector<IHandlerLoadChunkRaw*> sources,
                     ContainerChunksReceived& received)
        : _parser(parser), _sources(std::move(sources)), _received(received) {}

    /// The chunk that is held, if it has the requested version; else the first source's that has it; else
    /// the last source's that has any. Null when no source has one.
    Task<SharedChunk> LoadChunk(RequestChunk request, OptionsLoadConfigLevels options);

private:
    Task<ContainerConfigLevelsRaw> LoadChunkRawInternal(RequestChunk request,
                                                        OptionsLoadConfigLevels options);
    Task<ContainerConfigLevelsRaw> LoadConfig(IHandlerLoadChunkRaw* source, RequestChunk request);

    ParserConfigLevels& _parser;
    std::vector<IHandlerLoadChunkRaw*> _sources;
    ContainerChunksReceived& _received;
};

class ServiceLoadChunksRequested final : public Owner {
public:
    explicit ServiceLoadChunksRequested(ServiceLoadChunk& serviceLoadChunk)
        : _serviceLoadChunk(serviceLoadChunk) {}

    /// Strictly one after another, since a chunk's indices follow those before it. Failures are logged.
    Task<std::vector<SharedChunk>> LoadRequestedChunks(std::vector<RequestChunk> requests,
                                                       OptionsLoadConfigLevels options);

private:
    ServiceLoadChunk& _serviceLoadChunk;
};

}  // namespace jigsaw::inline features
