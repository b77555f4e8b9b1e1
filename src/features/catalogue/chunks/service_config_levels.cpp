#include "features/catalogue/chunks/service_config_levels.hpp"

#include "engine/core/log.hpp"
#include "engine/task/wait.hpp"

namespace jigsaw::inline features {

Task<> ServiceConfigLevels::TryUpdateConfigLevels(OptionsLoadConfigLevels options) {
    for (IProviderChunksRequests* provider : _providers)
        co_await Succeeds(UpdateLevelType(provider, options));
    Guarded([this] { OnUpdatedConfig(); });
}

Task<> ServiceConfigLevels::UpdateLevelType(IProviderChunksRequests* provider,
                                            OptionsLoadConfigLevels options) {
    const std::vector<SharedChunk> chunks =
        co_await _loader.LoadRequestedChunks(provider->GetRequestedChunks(), options);
    for (const SharedChunk& chunk : chunks) Consume(*chunk);
}

void ServiceConfigLevels::Consume(const ModelChunk& chunk) {
    for (const auto& config : chunk.Configs) {
        for (IConsumerConfigLevel* consumer : _consumers)
            Guarded([&] { consumer->OnReceivedConfig(config); });
    }
}

std::vector<std::string> ServiceConfigLevels::GetLevelsInChunk(std::string_view chunkId) const {
    std::vector<std::string> ids;
    if (const SharedChunk chunk = _received.GetChunkReceived(chunkId)) {
        for (const auto& config : chunk->Configs) ids.push_back(config->Id());
    }
    return ids;
}

std::vector<SharedChunk> ServiceConfigLevels::GetReceivedChunks() const {
    std::vector<SharedChunk> chunks;
    for (const auto& [id, chunk] : _received.GetReceivedChunks()) chunks.push_back(chunk);
    return chunks;
}

}  // namespace jigsaw::inline features
