/*
 * Loads requested chunks one after another and records them in a registry that later requests
 * read. For each request LoadChunk reuses a held chunk of the right version, or else walks the
 * sources in order, parses what they return, adds missing built-in levels and builds the
 * definitions. The registry is written only after that, and its entries decide the first index of
 * later chunks, so requests have to run in order of their month positions for the indices to
 * follow on.
 */
#include "features/catalogue/chunks/service_load_chunk.hpp"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <unordered_set>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/task/wait.hpp"
#include "features/catalogue/chunks/chunk_sources.hpp"

namespace jigsaw::inline features {

std::string OptionsLoadConfigLevels::ToString() const {
    return FormatText("[LoadOnlyLocal: {0}]", LoadOnlyLocal);
}

std::shared_ptr<IConfigLevel> ModelChunk::FindConfigById(std::string_view id) const {
    // Searches from the back, so of two definitions with one id the later wins.
    const auto found = std::find_if(Configs.rbegin(), Configs.rend(),
                                    [&](const auto& config) { return config->Id() == id; });
    return found == Configs.rend() ? nullptr : *found;
}

void ContainerChunksReceived::OnReceivedChunk(const SharedChunk& chunk) {
    _byId[chunk->IdChunk] = chunk;
    _byIndex[chunk->Request.Index] = chunk;
}

void ContainerChunksReceived::ClearChunk(std::string_view chunkId) {
    const SharedChunk chunk = GetChunkReceived(chunkId);
    if (!chunk) return;
    _byId.erase(chunkId);
    _byIndex.erase(chunk->Request.Index);
}

int ContainerChunksReceived::GetIndexStartConfigsForChunk(const RequestChunk& request) const {
    int start = 0;
    for (const auto& [index, chunk] : _byIndex) {
        // With 30 indices at position 0 and 28 at position 1, a request at position 2 starts at
        // 58. Positions with no chunk held add nothing.
        if (index < request.Index) start += chunk->CountIndices;
    }
    return start;
}

Task<SharedChunk> ServiceLoadChunk::LoadChunk(RequestChunk request, OptionsLoadConfigLevels options) {
    // Counted before anything is loaded, from the chunks held under the earlier months.
    const int indexStart = _received.GetIndexStartConfigsForChunk(request);
    const SharedChunk held = _received.GetChunkReceived(request.ChunkId);
    // A held chunk of another version is loaded again, even if it is newer.
    if (held && held->Version == request.VersionRequested) co_return held;

    const ContainerConfigLevelsRaw raw = co_await LoadChunkRawInternal(request, options);
    // No source had a list: nothing is recorded, and a chunk held before stays in place.
    if (!raw.levels) co_return nullptr;

    // CountIndices is taken from the raw list, after the built-in levels were added, so skipped
    // entries keep their place in the count.
    const auto chunk = std::make_shared<const ModelChunk>(ModelChunk{
        .IdChunk = request.ChunkId,
        .Version = raw.version,
        .Request = request,
        .Configs = _parser.ParseToConfigsLevels(raw, request, indexStart),
        .CountIndices = static_cast<int>(raw.levels->size()),
    });
    _received.OnReceivedChunk(chunk);
    co_return chunk;
}

Task<ContainerConfigLevelsRaw> ServiceLoadChunk::LoadChunkRawInternal(RequestChunk request,
                                                                      OptionsLoadConfigLevels options) {
    ContainerConfigLevelsRaw last;
    const IHandlerLoadChunkRaw* chosen = nullptr;
    for (IHandlerLoadChunkRaw* source : _sources) {
        if (options.LoadOnlyLocal && !source->IsLocal()) continue;
        const Task<ContainerConfigLevelsRaw> loading = LoadConfig(source, request);
        if (!co_await Succeeds(loading) || !loading.Result().levels) continue;
        // A usable document of another version is kept as a fallback, and a later source's
        // replaces it.
        last = loading.Result();
        chosen = source;
        if (last.version == request.VersionRequested) break;
    }
    if (chosen) KeepBuiltInLevels(last, *chosen, request);
    co_return last;
}

void ServiceLoadChunk::KeepBuiltInLevels(ContainerConfigLevelsRaw& chunk, const IHandlerLoadChunkRaw& chosen,
                                         const RequestChunk& request) const {
    for (const IHandlerLoadChunkRaw* source : _sources) {
        if (source == &chosen) continue;
        const std::string text = source->BuiltInConfig(request);
        if (text.empty()) continue;
        const ContainerConfigLevelsRaw builtIn = _parser.ParseRaw(text, request);
        if (!builtIn.levels) continue;

        std::unordered_set<std::string_view> ids;
        for (const auto& level : *chunk.levels) {
            if (level) ids.insert(level->id);
        }
        std::vector<std::optional<ModelConfigLevelRaw>> missing;
        for (const auto& level : *builtIn.levels) {
            // Compared with the chunk's own ids only. The additions are gathered first because
            // appending to the list could move the strings that the ids view.
            if (level && !ids.contains(level->id)) missing.push_back(level);
        }
        std::ranges::move(missing, std::back_inserter(*chunk.levels));
    }
}

Task<ContainerConfigLevelsRaw> ServiceLoadChunk::LoadConfig(IHandlerLoadChunkRaw* source,
                                                            RequestChunk request) {
    const std::string text = co_await source->LoadConfig(request);
    // An empty text means that the source has nothing, so it is not told of a refusal.
    if (text.empty()) co_return ContainerConfigLevelsRaw{};
    ContainerConfigLevelsRaw raw = _parser.ParseRaw(text, request);
    if (!raw.levels) source->OnRefused(request);
    co_return raw;
}

Task<std::vector<SharedChunk>> ServiceLoadChunksRequested::LoadRequestedChunks(
    ChunkRequests requests, OptionsLoadConfigLevels options) {
    std::vector<SharedChunk> chunks;
    // A walk that fails to make its next request ends there, with the chunks it had.
    ChunkRequests::Iterator request;
    if (!Guarded([&] { request = requests.begin(); })) co_return chunks;
    while (request != requests.end()) {
        const Task<SharedChunk> loading = _serviceLoadChunk.LoadChunk(*request, options);
        // A failed or empty load is left out of the result, and the walk goes on.
        if (co_await Succeeds(loading) && loading.Result()) chunks.push_back(loading.Result());
        if (!Guarded([&] { ++request; })) break;
    }
    co_return chunks;
}

}  // namespace jigsaw::inline features
